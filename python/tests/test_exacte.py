"""exacte(x, t): the true solution at the points of two arrays broadcast as
numpy broadcasts them, each value the numerics' own (the same double for a
point whatever the arrays around it), the initial profile at t = 0, zero on
the edges, the equation satisfied, the scheme's limit, NaN outside the
domain."""

import math

import numpy as np
import pytest

import resolution


def point_par_point(x, t):
    """exacte called on each point alone, as two Python floats."""
    bx, bt = np.broadcast_arrays(np.asarray(x, dtype=np.float64), np.asarray(t, dtype=np.float64))
    r = np.empty(bx.shape)
    for indice in np.ndindex(bx.shape):
        r[indice] = resolution.exacte(float(bx[indice]), float(bt[indice]))
    return r


X = np.linspace(0, 1, 11)
T = np.array([0, 1e-5, 1e-4, 0.01, 0.1, 0.5, 2])  # the profile, the images, the series

# (x, t, the shape of the result)
DIFFUSIONS = [
    pytest.param(0.3, 0.2, (), id="deux nombres"),
    pytest.param(X, 0.2, (11,), id="x seul"),
    pytest.param(0.3, T, (7,), id="t seul"),
    pytest.param(X[:, None], T, (11, 7), id="grille"),
    pytest.param(T[:, None] / 2, X, (7, 11), id="grille, t le long du dernier axe"),
    pytest.param(X.reshape(11, 1, 1), T.reshape(1, 7, 1) * np.ones(3), (11, 7, 3), id="trois axes"),
    pytest.param(np.tile(X[:6], (7, 1)), T[:, None], (7, 6), id="un axe commun, un de x"),
    pytest.param(np.linspace(0, 1, 12).reshape(3, 4), np.linspace(0, 1, 12).reshape(3, 4), (3, 4), id="memes formes"),
    pytest.param(X[::-2], T[::3, None], (3, 6), id="pas negatifs et sauts"),
    pytest.param(np.asfortranarray(np.add.outer(T, X) / 3)[:, 1:], 0.05, (7, 10), id="fortran, tranche"),
    pytest.param([[0, 1], [0.5, 0.25]], [1, 0], (2, 2), id="listes, entiers"),
    pytest.param(np.float32(0.3), np.arange(3, dtype=np.int16), (3,), id="float32, int16"),
    pytest.param(np.zeros((0, 1)), T, (0, 7), id="vide"),
    pytest.param(np.frombuffer(b"\0" + np.array([0.25, 0.5]).tobytes(), np.float64, 2, 1), 0.1, (2,), id="non aligne"),
]


@pytest.mark.parametrize("x, t, forme", DIFFUSIONS)
def test_diffusion_comme_numpy(x, t, forme):
    U = resolution.exacte(x, t)
    assert isinstance(U, np.ndarray) and U.dtype == np.float64 and U.shape == forme
    assert U.flags.c_contiguous and U.flags.writeable
    assert U.tobytes() == point_par_point(x, t).tobytes()


def test_grandes_grilles_par_morceaux():
    # Grids of many pieces, along either axis and both, against the same
    # points given one by one (both arrays of the full shape: no axis of x
    # alone or t alone, no grid).
    x = np.linspace(0, 1, 1237)
    t = np.concatenate([[0, 3e-5], np.linspace(1e-4, 1, 611)])
    for gx, gt in [(x[:, None], t), (t[:, None], x), (x[:5, None], np.tile(t, 9)), (np.tile(x, 7)[:, None], t[:3]),
                   (x[:, None, None], np.stack([t, t[::-1]], axis=1)),
                   (np.stack([x, x[::-1], x / 2])[:, :, None], np.stack([t, t / 2, t[::-1]])[:, None, :])]:
        U = resolution.exacte(gx, gt)
        pleins = np.broadcast_arrays(gx, gt)
        assert U.tobytes() == resolution.exacte(np.array(pleins[0]), np.array(pleins[1])).tobytes()
    # The points one by one, at a few of them.
    U = resolution.exacte(x[:, None], t)
    aleatoire = np.random.default_rng(7)
    for i, j in zip(aleatoire.integers(0, len(x), 200), aleatoire.integers(0, len(t), 200)):
        assert U[i, j] == resolution.exacte(x[i], t[j])


