// resolution-convergence: how fast the scheme's error against the true
// solution falls as its steps are halved. One line a level on standard
// output, after a header naming the columns, blank-separated numbers that
// NumPy (genfromtxt with names=True) and gnuplot read; with --image, a
// log-log picture of the errors drawn by gnuplot.
//
// Status 0 once the study is written (and its picture); 1 when a level's
// table does not fit in memory, the picture cannot be made or standard
// output cannot be written; 2 for a wrong command line, told in one line
// and a line that points to --help. Messages in French, in the encoding of
// the locale (console.h).

#include "commande.h"
#include "console.h"
#include "conventions.h"
#include "domaine.h"
#include "etude_convergence.h"
#include "emplacement.h"
#include "machine.h"
#include "raisons.h"
#include "signaux.h"
#include "solution_exacte.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace {

constexpr std::string_view nomProgramme = "resolution-convergence";

constexpr std::string_view aide =
    "Usage : resolution-convergence [OPTION]...\n"
    "\n"
    "\xC9tudie la convergence du sch\xE9ma de Crank-Nicolson vers la solution exacte\n"
    "du probl\xE8me (calcul\xE9" "e \xE0 1e-14 pr\xE8s) : une suite de niveaux, du plus\n"
    "grossier, aux pas donn\xE9s, au plus fin, chacun aux pas du pr\xE9" "c\xE9" "dent divis\xE9s\n"
    "par deux. Chaque niveau est calcul\xE9 en m\xE9moire, sans table \xE9" "crite, et compar\xE9\n"
    "\xE0 la solution exacte en chaque point de sa grille, x = i pasX, t = j pasT.\n"
    "\n"
    "Sur la sortie standard, une ligne d'en-t\xEAte qui commence par # et nomme les\n"
    "colonnes, puis une ligne par niveau, ses nombres s\xE9par\xE9s par des blancs :\n"
    "  pasT pasX             les pas du niveau\n"
    "  enregistrements       le nombre de points de sa grille\n"
    "  erreur_max            le plus grand \xE9" "cart |U - solution exacte|\n"
    "  erreur_rms            l'\xE9" "cart quadratique moyen\n"
    "  erreur_max_finale     le plus grand \xE9" "cart au dernier instant\n"
    "  ordre_max, ordre_rms, ordre_max_finale\n"
    "                        l'ordre observ\xE9 de chacune des trois erreurs,\n"
    "                        log2(erreur du niveau pr\xE9" "c\xE9" "dent / erreur), - au premier\n"
    "                        niveau\n"
    "NumPy la lit par numpy.genfromtxt(fichier, names=True), gnuplot par\n"
    "plot 'fichier' using 2:6.\n"
    "\n"
    "Options (un nom d'option peut \xEAtre abr\xE9g\xE9 tant qu'il reste sans ambigu\xEFt\xE9) :\n"
    "  --pas-temps V         pas de temps du premier niveau (0.0625)\n"
    "  --pas-espace V        pas d'espace du premier niveau (0.0625)\n"
    "  --temps-final V       temps final T de chaque niveau (0.5)\n"
    "  --niveaux N           nombre de niveaux, de 1 \xE0 40 (8)\n"
    "  --raffiner QUOI       les pas divis\xE9s par deux d'un niveau au suivant :\n"
    "                        les-deux (par d\xE9" "faut), espace ou temps\n"
    "  --precision P         simple (par d\xE9" "faut, celle du programme) ou double\n"
    "  --image FICHIER.png   dessine aussi les erreurs en fonction du pas, en\n"
    "                        \xE9" "chelle log-log, avec une droite de pente 2 (gnuplot)\n"
    "  --help                affiche cette aide\n"
    "  --version             affiche le nom et la version du programme\n"
    "\n"
    "Exemple : resolution-convergence --precision double --image convergence.png\n"
    "\n"
    "Statut : 0 \xE9tude faite, 1 \xE9" "chec (m\xE9moire, image, sortie), 2 ligne de\n"
    "commande incorrecte.\n";

