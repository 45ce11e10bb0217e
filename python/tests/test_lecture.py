"""resolution.lire against the program's tables: the grid and the numbers
as written, LF or CR LF, from any kind of file; and the files it refuses,
with the line at fault."""

import errno
import os
import pathlib
import threading

import numpy as np
import pytest

import resolution
from conftest import table_analytique, table_numerique, texte_nombre, texte_table


def relu(v):
    """A value as the table gives it back: its six-digit text read."""
    return float(texte_nombre(v))


def attendu(x, t, U):
    arrondi = np.vectorize(relu, otypes=[np.float64])
    return arrondi(x), arrondi(t), arrondi(U)


def memes_tableaux(a, b):
    """Bit for bit, NaNs and the sign of zero included."""
    return all(u.shape == v.shape and u.tobytes() == v.tobytes() for u, v in zip(a, b))


@pytest.mark.parametrize("fin_de_ligne", [b"\n", b"\r\n"])
@pytest.mark.parametrize("methode, grille", [
    ("numerique", (0.001, 0.02, 0.5)),
    ("numerique", (0.1, 0.2, 0)),
    ("analytique", (0.01, 0.02, 50)),
    ("analytique", (-0.5, 0.05, 12)),   # inf, -inf, nan, -nan
    ("analytique", (0.01, 0.02, 2)),
])
def test_relit_la_table_du_programme(methode, grille, fin_de_ligne, tmp_path):
    ecrire = table_numerique if methode == "numerique" else table_analytique
    texte = ecrire(*grille, tmp_path).replace(b"\n", fin_de_ligne)
    nom = tmp_path / "table.dat"
    nom.write_bytes(texte)
    lu = resolution.lire(nom)
    assert memes_tableaux(lu, attendu(*getattr(resolution, methode)(*grille)))
    assert lu[2].flags.c_contiguous
    # Written again, the table read is the same bytes.
    assert texte_table(*lu).replace(b"\n", fin_de_ligne) == texte


def test_grande_table_lue_par_morceaux(tmp_path):
    # Some 14 MB: read in pieces on several threads, the pieces cut inside
    # the runs of x.
    grille = (0.0001, 0.01, 0.5)
    texte = table_numerique(*grille, tmp_path)
    assert len(texte) > 8 << 20
    x, t, U = resolution.lire(tmp_path / "numerique.dat")
    reference = np.loadtxt(tmp_path / "numerique.dat")
    assert U.shape == (100, 5000)
    assert reference[:, 2].tobytes() == U.tobytes()
    assert reference[::5000, 0].tobytes() == x.tobytes()
    assert reference[:5000, 1].tobytes() == t.tobytes()


def test_noms_et_fichiers_speciaux(tmp_path):
    texte = b"0\t0\t1 \n\n0\t0.5\t2 \n\n1\t0\t3 \n\n1\t0.5\t4 \n\n"
    (tmp_path / "t.dat").write_bytes(texte)
    attendus = ([0.0, 1.0], [0.0, 0.5], [[1.0, 2.0], [3.0, 4.0]])
    for nom in (str(tmp_path / "t.dat"), pathlib.Path(tmp_path / "t.dat"), os.fsencode(tmp_path / "t.dat")):
        assert [a.tolist() for a in resolution.lire(nom)] == list(attendus)
    # A pipe is read whole, as it comes.
    tube = tmp_path / "tube"
    os.mkfifo(tube)
    ecrivain = threading.Thread(target=lambda: tube.write_bytes(texte))
    ecrivain.start()
    assert [a.tolist() for a in resolution.lire(tube)] == list(attendus)
    ecrivain.join()
    # A name is the whole of its bytes.
    with pytest.raises(ValueError, match="^le nom de fichier contient un octet nul.$"):
        resolution.lire(str(tmp_path / "t.dat") + "\0suite")
    # An empty table has no grid.
    (tmp_path / "vide.dat").write_bytes(b"\n\n  \n")
    x, t, U = resolution.lire(tmp_path / "vide.dat")
    assert (x.shape, t.shape, U.shape) == ((0,), (0,), (0, 0))


