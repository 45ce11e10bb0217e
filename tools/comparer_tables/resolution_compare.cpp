// resolution-compare TABLE1 TABLE2: how far two result tables are from each
// other at the points they share, those whose x and t are written alike
// (the series and the scheme run with the same two steps share their whole
// common range). Writes the number of common points, the largest gap of U
// and where it lies, and the root-mean-square gap.
//
// resolution-compare --exacte TABLE: how far a table is from the true
// solution (solution_exacte.h) at its records, their coordinates as read:
// the same report, and the largest gap at the table's last time.
//
// resolution-compare --exacte --ecarts TABLE: the true solution beside each
// record, for a script to draw U - true (resolution-plot --exacte).
//
// resolution-compare --verifier TABLE...: each table read as the Python
// module and resolution-plot read it, as a grid (lecture_table.h); nothing
// written when all are.
//
// Status 0 once compared, even with no common point, or once checked; 1
// when a file cannot be read or is not a table (a grid, with --verifier) (named, with the reason), or when standard
// output cannot be written; 2 for a wrong command line.
//
// The texts are the catalogue's (textes_comparaison.h), Latin-1, and
// reach the console as the program's messages do (src/sortie/console.h): in
// UTF-8 where the locale says UTF-8, Latin-1 otherwise, whatever the stream.
// The file names and the numbers are written as they came.

