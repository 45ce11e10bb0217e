"""Values outside a method's domain raise ValueError with the program's own
message; memory that cannot be had, MemoryError before any computation, in
either precision of the scheme and for the true solution."""

import math
import os
import subprocess
import sys

import numpy as np
import pytest

import resolution
from conftest import message_programme


def options_numerique(pas_temps, pas_espace, temps_final):
    return ("--methode", "2", "--pas-temps", repr(pas_temps), "--pas-espace", repr(pas_espace),
            "--temps-final", repr(temps_final))


@pytest.mark.parametrize("pas_temps, pas_espace, temps_final", [
    (0, 0.25, 1), (-0.01, 0.25, 1), (math.nan, 0.25, 1),   # the time step
    (0.01, 0, 1), (0.01, -0.25, 1), (0.01, 0.6, 1),        # the space step
    (0.01, 1e-10, 1),                                      # more than INT_MAX intervals
    (0.01, 0.25, -1),                                      # T
    (1e-9, 0.25, 10),                                      # more than INT_MAX steps
    (-1, 0.6, -1),                                         # several faults: the program's first
])
def test_numerique_hors_domaine(pas_temps, pas_espace, temps_final):
    # In either precision, the program's domain.
    with pytest.raises(ValueError) as double:
        resolution.numerique(pas_temps, pas_espace, temps_final, "double")
    with pytest.raises(ValueError) as e:
        resolution.numerique(pas_temps, pas_espace, temps_final)
    assert str(double.value) == str(e.value)
    if math.isnan(pas_temps):
        # No number the program reads: refused before its domain.
        assert str(e.value) == "valeur illisible pour le pas de temps : un nombre est attendu."
        return
    # The program's line: "resolution : " + the message + what it was read from.
    assert message_programme(*options_numerique(pas_temps, pas_espace, temps_final)).startswith(
        f"resolution : {e.value} ")


@pytest.mark.parametrize("appel, quoi", [
    ((resolution.numerique, math.inf, 0.25, 1), "le pas de temps"),
    ((resolution.numerique, -math.inf, 0.25, 1), "le pas de temps"),
    ((resolution.numerique, math.inf, 0.25, 1, "double"), "le pas de temps"),
    ((resolution.numerique, np.float64("inf"), 0.25, 1), "le pas de temps"),
    ((resolution.numerique, 0.01, math.inf, 1), "le pas d'espace"),
    ((resolution.numerique, 0.01, math.nan, 1), "le pas d'espace"),
    ((resolution.numerique, 0.01, 0.25, math.inf), "T"),
    ((resolution.numerique, 0.01, 0.25, -math.nan), "T"),
    ((resolution.numerique, -1, math.inf, -1), "le pas d'espace"),   # read before any rule of the domain
    ((resolution.numerique, 0.01, math.nan, math.inf), "le pas d'espace"),   # the first in the program's order
    ((resolution.analytique, math.inf, 0.02, 5), "le pas de temps"),
    ((resolution.analytique, math.nan, 0.02, 5), "le pas de temps"),
    ((resolution.analytique, 0.01, -math.inf, 5), "le pas d'espace"),
    ((resolution.analytique, 0.01, math.inf, 0), "le pas d'espace"),
])
def test_valeurs_non_finies(appel, quoi):
    # The program reads no inf nor nan: the message of an answer that is no
    # number, which its command line gives for "inf" (with the text it read).
    fonction, *arguments = appel
    with pytest.raises(ValueError) as e:
        fonction(*arguments)
    assert str(e.value) == f"valeur illisible pour {quoi} : un nombre est attendu."
    option = {"le pas de temps": "--pas-temps", "le pas d'espace": "--pas-espace", "T": "--temps-final"}[quoi]
    valeurs = {"--pas-temps": "0.01", "--pas-espace": "0.25", "--temps-final": "1", option: "inf"}
    ligne = message_programme("--methode", "2", *(t for o, v in valeurs.items() for t in (o, v)))
    assert ligne == f'resolution : {str(e.value)[:-1]}, l\'option {option} donne "inf".'


@pytest.mark.parametrize("dimension", [0, -5, -(2 ** 31), -(10 ** 30)])
def test_analytique_hors_domaine(dimension):
    with pytest.raises(ValueError) as e:
        resolution.analytique(0.01, 0.02, dimension)
    assert str(e.value) == "la dimension doit être un nombre entier au moins égal à 1."
    assert message_programme("--methode", "1", "--pas-temps", "0.01", "--pas-espace", "0.02",
                             "--dimension", "0").startswith(f"resolution : {e.value} ")


def test_arguments_refuses():
    for precision in ["étendue", "Double", "{}", ""]:
        with pytest.raises(ValueError) as e:
            resolution.numerique(0.01, 0.25, 1, precision=precision)
        assert str(e.value) == (f'précision inconnue : "{precision}" ; le schéma calcule en précision "simple" '
                                'ou "double".')
    with pytest.raises(TypeError):
        resolution.analytique(0.01, 0.02, 50.0)
    with pytest.raises(TypeError):
        resolution.numerique("0.01", 0.25, 1)
    # Keywords, the dialogue's names.
    x, t, U = resolution.numerique(temps_final=1, pas_espace=0.25, pas_temps=0.01)
    assert U.shape == (5, 100)
    x, t, U = resolution.analytique(dimension=10, pas_temps=0.01, pas_espace=0.02)
    assert U.shape == (9, 10)


