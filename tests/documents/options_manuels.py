#!/usr/bin/env python3
"""Every option of a program's --help is in both manual pages, in that
program's part, and every option the pages list for it (the tags of its
option list, its synopsis lines) is one of its --help.

    options_manuels.py BUILD_DIR PAGE.1...

The help is read under LC_ALL=C, in Latin-1, as the programs write it there.
"""
import os
import re
import subprocess
import sys

PROGRAMMES = ["resolution", "resolution-compare", "resolution-convergence", "resolution-plot"]

# An option as the help writes it at the start of an entry of its list:
# "  -o, --sortie NOM", "  --exacte   ...", "  -h, --help".
ENTREE_AIDE = re.compile(r"^  (-[-a-z][-a-z]*(?:, --[a-z][-a-z]*)?)")
OPTION = re.compile(r"(?<![\w-])(--[a-z][a-z-]*[a-z]|-[a-z])(?![\w-])")


def options_aide(dossier, programme):
    env = dict(os.environ, LC_ALL="C")
    sortie = subprocess.run([os.path.join(dossier, programme), "--help"],
                            capture_output=True, env=env, check=True).stdout
    options = set()
    for ligne in sortie.decode("latin-1").splitlines():
        m = ENTREE_AIDE.match(ligne)
        if m:
            options.update(OPTION.findall(m.group(1)))
    if not options:
        sys.exit(f"{programme} --help: no option found in its list")
    return options


def texte(ligne):
    """A line of roff as text: \\- is a hyphen, font changes are dropped."""
    ligne = re.sub(r"\\f[BIRP]", "", ligne)
    return ligne.replace("\\-", "-")


def parties(page):
    """The page's lines by program: the part before the first section named
    after another program is resolution's, each such section its program's;
    the synopsis lines go to the program they start with."""
    lignes = open(page, encoding="latin-1").read().splitlines()
    par_programme = {p: [] for p in PROGRAMMES}
    synopsis = {p: [] for p in PROGRAMMES}
    courant, section, dernier = "resolution", "", "resolution"
    for ligne in lignes:
        if ligne.startswith(".SH"):
            section = texte(ligne[3:]).strip().strip('"').lower()
            if section in PROGRAMMES:
                courant = section
            elif courant != "resolution" and section not in PROGRAMMES:
                courant = None
        if courant:
            par_programme[courant].append(ligne)
        if section == "synopsis":
            t = texte(ligne)
            m = re.match(r"^\.B (resolution[a-z-]*)", t)
            if m:
                dernier = m.group(1).split()[0]
            synopsis[dernier].append(t)
    return par_programme, synopsis


def options_page(lignes):
    """The options a part names anywhere, and those its list sets apart (the
    tag of each .TP)."""
    nommees, liste = set(), set()
    tag = False
    for ligne in lignes:
        t = texte(ligne)
        nommees.update(OPTION.findall(t))
        if tag and t.startswith(".B"):
            liste.update(OPTION.findall(t))
        tag = ligne.startswith(".TP")
    return nommees, liste


def main():
    dossier, pages = sys.argv[1], sys.argv[2:]
    fautes = []
    for page in pages:
        par_programme, synopsis = parties(page)
        for programme in PROGRAMMES:
            aide = options_aide(dossier, programme)
            nommees, liste = options_page(par_programme[programme])
            for o in sorted(aide - nommees):
                fautes.append(f"{page}: {programme}'s {o} (in its --help) is not in its part")
            listees = liste | {o for t in synopsis[programme] for o in OPTION.findall(t)}
            for o in sorted(listees - aide):
                fautes.append(f"{page}: {programme}'s part lists {o}, which its --help does not")
    for f in fautes:
        print(f)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
