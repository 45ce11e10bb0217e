#include "comparaison_tables.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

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