@pytest.mark.parametrize("contenu, raison", [pytest.param(c, r, id=r.split(" : ", 1)[1][:40]) for c, r in [
    (b"0\t0\t1 \n\nabc\t0\t2 \n", 'ligne 3 : "abc" n\'est pas un nombre'),
    (b"0\t0\t1\n0\t1\n", "ligne 2 : trois nombres x, t, U attendus, 2 champs lus"),
    (b"0 0 1 2\n", "ligne 1 : trois nombres x, t, U attendus, 4 champs lus"),
    (b"0\t0\t1,5\n", 'ligne 1 : "1,5" n\'est pas un nombre'),
    (b"0\t0\t1\n0\t1\t1\n1\t0\t1\n1\t2\t1\n",
     "ligne 4 : t = 2 où la grille attend t = 1 (les instants de la première abscisse, dans le même ordre)"),
    (b"0\t0\t1\n0\t1\t1\n0\t2\t1\n1\t0\t1\n2\t1\t1\n1\t2\t1\n",
     "ligne 5 : x = 2 où la grille attend x = 1 (chaque abscisse a les 3 instants de la première)"),
    (b"0\t0\t1\n0\t1\t1\n1\t0\t1\n",
     "ligne 3 : la dernière abscisse s'arrête après 1 des 2 instants de la grille"),
    (bytes(range(256)), "ligne 1 : trois nombres x, t, U attendus, 1 champ lu"),
    (b"0\t0\t1\n\x00\x01\t0\t2\n", 'ligne 2 : "??" n\'est pas un nombre'),
    (b"0\t0\t1\n" + b"7" * (1 << 21), "ligne 2 : plus de 1048576 octets sans fin de ligne"),
]])
def test_refuse_ce_qui_n_est_pas_une_table(contenu, raison, tmp_path):
    nom = tmp_path / "faux.dat"
    nom.write_bytes(contenu)
    with pytest.raises(ValueError) as e:
        resolution.lire(nom)
    assert str(e.value) == f"{nom} n'est pas une table de résultats : {raison}."


@pytest.mark.parametrize("nom, raison", [
    ("/dev/zero", "ligne 1 : plus de 1048576 octets sans fin de ligne"),
    ("/proc/self/status", "ligne 1 : trois nombres x, t, U attendus, 2 champs lus"),
])
def test_peripheriques_et_fichiers_du_systeme(nom, raison):
    # Read as a stream within the bound of a line, never to the end of the
    # memory; the same verdict as resolution-compare's.
    with pytest.raises(ValueError) as e:
        resolution.lire(nom)
    assert str(e.value) == f"{nom} n'est pas une table de résultats : {raison}."


def test_faute_au_debut_de_chaque_morceau(tmp_path):
    # A table of some 14 MB whose fault is the first record of a piece, where
    # the thread of the piece has not the record before it: the piece must
    # still be checked against the one before, and the line numbered from the
    # start of the file. The places are those lecture_table.cpp cuts the file
    # at; the fault, a digit of x changed, keeps the file's size.
    texte = table_numerique(0.0001, 0.01, 0.5, tmp_path)
    lignes = texte.split(b"\n")
    debuts = np.cumsum([0] + [len(l) + 1 for l in lignes])
    fils = len(os.sched_getaffinity(0))
    morceaux = min(max(len(texte) >> 20, 1), fils)
    for k in (1, morceaux // 2, morceaux - 1):
        coupure = len(texte) * k // morceaux
        n = int(np.searchsorted(debuts, coupure))  # the first line that begins in the piece
        while not lignes[n] or lignes[n].split(b"\t")[0] != lignes[n - 2].split(b"\t")[0]:
            n += 1  # a record, not the first of its x
        x = lignes[n].split(b"\t")[0]
        autre = x[:-1] + (b"8" if x[-1:] == b"9" else bytes([x[-1] + 1]))
        faux = b"\n".join(lignes[:n] + [autre + lignes[n][len(x):]] + lignes[n + 1:])
        assert len(faux) == len(texte)
        (tmp_path / "faux.dat").write_bytes(faux)
        with pytest.raises(ValueError, match=f"ligne {n + 1} : x = {autre.decode()} où la grille attend "
                                             f"x = {x.decode()} "):
            resolution.lire(tmp_path / "faux.dat")


def test_erreurs_du_systeme(tmp_path):
    absent = tmp_path / "absent.dat"
    with pytest.raises(FileNotFoundError) as e:
        resolution.lire(absent)
    assert (e.value.errno, e.value.strerror, e.value.filename) == (
        errno.ENOENT, "aucun fichier ou dossier de ce nom", absent)
    with pytest.raises(IsADirectoryError) as e:
        resolution.lire(str(tmp_path))
    assert (e.value.errno, e.value.strerror, e.value.filename) == (errno.EISDIR, "c'est un dossier", str(tmp_path))
    with pytest.raises(NotADirectoryError) as e:
        (tmp_path / "f").write_bytes(b"")
        resolution.lire(tmp_path / "f" / "g")
    assert e.value.strerror == "un élément du chemin n'est pas un dossier"
    if os.geteuid() != 0:
        ferme = tmp_path / "ferme.dat"
        ferme.write_bytes(b"0 0 0\n")
        ferme.chmod(0)
        with pytest.raises(PermissionError, match="permission refusée"):
            resolution.lire(ferme)
