"""A signal during a computation: Ctrl-C raises KeyboardInterrupt (any
handler that raises, its exception) once the computation has stopped, its
threads ended and its memory given back; and the GIL is free meanwhile.

Each computation is held by _essais.pause at a known unit of its work,
where the test's thread, seeing it held, sends the signal: the test waits
for what the computation has done, never for a lapse of time, and the
computation cannot end before the signal comes."""

import ctypes
import os
import signal
import threading
import time

import numpy as np
import pytest

import resolution
from resolution import _essais
from conftest import Signal, fils_du_processus, table_numerique


class Mallinfo2(ctypes.Structure):
    _fields_ = [(nom, ctypes.c_size_t) for nom in (
        "arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks", "fsmblks", "uordblks", "fordblks", "keepcost")]


_libc = ctypes.CDLL(None)
_libc.mallinfo2.restype = Mallinfo2
# Under the checkers the C library's allocator is not the one used.
MEMOIRE_VISIBLE = "RESOLUTION_SANITIZE" not in os.environ


def memoire_allouee():
    """Bytes the C library's allocator has given out and not got back."""
    m = _libc.mallinfo2()
    return m.uordblks + m.hblkhd


@pytest.fixture(scope="module")
def grande_table(tmp_path_factory):
    dossier = tmp_path_factory.mktemp("table")
    table_numerique(0.0001, 0.01, 0.5, dossier)
    return dossier / "numerique.dat"


# (what is called, units done before the pause, bytes it holds at least
# while held)
CALCULS = [
    pytest.param(lambda t: resolution.numerique(0.0001, 0.005, 1), 10, 200 * 10000 * 8, id="schema"),
    pytest.param(lambda t: resolution.numerique(0.0001, 0.005, 1, "double"), 10, 200 * 10000 * 8,
                 id="schema en double"),
    pytest.param(lambda t: resolution.exacte(np.linspace(0, 1, 1001)[:, None], np.linspace(0, 1, 10001)), 3,
                 1001 * 10001 * 8, id="solution exacte"),
    pytest.param(lambda t: resolution.analytique(0.001, 0.001, 600), 3, 599 * 600 * 8, id="serie, ses facteurs"),
    pytest.param(lambda t: resolution.analytique(0.001, 0.001, 600), 700, 2 * 599 * 598 * 8,
                 id="serie, ses abscisses"),
    pytest.param(lambda t: resolution.lire(t), 1, 1 << 20, id="lecture"),
    # The phases that make the scheme's block ready, a mebibyte a unit: its
    # 8 MB of floats zeroed before the 9999 steps; in single precision,
    # after them, its room for the doubles zeroed (8 units) then the floats
    # widened (a round a unit); in double precision, its 16 MB moved up by
    # one level (16 units) after one unit of zeroes.
    pytest.param(lambda t: resolution.numerique(0.0001, 0.005, 1), 3, 200 * 10000 * 8, id="schema, sa table preparee"),
    pytest.param(lambda t: resolution.numerique(0.0001, 0.005, 1), 8 + 9999 + 8 + 3, 200 * 10000 * 8,
                 id="schema, ses niveaux elargis"),
    pytest.param(lambda t: resolution.numerique(0.0001, 0.005, 1, "double"), 16 + 9999 + 1 + 5, 200 * 10000 * 8,
                 id="schema en double, ses niveaux montes"),
]


@pytest.mark.parametrize("calcul, avant, octets", CALCULS)
def test_ctrl_c_arrete_le_calcul(calcul, avant, octets, grande_table, pause):
    fils = fils_du_processus()
    memoire = memoire_allouee()
    debut = _essais.avancement()
    tenue = {}

    def mesurer():
        tenue["memoire"] = memoire_allouee()
        tenue["fils"] = fils_du_processus()

    pause(avant)
    with Signal(signal.SIGINT, avant=mesurer), pytest.raises(KeyboardInterrupt):
        calcul(grande_table)
    # Held after `avant` units, each of its threads may have done one more
    # before it saw the pause, and none after the signal.
    faites = _essais.avancement() - debut
    assert avant <= faites <= avant + len(os.sched_getaffinity(0)) + 1
    assert _essais.en_pause() == 0
    # Its threads have ended and its memory is given back, as they were
    # there while it was held (the computation's and the signal's thread).
    assert tenue["fils"] >= fils + 2 and fils_du_processus() == fils
    if MEMOIRE_VISIBLE:
        assert tenue["memoire"] - memoire >= octets
        assert abs(memoire_allouee() - memoire) < 1 << 20
    # And the next call computes as ever.
    _essais.pause(None)
    assert resolution.numerique(0.01, 0.25, 1)[2].shape == (5, 100)


