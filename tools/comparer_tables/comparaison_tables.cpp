#include "comparaison_tables.h"

#include "champs.h"
#include "remplir.h"
#include "textes_commun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The root-mean-square of gaps, scaled as the BLAS norms are (dnrm2): the
// sum of their squares kept as somme * 4^exposant, 2^exposant just above
// the largest gap so far, so that the squares of gaps near 1e300 do not
// overflow nor those near 1e-310 vanish. The scale being a power of two,
// the result is, bit for bit, that of the plain sum wherever that one
// neither overflows nor underflows.
class MoyenneQuadratique {
public:
    void ajouter(double ecart)
    {
        if (!std::isfinite(ecart)) {
            infinie_ = true; // a gap beyond the doubles: so is the mean
            return;
        }
        if (ecart == 0)
            return;
        int e = 0;
        std::frexp(ecart, &e);
        if (vide_ || e > exposant_) {
            somme_ = vide_ ? 0 : std::ldexp(somme_, 2 * (exposant_ - e));
            exposant_ = e;
            vide_ = false;
        }
        const double r = std::ldexp(ecart, -exposant_);
        somme_ += r * r;
    }
    // Over n gaps, those added and the zeros.
    double sur(std::size_t n) const
    {
        if (infinie_)
            return HUGE_VAL;
        if (vide_ || n == 0)
            return 0;
        return std::ldexp(std::sqrt(somme_ / static_cast<double>(n)), exposant_);
    }

private:
    bool vide_ = true, infinie_ = false;
    int exposant_ = 0;
    double somme_ = 0;
};

struct Enregistrement {
    std::string x, t, U;
};

std::vector<Enregistrement> decouper(const std::string& texte)
{
    std::vector<Enregistrement> table;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos)
            fin = texte.size();
        const std::string ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        if (ligne.empty())
            continue;
        const auto tab1 = ligne.find('\t');
        const auto tab2 = tab1 == std::string::npos ? tab1 : ligne.find('\t', tab1 + 1);
        if (tab2 == std::string::npos)
            table.push_back({ligne, "", ""});
        else
            table.push_back({ligne.substr(0, tab1), ligne.substr(tab1 + 1, tab2 - tab1 - 1), ligne.substr(tab2 + 1)});
    }
    return table;
}

} // namespace

double ecartEnUnites(const std::string& a, const std::string& b)
{
    char* fa = nullptr;
    char* fb = nullptr;
    const double u = std::strtod(a.c_str(), &fa);
    const double v = std::strtod(b.c_str(), &fb);
    if (fa == a.c_str() || fb == b.c_str() || !std::isfinite(u) || !std::isfinite(v))
        return HUGE_VAL;
    // The smaller non-zero magnitude sets the unit: across a power of ten
    // (99999.9 against 100000) the finer digit counts.
    const double petit = std::fmin(std::fabs(u), std::fabs(v));
    const double grand = std::fmax(std::fabs(u), std::fabs(v));
    if (grand == 0)
        return 0;
    const double unite = std::pow(10.0, std::floor(std::log10(petit != 0 ? petit : grand)) - 5);
    return std::fabs(u - v) / unite;
}

BilanTables comparerTables(const std::string& reference, const std::string& autre, double unites,
                           std::FILE* journal)
{
    const std::vector<Enregistrement> a = decouper(reference), b = decouper(autre);
    BilanTables bilan;
    bilan.enregistrements = a.size();
    if (a.size() != b.size()) {
        if (journal != nullptr)
            std::fprintf(journal, "%zu records against %zu\n", a.size(), b.size());
        bilan.accord = false;
    }
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i].x != b[i].x || a[i].t != b[i].t) {
            // The first ones only: a shifted table would print them all.
            if (++bilan.decales <= 20 && journal != nullptr)
                std::fprintf(journal, "record %zu: x t '%s' '%s' against '%s' '%s'\n", i + 1, a[i].x.c_str(),
                             a[i].t.c_str(), b[i].x.c_str(), b[i].t.c_str());
            bilan.accord = false;
            continue;
        }
        if (a[i].U == b[i].U)
            continue;
        ++bilan.uDifferents;
        const double e = ecartEnUnites(a[i].U, b[i].U);
        // A little slack for the decimal parse of the two texts.
        const bool admis = e <= unites + 1e-6;
        bilan.pireEcart = std::fmax(bilan.pireEcart, e);
        if (journal != nullptr)
            std::fprintf(journal, "record %zu: x %s t %s: U '%s' against '%s', %g units%s\n", i + 1,
                         a[i].x.c_str(), a[i].t.c_str(), a[i].U.c_str(), b[i].U.c_str(), e,
                         admis ? "" : ", too far");
        bilan.accord = bilan.accord && admis;
    }
    return bilan;
}

