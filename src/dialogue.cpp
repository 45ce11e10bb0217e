// The console dialogue and the command line around it.

#include "dialogue.h"

#include "console.h"
#include "echec.h"
#include "signaux.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#ifndef RESOLUTION_VERSION
#error "RESOLUTION_VERSION must be defined by the build (the project's version)"
#endif

namespace {

void banniere()
{
    afficher(texte::etoiles);
    afficher(texte::titre);
    afficher(texte::etoilesSuivies);
    std::string auteurs(texte::enteteAuteurs);
    for (std::size_t i = 0; i < std::size(texte::auteurs); ++i) {
        if (i != 0)
            auteurs += texte::separateurAuteurs;
        auteurs += texte::auteurs[i];
    }
    afficher(auteurs);
    afficher(texte::soulignement);
    afficher(texte::sujet);
    afficher(texte::probleme);
    afficher(texte::soulignement);
    afficher(texte::questionMethode);
    afficher(texte::menuAnalytique);
    afficher(texte::menuNumerique);
}

} // namespace

void dialogue(std::istream& entree, const Methodes& methodes)
{
    banniere();
    const int choix = lireEntier(entree, "le choix de la m\xE9thode");
    afficher(texte::demandePasT);
    const double pasT = lireReel(entree, "le pas de temps");
    afficher(texte::demandePasX);
    const double pasX = lireReel(entree, "le pas d'espace");

    if (choix == 1) {
        afficher(texte::enteteAnalytique);
        afficher(texte::demandeDimension);
        const int dim = lireEntier(entree, "la dimension");
        methodes.analytique(pasX, pasT, dim);
    } else if (choix == 2) {
        const double L = 1;
        afficher(texte::demandeT);
        const double T = lireReel(entree, "T");
        afficher(texte::enteteNumerique);
        methodes.numerique(pasX, pasT, T, L);
    } else {
        afficher(texte::choixIncorrect);
    }
}

namespace {

constexpr std::string_view nomProgramme = "resolution";

// The usage, Latin-1 like the dialogue.
constexpr std::string_view usage =
    "Usage : resolution [--help | --version]\n"
    "\n"
    "R\xE9sout Ut = Uxx + Ux sur [0, 1], de profil initial exp(-0.5x)\xB7x\xB7(x-1) et\n"
    "nul aux deux bords, par la s\xE9rie analytique (m\xE9thode 1) ou par le sch\xE9ma\n"
    "de Crank-Nicolson (m\xE9thode 2).\n"
    "\n"
    "Le programme est interactif : il demande la m\xE9thode, le pas de temps, le\n"
    "pas d'espace, puis la dimension (m\xE9thode 1) ou le temps final T (m\xE9thode 2).\n"
    "Les r\xE9ponses peuvent aussi venir d'un tube ou d'un fichier :\n"
    "    echo '2 0.01 0.25 1' | resolution\n"
    "    resolution < reponses.txt\n"
    "\n"
    "La table est \xE9" "crite dans le r\xE9pertoire courant : analytique.dat (m\xE9thode 1)\n"
    "ou numerique.dat (m\xE9thode 2), un enregistrement x, t, U par ligne.\n"
    "Image de la solution : resolution-plot numerique.dat\n"
    "\n"
    "Options :\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche le nom et la version du programme";

void ecrireErreur(std::string_view texte)
{
    std::cerr << texte << std::flush;
}

} // namespace

int programme(int argc, const char* const argv[], std::istream& entree, const Methodes& methodes)
{
    configurerConsole();
    // Interruptions and write failures, as the programs report them; until
    // a program names its table, an interruption has changed none.
    const GardeSignaux signaux;
    preparerInterruption([](EtatTable, std::string_view signal) {
        return pourErreurs("Erreur : interrompu par le signal " + std::string(signal) +
                           " ; aucune table n'a \xE9t\xE9 modifi\xE9" "e.\n");
    });
    try {
        if (argc <= 1) {
            dialogue(entree, methodes);
            return 0;
        }
        const std::string_view argument = argv[1];
        if (argc == 2 && argument == "--help") {
            afficher(usage);
            return 0;
        }
        if (argc == 2 && argument == "--version") {
            afficher(std::string(nomProgramme) + " " + RESOLUTION_VERSION);
            return 0;
        }
        // The argument is the user's own text: it is written as given.
        ecrireErreur(pourErreurs("Erreur : argument inconnu : "));
        ecrireErreur(argument);
        ecrireErreur("\n");
        ecrireErreur(pourErreurs(usage));
        ecrireErreur("\n");
        return 2;
    } catch (const Echec& e) {
        std::string message = "Erreur : ";
        message += e.what();
        message += '\n';
        ecrireErreur(pourErreurs(message));
        return 1;
    } catch (const std::bad_alloc&) {
        // Spelled out in both encodings: nothing more can be allocated.
        ecrireErreur(erreursEnUtf8() ? "Erreur : m\xC3\xA9moire insuffisante.\n" : "Erreur : m\xE9moire insuffisante.\n");
        return 1;
    }
}