#include "comparaison_tables.h"
#include "console.h"
#include "conventions.h"
#include "lecture_table.h"
#include "parallele.h"
#include "solution_exacte.h"
#include "remplir.h"
#include "textes_commun.h"
#include "textes_comparaison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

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
    // modele (Latin-1, see texte::remplir) converted, its holes filled
    // with pieces already in the stream's encoding (see composer).
    Ligne& remplir(std::string_view modele, std::initializer_list<std::string_view> pieces)
    {
        return brut(composer(modele, pieces));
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

// The line of a failure, begun with the console's prefix.
Ligne erreur()
{
    Ligne l(messagesEnUtf8());
    l << prefixeErreur();
    return l;
}

// A wrong command line: its fault in one line, then where to look.
int mauvaiseCommande(std::string_view motif, std::string_view argument)
{
    signalerLigneCommande(EchecLigneCommande(std::string(motif), argument, ""));
    return 2;
}

std::string enNotationScientifique(double v)
{
    char texte[64];
    std::snprintf(texte, sizeof texte, "%.2e", v);
    return texte;
}

// The memory of the table nom, which cannot be read: the message, the status.
int memoireTable(const char* nom)
{
    Ligne m = erreur();
    m.remplir(texte::comparaison::memoireTable, {nom}) << "\n";
    return echec(m);
}

// lire(contexte) run, the file nom read on every processor; nothing, or
// the failure's status with its message written.
template <typename Lire>
std::optional<int> charger(const char* nom, const Lire& lire)
{
    try {
        ContexteLecture contexte;
        contexte.fils = filsDisponibles();
        contexte.repartir = repartirSur(contexte.fils);
        lire(contexte);
    } catch (const LectureImpossible& e) {
        Ligne l = erreur();
        l.remplir(texte::comparaison::lectureImpossible, {nom, pourMessages(e.raison)}) << "\n";
        return echec(l);
    } catch (const PasUneTable& e) {
        Ligne l = erreur();
        l.brut(nom);
        l << texte::remplir(texte::pasUneTable, {e.raison}) << "\n";
        return echec(l);
    } catch (const MemoireTableLue&) {
        return memoireTable(nom);
    } catch (const std::bad_alloc&) {
        return memoireTable(nom);
    }
    return std::nullopt;
}

// The file nom read as a table into table, or the failure's status.
std::optional<int> charger(const char* nom, TableLue& table)
{
    return charger(nom, [nom, &table](const ContexteLecture& contexte) { table = lireTable(nom, contexte); });
}

int publier(const Ligne& l)
{
    if (!ecrire(stdout, l)) {
        Ligne m = erreur();
        m << texte::ecritureSortieImpossible << "\n";
        return echec(m);
    }
    return 0;
}

int comparer(const char* nomA, const char* nomB)
{
    TableLue tables[2];
    const char* noms[2] = {nomA, nomB};
    for (int k = 0; k < 2; ++k)
        if (const auto statut = charger(noms[k], tables[k]))
            return *statut;
    const TableLue& a = tables[0];
    const TableLue& b = tables[1];
    const EcartsTables e = ecartsAuxPointsCommuns(a, b);
    // Grids that share a sliver (an edge, a line) agree there by
    // construction: a report of a few points would read as the agreement
    // of the tables. Two grids of which one has twice, even thrice, the
    // other's steps still share a ninth of it or more.
    const std::size_t plusPetite = std::min(a.enregistrements(), b.enregistrements());
    if (e.communs != 0 && e.communs * 10 < plusPetite)
        signalerAvertissement(pourMessages(
            texte::remplir(texte::comparaison::peuDePointsCommuns, {std::to_string(e.communs), std::to_string(plusPetite)})));

    Ligne l(messagesEnUtf8());
    l.remplir(texte::comparaison::pointsCommuns, {std::to_string(e.communs), std::to_string(a.enregistrements()),
                                                  std::to_string(b.enregistrements())})
        << "\n";
    if (e.communs == 0)
        l << texte::comparaison::aucunPointCommun << "\n";
    if (e.nonFinis != 0)
        l.remplir(texte::comparaison::nonFinis, {std::to_string(e.nonFinis)}) << "\n";
    if (e.communs != 0 && e.communs == e.nonFinis)
        l << texte::comparaison::aucunPointFini << "\n";
    if (e.communs > e.nonFinis) {
        // The two records' texts, read again from their files.
        std::string texteA, texteB;
        const ChampsEnregistrement ra = a.champs(e.indiceA, texteA), rb = b.champs(e.indiceB, texteB);
        l.remplir(texte::comparaison::ecartMaximal, {enNotationScientifique(e.maximal)});
        l.remplir(texte::comparaison::entreLesTables, {ra.x, ra.t, ra.U, rb.U}) << "\n";
        l.remplir(texte::comparaison::ecartQuadratique, {enNotationScientifique(e.quadratiqueMoyen)}) << "\n";
    }
    return publier(l);
}

// The significant digits of a number's text: those of its decimal part
// before any exponent, leading zeros left out.
int chiffresDuTexte(std::string_view texte)
{
    int chiffres = 0;
    for (const char c : texte.substr(0, texte.find_first_of("eE"))) {
        if (c < '0' || c > '9')
            continue;
        if (c != '0' || chiffres != 0)
            ++chiffres;
    }
    return chiffres;
}

// The true value beside U as written: with U's own significant digits,
// six at least, so that the two read digit by digit.
std::string solutionAuxChiffresDe(double solution, std::string_view texteU)
{
    char texte[64];
    std::snprintf(texte, sizeof texte, "%.*g", std::clamp(chiffresDuTexte(texteU), 6, 17), solution);
    return texte;
}

int comparerALaSolution(const char* nom)
{
    TableLue a;
    if (const auto statut = charger(nom, a))
        return *statut;
    const SolutionExacteGrille exacte(a.valeursAbscisses(), a.valeursInstants());
    const EcartsSolution e = ecartsALaSolution(a, [&exacte](std::uint32_t x, std::uint32_t t) {
        return exacte.valeur(x, t);
    }, repartirSur(filsDisponibles()));

    Ligne l(messagesEnUtf8());
    l.remplir(texte::comparaison::enregistrements, {std::to_string(a.enregistrements())}) << "\n";
    if (e.horsDomaine != 0)
        l.remplir(texte::comparaison::horsDomaine, {std::to_string(e.horsDomaine)}) << "\n";
    if (e.nonFinis != 0)
        l.remplir(texte::comparaison::nonFinis, {std::to_string(e.nonFinis)}) << "\n";
    if (e.comptes == 0) {
        l << texte::comparaison::aucunEnregistrementFini << "\n";
        return publier(l);
    }
    const auto ou = [&](std::size_t indice, double solution, bool avecT) {
        std::string texte;
        const ChampsEnregistrement r = a.champs(indice, texte);
        const std::string exacte = solutionAuxChiffresDe(solution, r.U);
        if (avecT)
            l.remplir(texte::comparaison::presDeLaSolution, {r.x, r.t, r.U, exacte});
        else
            l.remplir(texte::comparaison::presDeLaSolutionFinale, {r.x, r.U, exacte});
        l << "\n";
    };
    l.remplir(texte::comparaison::ecartMaximal, {enNotationScientifique(e.maximal)});
    ou(e.indice, e.solution, true);
    l.remplir(texte::comparaison::ecartQuadratique, {enNotationScientifique(e.quadratiqueMoyen)}) << "\n";
    l.remplir(texte::comparaison::ecartMaximalFinal,
              {a.instants()[a.t(e.indiceFinal)], enNotationScientifique(e.maximalFinal)});
    ou(e.indiceFinal, e.solutionFinale, false);
    return publier(l);
}

// --exacte --ecarts: a header line, then "x t U exacte" a record, in the
// table's order, x, t and U as written, the true value by %.17g, or "-"
// outside the domain. Written as it is formed, 64 KiB at a time; the first
// write that fails ends it, with status 1.
int ecrireSolution(const char* nom)
{
    TableLue a;
    if (const auto statut = charger(nom, a))
        return *statut;
    const SolutionExacteGrille exacte(a.valeursAbscisses(), a.valeursInstants());
    std::string texte = "# x t U exacte\n";
    const auto vider = [&texte] {
        const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), stdout) == texte.size();
        texte.clear();
        return ecrit;
    };
    bool ecrit = true;
    TableLue::Parcours parcours = a.parcours();
    ChampsEnregistrement r;
    for (std::size_t i = 0; ecrit && parcours.suivant(r); ++i) {
        texte.append(r.x).append(" ").append(r.t).append(" ").append(r.U);
        const double s = exacte.valeur(a.x(i), a.t(i));
        if (std::isnan(s)) {
            texte += " -\n";
        } else {
            char valeur[32];
            std::snprintf(valeur, sizeof valeur, " %.17g\n", s);
            texte += valeur;
        }
        if (texte.size() >= std::size_t{1} << 16)
            ecrit = vider();
    }
    if (!ecrit || !vider() || std::fflush(stdout) != 0) {
        Ligne m = erreur();
        m << texte::ecritureSortieImpossible << "\n";
        return echec(m);
    }
    return 0;
}

