"""The scheme's settings as the module's functions take them: made from
their table (precision, grille, theta, demarrage, gradation), after the function's own arguments, by position or by keyword,
refused as Python refuses a call's arguments (TypeError) and each value as
its entry says (ValueError). essais_reglages binds the table with a real
setting and an int one of the tests' own after it."""

import pytest

import essais_reglages
import resolution


def test_un_reglage_de_plus_par_position_et_par_mot_cle():
    # The defaults, then each setting by position in the table's order, or
    # by its keyword (the option's name, "-" as "_").
    assert essais_reglages.essai(1, 2, 3) == ("simple", 0.5, 2)
    assert essais_reglages.essai(1, 2, 3, "double", "tronquee", 0.5, 0, 1.0, 0.25, 4) == ("double", 0.25, 4)
    assert essais_reglages.essai(1, 2, 3, demi_pas=0, poids=1) == ("simple", 1.0, 0)
    assert essais_reglages.essai(1, 2, 3, "double", demi_pas=1) == ("double", 0.5, 1)
    assert essais_reglages.essai(c=3, b=2, a=1, poids=0.0) == ("simple", 0.0, 2)


@pytest.mark.parametrize("appel, message", [
    (lambda: essais_reglages.essai(1, 2, 3, omega=0.5), "essai() got an unexpected keyword argument 'omega'"),
    (lambda: essais_reglages.essai(1, 2, 3, demi_pas=1, **{"demi-pas": 1}),
     "essai() got an unexpected keyword argument 'demi-pas'"),
    (lambda: essais_reglages.essai(1, 2, 3, "double", "exacte", 0.5, 0, 1, 0.5, 1, 0),
     "essai() takes from 3 to 10 positional arguments but 11 were given"),
    (lambda: essais_reglages.essai(1, 2, 3, "double", "exacte", 0.5, 0, 1, 0.5, poids=0.5),
     "essai() got multiple values for argument 'poids'"),
    (lambda: essais_reglages.essai(1, 2, 3, poids="0.5"), "essai(): argument 'poids' must be float, not str"),
    (lambda: essais_reglages.essai(1, 2, 3, demi_pas=1.0), "essai(): argument 'demi_pas' must be int, not float"),
    (lambda: essais_reglages.essai(1, 2, 3, 2), "essai(): argument 'precision' must be str, not int"),
])
def test_arguments_refuses_comme_python(appel, message):
    with pytest.raises(TypeError) as e:
        appel()
    assert str(e.value) == message


@pytest.mark.parametrize("arguments, message", [
    ({"poids": 1.5}, "le poids doit être un nombre de 0 à 1."),
    ({"poids": -1}, "le poids doit être un nombre de 0 à 1."),
    ({"poids": float("nan")}, "le poids doit être un nombre de 0 à 1."),
    ({"poids": 10 ** 400}, "le poids doit être un nombre de 0 à 1."),
    ({"demi_pas": 5}, "le nombre de demi-pas doit être un nombre entier de 0 à 4."),
    ({"demi_pas": 2 ** 70}, "le nombre de demi-pas doit être un nombre entier de 0 à 4."),
    ({"theta": 1.5}, "le poids theta doit être un nombre de 0 à 1."),
    ({"demarrage": 3}, "le démarrage doit être un nombre entier pair de 0 à 1000."),
    ({"demarrage": -2}, "le démarrage doit être un nombre entier pair de 0 à 1000."),
    ({"gradation": 0.5}, "la gradation doit être un nombre de 1 à 10."),
    ({"precision": "Double"},
     'précision inconnue : "Double" ; le schéma calcule en précision "simple" ou "double".'),
])
def test_valeurs_refusees_par_leur_entree(arguments, message):
    with pytest.raises(ValueError) as e:
        essais_reglages.essai(1, 2, 3, **arguments)
    assert str(e.value) == message


def test_numerique_prend_les_reglages_de_la_table():
    # The fourth positional argument and the keyword are the same setting.
    par_position = resolution.numerique(0.01, 0.25, 1, "double")[2]
    par_mot_cle = resolution.numerique(0.01, 0.25, 1, precision="double")[2]
    simple = resolution.numerique(0.01, 0.25, 1)[2]
    assert par_position.tobytes() == par_mot_cle.tobytes()
    assert par_position.tobytes() != simple.tobytes()
    assert resolution.numerique(0.01, 0.25, 1, b"simple")[2].tobytes() == simple.tobytes()
    for appel, message in [
        (lambda: resolution.numerique(0.01, 0.25, 1, omega=0.5),
         "numerique() got an unexpected keyword argument 'omega'"),
        (lambda: resolution.numerique(0.01, 0.25, 1, "double", "exacte", 0.5, 0, 1, "simple"),
         "numerique() takes from 3 to 8 positional arguments but 9 were given"),
        (lambda: resolution.numerique(0.01, 0.25, 1, "double", precision="double"),
         "numerique() got multiple values for argument 'precision'"),
        (lambda: resolution.numerique(0.01, 0.25, 1, precision=None),
         "numerique(): argument 'precision' must be str, not NoneType"),
    ]:
        with pytest.raises(TypeError) as e:
            appel()
        assert str(e.value) == message


def test_gradation_des_instants():
    # The instants graded toward t = 0, the count and the last instant the
    # even grid's; U the program's table of the same options.
    x, t, U = resolution.numerique(0.125, 0.25, 0.5, "double", gradation=2.0)
    assert len(t) == 5 and t[-1] == 0.5
    assert t == pytest.approx([0.5 * (j / 4) ** 2 for j in range(5)], abs=1e-16)
    assert all(b - a < d - c for a, b, c, d in zip(t, t[1:], t[1:], t[2:]))
    egal = resolution.numerique(0.125, 0.25, 0.5, "double", gradation=1.0)
    assert egal.t.tolist() == [0.0, 0.125, 0.25, 0.375, 0.5]
    assert egal.U.tobytes() == resolution.numerique(0.125, 0.25, 0.5, "double").U.tobytes()
    assert U.tobytes() != egal.U.tobytes()
