// The console dialogue and the command line around it.

#include "dialogue.h"

#include "console.h"
#include "echec.h"
#include "signaux.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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
}

// The questions, as the dialogue asks them and asks them again.
void questionMethode()
{
    afficher(texte::questionMethode);
    afficher(texte::menuAnalytique);
    afficher(texte::menuNumerique);
}

void questionPasT()
{
    afficher(texte::demandePasT);
}

void questionPasX()
{
    afficher(texte::demandePasX);
}

void questionDimension()
{
    afficher(texte::demandeDimension);
}

void questionT()
{
    afficher(texte::demandeT);
}

// A message, already in the encoding of the messages, on standard error.
void ecrireErreur(std::string_view texte)
{
    std::cerr << texte << std::flush;
}

// The answers of one dialogue, as they are read and checked.
class Entretien {
public:
    Entretien(std::istream& entree, bool terminal) : lecteur_(entree), terminal_(terminal) {}

    // The answer to question, an int or a double named quoi, kept as the
    // answer donnee of the programs if it is one. At a terminal verifier,
    // which throws HorsDomaine, checks it, and every failure but the end of
    // the input is reported and the question asked again.
    template <typename Nombre, typename Verifier>
    Nombre demander(void (*question)(), std::string_view quoi, std::optional<Donnee> donnee, const Verifier& verifier)
    {
        for (;;) {
            question();
            try {
                Nombre valeur;
                if constexpr (std::is_same_v<Nombre, int>)
                    valeur = lecteur_.lireEntier(quoi);
                else
                    valeur = lecteur_.lireReel(quoi);
                if (donnee)
                    reponses_[static_cast<std::size_t>(*donnee)] = lecteur_.derniere();
                if (terminal_)
                    controler([&] { verifier(valeur); });
                return valeur;
            } catch (const EchecReponse& e) {
                if (!terminal_ || e.finDeLEntree)
                    throw;
                ecrireErreur("Erreur : " + std::string(e.what()) + "\n");
                lecteur_.ignorerLigne();
            }
        }
    }

    // Runs verifier, whose HorsDomaine becomes the failure of the answers it
    // is about, each quoted as it was read.
    template <typename Verifier>
    void controler(const Verifier& verifier) const
    {
        try {
            verifier();
        } catch (const HorsDomaine& e) {
            std::vector<const Reponse*> lues;
            for (const Donnee d : e.donnees)
                lues.push_back(&reponses_[static_cast<std::size_t>(d)]);
            throw lecteur_.refus(e.what(), lues);
        }
    }

    // The warning for text left after the last answer on its line.
    void avertirDuReste()
    {
        const std::string reste = lecteur_.resteDeLaLigne();
        if (!reste.empty())
            ecrireErreur(avertissementReste(lecteur_.derniere(), reste));
    }

private:
    LecteurReponses lecteur_;
    bool terminal_;
    Reponse reponses_[4]; // by Donnee
};

void refuserSi(Donnee donnee, const std::string& message)
{
    if (!message.empty())
        throw HorsDomaine({donnee}, message);
}

} // namespace

void dialogue(std::istream& entree, const Methodes& methodes, bool terminal)
{
    banniere();
    Entretien e(entree, terminal);
    const auto libre = [](auto) {};
    const int choix = e.demander<int>(questionMethode, "le choix de la m\xE9thode", std::nullopt, libre);
    // The series takes any step; the scheme's are checked as they come.
    const bool numerique = choix == 2;
    const double pasT = e.demander<double>(questionPasT, "le pas de temps", Donnee::pasT, [&](double v) {
        if (numerique)
            refuserSi(Donnee::pasT, horsDomainePasT(v));
    });
    const double L = 1;
    const double pasX = e.demander<double>(questionPasX, "le pas d'espace", Donnee::pasX, [&](double v) {
        if (numerique)
            refuserSi(Donnee::pasX, horsDomainePasX(v, L));
    });

    // Once all answers are read, the program's own checks, in its order, so
    // that a refusal can quote the answers; then the warning, for a run that
    // goes on.
    if (choix == 1) {
        afficher(texte::enteteAnalytique);
        const int dim = e.demander<int>(questionDimension, "la dimension", Donnee::dimension,
                                        [](int d) { verifierAnalytique(d); });
        e.controler([&] { verifierAnalytique(dim); });
        e.avertirDuReste();
        methodes.analytique(pasX, pasT, dim);
    } else if (choix == 2) {
        // At a terminal the other answers have passed their checks already:
        // what is refused here is T, alone or with the time step.
        const auto verifierT = [&](double T) { verifierNumerique(pasX, pasT, T, L); };
        const double T = e.demander<double>(questionT, "T", Donnee::T, verifierT);
        afficher(texte::enteteNumerique);
        e.controler([&] { verifierT(T); });
        e.avertirDuReste();
        methodes.numerique(pasX, pasT, T, L);
    } else {
        e.avertirDuReste();
        afficher(texte::choixIncorrect);
    }
}

namespace {

constexpr std::string_view nomProgramme = "resolution";

// The usage, Latin-1 like every text of the program.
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
    "\xC9" "cart entre les deux m\xE9thodes : resolution-compare analytique.dat numerique.dat\n"
    "Manuel : man resolution\n"
    "\n"
    "Options :\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche le nom et la version du programme";

} // namespace

int programme(int argc, const char* const argv[], std::istream& entree, const Methodes& methodes)
{
    configurerConsole();
    // Interruptions and write failures, as the programs report them; until
    // a program names its table, an interruption has changed none.
    const GardeSignaux signaux;
    preparerInterruption([](EtatTable, std::string_view signal) {
        return pourMessages("Erreur : interrompu par le signal " + std::string(signal) +
                           " ; aucune table n'a \xE9t\xE9 modifi\xE9" "e.\n");
    });
    try {
        if (argc <= 1) {
            dialogue(entree, methodes, &entree == &std::cin && entreeTerminal());
            return 0;
        }
        const std::string_view argument = argv[1];
        const bool option = argument == "--help" || argument == "--version";
        if (option && argc == 2) {
            afficherMessage(argument == "--help" ? std::string(usage)
                                                 : std::string(nomProgramme) + " " + RESOLUTION_VERSION);
            return 0;
        }
        // The first argument that is wrong: an unknown one, or any after an
        // option, which takes none. It is the user's own text: it is written
        // as given.
        ecrireErreur(pourMessages(option ? "Erreur : argument en trop : " : "Erreur : argument inconnu : "));
        ecrireErreur(option ? std::string_view(argv[2]) : argument);
        ecrireErreur("\n");
        ecrireErreur(pourMessages(usage));
        ecrireErreur("\n");
        return 2;
    } catch (const EchecReponse& e) {
        // Quotes the answers as typed: in the encoding of the messages already.
        ecrireErreur("Erreur : " + std::string(e.what()) + "\n");
        return 1;
    } catch (const Echec& e) {
        ecrireErreur(pourMessages("Erreur : " + std::string(e.what()) + "\n"));
        return 1;
    } catch (const std::bad_alloc&) {
        // Spelled out in both encodings: nothing more can be allocated.
        ecrireErreur(messagesEnUtf8() ? "Erreur : m\xC3\xA9moire insuffisante.\n" : "Erreur : m\xE9moire insuffisante.\n");
        return 1;
    }
}