@pytest.mark.parametrize("appel, message", [
    ((resolution.numerique, 1e-9, 0.001, 1), "mémoire insuffisante pour la table de 1000 x 1000000000 valeurs."),
    ((resolution.numerique, 1e-9, 0.001, 1, "double"),
     "mémoire insuffisante pour la table de 1000 x 1000000000 valeurs."),
    ((resolution.exacte, np.broadcast_to(0.5, (10 ** 6, 1)), np.broadcast_to(0.5, (1, 10 ** 7))),
     "mémoire insuffisante pour les 10000000000000 valeurs de la solution exacte."),
    ((resolution.exacte, np.broadcast_to(0.5, (2 ** 40, 1)), np.broadcast_to(0.5, (1, 2 ** 40))),
     "mémoire insuffisante pour les 1208925819614629174706176 valeurs de la solution exacte."),
    ((resolution.analytique, 0.01, 0.02, 10 ** 6), "mémoire insuffisante pour la série de dimension 1000000 : "),
    ((resolution.analytique, 0.01, 0.02, 2 ** 31), "mémoire insuffisante pour la série de dimension 2147483648 : "),
    ((resolution.analytique, 0.01, 0.02, 10 ** 30), "mémoire insuffisante pour la série de dimension 1" + "0" * 30),
])
def test_memoire_de_la_machine(appel, message):
    # More than the machine has: refused before anything is asked of it.
    with pytest.raises(MemoryError) as e:
        appel[0](*appel[1:])
    assert str(e.value).startswith(message)


@pytest.mark.skipif("RESOLUTION_SANITIZE" in os.environ, reason="the checkers' shadow memory needs the address space")
def test_memoire_qui_ne_peut_etre_eue():
    # Less address space than the arrays need, though the machine has the
    # memory: the allocation fails, the call raises MemoryError with the
    # program's message, and the interpreter goes on.
    script = """
import resource, sys
import numpy
import resolution
resource.setrlimit(resource.RLIMIT_AS, (3 << 30, resource.RLIM_INFINITY))
for appel, message in [
        (lambda: resolution.numerique(1e-5, 0.001, 4), "mémoire insuffisante pour la table de 1000 x 400000 valeurs."),
        (lambda: resolution.numerique(1e-5, 0.001, 4, "double"),
         "mémoire insuffisante pour la table de 1000 x 400000 valeurs."),
        (lambda: resolution.exacte(numpy.zeros((20000, 1)), numpy.zeros(20000)),
         "mémoire insuffisante pour les 400000000 valeurs de la solution exacte."),
        (lambda: resolution.analytique(0.01, 0.001, 20000), "mémoire insuffisante pour la série de dimension 20000 : ")]:
    try:
        appel()
        sys.exit("no MemoryError")
    except MemoryError as e:
        assert str(e).startswith(message), e
x, t, U = resolution.numerique(0.0625, 0.25, 1)
print(U.shape)
"""
    r = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True)
    assert (r.returncode, r.stdout, r.stderr) == (0, "(5, 17)\n", "")


@pytest.mark.parametrize("appel, erreur", [
    # An int beyond any double, as float() takes it; what is no number.
    ((resolution.numerique, 10 ** 400, 0.25, 1), OverflowError),
    ((resolution.numerique, 0.01, -10 ** 400, 1), OverflowError),
    ((resolution.numerique, 0.01, 0.25, 10 ** 400, "double"), OverflowError),
    ((resolution.analytique, 10 ** 400, 0.02, 5), OverflowError),
    ((resolution.analytique, 0.01, 10 ** 400, 5), OverflowError),
    ((resolution.numerique, "0.01", 0.25, 1), TypeError),
    ((resolution.analytique, 0.01, None, 5), TypeError),
])
def test_pas_qui_ne_sont_pas_des_doubles(appel, erreur):
    with pytest.raises(erreur) as e:
        appel[0](*appel[1:])
    assert "incompatible function arguments" not in str(e.value)


@pytest.mark.parametrize("dimension", [2 ** 63, 10 ** 30, 10 ** 100])
def test_memoire_d_une_serie_au_dela_d_un_long_long(dimension):
    # The figure is the memory of the dimension given, about 16 dimension²
    # bytes, not of a value it was clamped to.
    with pytest.raises(MemoryError) as e:
        resolution.analytique(0.01, 0.02, dimension)
    debut = f"mémoire insuffisante pour la série de dimension {dimension} : "
    assert str(e.value).startswith(debut) and str(e.value).endswith(" Mio nécessaires.")
    mio = int(str(e.value)[len(debut):-len(" Mio nécessaires.")])
    assert mio == pytest.approx(16 * dimension ** 2 // 2 ** 20, rel=1e-12)


def test_memoire_d_une_serie_au_dela_d_un_double():
    with pytest.raises(MemoryError) as e:
        resolution.analytique(0.01, 0.02, 10 ** 400)
    assert str(e.value) == f"mémoire insuffisante pour la série de dimension {10 ** 400}."
