#!/usr/bin/env python3
"""Runs the README's quick start as a reader would, and compares what each
command prints with what the README shows under it.

    demarrage.py BUILD_DIR README.md

The blocks marked <!-- demarrage --> are one session, in their order: each
line "$ command" is run by one shell in a scratch directory that stands for
the source root (build/ in it leads to BUILD_DIR), standard error joined to
standard output, under a UTF-8 locale; the lines up to the next command are
what it must print.
"""
import os
import re
import subprocess
import sys
import tempfile

MARQUE = "<!-- demarrage -->"


def session(readme):
    lignes = open(readme, encoding="utf-8").read().splitlines()
    commandes = []
    i = 0
    while i < len(lignes):
        if lignes[i].strip() == MARQUE:
            i += 1
            if not lignes[i].startswith("```"):
                sys.exit(f"{readme}:{i + 1}: a fenced block must follow {MARQUE}")
            i += 1
            while not lignes[i].startswith("```"):
                if lignes[i].startswith("$ "):
                    commandes.append((lignes[i][2:], []))
                elif commandes:
                    commandes[-1][1].append(lignes[i])
                else:
                    sys.exit(f"{readme}:{i + 1}: output before any command")
                i += 1
        i += 1
    if not commandes:
        sys.exit(f"{readme}: no block marked {MARQUE}")
    return commandes


def main():
    construction, readme = os.path.abspath(sys.argv[1]), sys.argv[2]
    commandes = session(readme)
    with tempfile.TemporaryDirectory() as racine:
        os.symlink(construction, os.path.join(racine, "build"))
        # One shell for the whole session, so that cd and export carry over;
        # a line of its own before each command separates their outputs.
        separateur = "=== demarrage ==="
        script = "".join(f"echo '{separateur}'\n{c} 2>&1\n" for c, _ in commandes)
        env = dict(os.environ, LC_ALL="C.UTF-8")
        env.pop("LANG", None)
        fin = subprocess.run(["sh", "-e", "-c", script], cwd=racine, env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        sorties = fin.stdout.decode("utf-8", "replace").split(separateur + "\n")[1:]
        fautes = 0
        if fin.returncode != 0:
            print(f"the session ended with status {fin.returncode}")
            fautes += 1
        for n, (commande, attendu) in enumerate(commandes):
            obtenu = sorties[n].splitlines() if n < len(sorties) else ["(not run)"]
            if obtenu != attendu:
                fautes += 1
                print(f"$ {commande}\n  the README shows:")
                print("".join(f"    {l}\n" for l in attendu), end="")
                print("  it prints:")
                print("".join(f"    {l}\n" for l in obtenu), end="")
        return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