// --verifier: every table a grid, or the first that is not named with its
// fault, as charger names it.
int verifier(const std::vector<const char*>& noms)
{
    for (const char* nom : noms)
        if (const auto statut = charger(nom, [nom](const ContexteLecture& contexte) { lireGrille(nom, contexte); }))
            return *statut;
    return 0;
}

// The long options; nothing else is an option. Any unique prefix of a name
// stands for it, as in every program of the project.
// -h is --help, as in GNU's programs.
enum Option { optionAide = 'h', optionVersion = 1000, optionExacte, optionEcarts, optionVerifier };
constexpr option options[] = {
    {"help", no_argument, nullptr, optionAide},
    {"version", no_argument, nullptr, optionVersion},
    {"exacte", no_argument, nullptr, optionExacte},
    {"ecarts", no_argument, nullptr, optionEcarts},
    {"verifier", no_argument, nullptr, optionVerifier},
    {nullptr, 0, nullptr, 0},
};

// A command line refused by LectureOptions: its message, then where to look.
int mauvaiseCommande(const EchecLigneCommande& e)
{
    signalerLigneCommande(e);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    nommerProgramme(texte::comparaison::nomProgramme);
    configurerConsole();
    // Every argument in order: options and tables mixed, --help and
    // --version alone, "--" before a table whose name begins with '-'. A
    // "-" is refused: the tables are files, and a file named so is written
    // ./-.
    bool exacte = false, ecarts = false, verification = false;
    std::vector<const char*> tables;
    try {
        LectureOptions lecture(argc, argv, options, "h", optionAide, optionVersion);
        while (const std::optional<LectureOptions::Lue> lue = lecture.suivante()) {
            if (lue->valeur == LectureOptions::operande) {
                if (std::string_view(lue->texte) == "-")
                    throw EchecLigneCommande(std::string(texte::optionInconnue), lue->texte, "");
                tables.push_back(lue->texte);
                continue;
            }
            if (lue->valeur == optionExacte) {
                exacte = true;
                continue;
            }
            if (lue->valeur == optionEcarts) {
                ecarts = true;
                continue;
            }
            if (lue->valeur == optionVerifier) {
                verification = true;
                continue;
            }
            Ligne l(messagesEnUtf8());
            if (lue->valeur == optionAide)
                l << texte::remplir(texte::comparaison::usage, {texte::outils::optionsAbregees}) << "\n\n"
                  << texteFinAide() << "\n";
            else
                l << texteVersion(texte::comparaison::nomProgramme) << "\n";
            return publier(l);
        }
        for (const char* table : lecture.restants())
            tables.push_back(table);
    } catch (const EchecLigneCommande& e) {
        return mauvaiseCommande(e);
    }
    if (verification && (exacte || ecarts))
        return mauvaiseCommande(texte::comparaison::verifierSeul, "");
    if (verification && tables.empty())
        return mauvaiseCommande(texte::comparaison::tablesAVerifier, "");
    if (ecarts && !exacte)
        return mauvaiseCommande(texte::comparaison::ecartsSansExacte, "");
    if (!verification && (exacte ? tables.size() != 1 : tables.size() != 2))
        return mauvaiseCommande(
            exacte ? texte::comparaison::uneTableAttendue : texte::comparaison::deuxTablesAttendues, "");
    try {
        if (verification)
            return verifier(tables);
        if (ecarts)
            return ecrireSolution(tables[0]);
        return exacte ? comparerALaSolution(tables[0]) : comparer(tables[0], tables[1]);
    } catch (const std::bad_alloc&) {
        // Beyond the reading of each table, which names its own: the work
        // on the tables read.
        if (tables.size() == 1)
            return memoireTable(tables[0]);
        Ligne m = erreur();
        if (tables.size() == 2 && !verification)
            m.remplir(texte::comparaison::memoireTables, {tables[0], tables[1]}) << "\n";
        else
            m << texte::memoireInsuffisante << "\n";
        return echec(m);
    }
}