// Writes texte, already in the encoding of its stream, and flushes it.
bool ecrire(std::FILE* flux, const std::string& texte)
{
    return std::fwrite(texte.data(), 1, texte.size(), flux) == texte.size() && std::fflush(flux) == 0;
}

std::string prefixe()
{
    return pourMessages(std::string(nomProgramme) + " : ");
}

int echec(const std::string& message)
{
    ecrire(stderr, prefixe() + message + "\n");
    return 1;
}

void avertir(const std::string& message)
{
    ecrire(stderr, prefixe() + pourMessages(texte::attention) + message + "\n");
}

// A wrong command line: its fault, then where to look.
int refuser(const std::string& message)
{
    ecrire(stderr, prefixe() + message + "\n" + pourMessages(texteRenvoiAide(nomProgramme)) + "\n");
    return 2;
}

// The shortest text that reads back as v.
std::string texteExact(double v)
{
    char texte[32];
    return std::string(texte, std::to_chars(texte, texte + sizeof texte, v).ptr);
}

// A number given whole: nothing before it, nothing after it.
std::optional<double> nombre(const char* texte)
{
    if (*texte == '\0' || std::isspace(static_cast<unsigned char>(*texte)))
        return std::nullopt;
    char* fin = nullptr;
    errno = 0;
    const double v = std::strtod(texte, &fin);
    if (*fin != '\0' || (errno == ERANGE && (v == 0 || std::isinf(v))))
        return std::nullopt;
    return v;
}

std::optional<int> entier(const char* texte)
{
    if (*texte < '0' || *texte > '9')
        return std::nullopt;
    char* fin = nullptr;
    errno = 0;
    const long v = std::strtol(texte, &fin, 10);
    if (*fin != '\0' || errno == ERANGE || v > 1000000)
        return std::nullopt;
    return static_cast<int>(v);
}

enum Option {
    optionPasTemps = 1000,
    optionPasEspace,
    optionTempsFinal,
    optionNiveaux,
    optionRaffiner,
    optionPrecision,
    optionImage,
    optionAide,
    optionVersion
};
constexpr option options[] = {
    {"pas-temps", required_argument, nullptr, optionPasTemps},
    {"pas-espace", required_argument, nullptr, optionPasEspace},
    {"temps-final", required_argument, nullptr, optionTempsFinal},
    {"niveaux", required_argument, nullptr, optionNiveaux},
    {"raffiner", required_argument, nullptr, optionRaffiner},
    {"precision", required_argument, nullptr, optionPrecision},
    {"image", required_argument, nullptr, optionImage},
    {"help", no_argument, nullptr, optionAide},
    {"version", no_argument, nullptr, optionVersion},
    {nullptr, 0, nullptr, 0},
};

struct Demande {
    Etude etude;
    std::optional<std::string> image;
    bool aide = false, version = false;
};

// The command line, or the message of its first fault.
struct Lecture {
    std::optional<Demande> demande;
    std::string faute;
};

