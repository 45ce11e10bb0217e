// The console dialogue and the command line around it.

#include "dialogue.h"

#include "console.h"
#include "echec.h"
#include "lecture.h"
#include "signaux.h"
#include "table.h"
#include "textes.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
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
        lu_ = true;
        for (;;) {
            question();
            try {
                const Nombre valeur = lecteur_.lireNombre<Nombre>(quoi);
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

    // The value that the command line gives for quoi, if it gives one, kept
    // as the answer donnee as demander keeps it.
    template <typename Nombre>
    std::optional<Nombre> donnee(const std::optional<ValeurOption>& v, std::string_view quoi,
                                 std::optional<Donnee> donnee)
    {
        if (!v)
            return std::nullopt;
        Reponse lue;
        const Nombre valeur = lireOption<Nombre>(v->texte, quoi, v->option, lue);
        if (donnee)
            reponses_[static_cast<std::size_t>(*donnee)] = lue;
        else
            choix_ = lue;
        return valeur;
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

    // The refusal of a choice of method given on the command line.
    EchecReponse refusChoix(std::string_view message) const { return lecteur_.refus(message, {&choix_}); }

    // The warning for text left after the last answer on its line, if the
    // input was read at all.
    void avertirDuReste()
    {
        if (!lu_)
            return;
        const std::string reste = lecteur_.resteDeLaLigne();
        if (!reste.empty())
            ecrireErreur(avertissementReste(lecteur_.derniere(), reste));
    }

private:
    LecteurReponses lecteur_;
    bool terminal_;
    bool lu_ = false;
    Reponse reponses_[4]; // by Donnee
    Reponse choix_;       // the choice given on the command line
};

// The values the command line gives, read.
struct Donnees {
    std::optional<int> choix;
    std::optional<double> pasT;
    std::optional<double> pasX;
    std::optional<int> dimension;
    std::optional<double> T;
};

// What the programs check of the values given, as far as they go without
// the others, in the programs' order: all of it when all are given.
void verifierDonnees(const Donnees& d, bool numerique, double L)
{
    if (numerique)
        verifierNumerique(d.pasX, d.pasT, d.T, L);
    else if (d.dimension)
        verifierAnalytique(*d.dimension);
}

// A value given for the question of the other method.
void refuserAutreMethode(const LigneCommande& ligne, int choix)
{
    if (choix == 2 && ligne.dimension)
        throw EchecLigneCommande("l'option --dimension ne sert qu'\xE0 la m\xE9thode 1.");
    if (choix == 1 && ligne.tempsFinal)
        throw EchecLigneCommande("l'option --temps-final ne sert qu'\xE0 la m\xE9thode 2.");
}

} // namespace

void dialogue(std::istream& entree, const Methodes& methodes, bool terminal, const LigneCommande& ligne)
{
    Entretien e(entree, terminal);
    const double L = 1;

    // The values given first, each read whole, in the dialogue's order.
    Donnees d;
    d.choix = e.donnee<int>(ligne.methode, "le choix de la m\xE9thode", std::nullopt);
    d.pasT = e.donnee<double>(ligne.pasTemps, "le pas de temps", Donnee::pasT);
    d.pasX = e.donnee<double>(ligne.pasEspace, "le pas d'espace", Donnee::pasX);
    d.dimension = e.donnee<int>(ligne.dimension, "la dimension", Donnee::dimension);
    d.T = e.donnee<double>(ligne.tempsFinal, "T", Donnee::T);
    // Once the method is known, what the command line gives is checked
    // before any question.
    const auto methodeConnue = [&](int choix) {
        refuserAutreMethode(ligne, choix);
        if (choix == 1 || choix == 2)
            e.controler([&] { verifierDonnees(d, choix == 2, L); });
    };
    if (d.choix) {
        if (*d.choix != 1 && *d.choix != 2)
            throw e.refusChoix("la m\xE9thode doit \xEAtre 1 (analytique) ou 2 (num\xE9rique).");
        methodeConnue(*d.choix);
    }
    // Nothing to ask: no text of the dialogue.
    const bool muet = d.choix && d.pasT && d.pasX && (*d.choix == 1 ? d.dimension.has_value() : d.T.has_value());
    const auto afficherEntete = [&](std::string_view entete) {
        if (!muet)
            afficher(entete);
    };

    if (!muet)
        banniere();
    const auto libre = [](auto) {};
    const int choix =
        d.choix ? *d.choix : e.demander<int>(questionMethode, "le choix de la m\xE9thode", std::nullopt, libre);
    if (!d.choix)
        methodeConnue(choix);
    // The series takes any step; the scheme's are checked as they come,
    // the time step with T if T is given already.
    const bool numerique = choix == 2;
    const auto verifierPasT = [&](double v) {
        if (numerique)
            verifierNumerique(std::nullopt, v, d.T, L);
    };
    const double pasT = d.pasT ? *d.pasT : e.demander<double>(questionPasT, "le pas de temps", Donnee::pasT, verifierPasT);
    const auto verifierPasX = [&](double v) {
        if (numerique)
            verifierNumerique(v, std::nullopt, std::nullopt, L);
    };
    const double pasX = d.pasX ? *d.pasX : e.demander<double>(questionPasX, "le pas d'espace", Donnee::pasX, verifierPasX);

    // Once all answers are read, the program's own checks, in its order, so
    // that a refusal can quote the answers; then the warning, for a run that
    // goes on.
    if (choix == 1) {
        afficherEntete(texte::enteteAnalytique);
        const int dim = d.dimension ? *d.dimension
                                    : e.demander<int>(questionDimension, "la dimension", Donnee::dimension,
                                                      [](int v) { verifierAnalytique(v); });
        e.controler([&] { verifierAnalytique(dim); });
        e.avertirDuReste();
        methodes.analytique(pasX, pasT, dim, ligne.sortie ? *ligne.sortie : nomTableAnalytique);
    } else if (choix == 2) {
        // At a terminal the other answers have passed their checks already:
        // what is refused here is T, alone or with the time step.
        const auto verifierT = [&](double T) { verifierNumerique(pasX, pasT, T, L); };
        const double T = d.T ? *d.T : e.demander<double>(questionT, "T", Donnee::T, verifierT);
        afficherEntete(texte::enteteNumerique);
        e.controler([&] { verifierT(T); });
        e.avertirDuReste();
        methodes.numerique(pasX, pasT, T, L, ligne.sortie ? *ligne.sortie : nomTableNumerique);
    } else {
        e.avertirDuReste();
        afficher(texte::choixIncorrect);
    }
}

namespace {

constexpr std::string_view nomProgramme = "resolution";

// The usage, Latin-1 like every text of the program.
constexpr std::string_view usage =
    "Usage : resolution [OPTION]...\n"
    "        resolution --help | --version\n"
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
    "ou des options ci-dessous : il ne demande alors que celles qui manquent, et\n"
    "rien du tout quand toutes sont donn\xE9" "es :\n"
    "    resolution --methode 2 --pas-temps 0.01 --pas-espace 0.25 --temps-final 1\n"
    "\n"
    "La table est \xE9" "crite dans le r\xE9pertoire courant : analytique.dat (m\xE9thode 1)\n"
    "ou numerique.dat (m\xE9thode 2), un enregistrement x, t, U par ligne.\n"
    "Image de la solution : resolution-plot numerique.dat\n"
    "Film de la solution : resolution-plot --film numerique.dat\n"
    "\xC9" "cart entre les deux m\xE9thodes : resolution-compare analytique.dat numerique.dat\n"
    "Manuel : man resolution\n"
    "\n"
    "Options (--option valeur ou --option=valeur ; -- termine les options) :\n"
    "  --methode N        la m\xE9thode : 1 (analytique) ou 2 (num\xE9rique)\n"
    "  --pas-temps V      le pas de temps\n"
    "  --pas-espace V     le pas d'espace\n"
    "  --dimension N      la dimension de la s\xE9rie (m\xE9thode 1)\n"
    "  --temps-final V    le temps final T (m\xE9thode 2)\n"
    "  -o, --sortie NOM   \xE9" "crit la table dans NOM ; - pour la sortie standard\n"
    "                     (la confirmation et le dialogue vont alors sur la\n"
    "                     sortie d'erreur)\n"
    "  --help             affiche cette aide\n"
    "  --version          affiche le nom et la version du programme";

// The message of e: in the encoding of the messages, the user's bytes as
// they were given.
void signaler(const Echec& e)
{
    ecrireErreur(pourMessages(std::string_view("Erreur : ")) + pourMessages(e) + "\n");
}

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
        const LigneCommande ligne = lireLigneCommande(argc, argv);
        switch (ligne.action) {
        case Action::aide:
            afficherMessage(usage);
            return 0;
        case Action::version:
            afficherMessage(std::string(nomProgramme) + " " + RESOLUTION_VERSION);
            return 0;
        case Action::dialogue:
            break;
        }
        // Standard output holds the table: the dialogue goes beside it.
        if (ligne.sortie == nomSortieStandard)
            configurerConsole(true);
        dialogue(entree, methodes, &entree == &std::cin && entreeTerminal(), ligne);
        return 0;
    } catch (const EchecLigneCommande& e) {
        signaler(e);
        ecrireErreur(pourMessages(usage));
        ecrireErreur("\n");
        return 2;
    } catch (const EchecReponse& e) {
        // Quotes the answers as typed: in the encoding of the messages already.
        ecrireErreur("Erreur : " + std::string(e.what()) + "\n");
        return 1;
    } catch (const Echec& e) {
        signaler(e);
        return 1;
    } catch (const std::bad_alloc&) {
        // Spelled out in both encodings: nothing more can be allocated.
        ecrireErreur(messagesEnUtf8() ? "Erreur : m\xC3\xA9moire insuffisante.\n" : "Erreur : m\xE9moire insuffisante.\n");
        return 1;
    }
}
