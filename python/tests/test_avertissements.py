"""A grid of the scheme that stops short of x = 1 or of t = T: numerique()
warns (resolution.AvertissementGrille, a UserWarning) with the program's own
sentences, one an axis, before anything is computed; a grid that reaches
both ends says nothing. grille="exacte" ends at both, a step that does not
divide its end said as the program says it; the series' abscissas that pass
x = 1 or stop short of it, the same."""

import subprocess
import warnings

import numpy as np
import pytest

import resolution
from resolution import _essais
from conftest import ENVIRONNEMENT_PROGRAMME, PROGRAMME

ESPACE = ("le pas d'espace 0.1 donne 9 intervalles : la dernière abscisse de la table est x = 0.9, "
          "et non 1 ; U y est tenu à 0.")
TEMPS = "le pas de temps 0.01 donne 99 pas : le dernier instant de la table est t = 0.99, et non T = 1."


def avertissements(*arguments, fonction=resolution.numerique, **options):
    with warnings.catch_warnings(record=True) as w:
        warnings.simplefilter("always")
        x, t, U = fonction(*arguments, **options)
    assert all(a.category is resolution.AvertissementGrille for a in w)
    return [str(a.message) for a in w], x, t


def avertissements_programme(pas_temps, pas_espace, temps_final, dossier, *options):
    r = subprocess.run([PROGRAMME, "--methode", "2", "--pas-temps", repr(pas_temps), "--pas-espace",
                        repr(pas_espace), "--temps-final", repr(temps_final), *options, "-o", str(dossier / "t.dat")],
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


def test_classe_de_l_avertissement():
    assert issubclass(resolution.AvertissementGrille, UserWarning)
    assert resolution.AvertissementGrille is not UserWarning
    # A filter on the class silences it alone.
    with warnings.catch_warnings(record=True) as w:
        warnings.simplefilter("always")
        warnings.simplefilter("ignore", resolution.AvertissementGrille)
        resolution.numerique(0.01, 0.1, 1)
    assert w == []


@pytest.mark.parametrize("precision", ["simple", "double"])
@pytest.mark.parametrize("pas_temps, pas_espace, temps_final, n, m, attendus", [
    (0.01, 0.1, 1, 10, 100, []),
    (0.1, 0.05, 0.5, 20, 5, []),
    (0.001, 0.02, 0.5, 50, 500, []),
    (0.3, 0.3, 1, 3, 3, ["le pas d'espace 0.3 ne divise pas 1 : le pas 0.3333333333333333 (3 intervalles) est pris "
                         "à sa place.",
                         "le pas de temps 0.3 ne divise pas T = 1 : le pas 0.3333333333333333 (3 pas) est pris à "
                         "sa place."]),
])
def test_grille_exacte(pas_temps, pas_espace, temps_final, n, m, attendus, precision, tmp_path):
    messages, x, t = avertissements(pas_temps, pas_espace, temps_final, precision, grille="exacte")
    assert messages == attendus
    assert (len(x), len(t)) == (n + 1, m + 1)
    assert x[-1] == 1 and t[-1] == temps_final
    # The nodes are (i / n) 1, the program's: its table writes them.
    assert list(x) == [float(np.longdouble(i) / np.longdouble(n)) for i in range(n + 1)]
    assert messages == avertissements_programme(pas_temps, pas_espace, temps_final, tmp_path, "--grille", "exacte")


def test_grille_inconnue():
    with pytest.raises(ValueError, match="grille inconnue"):
        resolution.numerique(0.01, 0.25, 1, grille="juste")


@pytest.mark.parametrize("pas_temps, pas_espace, dimension, attendus", [
    (0.01, 0.1, 50, ["la série de dimension 50 au pas d'espace 0.1 a pour dernière abscisse x = 4.8 : la table "
                     "dépasse x = 1."]),
    (0.01, 0.02, 10, ["la série de dimension 10 au pas d'espace 0.02 a pour dernière abscisse x = 0.16 : la table "
                      "s'arrête avant x = 1."]),
    (0.01, 0.02, 52, []),
])
def test_abscisses_de_la_serie(pas_temps, pas_espace, dimension, attendus, tmp_path):
    messages, x, t = avertissements(pas_temps, pas_espace, dimension, fonction=resolution.analytique)
    assert messages == attendus
    r = subprocess.run([PROGRAMME, "--methode", "1", "--pas-temps", repr(pas_temps), "--pas-espace", repr(pas_espace),
                        "--dimension", str(dimension), "-o", str(tmp_path / "a.dat")],
                       capture_output=True, env=ENVIRONNEMENT_PROGRAMME)
    prefixe = "resolution : attention : "
    assert messages == [l[len(prefixe):] for l in r.stderr.decode("utf-8").splitlines() if l.startswith(prefixe)]
    # The facts the sentence tells are the arrays'.
    assert ("%g" % x[-1]) in (attendus[0] if attendus else "x = 1")


def test_avertissement_en_erreur():
    # Warnings made errors: the call raises the first one, nothing computed.
    avant = _essais.avancement()
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(UserWarning) as e:
            resolution.numerique(0.01, 0.1, 1)
    assert str(e.value) == ESPACE
    assert _essais.avancement() == avant


INSTABLE = ("le schéma de poids theta = 0 est instable pour r = pasT / pasX² = 0.52, au-delà de 0.5 : "
            "ses valeurs peuvent croître sans borne.")


@pytest.mark.parametrize("pas_temps, options, attendus", [
    (0.0325, {"theta": 0}, [INSTABLE]),
    (0.0325, {"theta": 0.25}, []),
    (0.0325, {"theta": 0.5}, []),
    (0.0325, {"theta": 0.0, "demarrage": 2}, [INSTABLE]),
])
def test_schema_instable(pas_temps, options, attendus, tmp_path):
    # The weight below 1/2 past its bound warns as the program does, and
    # the run goes on.
    messages, x, t = avertissements(pas_temps, 0.25, 0.325, grille="exacte", **options)
    assert messages == attendus
    assert t[-1] == 0.325
    arguments = [a for cle, valeur in options.items() for a in ("--" + cle, repr(valeur))]
    assert messages == avertissements_programme(pas_temps, 0.25, 0.325, tmp_path, "--grille", "exacte", *arguments)


def test_euler_explicite_diverge_sans_nan():
    # h = 1/32, r = 0.52: the stiffest mode grows beyond 1e20 by t = 0.5,
    # as the table of the program writes it.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", resolution.AvertissementGrille)
        x, t, U = resolution.numerique(0.52 / 1024, 1 / 32, 0.5, "double", theta=0)
    assert np.abs(U[:, -1]).max() > 1e20
    assert not np.isnan(U).any()
