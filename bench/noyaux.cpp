// The kernels of the two methods and of the tables, fast path beside the
// straightforward one. Run: build-bench/bench/bench_noyaux
//
// Items per second are terms of the series, node-steps of the scheme, and
// records of a table.

#include "ecritures.h"
#include "parallele.h"
#include "precision.h"
#include "Algo_thomas.h"
#include "Resolution_analytique.h"
#include "Resolution_numerique.h"
#include "ecritures.h"
#include "table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// W3's grid, 999 intervals and 9999 steps, and its first 1000 levels.
const Maillage w3 = maillageSchemaDonne(0.001, 0.0001, 999, 9999);
const Maillage w3Carre = maillageSchemaDonne(0.001, 0.0001, 999, 999);

// One abscissa of the series at DIMENSION 400 (x = 0.5): 400 times, 398 terms each.
void serieLigne(benchmark::State& etat)
{
    const int dimension = static_cast<int>(etat.range(0));
    const FacteursSerie f = preparerSerie(0.0025, 0.001, dimension, repartirSur(filsDisponibles()));
    std::vector<double> U(f.points), sinus(f.termes);
    for (auto _ : etat) {
        ligneSerie(f, 200, U.data(), sinus.data());
        benchmark::DoNotOptimize(U.data());
    }
    etat.SetItemsProcessed(static_cast<long long>(etat.iterations() * f.points * f.termes));
}
BENCHMARK(serieLigne)->Arg(400)->Arg(1000);

void serieReference(benchmark::State& etat)
{
    const int dimension = static_cast<int>(etat.range(0));
    for (auto _ : etat)
        benchmark::DoNotOptimize(valeurAnalytique(0.5, 0.1, dimension));
    etat.SetItemsProcessed(static_cast<long long>(etat.iterations() * (dimension - 2)));
}
BENCHMARK(serieReference)->Arg(400);

// Forming the factors of the series (DIMENSION^2 exponentials), all threads.
void seriePreparation(benchmark::State& etat)
{
    const int dimension = static_cast<int>(etat.range(0));
    for (auto _ : etat)
        benchmark::DoNotOptimize(preparerSerie(0.0025, 0.001, dimension, repartirSur(filsDisponibles())));
    etat.SetItemsProcessed(static_cast<long long>(etat.iterations()) * dimension * (dimension - 2));
}
BENCHMARK(seriePreparation)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

// The scheme of W3: n 999, m 9999 (time steps on one thread, the table filled),
// in single precision (the program's) and in double precision.
template <typename Reel, Chemin chemin>
void schemaPas(benchmark::State& etat)
{
    const int n = static_cast<int>(etat.range(0));
    const int m = static_cast<int>(etat.range(1));
    for (auto _ : etat) {
        TableSchema<Reel> U =
            calculerSchema<Reel>({precisionDe<Reel>, chemin}, maillageSchemaDonne(1.0 / n, 0.0001, n, m));
        benchmark::DoNotOptimize(U.niveaux.data());
    }
    etat.SetItemsProcessed(static_cast<long long>(etat.iterations()) * (n - 1) * m);
}
BENCHMARK(schemaPas<float, Chemin::rapide>)->Args({999, 9999})->Unit(benchmark::kMillisecond);
BENCHMARK(schemaPas<float, Chemin::reference>)->Args({999, 999})->Unit(benchmark::kMillisecond);
BENCHMARK(schemaPas<double, Chemin::rapide>)->Args({999, 9999})->Unit(benchmark::kMillisecond);

// Writing a table of 10^6 records to a file (page cache), fast and
// record by record; the argument is the thread count (0: all).

std::string fichierTemporaire()
{
    return (std::filesystem::temp_directory_path() / ("bench-resolution-" + std::to_string(getpid()))).string();
}

