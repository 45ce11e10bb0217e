"""The Python module on W3 (the scheme, pasX 0.001, pasT 0.0001, T 1: 10^7
values) and W2 (the series, DIMENSION 1000), against the program:

  - numerique for W3 against the program writing the same table to
    /dev/null, wall time (medians) and peak memory (the peak of a process
    that makes the call, less that of the interpreter with numpy and the
    module loaded, against the arrays returned and the program's own peak),
    in single precision and in double precision (the program's run is
    single precision's);
  - exacte on W3's grid, exacte(x[:, None], t), against numpy forming the
    sine series of 64 terms on the same grid (a matrix product), likewise;
  - analytique for W2 likewise;
  - lire of W3's table (270 MB) against numpy.loadtxt of it;
  - the delay from a SIGINT during each computation to the KeyboardInterrupt;
  - the same for a table of 1.6 GB (numerique(2e-5, 0.001, 4), 1001 x
    200001 values) in each phase of its work, the signal sent once the
    module has done so many units (its private _essais.avancement): in the
    zeroing of its block, in its steps, in the widening or moving of its
    levels.

    PYTHONPATH=build/python /usr/bin/python3 bench/python.py build [FOIS]

The program is BUILD/resolution; FOIS runs of each (default 5)."""

import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import numpy as np

import resolution

construction = sys.argv[1] if len(sys.argv) > 1 else "build"
FOIS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
PROGRAMME = os.path.join(construction, "resolution")
W3 = ("--methode", "2", "--pas-temps", "0.0001", "--pas-espace", "0.001", "--temps-final", "1")
W2 = ("--methode", "1", "--pas-temps", "0.001", "--pas-espace", "0.001", "--dimension", "1000")


def programme(options, sortie):
    """Wall time and peak memory (bytes) of one run of the program."""
    debut = time.perf_counter()
    r = subprocess.run(["/usr/bin/time", "-f", "%M", PROGRAMME, *options, "-o", sortie],
                       capture_output=True, text=True, check=True)
    return time.perf_counter() - debut, int(r.stderr.strip().splitlines()[-1]) * 1024


def pic_python(code):
    """Peak memory of an interpreter that runs code after loading numpy and
    the module, less the peak of one that only loads them (bytes)."""
    # VmHWM, the peak of this process's own memory (ru_maxrss would count
    # that of the process it was forked from).
    def pic(corps):
        r = subprocess.run([sys.executable, "-c", f"import numpy, resolution\n{corps}\n"
                            "print([l.split()[1] for l in open('/proc/self/status') if l.startswith('VmHWM')][0])"],
                           capture_output=True, text=True, check=True, env=os.environ)
        return int(r.stdout.split()[-1]) * 1024
    return pic(code) - pic("pass")


def chrono(f):
    def mesure():
        debut = time.perf_counter()
        f()
        return time.perf_counter() - debut
    return mesure


# The SIGINT of the runs that measure the delay: raised only during the call
# (a signal sent as the call ends is dropped).
en_calcul = False


def gestionnaire(numero, cadre):
    if en_calcul:
        raise KeyboardInterrupt


def delai_interruption(appel, apres):
    """Seconds from a SIGINT sent `apres` seconds into the call to the
    KeyboardInterrupt, or None when the call ended first."""
    global en_calcul
    envoye = {}

    def envoyer():
        envoye["t"] = time.perf_counter()
        os.kill(os.getpid(), signal.SIGINT)

    minuteur = threading.Timer(apres, envoyer)
    ancien = signal.signal(signal.SIGINT, gestionnaire)
    arrive = None
    try:
        en_calcul = True
        minuteur.start()
        try:
            appel()
        except KeyboardInterrupt:
            arrive = time.perf_counter()
        finally:
            en_calcul = False
        minuteur.cancel()
        minuteur.join()
    finally:
        signal.signal(signal.SIGINT, ancien)
    return None if arrive is None else arrive - envoye["t"]


