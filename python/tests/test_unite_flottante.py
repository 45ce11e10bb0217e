"""The caller's floating-point unit is left as it was, on every path out of
a call, and the values do not depend on it."""

import signal

import numpy as np
import pytest

import essais_unite_flottante as unite
import resolution
from conftest import Signal, table_numerique

pytestmark = pytest.mark.skipif(not unite.x87, reason="no x87 unit")

DEFAUT = (0x037F, 0x1F80)  # the state a Linux process starts with, the program's

ETATS = [
    pytest.param(0x027F, 0x1F80, id="53 bits"),           # 1 / 0.1 would truncate to 10
    pytest.param(0x007F, 0x1F80, id="24 bits"),
    pytest.param(0x0F7F, 0x7F80, id="vers zero"),         # both units rounding toward zero
    pytest.param(0x0B7F, 0x5F80, id="vers le haut"),      # both upwards
    pytest.param(0x037F, 0x9FC0, id="sse sans denormaux"),  # flush to zero, denormals are zero
    pytest.param(0x0372, 0x1D00, id="exceptions demasquees"),
]


@pytest.fixture
def etat():
    """Sets the unit of this thread to a state just before the call and
    reads it back just after; the default state is put back whatever
    happens."""
    def sous(mot, sse, appel):
        unite.fixer_mot_de_controle(mot)
        unite.fixer_registre_sse(sse)
        try:
            return appel()
        finally:
            apres = (unite.mot_de_controle(), unite.registre_sse() & ~0x3F)
            unite.fixer_mot_de_controle(DEFAUT[0])
            unite.fixer_registre_sse(DEFAUT[1])
            sous.apres = apres
    yield sous
    unite.fixer_mot_de_controle(DEFAUT[0])
    unite.fixer_registre_sse(DEFAUT[1])


def octets(resultat):
    return [a.tobytes() for a in resultat]


@pytest.fixture(scope="module")
def table(tmp_path_factory):
    dossier = tmp_path_factory.mktemp("table")
    table_numerique(0.01, 0.1, 0.3, dossier)
    return dossier / "numerique.dat"


X = np.linspace(0, 1, 301)
T = np.array([0, 3e-5, 1e-3, 0.2, 1, 4, 9])


def appels(table):
    return [
        lambda: resolution.numerique(0.01, 0.1, 0.3),        # 9 intervals in 64-bit precision
        lambda: resolution.numerique(0.0001, 0.003, 0.01),
        lambda: resolution.numerique(0.01, 0.1, 0.3, "double"),
        lambda: resolution.numerique(0.0001, 0.003, 0.01, "double"),
        # Each form of the true solution, on grids and point by point (the
        # arrays made beforehand, by numpy under the default state).
        lambda: [resolution.exacte(X[:, None], T), resolution.exacte(X[::50], T)],
        lambda: resolution.analytique(0.01, 0.02, 50),
        lambda: resolution.analytique(-0.5, 0.05, 12),
        lambda: resolution.lire(table),
    ]


@pytest.mark.parametrize("mot, sse", ETATS)
def test_memes_valeurs_et_etat_rendu(mot, sse, etat, table):
    assert (unite.mot_de_controle(), unite.registre_sse() & ~0x3F) == DEFAUT
    for appel in appels(table):
        reference = octets(appel())
        assert octets(etat(mot, sse, appel)) == reference
        assert etat.apres == (mot, sse & ~0x3F)
    assert len(resolution.numerique(0.01, 0.1, 0.3)[0]) == 10


@pytest.mark.parametrize("mot, sse", ETATS)
def test_etat_rendu_sur_les_erreurs(mot, sse, etat, pause):
    for appel, exception in [
            (lambda: resolution.numerique(0.01, 0.6, 1), ValueError),
            (lambda: resolution.analytique(0.01, 0.02, 0), ValueError),
            (lambda: resolution.numerique(1e-9, 0.001, 1), MemoryError),
            (lambda: resolution.numerique(1e-9, 0.001, 1, "double"), MemoryError),
            (lambda: resolution.exacte([0, 1], [0, 1, 2]), ValueError),
            (lambda: resolution.exacte(np.broadcast_to(0.5, (10 ** 6, 1)), np.broadcast_to(0.5, (1, 10 ** 7))),
             MemoryError),
            (lambda: resolution.lire("/nulle/part"), FileNotFoundError)]:
        with pytest.raises(exception):
            etat(mot, sse, appel)
        assert etat.apres == (mot, sse & ~0x3F)
    for appel in [lambda: resolution.numerique(0.0001, 0.01, 1),
                  lambda: resolution.numerique(0.0001, 0.01, 1, "double"),
                  lambda: resolution.exacte(np.linspace(0, 1, 1001)[:, None], np.linspace(0, 1, 1001))]:
        pause(1)
        with Signal(signal.SIGINT), pytest.raises(KeyboardInterrupt):
            etat(mot, sse, appel)
        assert etat.apres == (mot, sse & ~0x3F)
