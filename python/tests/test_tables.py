"""The arrays of both methods against the program's tables: the same bytes
once written as the program writes them, the grid points exactly the
table's, the scheme's values its floats."""

import ast
import os
import pathlib
import warnings

import numpy as np
import pytest

import resolution
from conftest import table_analytique, table_numerique, texte_table

# (pas_temps, pas_espace, temps_final)
GRILLES_NUMERIQUES = [
    (0.01, 0.25, 1),        # the guide's first run: 1 / 0.01 truncates to 99 steps
    (0.001, 0.02, 0.5),     # 50 nodes, the last one x = 0.98
    (0.01, 0.1, 0.3),       # 1 / 0.1 gives 9 intervals, not 10
    (0.0001, 0.03125, 0.05),
    (0.25, 0.5, 1),         # the fewest nodes: 3
    (0.1, 0.2, 0),          # T = 0: the initial level alone
    (1e-05, 0.004, 0.002),  # 251 nodes
]

# (pas_temps, pas_espace, dimension)
GRILLES_ANALYTIQUES = [
    (0.01, 0.02, 50),       # the guide's run
    (0.001, 0.0025, 120),
    (0.01, 0.03125, 34),    # the study's grid, x up to 1
    (0.3, 0.3, 9),          # x beyond 1
    (-0.5, 0.05, 12),       # a negative time step: inf, -inf, nan
    (0.01, 0.0, 6),         # every x at 0
    (0.01, 0.02, 2),        # no term: every U is 0
    (0.01, 0.02, 1),        # no abscissa: an empty table
]


@pytest.mark.parametrize("grille", GRILLES_NUMERIQUES)
def test_numerique_ecrit_la_table_du_programme(grille, tmp_path):
    x, t, U = resolution.numerique(*grille)
    assert texte_table(x, t, U) == table_numerique(*grille, tmp_path)


@pytest.mark.parametrize("grille", [(0.01, 0.1, 1), (0.001, 0.02, 0.5), (0.07, 0.3, 0.5), (0.25, 0.5, 1)])
def test_numerique_exacte_ecrit_la_table_du_programme(grille, tmp_path):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", resolution.AvertissementGrille)
        x, t, U = resolution.numerique(*grille, grille="exacte")
    assert texte_table(x, t, U) == table_numerique(*grille, tmp_path, "--grille", "exacte")


@pytest.mark.parametrize("grille", GRILLES_ANALYTIQUES)
def test_analytique_ecrit_la_table_du_programme(grille, tmp_path):
    x, t, U = resolution.analytique(*grille)
    assert texte_table(x, t, U) == table_analytique(*grille, tmp_path)


def points_grille(nombre, pas):
    """index * step in extended precision, rounded once to double, as the
    program forms its grid points (numpy's longdouble is the x87 type)."""
    produit = np.arange(nombre, dtype=np.longdouble) * np.longdouble(pas)
    return produit.astype(np.float64)


@pytest.mark.skipif(np.finfo(np.longdouble).nmant != 63, reason="longdouble is not the x87 extended type")
@pytest.mark.parametrize("methode, arguments", [
    # Steps whose multiples formed in double differ from the program's in
    # their last bit at some index (only beyond 2048: below, the product is
    # exact in extended precision): x 2947 with the space step 0.000244,
    # x or t 2087 with the step 0.1241.
    (resolution.numerique, (0.1, 0.000244, 0.1)),
    (resolution.numerique, (0.1241, 0.5, 0.1241 * 2100)),
    (resolution.analytique, (0.0001, 0.1241, 2100)),
])
def test_points_de_la_grille_exacts(methode, arguments):
    x, t, U = methode(*arguments)
    pas_temps, pas_espace = arguments[:2]
    for obtenu, pas in ((x, pas_espace), (t, pas_temps)):
        assert obtenu.dtype == np.float64
        assert obtenu.tobytes() == points_grille(len(obtenu), pas).tobytes()
    en_double = np.concatenate([np.arange(len(x)) * pas_espace, np.arange(len(t)) * pas_temps])
    assert (en_double != np.concatenate([x, t])).any(), "these steps should tell the two ways apart"


def test_niveaux_du_schema_en_float():
    x, t, U = resolution.numerique(0.001, 0.02, 0.5)
    assert U.shape == (50, 500) and U.flags.f_contiguous
    niveaux = U[:, 1:]
    assert (niveaux.astype(np.float32).astype(np.float64) == niveaux).all()
    # The initial level is the program's double, not rounded to float.
    assert (U[:, 0].astype(np.float32).astype(np.float64) != U[:, 0]).any()
    assert U[0, :].tolist() == [0.0] * 500 and U[-1, :].tolist() == [0.0] * 500