std::optional<std::string> sansRetoursChariot(const std::string& texte)
{
    std::string r;
    r.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '\r') {
            if (i + 1 == texte.size() || texte[i + 1] != '\n')
                return std::nullopt;
            continue;
        }
        if (texte[i] == '\n' && (i == 0 || texte[i - 1] != '\r'))
            return std::nullopt;
        r += texte[i];
    }
    return r;
}

namespace {

bool blanc(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The distinct texts of a column (x or t) and their indices. A text is
// checked to be a number once, when it is first seen: a table repeats each
// x and t many times.
class Colonne {
public:
    Colonne(std::vector<std::string_view>& textes, std::vector<double>& valeurs) : textes_(textes), valeurs_(valeurs)
    {
    }

    // The index of texte, or nothing when it is not a number. The program
    // writes the same x over a run of records, and within it the t in the
    // same order each time: the last text, the one seen after it and the
    // first one are tried before the table of all texts.
    std::optional<std::uint32_t> indice(std::string_view texte)
    {
        for (const std::uint32_t i : {dernier_, dernier_ + 1, std::uint32_t{0}})
            if (i < textes_.size() && texte == textes_[i])
                return dernier_ = i;
        const auto [place, nouveau] = indices_.try_emplace(texte, static_cast<std::uint32_t>(textes_.size()));
        if (nouveau) {
            double v;
            if (!champNombre(texte, v)) {
                indices_.erase(place);
                return std::nullopt;
            }
            textes_.push_back(texte);
            valeurs_.push_back(v);
        }
        dernier_ = place->second;
        return dernier_;
    }

private:
    std::vector<std::string_view>& textes_;
    std::vector<double>& valeurs_;
    std::unordered_map<std::string_view, std::uint32_t> indices_;
    std::uint32_t dernier_ = 0;
};

} // namespace

std::optional<TableResultats> lireTableResultats(std::string_view texte, std::string& raison)
{
    TableResultats table;
    Colonne abscisses(table.abscisses, table.valeursAbscisses), instants(table.instants, table.valeursInstants);
    std::size_t debut = 0;
    for (std::size_t numero = 1; debut < texte.size(); ++numero) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = texte.size();
        const std::string_view ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;

        std::string_view champs[3];
        std::size_t n = 0;
        for (std::size_t i = 0; i < ligne.size();) {
            if (blanc(ligne[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < ligne.size() && !blanc(ligne[j]))
                ++j;
            if (n < 3)
                champs[n] = ligne.substr(i, j - i);
            ++n;
            i = j;
        }
        if (n == 0)
            continue;
        auto ou = [numero](const std::string& pourquoi) {
            return texte::remplir(texte::ligneFautive, {std::to_string(numero), pourquoi});
        };
        if (n != 3) {
            raison = ou(texte::remplir(texte::champsAttendus,
                                       {std::to_string(n), n == 1 ? texte::champLu : texte::champsLus}));
            return std::nullopt;
        }
        const auto x = abscisses.indice(champs[0]);
        const auto t = x ? instants.indice(champs[1]) : std::nullopt;
        double u = 0;
        const bool lu = t && champNombre(champs[2], u);
        if (!lu) {
            const std::string_view faux = !x ? champs[0] : !t ? champs[1] : champs[2];
            raison = ou(texte::remplir(texte::pasUnNombre, {texte::apercu(faux)}));
            return std::nullopt;
        }
        table.enregistrements.push_back({*x, *t, u, champs[2]});
    }
    return table;
}

EcartsTables ecartsAuxPointsCommuns(const TableResultats& a, const TableResultats& b)
{
    // The texts of b by their index in a, or none.
    auto traduire = [](const std::vector<std::string_view>& textesA, const std::vector<std::string_view>& textesB) {
        std::unordered_map<std::string_view, std::uint32_t> indicesA;
        for (std::uint32_t i = 0; i < textesA.size(); ++i)
            indicesA.emplace(textesA[i], i);
        std::vector<std::optional<std::uint32_t>> r;
        r.reserve(textesB.size());
        for (const auto texte : textesB) {
            const auto trouve = indicesA.find(texte);
            r.push_back(trouve == indicesA.end() ? std::nullopt : std::optional(trouve->second));
        }
        return r;
    };
    const auto xDeB = traduire(a.abscisses, b.abscisses);
    const auto tDeB = traduire(a.instants, b.instants);

    // Both tables' records ordered by point, then by their place in the
    // table: equal points then meet in the order they were written.
    using Cle = std::pair<std::uint64_t, std::size_t>;
    auto cle = [](std::uint32_t x, std::uint32_t t) { return std::uint64_t{x} << 32 | t; };
    std::vector<Cle> clesA, clesB;
    clesA.reserve(a.enregistrements.size());
    for (std::size_t i = 0; i < a.enregistrements.size(); ++i)
        clesA.emplace_back(cle(a.enregistrements[i].x, a.enregistrements[i].t), i);
    for (std::size_t j = 0; j < b.enregistrements.size(); ++j) {
        const auto& e = b.enregistrements[j];
        if (xDeB[e.x] && tDeB[e.t])
            clesB.emplace_back(cle(*xDeB[e.x], *tDeB[e.t]), j);
    }
    // Tables of the same layout come in order already.
    for (auto* cles : {&clesA, &clesB})
        if (!std::is_sorted(cles->begin(), cles->end()))
            std::sort(cles->begin(), cles->end());

    EcartsTables r;
    MoyenneQuadratique carres;
    bool premier = true;
    for (std::size_t i = 0, j = 0; i < clesA.size() && j < clesB.size();) {
        if (clesA[i].first < clesB[j].first) {
            ++i;
            continue;
        }
        if (clesB[j].first < clesA[i].first) {
            ++j;
            continue;
        }
        const std::size_t ia = clesA[i++].second, ib = clesB[j++].second;
        ++r.communs;
        const double ua = a.enregistrements[ia].u, ub = b.enregistrements[ib].u;
        if (!std::isfinite(ua) || !std::isfinite(ub)) {
            ++r.nonFinis;
            continue;
        }
        const double ecart = std::fabs(ub - ua);
        carres.ajouter(ecart);
        if (premier || ecart > r.maximal || (ecart == r.maximal && ia < r.indiceA)) {
            r.maximal = ecart;
            r.indiceA = ia;
            r.indiceB = ib;
            premier = false;
        }
    }
    r.quadratiqueMoyen = carres.sur(r.communs - r.nonFinis);
    return r;
}

EcartsSolution ecartsALaSolution(const TableResultats& a,
                                 const std::function<double(std::uint32_t x, std::uint32_t t)>& solution)
{
    EcartsSolution r;
    MoyenneQuadratique carres;
    bool premier = true, premierFinal = true;
    double dernier = 0; // the last time among the records that count
    for (std::size_t i = 0; i < a.enregistrements.size(); ++i) {
        const auto& e = a.enregistrements[i];
        const double s = solution(e.x, e.t);
        if (std::isnan(s)) {
            ++r.horsDomaine;
            continue;
        }
        if (!std::isfinite(e.u)) {
            ++r.nonFinis;
            continue;
        }
        ++r.comptes;
        const double ecart = std::fabs(e.u - s);
        carres.ajouter(ecart);
        if (premier || ecart > r.maximal) {
            r.maximal = ecart;
            r.indice = i;
            r.solution = s;
            premier = false;
        }
        const double t = a.valeursInstants[e.t];
        if (premierFinal || t > dernier || (t == dernier && ecart > r.maximalFinal)) {
            dernier = t;
            r.maximalFinal = ecart;
            r.indiceFinal = i;
            r.solutionFinale = s;
            premierFinal = false;
        }
    }
    r.quadratiqueMoyen = carres.sur(r.comptes);
    return r;
}