Lecture lire(int argc, char** argv)
{
    Demande d;
    const auto faute = [](std::string message) { return Lecture{std::nullopt, std::move(message)}; };
    // Every argument in order; any unique prefix of an option's name stands
    // for it, as in every program of the project.
    try {
        LectureOptions lecture(argc, argv, options, "", optionAide, optionVersion);
        while (const std::optional<LectureOptions::Lue> lue = lecture.suivante()) {
            const int c = lue->valeur;
            if (c == LectureOptions::operande)
                throw argumentEnTrop(lue->texte);
            const char* const valeur = lue->texte;
            std::string option;
            for (const struct option* o = options; o->name != nullptr; ++o) {
                if (o->val == c)
                    option = "--" + std::string(o->name);
            }
            const auto illisible = [&](const char* attendu) {
                return faute(pourMessages("valeur illisible pour l'option " + option + " : " + attendu +
                                          ", elle donne ") +
                             citation(valeur) + pourMessages("."));
            };
            switch (c) {
            case optionPasTemps:
            case optionPasEspace:
            case optionTempsFinal: {
                const auto v = nombre(valeur);
                if (!v)
                    return illisible("un nombre est attendu");
                (c == optionPasTemps ? d.etude.pasT : c == optionPasEspace ? d.etude.pasX : d.etude.T) = *v;
                break;
            }
            case optionNiveaux: {
                const auto v = entier(valeur);
                if (!v || *v < 1 || *v > 40)
                    return illisible("un entier de 1 \xE0 40 est attendu");
                d.etude.niveaux = *v;
                break;
            }
            case optionRaffiner: {
                const std::string_view v = valeur;
                if (v == "les-deux")
                    d.etude.raffiner = Raffinement::lesDeux;
                else if (v == "espace")
                    d.etude.raffiner = Raffinement::espace;
                else if (v == "temps")
                    d.etude.raffiner = Raffinement::temps;
                else
                    return illisible("les-deux, espace ou temps est attendu");
                break;
            }
            case optionPrecision: {
                const std::string_view v = valeur;
                if (v == "simple")
                    d.etude.precision = Precision::simple;
                else if (v == "double")
                    d.etude.precision = Precision::double_;
                else
                    return illisible("simple ou double est attendu");
                break;
            }
            case optionImage:
                if (*valeur == '\0')
                    return faute(pourMessages("l'option --image attend un nom de fichier non vide."));
                d.image = valeur;
                break;
            default:
                (c == optionAide ? d.aide : d.version) = true;
                break;
            }
        }
        for (const char* reste : lecture.restants())
            throw argumentEnTrop(reste);
    } catch (const EchecLigneCommande& e) {
        return faute(pourMessages(e));
    }
    return Lecture{d, {}};
}


// ---- The picture -------------------------------------------------------------

