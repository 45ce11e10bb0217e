"""What the tests of the module share: the program's own tables, the text of
the module's arrays as the program writes them, and how to wait for a
computation to be under way.

ctest names the build's programs and module in the environment. Run alone
from a checkout (python3 -m pytest python/tests), the tests take them from
the build directory RESOLUTION_BUILD, by default build/ at the source's
root, where cmake --preset default builds."""

import math
import os
import pathlib
import subprocess
import sys
import threading
import time

import pytest


def _construction():
    """The build directory, and what ctest would have set from it."""
    racine = pathlib.Path(__file__).resolve().parents[2]
    dossier = pathlib.Path(os.environ.get("RESOLUTION_BUILD", racine / "build"))
    version = None
    cache = dossier / "CMakeCache.txt"
    if cache.exists():
        for ligne in cache.read_text(errors="replace").splitlines():
            if ligne.startswith("CMAKE_PROJECT_VERSION:"):
                version = ligne.split("=", 1)[1]
    return dossier, version


_DOSSIER, _VERSION = _construction()
if "RESOLUTION_EXE" not in os.environ:
    # The module and the tests' own module of the build, before any other,
    # here and in the interpreters the tests start.
    _modules = [str(_DOSSIER / "python"), str(_DOSSIER / "python" / "tests")]
    sys.path[:0] = _modules
    os.environ["PYTHONPATH"] = os.pathsep.join(_modules + [p for p in [os.environ.get("PYTHONPATH")] if p])
for _nom, _defaut in (("RESOLUTION_EXE", _DOSSIER / "resolution"),
                      ("RESOLUTION_CONVERGENCE", _DOSSIER / "resolution-convergence"),
                      ("RESOLUTION_VERSION", _VERSION)):
    if _defaut is not None:
        os.environ.setdefault(_nom, str(_defaut))

import resolution  # noqa: E402 (found where the build put it)
from resolution import _essais  # noqa: E402

PROGRAMME = os.environ["RESOLUTION_EXE"]
CONVERGENCE = os.environ["RESOLUTION_CONVERGENCE"]
# The program's environment: the checkers' run-time that a checked build
# preloads into the interpreter is not the program's (which has its own).
ENVIRONNEMENT_PROGRAMME = {**{k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}, "LC_ALL": "C.UTF-8"}


def texte_nombre(v):
    """v as the program's %g writes it: Python's "%g" is C's, but for the
    sign of a NaN, which C writes and Python leaves out."""
    if math.isnan(v):
        return "-nan" if math.copysign(1.0, v) < 0 else "nan"
    return "%g" % v


def texte_table(x, t, U):
    """The table of the program for those arrays: one record x, t, U a
    line, x outer, t inner, each followed by an empty line."""
    assert U.shape == (len(x), len(t))
    tx = [texte_nombre(v) for v in x]
    tt = [texte_nombre(v) for v in t]
    return "".join(f"{tx[i]}\t{tt[j]}\t{texte_nombre(U[i, j])} \n\n"
                   for i in range(len(x)) for j in range(len(t))).encode()


def executer_programme(*options, sortie):
    """The program run with these options, its table written to sortie."""
    r = subprocess.run([PROGRAMME, *options, "-o", str(sortie)], capture_output=True,
                       env=ENVIRONNEMENT_PROGRAMME)
    assert r.returncode == 0, r.stderr
    return sortie.read_bytes()


def table_numerique(pas_temps, pas_espace, temps_final, dossier, *options):
    return executer_programme("--methode", "2", "--pas-temps", repr(pas_temps), "--pas-espace",
                              repr(pas_espace), "--temps-final", repr(temps_final), *options,
                              sortie=dossier / "numerique.dat")


def table_analytique(pas_temps, pas_espace, dimension, dossier):
    return executer_programme("--methode", "1", "--pas-temps", repr(pas_temps), "--pas-espace",
                              repr(pas_espace), "--dimension", str(dimension),
                              sortie=dossier / "analytique.dat")


def etude_convergence(pas_temps, pas_espace, temps_final, precision, grille="tronquee"):
    """The line of resolution-convergence for one level of these steps, on
    that grid: its columns by name (numbers as written)."""
    r = subprocess.run([CONVERGENCE, "--pas-temps", repr(pas_temps), "--pas-espace", repr(pas_espace),
                        "--temps-final", repr(temps_final), "--precision", precision, "--niveaux", "1",
                        "--grille", grille],
                       capture_output=True, env=ENVIRONNEMENT_PROGRAMME, text=True)
    assert r.returncode == 0, r.stderr
    entete, ligne = r.stdout.splitlines()
    return dict(zip(entete.split()[1:], ligne.split()))


def message_programme(*options):
    """The first line of the program's standard error for a run that fails,
    in UTF-8."""
    r = subprocess.run([PROGRAMME, *options, "-o", os.devnull], capture_output=True,
                       env=ENVIRONNEMENT_PROGRAMME)
    assert r.returncode == 1
    return r.stderr.decode().splitlines()[0]


class Signal:
    """A thread that, once a computation of the module is held by
    _essais.pause, sends the signal to this process. It waits for the
    computation, not for a lapse of time."""

    def __init__(self, numero, avant=None):
        self.numero = numero
        self.avant = avant  # called once the computation is held, before the signal
        self.fil = threading.Thread(target=self._attendre)

    def _attendre(self):
        while _essais.en_pause() == 0:
            time.sleep(0.001)
        if self.avant is not None:
            self.avant()
        os.kill(os.getpid(), self.numero)

    def __enter__(self):
        self.fil.start()
        return self

    def __exit__(self, *exc):
        self.fil.join()
        _essais.pause(None)


def fils_du_processus():
    return len(os.listdir("/proc/self/task"))


@pytest.fixture
def pause():
    """_essais.pause, lifted whatever the test does."""
    yield _essais.pause
    _essais.pause(None)
