// Compares two result tables record by record.
//
//   comparer_tables [--crlf] reference.dat autre.dat [units]
//
// With --crlf, autre.dat comes from a build whose text files end every line
// in CR LF (Windows): each of its lines must, and the CRs are removed before
// the comparison; the reference must hold none.
// The record counts, their order and the x and t texts must be identical.
// A U text may differ by at most `units` (default 0) units of its sixth
// significant digit; every record whose U text differs is printed with the
// gap in those units. Exit status 0 when the tables agree within that, 1
// otherwise, 2 when a file cannot be read or is not a table (the reader's
// verdict, lecture_table.h, on standard error as resolution-compare gives
// it).

#include "comparaison_tables.h"
#include "console.h"
#include "remplir.h"
#include "textes_commun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The raw bytes, for the line ends alone (--crlf).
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
    configurerConsole();
    const bool crlf = argc > 1 && std::string(argv[1]) == "--crlf";
    if (crlf) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: comparer_tables [--crlf] reference.dat autre.dat [units]\n");
        return 2;
    }
    if (crlf) {
        std::string a, b;
        if (!lire(argv[1], a) || !lire(argv[2], b)) {
            std::fprintf(stderr, "comparer_tables: cannot read %s or %s\n", argv[1], argv[2]);
            return 2;
        }
        if (!sansRetoursChariot(b) || a.find('\r') != std::string::npos) {
            std::printf("%s: a line does not end in CR LF, or %s holds a CR\n", argv[2], argv[1]);
            return 1;
        }
    }
    // A CR before the LF is a blank to the reader: the texts of the fields
    // are those of the table without its CRs.
    TableLue tables[2];
    for (int k = 0; k < 2; ++k) {
        try {
            tables[k] = lireTable(argv[k + 1]);
        } catch (const LectureImpossible& e) {
            std::fprintf(stderr, "comparer_tables: cannot read %s: %s\n", argv[k + 1], pourMessages(e.raison).c_str());
            return 2;
        } catch (const PasUneTable& e) {
            std::fprintf(stderr, "comparer_tables: %s%s\n", argv[k + 1],
                         pourMessages(texte::remplir(texte::pasUneTable, {e.raison})).c_str());
            return 2;
        } catch (const MemoireTableLue&) {
            std::fprintf(stderr, "comparer_tables: out of memory for %s\n", argv[k + 1]);
            return 2;
        }
    }
    const auto& [a, b] = tables;
    const BilanTables bilan = comparerTables(a, b, argc > 3 ? std::atof(argv[3]) : 0, stdout);
    if (bilan.decales != 0)
        std::printf("%zu records with other x or t texts\n", bilan.decales);
    std::printf("%zu records, %zu U texts differ, largest gap %g units of the sixth digit: %s\n",
                bilan.enregistrements, bilan.uDifferents, bilan.pireEcart, bilan.accord ? "agree" : "DISAGREE");
    return bilan.accord ? 0 : 1;
}
