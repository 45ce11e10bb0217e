// resolution-compare TABLE1 TABLE2: how far two result tables are from each
// other at the points they share, those whose x and t are written alike
// (the series and the scheme run with the same two steps share their whole
// common range). Writes the number of common points, the largest gap of U
// and where it lies, and the root-mean-square gap.
//
// Status 0 once compared, even with no common point; 1 when a file cannot
// be read or is not a table (named, with the reason), or when standard
// output cannot be written; 2 for a wrong command line.
//
// The texts are Latin-1 and reach the console as the program's messages do
// (src/sortie/console.h): in UTF-8 where the locale says UTF-8, Latin-1 otherwise,
// whatever the stream. The file names and the numbers are written as they
// came.

#include "comparaison_tables.h"
#include "console.h"
#include "raisons.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view nomProgramme = "resolution-compare";

constexpr std::string_view usage =
    "Usage : resolution-compare TABLE1 TABLE2\n"
    "\n"
    "Compare deux tables de r\xE9sultats (analytique.dat, numerique.dat) aux points\n"
    "qu'elles ont en commun, ceux dont x et t sont \xE9" "crits de la m\xEAme fa\xE7on :\n"
    "leur nombre, le plus grand \xE9" "cart |U2 - U1| et o\xF9 il est atteint, l'\xE9" "cart\n"
    "quadratique moyen. Les deux m\xE9thodes lanc\xE9" "es avec les m\xEAmes pas partagent\n"
    "tous les points de leur domaine commun :\n"
    "    echo '1 0.01 0.02 50' | resolution\n"
    "    echo '2 0.01 0.02 0.5' | resolution\n"
    "    resolution-compare analytique.dat numerique.dat\n"
    "\n"
    "Statut : 0 comparaison faite (m\xEAme sans point commun), 1 fichier illisible\n"
    "ou qui n'est pas une table, 2 ligne de commande incorrecte.\n"
    "\n"
    "Options :\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche le nom et la version du programme\n";

// A text made of Latin-1 pieces, converted as the stream's console wants,
// and of pieces written as they are (file names, numbers read from files).
class Ligne {
public:
    explicit Ligne(bool utf8) : utf8_(utf8) {}
    Ligne& operator<<(std::string_view latin1)
    {
        texte_ += utf8_ ? latin1VersUtf8(latin1) : std::string(latin1);
        return *this;
    }
    Ligne& brut(std::string_view octets)
    {
        texte_ += octets;
        return *this;
    }
    const std::string& texte() const { return texte_; }

private:
    bool utf8_;
    std::string texte_;
};

bool ecrire(std::FILE* flux, const Ligne& ligne)
{
    const std::string& t = ligne.texte();
    return std::fwrite(t.data(), 1, t.size(), flux) == t.size() && std::fflush(flux) == 0;
}

int echec(const Ligne& message)
{
    ecrire(stderr, message);
    return 1;
}

Ligne erreur()
{
    Ligne l(messagesEnUtf8());
    l << nomProgramme << " : ";
    return l;
}

int mauvaiseCommande(std::string_view motif, std::string_view argument)
{
    Ligne l = erreur();
    l << motif;
    l.brut(argument);
    l << "\n" << usage;
    ecrire(stderr, l);
    return 2;
}

// The whole file, or the reason it cannot be had.
bool lire(const char* nom, std::string& contenu, std::string& raison)
{
    std::error_code ignore;
    if (std::filesystem::is_directory(nom, ignore)) {
        raison = raisonSysteme(EISDIR);
        return false;
    }
    errno = 0;
    std::FILE* f = std::fopen(nom, "rb");
    if (f == nullptr) {
        raison = raisonSysteme(errno != 0 ? errno : EIO);
        return false;
    }
    // Room for the whole file at once, when its size is known: a table may
    // be hundreds of megabytes, each regrowth a copy.
    const auto taille = std::filesystem::file_size(nom, ignore);
    if (!ignore)
        contenu.reserve(static_cast<std::size_t>(taille));
    char tampon[1 << 16];
    std::size_t n;
    while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0)
        contenu.append(tampon, n);
    const int code = errno;
    const bool rate = std::ferror(f) != 0;
    std::fclose(f);
    if (rate)
        raison = raisonSysteme(code != 0 ? code : EIO);
    return !rate;
}

