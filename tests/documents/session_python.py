#!/usr/bin/env python3
"""Runs the guide's Python session (the indented block that follows
<!-- session-python -->) as doctest runs an interactive session, and fails
where the module prints other than the guide shows.

    session_python.py GUIDE.md

The module must be on the path (PYTHONPATH=build/python from the source
root, as the guide says); the session runs in a scratch directory.
"""
import doctest
import os
import sys
import tempfile

MARQUE = "<!-- session-python -->"


def main():
    guide = sys.argv[1]
    lignes = open(guide, encoding="utf-8").read().splitlines()
    try:
        i = next(n for n, l in enumerate(lignes) if l.strip() == MARQUE) + 1
    except StopIteration:
        sys.exit(f"{guide}: no block marked {MARQUE}")
    while i < len(lignes) and not lignes[i].strip():
        i += 1
    bloc = []
    while i < len(lignes) and (lignes[i].startswith("    ") or not lignes[i].strip()):
        bloc.append(lignes[i][4:])
        i += 1
    texte = "\n".join(bloc).rstrip() + "\n"
    if ">>>" not in texte:
        sys.exit(f"{guide}: the block marked {MARQUE} holds no session")
    test = doctest.DocTestParser().get_doctest(texte, {}, "session", guide, 0)
    with tempfile.TemporaryDirectory() as dossier:
        os.chdir(dossier)
        resultat = doctest.DocTestRunner().run(test)
    return 1 if resultat.failed or not resultat.attempted else 0


if __name__ == "__main__":
    sys.exit(main())