def test_formes_et_rangements():
    x, t, U = resolution.analytique(0.01, 0.02, 50)
    assert (x.shape, t.shape, U.shape) == ((49,), (50,), (49, 50))
    assert U.flags.c_contiguous and U.flags.writeable
    x, t, U = resolution.analytique(0.01, 0.02, 1)
    assert (x.shape, t.shape, U.shape) == ((0,), (1,), (0, 1))


def test_version_du_projet():
    assert resolution.__version__ == os.environ["RESOLUTION_VERSION"]


@pytest.mark.parametrize("appel", [
    lambda dossier: resolution.numerique(0.01, 0.25, 1),
    lambda dossier: resolution.numerique(0.01, 0.25, 1, "double"),
    lambda dossier: resolution.analytique(0.01, 0.02, 5),
    lambda dossier: (table_analytique(0.01, 0.02, 5, dossier), resolution.lire(dossier / "analytique.dat"))[1],
], ids=["schema", "schema en double", "serie", "lecture"])
def test_resultats_nommes(appel, tmp_path):
    # A Table: the tuple (x, t, U) it always was, unpacked as ever, its
    # fields named.
    r = appel(tmp_path)
    assert type(r) is resolution.Table and isinstance(r, tuple) and len(r) == 3
    x, t, U = r
    assert r.x is x and r.t is t and r.U is U and r._fields == ("x", "t", "U")
    assert U.shape == (len(x), len(t))
    assert repr(r).startswith("Table(x=array(")


def test_noms_publics():
    # What the module offers, and nothing of its tests' hooks.
    publics = {nom for nom in dir(resolution) if not nom.startswith("_")}
    assert publics == {"numerique", "analytique", "lire", "exacte", "Table", "AvertissementGrille"} == set(
        resolution.__all__)
    assert not {"_avancement", "_pause", "_en_pause"} & set(dir(resolution))
    assert resolution.Table.__module__ == "resolution"


def test_les_types_du_module_sont_les_siens():
    # The stubs name what the module has, with its parameters in its order
    # and its defaults, and the fields of its Table.
    source = (pathlib.Path(__file__).resolve().parents[1] / "resolution.pyi").read_text()
    arbre = ast.parse(source)
    fonctions = {n.name: n for n in arbre.body if isinstance(n, ast.FunctionDef)}
    classes = {n.name for n in arbre.body if isinstance(n, ast.ClassDef)}
    assert set(fonctions) | classes == set(resolution.__all__)
    for nom, f in fonctions.items():
        # pybind11 writes the signature as the first line of the docstring:
        # "nom(a: type, b: type = defaut) -> type".
        signature = getattr(resolution, nom).__doc__.splitlines()[0]
        morceaux = signature[signature.index("(") + 1:signature.rindex(")")].split(", ")
        parametres = [m.split(":")[0] for m in morceaux]
        defauts = [ast.literal_eval(m.split(" = ")[1]) for m in morceaux if " = " in m]
        noms = [a.arg for a in f.args.args]
        if parametres[-2:] == ["*args", "**kwargs"]:
            # The scheme's settings, made from their table: the stub names
            # each after the function's own, with its default, and the
            # function takes each so, by position as by keyword.
            propres = parametres[:-2]
            assert noms[:len(propres)] == propres, nom
            reglages = dict(zip(noms[len(propres):], (ast.literal_eval(d) for d in f.args.defaults)))
            assert len(reglages) == len(noms) - len(propres), nom
            fonction = getattr(resolution, nom)
            par_mot_cle = fonction(0.25, 0.25, 0.5, **reglages)
            par_position = fonction(0.25, 0.25, 0.5, *reglages.values())
            assert par_mot_cle.U.tobytes() == par_position.U.tobytes() == fonction(0.25, 0.25, 0.5).U.tobytes()
            with pytest.raises(TypeError):
                fonction(0.25, 0.25, 0.5, *reglages.values(), "de trop")
            continue
        assert noms == parametres, nom
        assert [ast.literal_eval(d) for d in f.args.defaults] == defauts, nom
    table = next(n for n in arbre.body if isinstance(n, ast.ClassDef) and n.name == "Table")
    champs = [c.target.id for c in table.body if isinstance(c, ast.AnnAssign)]
    assert tuple(champs) == resolution.Table._fields