void tableEcriture(benchmark::State& etat)
{
    const TableSchema<float> U = calculerSchema<float>({}, w3Carre);
    const unsigned fils = etat.range(0) == 0 ? filsDisponibles() : static_cast<unsigned>(etat.range(0));
    const std::string nom = fichierTemporaire();
    for (auto _ : etat) {
        TableResultat table(nom);
        ecrireSchema(table, U, w3Carre, fils);
        table.terminer();
    }
    std::filesystem::remove(nom);
    etat.SetItemsProcessed(static_cast<long long>(etat.iterations()) * 1000 * 1000);
}
BENCHMARK(tableEcriture)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same table in double precision, and with other numbers of digits: the
// arguments are the thread count (0: all) and the digits.
template <typename Reel>
void tableEcritureChiffres(benchmark::State& etat)
{
    const TableSchema<Reel> U = calculerSchema<Reel>({precisionDe<Reel>, Chemin::rapide}, w3Carre);
    const unsigned fils = etat.range(0) == 0 ? filsDisponibles() : static_cast<unsigned>(etat.range(0));
    const int chiffres = static_cast<int>(etat.range(1));
    const std::string nom = fichierTemporaire();
    for (auto _ : etat) {
        TableResultat table(nom);
        ecrireSchema(table, U, w3Carre, fils, recordsParMorceau, nullptr, chiffres);
        table.terminer();
    }
    std::filesystem::remove(nom);
    etat.SetItemsProcessed(static_cast<long long>(etat.iterations()) * 1000 * 1000);
}
BENCHMARK(tableEcritureChiffres<float>)
    ->Args({1, 6})->Args({0, 6})->Args({1, 9})->Args({0, 17})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(tableEcritureChiffres<double>)
    ->Args({1, 6})->Args({0, 6})->Args({1, 17})->Args({0, 17})->Unit(benchmark::kMillisecond)->UseRealTime();

// W3 whole, as the program runs it, its table written to /dev/null (a
// device: written into directly), in either precision: the table of the
// levels, the writer's buffers, the steps, the records.
template <typename Reel>
void w3Entier(benchmark::State& etat)
{
    for (auto _ : etat) {
        TableSchema<Reel> U = allouerTableSchema<Reel>(w3);
        EcritureSchema ecriture(U, w3, filsDisponibles());
        TableResultat table("/dev/null");
        avancerSchema({precisionDe<Reel>, Chemin::rapide}, w3, U);
        ecriture.ecrire(table);
        table.terminer();
    }
    etat.SetItemsProcessed(static_cast<long long>(etat.iterations()) * 1000 * 10000);
}
BENCHMARK(w3Entier<float>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(w3Entier<double>)->Unit(benchmark::kMillisecond)->UseRealTime();

void tableEcritureReference(benchmark::State& etat)
{
    const TableSchema<float> U = calculerSchema<float>({}, w3Carre);
    const std::string nom = fichierTemporaire();
    for (auto _ : etat) {
        TableResultat table(nom);
        ecrireSchemaReference(table, U, w3Carre);
        table.terminer();
    }
    std::filesystem::remove(nom);
    etat.SetItemsProcessed(static_cast<long long>(etat.iterations()) * 1000 * 1000);
}
BENCHMARK(tableEcritureReference)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of writing W3's table: its bytes, already in memory, written to a
// file in 1 MiB pieces.
void ecritureBrute(benchmark::State& etat)
{
    const std::string nom = fichierTemporaire();
    std::string octets;
    {
            const TableSchema<float> U = calculerSchema<float>({}, w3);
        TableResultat table(nom);
        ecrireSchema(table, U, w3Carre, filsDisponibles());
        table.terminer();
        std::ifstream f(nom, std::ios::binary);
        octets.assign(std::istreambuf_iterator<char>(f), {});
    }
    for (auto _ : etat) {
        std::FILE* f = std::fopen(nom.c_str(), "w");
        for (std::size_t debut = 0; debut < octets.size(); debut += 1 << 20)
            std::fwrite(octets.data() + debut, 1, std::min<std::size_t>(1 << 20, octets.size() - debut), f);
        std::fclose(f);
    }
    std::filesystem::remove(nom);
    etat.SetBytesProcessed(static_cast<long long>(etat.iterations() * octets.size()));
}
BENCHMARK(ecritureBrute)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    initialiserUniteFlottante();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
