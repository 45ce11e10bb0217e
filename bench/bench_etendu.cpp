// The cost of the extended type: the solvers' kernels and the single
// operations, with whichever etendu this executable was built with (the
// x87 long double or the software EtenduLogiciel, printed in the context).
// bench_etendu_materiel and bench_etendu_logiciel are the same source built
// both ways; compare their "par_terme" and "par_noeud_pas" counters.

#include "precision.h"
#include "Algo_thomas.h"
#include "Resolution_analytique.h"
#include "Resolution_numerique.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <type_traits>
#include <vector>

namespace {

const char* nomType() { return std::is_same_v<etendu, long double> ? "long double (x87)" : "EtenduLogiciel"; }

// One point of the series with DIMENSION 50: 48 terms.
void BM_TermeSerie(benchmark::State& state)
{
    constexpr int dimension = 50;
    double x = 0.3, t = 0.02;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(valeurAnalytique(x, t, dimension));
    }
    state.counters["par_terme"] = benchmark::Counter(static_cast<double>(state.iterations()) * (dimension - 2),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(nomType());
}
BENCHMARK(BM_TermeSerie);

// The Crank-Nicolson steps on n intervals, m steps: (n - 1) m node-steps.
void BM_NoeudPasCrankNicolson(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int m = 100;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            calculerSchema<float>({Precision::simple, Chemin::reference}, maillageSchemaDonne(1.0 / n, 0.001, n, m)));
    state.counters["par_noeud_pas"] = benchmark::Counter(static_cast<double>(state.iterations()) * (n - 1) * m,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(nomType());
}
BENCHMARK(BM_NoeudPasCrankNicolson)->Arg(10)->Arg(100)->Arg(1000);

// Single operations on 1024 operands taken from doubles of a fixed-seed
// sample, as the solvers see them.
std::vector<etendu> operandes()
{
    std::mt19937_64 alea(5);
    std::uniform_real_distribution<double> loi(-2.0, 2.0);
    std::vector<etendu> v;
    for (int i = 0; i < 1024; ++i)
        v.push_back(etendu{loi(alea)} / etendu{3.0});
    return v;
}

template <typename Op> void operation(benchmark::State& state, Op op)
{
    const std::vector<etendu> a = operandes();
    std::vector<etendu> b = operandes();
    std::rotate(b.begin(), b.begin() + 1, b.end());
    for (auto _ : state)
        for (std::size_t i = 0; i < a.size(); ++i)
            benchmark::DoNotOptimize(op(a[i], b[i]));
    state.counters["par_operation"] = benchmark::Counter(static_cast<double>(state.iterations()) * a.size(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(nomType());
}

void BM_Addition(benchmark::State& s) { operation(s, [](etendu x, etendu y) { return x + y; }); }
void BM_Multiplication(benchmark::State& s) { operation(s, [](etendu x, etendu y) { return x * y; }); }
void BM_Division(benchmark::State& s) { operation(s, [](etendu x, etendu y) { return x / y; }); }
void BM_VersDouble(benchmark::State& s) { operation(s, [](etendu x, etendu) { return static_cast<double>(x); }); }
void BM_VersFloat(benchmark::State& s) { operation(s, [](etendu x, etendu) { return static_cast<float>(x); }); }
BENCHMARK(BM_Addition);
BENCHMARK(BM_Multiplication);
BENCHMARK(BM_Division);
BENCHMARK(BM_VersDouble);
BENCHMARK(BM_VersFloat);

} // namespace

BENCHMARK_MAIN();
