"""A grid of the scheme that stops short of x = 1 or of t = T: numerique()
warns (UserWarning) with the program's own sentences, one an axis, before
anything is computed; a grid that reaches both ends says nothing."""

import subprocess
import warnings

import pytest

import resolution
from resolution import _essais
from conftest import ENVIRONNEMENT_PROGRAMME, PROGRAMME

ESPACE = ("le pas d'espace 0.1 donne 9 intervalles : la dernière abscisse de la table est x = 0.9, "
          "et non 1 ; U y est tenu à 0.")
TEMPS = "le pas de temps 0.01 donne 99 pas : le dernier instant de la table est t = 0.99, et non T = 1."


def avertissements(*arguments):
    with warnings.catch_warnings(record=True) as w:
        warnings.simplefilter("always")
        x, t, U = resolution.numerique(*arguments)
    assert all(a.category is UserWarning for a in w)
    return [str(a.message) for a in w], x, t


def avertissements_programme(pas_temps, pas_espace, temps_final, dossier):
    r = subprocess.run([PROGRAMME, "--methode", "2", "--pas-temps", repr(pas_temps), "--pas-espace",
                        repr(pas_espace), "--temps-final", repr(temps_final), "-o", str(dossier / "t.dat")],
                       capture_output=True, env=ENVIRONNEMENT_PROGRAMME)
    assert r.returncode == 0, r.stderr
    prefixe = "resolution : attention : "
    return [l[len(prefixe):] for l in r.stderr.decode("utf-8").splitlines() if l.startswith(prefixe)]


@pytest.mark.parametrize("precision", ["simple", "double"])
@pytest.mark.parametrize("pas_temps, pas_espace, temps_final, attendus", [
    (0.01, 0.1, 1, [ESPACE, TEMPS]),
    (0.01, 0.25, 1, [TEMPS]),
    (0.0625, 0.1, 1, [ESPACE]),
    (0.0625, 0.25, 1, []),
    (0.1, 0.25, 0, []),
])
def test_grille_courte(pas_temps, pas_espace, temps_final, attendus, precision, tmp_path):
    messages, x, t = avertissements(pas_temps, pas_espace, temps_final, precision)
    assert messages == attendus
    # The facts the sentences tell are the arrays'.
    if ESPACE in attendus:
        assert x[-1] == 0.9
    if TEMPS in attendus:
        assert t[-1] == 0.99
    # Word for word the program's warnings of the same run.
    assert messages == avertissements_programme(pas_temps, pas_espace, temps_final, tmp_path)


def test_avertissement_en_erreur():
    # Warnings made errors: the call raises the first one, nothing computed.
    avant = _essais.avancement()
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(UserWarning) as e:
            resolution.numerique(0.01, 0.1, 1)
    assert str(e.value) == ESPACE
    assert _essais.avancement() == avant
