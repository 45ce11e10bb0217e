// W3 in either precision and with any number of digits, whole, as the
// program will run it once its options choose them: the table of the
// levels, the writer's buffers, the table file, the steps on one thread,
// the records on the writer's threads. For /usr/bin/time (bench/precision.sh):
//
//   bench_w3 simple|double [chiffres [table]]     (default 6, /dev/null)

#include "ecritures.h"
#include "parallele.h"
#include "precision.h"
#include "table.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

template <typename Reel>
void executer(int chiffres, const std::string& nom)
{
    const Maillage grille = maillageSchemaDonne(0.001, 0.0001, 999, 9999);
    TableSchema<Reel> U = allouerTableSchema<Reel>(grille);
    EcritureSchema ecriture(U, grille, filsDisponibles(), recordsParMorceau, chiffres);
    TableResultat table(nom);
    avancerSchema({precisionDe<Reel>, Chemin::rapide}, grille, U);
    ecriture.ecrire(table);
    table.terminer();
}

} // namespace

int main(int argc, char** argv)
{
    initialiserUniteFlottante();
    const std::string_view precision = argc > 1 ? argv[1] : "";
    const int chiffres = argc > 2 ? std::atoi(argv[2]) : chiffresParDefaut;
    const std::string nom = argc > 3 ? argv[3] : "/dev/null";
    if ((precision != "simple" && precision != "double") || chiffres < chiffresMin || chiffres > chiffresMax) {
        std::fprintf(stderr, "usage: bench_w3 simple|double [chiffres [table]]\n");
        return 2;
    }
    // W3: pasX 0.001, pasT 0.0001, T 1, so n = 999 and m = 9999.
    if (precision == "simple")
        executer<float>(chiffres, nom);
    else
        executer<double>(chiffres, nom);
    return 0;
}
