"""The scheme in double precision, numerique(..., precision="double"): the
C++ scheme's doubles (its errors against the true solution are those that
resolution-convergence writes for it), rows that hold to double accuracy,
the single precision scheme within float accuracy, and a smaller error than
it where its float roundings take over."""

import numpy as np
import pytest

import resolution
from conftest import etude_convergence

H = 0.0009765625  # 1/1024


def ecarts(pas_temps, pas_espace, temps_final, precision, grille="tronquee"):
    """The largest, root-mean-square and last-time errors of the module's U
    against exacte on its grid, formed as resolution-convergence forms them
    (the squares summed level by level, in order) and written as it writes
    them."""
    x, t, U = resolution.numerique(pas_temps, pas_espace, temps_final, precision, grille)
    e = np.abs(U - resolution.exacte(x[:, None], t))
    rms = np.sqrt(np.cumsum(e.T.ravel() ** 2)[-1] / e.size)
    return {"erreur_max": "%.6e" % e.max(), "erreur_rms": "%.6e" % rms,
            "erreur_max_finale": "%.6e" % e[:, -1].max()}


@pytest.mark.parametrize("comptage", ["tronquee", "exacte"])
@pytest.mark.parametrize("precision", ["double", "simple"])
@pytest.mark.parametrize("grille", [
    (H, H, 0.5),              # the study's finest level but one: 525825 records
    (0.001, 0.02, 0.5),       # x up to 0.98, t up to 0.499
    (0.01, 0.1, 0.3),         # 1 / 0.1 gives 9 intervals
    (0.0001, 0.03125, 0.05),
    (0.25, 0.5, 1),           # the fewest nodes: 3
])
def test_ecarts_du_schema_de_l_etude(grille, precision, comptage):
    attendu = etude_convergence(*grille, precision, comptage)
    assert ecarts(*grille, precision, comptage) == {k: attendu[k]
                                                    for k in ("erreur_max", "erreur_rms", "erreur_max_finale")}


def residu_relatif(pas_temps, pas_espace, U):
    """The largest residual of the scheme's rows over every level, in
    extended precision, relative to the size of their terms: U's largest
    value times the sum of the coefficients of a row."""
    L = np.longdouble
    eT, eX = L(pas_temps), L(pas_espace)
    eP = eX * eX
    a1, b1, d1 = eT / (eP * -2) + eT / (eX * -4), eT / (eP * -2) + eT / (eX * 4), eT / eP + 1
    c2, c1, c0 = eT / (eP + eP) + eT / (eX * 4), 1 - eT / eP, eT / (eP + eP) - eT / (eX * 4)
    V = U.astype(L)
    implicite = b1 * V[:-2, 1:] + d1 * V[1:-1, 1:] + a1 * V[2:, 1:]
    explicite = c2 * V[2:, :-1] + c1 * V[1:-1, :-1] + c0 * V[:-2, :-1]
    echelle = np.abs(V).max() * (abs(a1) + abs(b1) + abs(d1) + abs(c2) + abs(c1) + abs(c0))
    return float(np.abs(implicite - explicite).max() / echelle)


@pytest.mark.skipif(np.finfo(np.longdouble).nmant < 63, reason="the residual needs more than double")
@pytest.mark.parametrize("grille", [(0.001, 0.02, 0.5), (0.0001, 0.001, 0.01), (H, H, 0.5), (0.01, 0.1, 0.3)])
def test_lignes_du_schema_a_la_precision_double(grille):
    # Each level solves its rows to double accuracy; the single precision
    # scheme's, to float accuracy only.
    assert residu_relatif(*grille[:2], resolution.numerique(*grille, "double")[2]) < 1e-14
    assert residu_relatif(*grille[:2], resolution.numerique(*grille, "simple")[2]) > 1e-9


@pytest.mark.parametrize("grille", [(0.01, 0.25, 1), (0.001, 0.02, 0.5), (0.01, 0.1, 0.3), (1e-05, 0.004, 0.002)])
def test_comme_le_schema_simple_a_la_precision_d_un_float(grille):
    xs, ts, S = resolution.numerique(*grille)
    xd, td, D = resolution.numerique(*grille, precision="double")
    assert (xd.tobytes(), td.tobytes()) == (xs.tobytes(), ts.tobytes())
    assert D.shape == S.shape and D.dtype == np.float64 and D.flags.f_contiguous and D.flags.writeable
    # The same initial level, the program's doubles; both ends held at 0.
    assert D[:, 0].tobytes() == S[:, 0].tobytes()
    assert not D[[0, -1], :].any()
    # The other levels within a few float roundings of the float scheme's,
    # yet not floats themselves.
    niveaux = D[:, 1:]
    assert 0 < np.abs(niveaux - S[:, 1:]).max() < 1e-6
    assert (niveaux[1:-1].astype(np.float32).astype(np.float64) != niveaux[1:-1]).mean() > 0.5


def test_plus_juste_que_le_schema_simple_aux_pas_fins():
    # At the last time the double precision scheme's error falls by 4 as
    # both steps are halved, the scheme's second order, down to 1.6e-7 at
    # 1/1024; the float roundings of the single precision one take over
    # from 1/512 on, its error growing.
    def finale(pas, precision):
        x, t, U = resolution.numerique(pas, pas, 0.5, precision)
        return np.abs(U[:, -1] - resolution.exacte(x, t[-1])).max()

    doubles = [finale(4 * H, "double"), finale(2 * H, "double"), finale(H, "double")]
    simples = [finale(4 * H, "simple"), finale(2 * H, "simple"), finale(H, "simple")]
    assert all(3.9 < avant / apres < 4.1 for avant, apres in zip(doubles, doubles[1:]))
    assert simples[0] < simples[1] < simples[2]
    assert doubles[2] < 2e-7 and doubles[2] < simples[2] / 50


def test_temps_final_nul_et_mots_cles():
    # 1 / 0.2 gives 4 intervals; T = 0, the initial level alone.
    x, t, U = resolution.numerique(0.1, 0.2, 0, "double")
    assert U.shape == (5, 1) and U[:, 0].tobytes() == resolution.numerique(0.1, 0.2, 0)[2][:, 0].tobytes()
    x, t, U = resolution.numerique(pas_temps=0.01, pas_espace=0.25, temps_final=1, precision="double")
    assert U.shape == (5, 100)
