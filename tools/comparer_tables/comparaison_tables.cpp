#include "comparaison_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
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
    // The gaps of another.
    void ajouter(const MoyenneQuadratique& autre)
    {
        infinie_ = infinie_ || autre.infinie_;
        if (autre.vide_)
            return;
        if (vide_) {
            vide_ = false;
            exposant_ = autre.exposant_;
            somme_ = autre.somme_;
            return;
        }
        const int e = std::max(exposant_, autre.exposant_);
        somme_ = std::ldexp(somme_, 2 * (exposant_ - e)) + std::ldexp(autre.somme_, 2 * (autre.exposant_ - e));
        exposant_ = e;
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

BilanTables comparerTables(const TableLue& reference, const TableLue& autre, double unites, std::FILE* journal)
{
    BilanTables bilan;
    bilan.enregistrements = reference.enregistrements();
    if (reference.enregistrements() != autre.enregistrements()) {
        if (journal != nullptr)
            std::fprintf(journal, "%zu records against %zu\n", reference.enregistrements(), autre.enregistrements());
        bilan.accord = false;
    }
    TableLue::Parcours pa = reference.parcours(), pb = autre.parcours();
    ChampsEnregistrement a, b;
    for (std::size_t i = 0; pa.suivant(a) && pb.suivant(b); ++i) {
        const std::string ax(a.x), at(a.t), au(a.U), bx(b.x), bt(b.t), bu(b.U);
        if (ax != bx || at != bt) {
            // The first ones only: a shifted table would print them all.
            if (++bilan.decales <= 20 && journal != nullptr)
                std::fprintf(journal, "record %zu: x t '%s' '%s' against '%s' '%s'\n", i + 1, ax.c_str(), at.c_str(),
                             bx.c_str(), bt.c_str());
            bilan.accord = false;
            continue;
        }
        if (au == bu)
            continue;
        ++bilan.uDifferents;
        const double e = ecartEnUnites(au, bu);
        // A little slack for the decimal parse of the two texts.
        const bool admis = e <= unites + 1e-6;
        bilan.pireEcart = std::fmax(bilan.pireEcart, e);
        if (journal != nullptr)
            std::fprintf(journal, "record %zu: x %s t %s: U '%s' against '%s', %g units%s\n", i + 1, ax.c_str(),
                         at.c_str(), au.c_str(), bu.c_str(), e, admis ? "" : ", too far");
        bilan.accord = bilan.accord && admis;
    }
    return bilan;
}

BilanTables comparerTables(const std::string& reference, const std::string& autre, double unites,
                           std::FILE* journal)
{
    return comparerTables(lireTexteTable(reference), lireTexteTable(autre), unites, journal);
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

// No index: a text of b that a has not.
constexpr std::uint32_t aucun = UINT32_MAX;
// A record's point by the indices of its texts in a, and none.
using Cle = std::uint64_t;
constexpr Cle horsDeA = UINT64_MAX;

} // namespace

EcartsTables ecartsAuxPointsCommuns(const TableLue& a, const TableLue& b)
{
    // The texts of b by their index in a, or none.
    auto traduire = [](const std::vector<std::string>& textesA, const std::vector<std::string>& textesB) {
        std::unordered_map<std::string_view, std::uint32_t> indicesA;
        for (std::uint32_t i = 0; i < textesA.size(); ++i)
            indicesA.emplace(textesA[i], i);
        std::vector<std::uint32_t> r;
        r.reserve(textesB.size());
        for (const auto& texte : textesB) {
            const auto trouve = indicesA.find(texte);
            r.push_back(trouve == indicesA.end() ? aucun : trouve->second);
        }
        return r;
    };
    const auto xDeB = traduire(a.abscisses(), b.abscisses());
    const auto tDeB = traduire(a.instants(), b.instants());

    // A record's point, by the indices of its texts in a; none for a point
    // of b that a has not.
    const auto cleA = [&a](std::size_t i) { return Cle{a.x(i)} << 32 | a.t(i); };
    const auto cleB = [&](std::size_t j) {
        const std::uint32_t x = xDeB[b.x(j)], t = tDeB[b.t(j)];
        return x == aucun || t == aucun ? horsDeA : Cle{x} << 32 | t;
    };
    // Both tables' records ordered by point, then by their place in the
    // table: equal points then meet in the order they were written. Tables
    // of the same layout come in that order already, and are walked as they
    // are; the others through their records' numbers, sorted.
    const auto ordre = [](std::size_t n, const auto& cle) {
        std::vector<std::size_t> ordre;
        Cle avant = 0;
        bool range = true;
        for (std::size_t i = 0; i < n && range; ++i) {
            const Cle c = cle(i);
            if (c == horsDeA)
                continue;
            range = c >= avant;
            avant = c;
        }
        if (range)
            return ordre;
        ordre.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            if (cle(i) != horsDeA)
                ordre.push_back(i);
        std::stable_sort(ordre.begin(), ordre.end(), [&cle](std::size_t i, std::size_t j) { return cle(i) < cle(j); });
        return ordre;
    };
    const std::vector<std::size_t> ordreA = ordre(a.enregistrements(), cleA);
    const std::vector<std::size_t> ordreB = ordre(b.enregistrements(), cleB);
    // The k-th record of each in that order, and their count (the records
    // of b outside a skipped as they come).
    const std::size_t nA = ordreA.empty() ? a.enregistrements() : ordreA.size();
    const std::size_t nB = ordreB.empty() ? b.enregistrements() : ordreB.size();
    const auto numeroA = [&](std::size_t k) { return ordreA.empty() ? k : ordreA[k]; };
    const auto numeroB = [&](std::size_t k) { return ordreB.empty() ? k : ordreB[k]; };

    EcartsTables r;
    MoyenneQuadratique carres;
    bool premier = true;
    for (std::size_t i = 0, j = 0; i < nA && j < nB;) {
        const std::size_t ia = numeroA(i), ib = numeroB(j);
        const Cle ca = cleA(ia), cb = cleB(ib);
        if (cb == horsDeA) {
            ++j;
            continue;
        }
        if (ca < cb) {
            ++i;
            continue;
        }
        if (cb < ca) {
            ++j;
            continue;
        }
        ++i, ++j;
        ++r.communs;
        const double ua = a.U(ia), ub = b.U(ib);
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

EcartsSolution ecartsALaSolution(const TableLue& a,
                                 const std::function<double(std::uint32_t x, std::uint32_t t)>& solution,
                                 const RepartitionLecture& repartir)
{
    // The records by blocks of a fixed size, whatever the threads: each
    // block's gaps apart, then the blocks' in order. The largest gaps are
    // those of one pass over the records; the mean's sum is the same in
    // every run.
    constexpr std::size_t parBloc = std::size_t{1} << 16;
    struct Bloc {
        EcartsSolution r;
        MoyenneQuadratique carres;
        bool premier = true, premierFinal = true;
        double dernier = 0; // the last time among the records that count
    };
    const std::size_t n = a.enregistrements();
    std::vector<Bloc> blocs((n + parBloc - 1) / parBloc);
    const auto calculer = [&](std::size_t k) {
        Bloc& b = blocs[k];
        EcartsSolution& r = b.r;
        for (std::size_t i = k * parBloc; i < std::min(n, (k + 1) * parBloc); ++i) {
            const double s = solution(a.x(i), a.t(i));
            if (std::isnan(s)) {
                ++r.horsDomaine;
                continue;
            }
            const double u = a.U(i);
            if (!std::isfinite(u)) {
                ++r.nonFinis;
                continue;
            }
            ++r.comptes;
            const double ecart = std::fabs(u - s);
            b.carres.ajouter(ecart);
            if (b.premier || ecart > r.maximal) {
                r.maximal = ecart;
                r.indice = i;
                r.solution = s;
                b.premier = false;
            }
            const double t = a.valeursInstants()[a.t(i)];
            if (b.premierFinal || t > b.dernier || (t == b.dernier && ecart > r.maximalFinal)) {
                b.dernier = t;
                r.maximalFinal = ecart;
                r.indiceFinal = i;
                r.solutionFinale = s;
                b.premierFinal = false;
            }
        }
    };
    if (repartir)
        repartir(blocs.size(), calculer);
    else
        for (std::size_t k = 0; k < blocs.size(); ++k)
            calculer(k);

    Bloc tout;
    EcartsSolution& r = tout.r;
    for (const Bloc& b : blocs) {
        r.horsDomaine += b.r.horsDomaine;
        r.nonFinis += b.r.nonFinis;
        r.comptes += b.r.comptes;
        tout.carres.ajouter(b.carres);
        if (!b.premier && (tout.premier || b.r.maximal > r.maximal)) {
            r.maximal = b.r.maximal;
            r.indice = b.r.indice;
            r.solution = b.r.solution;
            tout.premier = false;
        }
        if (!b.premierFinal && (tout.premierFinal || b.dernier > tout.dernier ||
                                (b.dernier == tout.dernier && b.r.maximalFinal > r.maximalFinal))) {
            tout.dernier = b.dernier;
            r.maximalFinal = b.r.maximalFinal;
            r.indiceFinal = b.r.indiceFinal;
            r.solutionFinale = b.r.solutionFinale;
            tout.premierFinal = false;
        }
    }
    r.quadratiqueMoyen = tout.carres.sur(r.comptes);
    return r;
}