def test_formes_qui_ne_se_diffusent_pas():
    with pytest.raises(ValueError, match=r"^les formes de x \(2,\) et de t \(3,\) ne se diffusent pas ensemble\.$"):
        resolution.exacte([0, 1], [0, 1, 2])
    with pytest.raises(ValueError, match=r"^les formes de x \(4, 2\) et de t \(3, 1\) ne se"):
        resolution.exacte(np.zeros((4, 2)), np.zeros((3, 1)))
    with pytest.raises(ValueError):
        resolution.exacte("a", 0)  # numpy's own refusal
    assert resolution.exacte(x=[0.5], t=0.1).shape == (1,)


def test_profil_initial_et_bords():
    x = np.linspace(0, 1, 1001)
    # At t = 0, exp(-0.5 x) x (x - 1), to the bit.
    assert resolution.exacte(x, 0).tolist() == [math.exp(-0.5 * v) * v * (v - 1) for v in x]
    # U = 0 at x = 0; at x = 1 within the roundings of sin(k pi), at every
    # form; 0 at t infinite.
    t = np.concatenate([[0], np.geomspace(1e-8, 50, 200), [np.inf]])
    assert not resolution.exacte(0, t).any()
    assert np.abs(resolution.exacte(1, t)).max() < 1e-15
    assert not resolution.exacte(x, np.inf).any()


def test_equation_aux_differences_finies():
    # Ut = Uxx + Ux at the interior, by centred differences, within their
    # own errors; a clock off by 1 % misses it by fifty times more.
    x = np.linspace(0.05, 0.95, 19)[:, None]
    t = np.array([2e-5, 1e-4, 5e-4, 2e-3, 0.01, 0.05, 0.2, 1])
    h, k = 1e-3, np.minimum(t / 50, 1e-4)

    def residu(U):
        Ut = (U(x, t + k) - U(x, t - k)) / (2 * k)
        Ux = (U(x + h, t) - U(x - h, t)) / (2 * h)
        Uxx = (U(x + h, t) - 2 * U(x, t) + U(x - h, t)) / h ** 2
        return (np.abs(Ut - Uxx - Ux).max(axis=0) / np.abs(Ut).max(axis=0)).max()

    assert residu(resolution.exacte) < 1e-4
    assert residu(lambda x, t: resolution.exacte(x, 1.01 * t)) > 5e-3


def test_limite_du_schema_en_double():
    # The double precision scheme's error at the last time, on its whole
    # grid, falls by 4 as its steps are halved: exacte is its limit.
    finales = []
    for pas in (1 / 128, 1 / 256, 1 / 512):
        x, t, U = resolution.numerique(pas, pas, 0.5, "double")
        E = resolution.exacte(x[:, None], t)
        # The same initial profile, the scheme's rounded once from extended
        # precision.
        assert E.shape == U.shape and np.abs(E[:, 0] - U[:, 0]).max() < 1e-16
        finales.append(np.abs(U[:, -1] - E[:, -1]).max())
    assert finales[-1] < 1e-6
    assert all(3.9 < avant / apres < 4.1 for avant, apres in zip(finales, finales[1:]))


def test_nan_hors_du_domaine():
    dehors = [(-0.1, 0.5), (1.1, 0.5), (-0.0, -1e-300), (0.5, -1), (np.nan, 0.5), (0.5, np.nan), (np.inf, 1),
              (0.5, -np.inf)]
    x, t = np.array(dehors).T
    assert np.isnan(resolution.exacte(x, t)).all()
    assert np.isnan(point_par_point(x, t)).all()
    grille = resolution.exacte(np.array([-1e-9, 0.5, 1 + 1e-9])[:, None], np.array([-1, 0, 1e-5, 0.3]))
    assert np.isnan(grille[[0, 2]]).all() and np.isnan(grille[:, 0]).all()
    assert np.isfinite(grille[1, 1:]).all()