def alternes(*mesures):
    """The medians of FOIS runs of each measure, taken in turn, so that a
    load that comes and goes weighs on all alike."""
    temps = [[] for _ in mesures]
    for _ in range(FOIS):
        for liste, mesure in zip(temps, mesures):
            liste.append(mesure())
    return [statistics.median(t) for t in temps]


Mo = 1 << 20
print(f"{os.cpu_count()} processors, {len(os.sched_getaffinity(0))} usable, FOIS={FOIS}")
W3_X = "x = numpy.arange(1000) * 0.001; t = numpy.arange(10000) * 0.0001"
grille_w3 = {}
exec(W3_X, {"numpy": np}, grille_w3)
for nom, options, appel, code in [
        ("W3", W3, lambda: resolution.numerique(0.0001, 0.001, 1), "resolution.numerique(0.0001, 0.001, 1)"),
        ("W3 double", W3, lambda: resolution.numerique(0.0001, 0.001, 1, "double"),
         "resolution.numerique(0.0001, 0.001, 1, 'double')"),
        ("W2", W2, lambda: resolution.analytique(0.001, 0.001, 1000), "resolution.analytique(0.001, 0.001, 1000)")]:
    pic_programme = programme(options, os.devnull)[1]
    x, t, U = appel()
    octets = x.nbytes + t.nbytes + U.nbytes
    del x, t, U
    temps_module, temps_programme = alternes(chrono(appel), lambda: programme(options, os.devnull)[0])
    pic_module = pic_python(code)
    print(f"{nom}: module {temps_module:.3f} s, program to /dev/null {temps_programme:.3f} s "
          f"(ratio {temps_module / temps_programme:.2f}); peak above the interpreter {pic_module / Mo:.1f} MiB, "
          f"arrays returned {octets / Mo:.1f} MiB, program's peak {pic_programme / Mo:.1f} MiB")
    delais = [delai_interruption(appel, 0.3 * temps_module * (k + 1) / FOIS) for k in range(FOIS)]
    vus = [d for d in delais if d is not None]
    if vus:
        print(f"{nom}: SIGINT to KeyboardInterrupt: median {statistics.median(vus) * 1000:.1f} ms, "
              f"largest {max(vus) * 1000:.1f} ms ({len(vus)} of {FOIS} runs interrupted)")

# The true solution on W3's grid, against numpy's 64 terms of the series
# (exacte uses up to 64 where they suffice, the images below): the sines of
# the abscissas times the damped coefficients of the times, a matrix
# product.
SERIE_NUMPY = ("k = numpy.arange(1, 128, 2) * numpy.pi; "
               "U = numpy.exp(-0.5 * x)[:, None] * (numpy.sin(numpy.outer(x, k)) @ "
               "(-8 / k[:, None] ** 3 * numpy.exp(-numpy.outer(k * k + 0.25, t))))")


def serie_numpy():
    variables = {"numpy": np, **grille_w3}
    exec(SERIE_NUMPY, variables)
    return variables["U"]


def appel_exacte():
    return resolution.exacte(grille_w3["x"][:, None], grille_w3["t"])


E = appel_exacte()
octets = E.nbytes
assert E.shape == serie_numpy().shape
del E
temps_exacte, temps_numpy = alternes(chrono(appel_exacte), chrono(serie_numpy))
pic_exacte = pic_python(f"{W3_X}; resolution.exacte(x[:, None], t)")
pic_numpy = pic_python(f"{W3_X}; {SERIE_NUMPY}")
print(f"exacte on W3's grid: {temps_exacte:.3f} s, numpy's series of 64 terms {temps_numpy:.3f} s "
      f"(ratio {temps_exacte / temps_numpy:.2f}); peak above the interpreter {pic_exacte / Mo:.1f} MiB "
      f"(numpy {pic_numpy / Mo:.1f} MiB), array returned {octets / Mo:.1f} MiB")
