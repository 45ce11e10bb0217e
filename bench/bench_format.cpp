// The number text of the tables: ns per number for formaterReel on floats
// and doubles, beside std::to_chars (general, precision 6: what formaterReel
// was) and snprintf("%g"). Run: build-bench/bench/bench_format
//
// The values are those of a decaying profile, as the tables hold: the
// initial profile exp(-0.5x)x(x - 1) (negative, at most 0.2 in magnitude)
// damped down to about 1e-4, on a grid of 64 x 64 points.

#include "format.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

std::vector<double> profilDecroissant()
{
    std::vector<double> valeurs;
    for (int j = 0; j < 64; ++j) {
        const double amortissement = std::exp(-0.12 * j); // 1 ... 5e-4
        for (int i = 1; i <= 64; ++i) {
            const double x = i / 65.0;
            valeurs.push_back(std::exp(-0.5 * x) * x * (x - 1) * amortissement);
        }
    }
    return valeurs;
}

const std::vector<double> doubles = profilDecroissant();
const std::vector<float> flottants(doubles.begin(), doubles.end());

// The numbers are written one after the other into a buffer, as in a table.
template <class T, class Formater>
void formater(benchmark::State& etat, const std::vector<T>& valeurs, Formater f)
{
    std::vector<char> tampon(valeurs.size() * (tailleMaxReel + 1));
    for (auto _ : etat) {
        char* p = tampon.data();
        for (T v : valeurs) {
            p = f(p, v);
            *p++ = '\t';
        }
        benchmark::DoNotOptimize(tampon.data());
        benchmark::ClobberMemory();
    }
    etat.SetItemsProcessed(static_cast<long long>(etat.iterations() * valeurs.size()));
    etat.counters["ns/nombre"] = benchmark::Counter(static_cast<double>(valeurs.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

char* parToChars(char* p, double v)
{
    return std::to_chars(p, p + tailleMaxReel, v, std::chars_format::general, 6).ptr;
}

char* parSnprintf(char* p, double v)
{
    return p + std::snprintf(p, 32, "%g", v);
}

void flottantFormaterReel(benchmark::State& etat)
{
    formater(etat, flottants, [](char* p, float v) { return formaterReel(p, v); });
}
BENCHMARK(flottantFormaterReel);

void flottantElargiFormaterReel(benchmark::State& etat)
{
    formater(etat, flottants, [](char* p, float v) { return formaterReel(p, static_cast<double>(v)); });
}
BENCHMARK(flottantElargiFormaterReel);

void flottantToChars(benchmark::State& etat)
{
    formater(etat, flottants, [](char* p, float v) { return parToChars(p, static_cast<double>(v)); });
}
BENCHMARK(flottantToChars);

void flottantSnprintf(benchmark::State& etat)
{
    formater(etat, flottants, [](char* p, float v) { return parSnprintf(p, static_cast<double>(v)); });
}
BENCHMARK(flottantSnprintf);

void doubleFormaterReel(benchmark::State& etat)
{
    formater(etat, doubles, [](char* p, double v) { return formaterReel(p, v); });
}
BENCHMARK(doubleFormaterReel);

void doubleToChars(benchmark::State& etat)
{
    formater(etat, doubles, parToChars);
}
BENCHMARK(doubleToChars);

void doubleSnprintf(benchmark::State& etat)
{
    formater(etat, doubles, parSnprintf);
}
BENCHMARK(doubleSnprintf);

} // namespace

BENCHMARK_MAIN();
