// Compares two result tables record by record.
//
//   comparer_tables reference.dat autre.dat [units]
//
// The record counts, their order and the x and t texts must be identical.
// A U text may differ by at most `units` (default 0) units of its sixth
// significant digit; every record whose U text differs is printed with the
// gap in those units. Exit status 0 when the tables agree within that, 1
// otherwise, 2 when a file cannot be read.

#include "comparaison_tables.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool lire(const char* nom, std::string& contenu)
{
    std::ifstream f(nom, std::ios::binary);
    if (!f)
        return false;
    contenu.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: comparer_tables reference.dat autre.dat [units]\n");
        return 2;
    }
    std::string a, b;
    if (!lire(argv[1], a) || !lire(argv[2], b)) {
        std::fprintf(stderr, "comparer_tables: cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    const BilanTables bilan = comparerTables(a, b, argc > 3 ? std::atof(argv[3]) : 0, stdout);
    if (bilan.decales != 0)
        std::printf("%zu records with other x or t texts\n", bilan.decales);
    std::printf("%zu records, %zu U texts differ, largest gap %g units of the sixth digit: %s\n",
                bilan.enregistrements, bilan.uDifferents, bilan.pireEcart, bilan.accord ? "agree" : "DISAGREE");
    return bilan.accord ? 0 : 1;
}