std::string enNotationScientifique(double v)
{
    char texte[64];
    std::snprintf(texte, sizeof texte, "%.2e", v);
    return texte;
}

int comparer(const char* nomA, const char* nomB)
{
    std::string contenus[2];
    std::optional<TableResultats> tables[2];
    const char* noms[2] = {nomA, nomB};
    for (int k = 0; k < 2; ++k) {
        std::string raison;
        if (!lire(noms[k], contenus[k], raison)) {
            Ligne l = erreur();
            l << "impossible de lire ";
            l.brut(noms[k]);
            l << " : " << raison << ".\n";
            return echec(l);
        }
        tables[k] = lireTableResultats(contenus[k], raison);
        if (!tables[k]) {
            Ligne l = erreur();
            l.brut(noms[k]);
            l << " n'est pas une table de r\xE9sultats : " << raison << ".\n";
            return echec(l);
        }
    }
    const TableResultats& a = *tables[0];
    const TableResultats& b = *tables[1];
    const EcartsTables e = ecartsAuxPointsCommuns(a, b);

    Ligne l(messagesEnUtf8());
    l << "points communs : " << std::to_string(e.communs) << " sur " << std::to_string(a.enregistrements.size())
      << " et " << std::to_string(b.enregistrements.size()) << "\n";
    if (e.communs == 0)
        l << "aucun point commun : aucun couple (x, t) n'est \xE9" "crit de la m\xEAme fa\xE7on dans les deux tables.\n";
    if (e.nonFinis != 0)
        l << "points o\xF9 U n'est pas fini (inf, nan) : " << std::to_string(e.nonFinis) << ", hors des \xE9" "carts\n";
    if (e.communs != 0 && e.communs == e.nonFinis)
        l << "aucun point commun o\xF9 U est fini : pas d'\xE9" "cart \xE0 calculer.\n";
    if (e.communs > e.nonFinis) {
        const auto& ra = a.enregistrements[e.indiceA];
        l << "\xE9" "cart maximal : " << enNotationScientifique(e.maximal) << " en x = ";
        l.brut(a.abscisses[ra.x]);
        l << ", t = ";
        l.brut(a.instants[ra.t]);
        l << " (U = ";
        l.brut(ra.texteU);
        l << " et ";
        l.brut(b.enregistrements[e.indiceB].texteU);
        l << ")\n";
        l << "\xE9" "cart quadratique moyen : " << enNotationScientifique(e.quadratiqueMoyen) << "\n";
    }
    if (!ecrire(stdout, l)) {
        Ligne m = erreur();
        m << "impossible d'\xE9" "crire sur la sortie standard.\n";
        return echec(m);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    configurerConsole();
    const std::string_view premier = argc > 1 ? argv[1] : "";
    if (argc == 2 && (premier == "--help" || premier == "--version")) {
        Ligne l(messagesEnUtf8());
        if (premier == "--help")
            l << usage;
        else
            l << nomProgramme << " " << RESOLUTION_VERSION << "\n";
        if (!ecrire(stdout, l)) {
            Ligne m = erreur();
            m << "impossible d'\xE9" "crire sur la sortie standard.\n";
            return echec(m);
        }
        return 0;
    }
    // A name that begins with '-' is written ./-name, as for any command.
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-')
            return mauvaiseCommande("option inconnue : ", argv[i]);
    if (argc != 3)
        return mauvaiseCommande("deux tables attendues.", "");
    try {
        return comparer(argv[1], argv[2]);
    } catch (const std::bad_alloc&) {
        Ligne m = erreur();
        m << "m\xE9moire insuffisante pour lire les deux tables.\n";
        return echec(m);
    }
}