class Arret(Exception):
    pass


def test_gestionnaire_qui_leve(pause):
    # Any signal whose Python handler raises stops the computation with the
    # handler's exception.
    def gestionnaire(numero, cadre):
        raise Arret(numero)

    ancien = signal.signal(signal.SIGUSR1, gestionnaire)
    try:
        pause(5)
        with Signal(signal.SIGUSR1), pytest.raises(Arret):
            resolution.numerique(0.0001, 0.005, 1)
    finally:
        signal.signal(signal.SIGUSR1, ancien)


@pytest.mark.parametrize("appel", [
    lambda: resolution.numerique(0.001, 0.02, 0.5),
    lambda: resolution.numerique(0.001, 0.02, 0.5, "double"),
    lambda: resolution.exacte(np.linspace(0, 1, 1001)[:, None], np.linspace(0, 1, 1001)),
], ids=["schema", "schema en double", "solution exacte"])
def test_le_gil_est_libre_pendant_le_calcul(appel, pause):
    # Held at its fifth unit, the computation lets another Python thread
    # run; that thread lifts the pause, and the call ends with the values of
    # a call never held.
    reference = [a.tobytes() for a in appel()]

    def relacher():
        while _essais.en_pause() == 0:
            pass  # pure Python: runs only if the GIL is free
        _essais.pause(None)

    fil = threading.Thread(target=relacher)
    pause(5)
    fil.start()
    resultat = appel()
    fil.join()
    assert [a.tobytes() for a in resultat] == reference


def test_ctrl_c_pendant_la_lecture_d_un_tube(tmp_path):
    # A pipe whose writer has written part of a table and neither writes
    # more nor closes: the reading waits for the rest, and Ctrl-C ends it.
    # The writer's write of more than the pipe holds returns once the
    # module has read most of it: the reading is under way when the signal
    # comes.
    tube = tmp_path / "tube"
    os.mkfifo(tube)
    fils = fils_du_processus()
    ecrivain = {}

    def ecrire():
        ecrivain["fd"] = os.open(tube, os.O_WRONLY)
        os.write(ecrivain["fd"], b"0\t0\t0 \n\n" * (1 << 17))
        os.kill(os.getpid(), signal.SIGINT)

    fil = threading.Thread(target=ecrire)
    fil.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            resolution.lire(tube)
    finally:
        fil.join()
        os.close(ecrivain["fd"])
    assert fils_du_processus() == fils
    # The same pipe closed by its writer is read as ever.
    fil = threading.Thread(target=lambda: tube.write_bytes(b"0\t0\t0.5 \n\n0.5\t0\t1 \n\n"))
    fil.start()
    x, t, U = resolution.lire(tube)
    fil.join()
    assert (x.tolist(), t.tolist(), U.tolist()) == ([0, 0.5], [0], [[0.5], [1]])


def test_ctrl_c_devant_un_tube_sans_ecrivain(tmp_path):
    # A pipe that no writer ever opens: the reading waits for one, as a
    # blocking open would, and Ctrl-C ends the wait. The signal comes once
    # the module holds the pipe open (a descriptor of this process names it).
    tube = tmp_path / "tube"
    os.mkfifo(tube)
    fils = fils_du_processus()

    def ouvert():
        for fd in os.listdir("/proc/self/fd"):
            try:
                if os.readlink(f"/proc/self/fd/{fd}") == str(tube):
                    return True
            except OSError:
                pass  # a descriptor closed meanwhile
        return False

    def signaler():
        while not ouvert():
            time.sleep(0.001)
        os.kill(os.getpid(), signal.SIGINT)

    fil = threading.Thread(target=signaler)
    fil.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            resolution.lire(tube)
    finally:
        fil.join()
    assert fils_du_processus() == fils and not ouvert()