delais = [delai_interruption(appel_exacte, temps_exacte * (k + 1) / (FOIS + 1)) for k in range(FOIS)]
vus = [d for d in delais if d is not None]
if vus:
    print(f"exacte: SIGINT to KeyboardInterrupt: median {statistics.median(vus) * 1000:.1f} ms, "
          f"largest {max(vus) * 1000:.1f} ms ({len(vus)} of {FOIS} runs interrupted)")

with tempfile.TemporaryDirectory() as dossier:
    table = os.path.join(dossier, "w3.dat")
    programme(W3, table)
    taille = os.path.getsize(table)
    with open(table, "rb") as f:  # into the page cache, for both readers
        while f.read(1 << 24):
            pass
    temps_lire, temps_loadtxt = alternes(chrono(lambda: resolution.lire(table)), chrono(lambda: np.loadtxt(table)))
    reference = np.loadtxt(table)
    x, t, U = resolution.lire(table)
    assert reference[:, 2].tobytes() == U.tobytes()
    del reference
    pic_lire = pic_python(f"resolution.lire({table!r})")
    pic_loadtxt = pic_python(f"numpy.loadtxt({table!r})")
    print(f"lire of W3's table ({taille / 1e6:.0f} MB): {temps_lire:.3f} s, numpy.loadtxt {temps_loadtxt:.2f} s "
          f"(loadtxt / lire = {temps_loadtxt / temps_lire:.1f}); peak above the interpreter: "
          f"lire {pic_lire / Mo:.1f} MiB, loadtxt {pic_loadtxt / Mo:.1f} MiB")
    delais = [delai_interruption(lambda: resolution.lire(table), temps_lire * (k + 1) / (FOIS + 1))
              for k in range(FOIS)]
    vus = [d for d in delais if d is not None]
    if vus:
        print(f"lire: SIGINT to KeyboardInterrupt: median {statistics.median(vus) * 1000:.1f} ms, "
              f"largest {max(vus) * 1000:.1f} ms ({len(vus)} of {FOIS} runs interrupted)")


# ---- A table of 1.6 GB, interrupted in each phase ------------------------------

from resolution import _essais  # noqa: E402


def delai_apres_unites(appel, unites):
    """Seconds from a SIGINT sent once the module has done `unites` more
    units of work to the KeyboardInterrupt."""
    debut = _essais.avancement()
    envoi = {}

    def envoyer():
        while _essais.avancement() - debut < unites:
            time.sleep(0.0002)
        envoi["t"] = time.perf_counter()
        os.kill(os.getpid(), signal.SIGINT)

    fil = threading.Thread(target=envoyer)
    fil.start()
    try:
        appel()
        fin = None
    except KeyboardInterrupt:
        fin = time.perf_counter()
    fil.join()
    return None if fin is None else fin - envoi["t"]


# Units of the call: a mebibyte of its block zeroed or moved, a step, a
# round of widening. 200000 steps; in double precision 1528 mebibytes
# zeroed before them, then 1 and 1528 moved; in single precision 764
# before, 764 after, then the rounds.
for precision, phases in (("double", (("zeroing", 1), ("zeroing", 700), ("steps", 1526 + 100000),
                                      ("moving", 1526 + 200000 + 1 + 700))),
                          ("simple", (("zeroing", 400), ("steps", 763 + 100000), ("widening", 763 + 200000 + 764 + 5)))):
    for phase, unites in phases:
        vus = [d for d in (delai_apres_unites(lambda: resolution.numerique(2e-5, 0.001, 4, precision), unites)
                           for _ in range(FOIS)) if d is not None]
        if vus:
            print(f"numerique 1.6 GB, {precision}, {phase}: SIGINT to KeyboardInterrupt: median "
                  f"{statistics.median(vus) * 1000:.1f} ms, largest {max(vus) * 1000:.1f} ms")
