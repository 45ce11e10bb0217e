// Compares two result tables record by record.
//
//   comparer_tables reference.dat autre.dat [units]
//
// The record counts, their order and the x and t texts must be identical.
// A U text may differ by at most `units` (default 0) units of its sixth
// significant digit; every record whose U text differs is printed with the
// gap in those units. Exit status 0 when the tables agree within that, 1
// otherwise, 2 when a file cannot be read.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Enregistrement {
    std::string x, t, U;
};

bool lire(const char* nom, std::vector<Enregistrement>& table)
{
    std::ifstream f(nom, std::ios::binary);
    if (!f)
        return false;
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.empty())
            continue;
        const auto tab1 = ligne.find('\t');
        const auto tab2 = ligne.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos) {
            table.push_back({ligne, "", ""});
            continue;
        }
        table.push_back({ligne.substr(0, tab1), ligne.substr(tab1 + 1, tab2 - tab1 - 1), ligne.substr(tab2 + 1)});
    }
    return true;
}

// The gap between two texts of %g with six digits, in units of the sixth
// significant digit of the larger one; infinite when either is not a
// finite number.
double ecartEnUnites(const std::string& a, const std::string& b)
{
    char* fa = nullptr;
    char* fb = nullptr;
    const double u = std::strtod(a.c_str(), &fa);
    const double v = std::strtod(b.c_str(), &fb);
    if (fa == a.c_str() || fb == b.c_str() || !std::isfinite(u) || !std::isfinite(v))
        return HUGE_VAL;
    const double grand = std::fmax(std::fabs(u), std::fabs(v));
    if (grand == 0)
        return 0;
    const double unite = std::pow(10.0, std::floor(std::log10(grand)) - 5);
    return std::fabs(u - v) / unite;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: comparer_tables reference.dat autre.dat [units]\n");
        return 2;
    }
    const double unites = argc > 3 ? std::atof(argv[3]) : 0;
    std::vector<Enregistrement> a, b;
    if (!lire(argv[1], a) || !lire(argv[2], b)) {
        std::fprintf(stderr, "comparer_tables: cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    bool accord = true;
    if (a.size() != b.size()) {
        std::printf("%s: %zu records, %s: %zu records\n", argv[1], a.size(), argv[2], b.size());
        accord = false;
    }
    std::size_t differents = 0, decales = 0;
    double pire = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i].x != b[i].x || a[i].t != b[i].t) {
            // The first ones only: a shifted table would print them all.
            if (++decales <= 20)
                std::printf("record %zu: x t '%s' '%s' against '%s' '%s'\n", i + 1, a[i].x.c_str(),
                            a[i].t.c_str(), b[i].x.c_str(), b[i].t.c_str());
            accord = false;
            continue;
        }
        if (a[i].U == b[i].U)
            continue;
        ++differents;
        const double e = ecartEnUnites(a[i].U, b[i].U);
        // A little slack for the decimal parse of the two texts.
        const bool admis = e <= unites + 1e-6;
        pire = std::fmax(pire, e);
        std::printf("record %zu: x %s t %s: U '%s' against '%s', %g units%s\n", i + 1, a[i].x.c_str(),
                    a[i].t.c_str(), a[i].U.c_str(), b[i].U.c_str(), e, admis ? "" : ", too far");
        accord = accord && admis;
    }
    if (decales != 0)
        std::printf("%zu records with other x or t texts\n", decales);
    std::printf("%zu records, %zu U texts differ, largest gap %g units of the sixth digit: %s\n", a.size(),
                differents, pire, accord ? "agree" : "DISAGREE");
    return accord ? 0 : 1;
}
