# The types of the module resolution, for the checkers and the editors: the
# module is compiled (module.cpp), its signatures are these.
import os
from typing import Final, NamedTuple

import numpy as np
import numpy.typing as npt

__version__: Final[str]
__all__ = ["numerique", "analytique", "lire", "exacte", "Table", "AvertissementGrille"]

_Reel = float
_Tableau = npt.NDArray[np.float64]

class Table(NamedTuple):
    """(x, t, U) : les abscisses, les instants, et U[i, j], la valeur en (x[i], t[j])."""

    x: _Tableau
    t: _Tableau
    U: _Tableau

class AvertissementGrille(UserWarning):
    """Une grille qui ne finit pas en x = 1 ou en t = temps_final, ou sur laquelle le schéma de poids theta
    dépasse sa borne de stabilité."""

def numerique(
    pas_temps: _Reel,
    pas_espace: _Reel,
    temps_final: _Reel,
    precision: str = "simple",
    grille: str = "tronquee",
    theta: _Reel = 0.5,
    demarrage: int = 0,
    gradation: _Reel = 1.0,
) -> Table: ...
def analytique(pas_temps: _Reel, pas_espace: _Reel, dimension: int) -> Table: ...
def lire(nom: str | bytes | os.PathLike[str] | os.PathLike[bytes]) -> Table: ...
def exacte(x: npt.ArrayLike, t: npt.ArrayLike) -> _Tableau: ...