// The picture of the study at nom, put in place as the program's tables
// are (emplacement.h): gnuplot writes it into the new file, which takes the
// name only once gnuplot has ended well; a failure, or an interruption,
// leaves an earlier file of that name as it was.
int dessiner(const Etude& etude, const std::vector<ErreursNiveau>& niveaux, const std::string& nom)
{
    const auto faute = [&](const std::string& pourquoi) {
        return echec(pourMessages("impossible d'\xE9" "crire l'image ") + nomPourMessages(nom) + pourMessages(" : ") +
                     pourMessages(pourquoi));
    };
    std::error_code ignore;
    if (std::filesystem::is_directory(nom, ignore))
        return faute("c'est un dossier.");
    const auto raison = [](int erreur) {
        return erreur != 0 ? raisonSysteme(erreur) + "." : std::string("erreur du syst\xE8me.");
    };
    try {
        Emplacement emplacement(nom);
        std::FILE* image = emplacement.ouvrir();
        // Closed before the new file is removed, unless put in place.
        struct Fermeture {
            std::FILE*& f;
            ~Fermeture()
            {
                if (f != nullptr)
                    std::fclose(f);
            }
        } const fermeture{image};
        const IssueCommande issue = executerProgramme("gnuplot", scriptImage(etude, niveaux), image);
        switch (issue.etat) {
        case IssueCommande::Etat::reussie:
            break;
        case IssueCommande::Etat::echouee:
            return faute("gnuplot a \xE9" "chou\xE9.");
        case IssueCommande::Etat::introuvable:
            return faute("gnuplot introuvable : installez-le (paquet Debian gnuplot-nox).");
        case IssueCommande::Etat::impossible:
            return faute("impossible de lancer gnuplot : " + raison(issue.erreur));
        case IssueCommande::Etat::indisponible:
            return faute("gnuplot n'est pas lanc\xE9 sur ce syst\xE8me.");
        }
        // A file gnuplot left empty holds no picture (a device or a pipe
        // tells nothing of what went through it).
        if (!emplacement.direct() && (std::fseek(image, 0, SEEK_END) != 0 || std::ftell(image) <= 0))
            return faute("gnuplot n'a pas produit d'image.");
        emplacement.mettreEnPlace(image);
    } catch (const EchecEmplacement& e) {
        return faute(raison(e.erreur));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    configurerConsole();
    // A closed output is an ordinary write error; an interrupt removes an
    // unfinished picture and says so in one line.
    const GardeSignaux signaux;
    preparerInterruption([](EtatTable, std::string_view signal) {
        return prefixe() + pourMessages(texte::remplir(texte::interrompuSansTable, {signal})) + "\n";
    });
    const Lecture lecture = lire(argc, argv);
    if (!lecture.demande)
        return refuser(lecture.faute);
    const Demande& d = *lecture.demande;
    if (d.aide || d.version) {
        const std::string texte =
            pourMessages(d.aide ? std::string(aide) + "\n" + texteFinAide() : texteVersion(nomProgramme)) + "\n";
        return ecrire(stdout, texte) ? 0 : echec(pourMessages("impossible d'\xE9" "crire sur la sortie standard."));
    }
    const Etude& e = d.etude;
    if (const auto faute = verifierEtude(e))
        return refuser(pourMessages("niveau " + std::to_string(faute->niveau + 1) + " (pasT = " +
                                    texteExact(pasTNiveau(e, faute->niveau)) + ", pasX = " +
                                    texteExact(pasXNiveau(e, faute->niveau)) + ", T = " + texteExact(e.T) + ") : " +
                                    faute->message));

    // Memory beyond the machine's is refused before anything is computed:
    // the system might grant it and end the process as the pages are
    // touched.
    if (const double memoire = static_cast<double>(memoirePhysique()); memoire > 0)
        for (int k = 0; k < e.niveaux; ++k) {
            const double octets = octetsNiveau(pasXNiveau(e, k), pasTNiveau(e, k), e.T, e.precision);
            if (octets > memoire)
                return echec(pourMessages("m\xE9moire insuffisante pour le niveau " + std::to_string(k + 1) + " : " +
                                          std::to_string(static_cast<long long>(octets / (1 << 20))) +
                                          " Mio n\xE9" "cessaires."));
        }

    // Grids that miss x = 1 or t = T: the first level that does, once each.
    for (int k = 0; k < e.niveaux; ++k) {
        const double pasX = pasXNiveau(e, k);
        const double dernier = pointGrille(static_cast<std::size_t>(compte(1, pasX)), pasX);
        if (dernier != 1) {
            avertir(pourMessages("au niveau " + std::to_string(k + 1) + ", le pas d'espace " + texteExact(pasX) +
                                 " donne le dernier noeud x = " + texteExact(dernier) +
                                 " et non 1 : le sch\xE9ma y tient U \xE0 0, l'erreur n'y d\xE9" "cro\xEEt pas."));
            break;
        }
    }
    for (int k = 0; k < e.niveaux; ++k) {
        const double pasT = pasTNiveau(e, k);
        const double dernier = pointGrille(static_cast<std::size_t>(compte(e.T, pasT)), pasT);
        if (dernier != e.T) {
            avertir(pourMessages("au niveau " + std::to_string(k + 1) + ", le pas de temps " + texteExact(pasT) +
                                 " donne le dernier instant t = " + texteExact(dernier) + " et non T = " +
                                 texteExact(e.T) + "."));
            break;
        }
    }

    const auto sortieImpossible = [] { return echec(pourMessages("impossible d'\xE9" "crire sur la sortie standard.")); };
    if (!ecrire(stdout, enTeteEtude()))
        return sortieImpossible();
    std::vector<ErreursNiveau> niveaux;
    for (int k = 0; k < e.niveaux; ++k) {
        const double pasX = pasXNiveau(e, k), pasT = pasTNiveau(e, k);
        try {
            niveaux.push_back(calculerNiveau(pasX, pasT, e.T, e.precision));
        } catch (const std::bad_alloc&) {
            return echec(pourMessages("m\xE9moire insuffisante pour le niveau " + std::to_string(k + 1) + " : " +
                                      std::to_string(compte(1, pasX) + 1) + " x " +
                                      std::to_string(compte(e.T, pasT) + 1) + " valeurs."));
        } catch (const std::length_error&) {
            return echec(pourMessages("m\xE9moire insuffisante pour le niveau " + std::to_string(k + 1) + "."));
        }
        if (!ecrire(stdout, ligneEtude(niveaux.back(), k == 0 ? nullptr : &niveaux[niveaux.size() - 2])))
            return sortieImpossible();
    }
    if (d.image)
        return dessiner(e, niveaux, *d.image);
    return 0;
}
