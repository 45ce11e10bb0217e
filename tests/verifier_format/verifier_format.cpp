// The number text of the tables against the C library's printf "%g": every
// one of the 2^32 float bit patterns (both formaterReel(float) and
// formaterReel(double) on the widened value), then a large sample of doubles
// of the hard kinds (tests/support/format_echantillons.h). Prints the
// counts, the first differences and how many values the fast digit paths
// left to their exact fallback; exits with 1 on any difference.
//
//   verifier_format [--fils N] [--flottants N] [--doubles N] [--graine S]
//
//   --fils N       threads (default: the processors this process may use)
//   --flottants N  N float patterns drawn at random instead of all 2^32
//   --doubles N    doubles of the hard kinds (default 10^7; 0: none)
//   --graine S     seed of the random values

#include "format.h"
#include "format_interne.h"
#include "parallele.h"

#include "support/format_echantillons.h"

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using echantillons::Alea;
using echantillons::Genre;

// The closing enumerator serves as the count, so the code relies on the kinds being numbered 0 ...
// genres - 1 without gaps: they index the counters below and are cast back from an int.
constexpr int genres = static_cast<int>(Genre::nombreGenres);

// Counts shared by the threads; the first differences are printed as they
// are found.
struct Bilan {
    std::atomic<std::uint64_t> ecarts{0};
    // One slot per kind of double, and a last one, at index genres, for the floats.
    std::atomic<std::uint64_t> indecis[genres + 1]{};
    std::mutex sortie;

    // obtenu has no terminating zero to rely on, so its length n goes to printf as the precision;
    // attendu is an ordinary C string.
    void ecart(const char* quoi, std::uint64_t bits, const char* obtenu, std::size_t n, const char* attendu)
    {
        // Every difference is counted before the limit is tested, so the total stays exact.
        // fetch_add gives the count before the increment: 0 ... 19 print, the 21st difference gets
        // 20 and returns.
        if (ecarts.fetch_add(1) >= 20)
            return;
        std::lock_guard verrou(sortie);
        std::printf("difference: %s 0x%llx: \"%.*s\" instead of \"%s\"\n", quoi, static_cast<unsigned long long>(bits),
                    static_cast<int>(n), obtenu, attendu);
    }
};

// One float, through both formatters, against printf.
void verifierFlottant(std::uint32_t bits, Bilan& bilan, std::uint64_t& indecis)
{
    const float f = std::bit_cast<float>(bits);
    char attendu[64];
    // printf has no float conversion of its own, so the one text expected from the widened value
    // judges both formatters.
    const int n = echantillons::ecrirePrintfG(attendu, static_cast<double>(f));
    char texte[tailleMaxReel];
    std::size_t longueur = static_cast<std::size_t>(formaterReel(texte, f) - texte);
    // The lengths are compared first: memcmp then reads only characters that both texts hold.
    if (longueur != static_cast<std::size_t>(n) || std::memcmp(texte, attendu, longueur) != 0)
        bilan.ecart("float", bits, texte, longueur, attendu);
    longueur = static_cast<std::size_t>(formaterReel(texte, static_cast<double>(f)) - texte);
    if (longueur != static_cast<std::size_t>(n) || std::memcmp(texte, attendu, longueur) != 0)
        bilan.ecart("widened float", bits, texte, longueur, attendu);
    format::Decimal d;
    // The digits are thrown away; this second call only counts the values the fast path declines.
    // Zeros, infinities and NaNs are kept out of that count.
    if (std::isfinite(f) && f != 0 && !format::decimalFlottant(f, d))
        ++indecis;
}

// indecis is a plain counter, so the caller must pass one that no other thread touches.
void verifierDouble(double v, Bilan& bilan, std::uint64_t& indecis)
{
    char attendu[64];
    const int n = echantillons::ecrirePrintfG(attendu, v);
    char texte[tailleMaxReel];
    const std::size_t longueur = static_cast<std::size_t>(formaterReel(texte, v) - texte);
    if (longueur != static_cast<std::size_t>(n) || std::memcmp(texte, attendu, longueur) != 0)
        bilan.ecart("double", std::bit_cast<std::uint64_t>(v), texte, longueur, attendu);
    format::Decimal d;
    if (std::isfinite(v) && v != 0 && !format::decimalDouble(v, d))
        ++indecis;
}

// Pieces 0 ... nombre - 1 on fils threads, taken in turn.
template <class Tache>
void repartir(std::uint64_t nombre, unsigned fils, Tache tache)
{
    // The threads draw piece numbers from this one counter, so a slow piece holds up only its own
    // thread. With 3 pieces and 2 threads, 0, 1 and 2 are run, and the draws of 3 and 4 end the
    // two loops.
    std::atomic<std::uint64_t> suivant{0};
    std::vector<std::thread> threads;
    for (unsigned f = 0; f < fils; ++f)
        threads.emplace_back([&] {
            for (std::uint64_t i; (i = suivant.fetch_add(1)) < nombre;)
                tache(i);
        });
    // Once all are joined, the caller can read the totals as final.
    for (auto& t : threads)
        t.join();
}

double secondesDepuis(std::chrono::steady_clock::time_point debut)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

unsigned long long entier(const char* texte, const char* option)
{
    char* fin = nullptr;
    // Base 0 also takes hexadecimal and octal: 0x10 is 16 and 010 is 8.
    const unsigned long long n = std::strtoull(texte, &fin, 0);
    // The first test catches a text with no number at all, the second one with something after it,
    // such as 10k.
    if (fin == texte || *fin != '\0') {
        std::fprintf(stderr, "%s: not a number: %s\n", option, texte);
        std::exit(2);
    }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    unsigned fils = filsDisponibles();
    bool tousLesFlottants = true;
    std::uint64_t flottants = std::uint64_t{1} << 32;
    std::uint64_t doubles = 10000000;
    std::uint64_t graine = 20261222;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Every option takes a value, so a last argument standing alone can only be a usage error.
        if (i + 1 == argc) {
            std::fprintf(stderr, "usage: verifier_format [--fils N] [--flottants N] [--doubles N] [--graine S]\n");
            return 2;
        }
        const unsigned long long n = entier(argv[++i], option.c_str());
        if (option == "--fils" && n > 0)
            fils = static_cast<unsigned>(n);
        else if (option == "--flottants") {
            // Giving the option at all switches to random patterns, even with a count of 2^32.
            tousLesFlottants = false;
            flottants = n;
        } else if (option == "--doubles")
            doubles = n;
        else if (option == "--graine")
            graine = n;
        else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }

    Bilan bilan;
    constexpr std::uint64_t morceau = std::uint64_t{1} << 16;

    auto debut = std::chrono::steady_clock::now();
    // The division rounds up so that a partial last piece is run: 100000 values make 2 pieces, the
    // second stopping at 100000 instead of 131072.
    repartir((flottants + morceau - 1) / morceau, fils, [&](std::uint64_t m) {
        std::uint64_t indecis = 0;
        const std::uint64_t fin = std::min(flottants, (m + 1) * morceau);
        // The seed depends on the piece and not on the thread that takes it, so a run draws the
        // same values whatever the number of threads.
        Alea alea{graine ^ (m * 0xD1B54A32D192ED03)};
        for (std::uint64_t i = m * morceau; i < fin; ++i)
            verifierFlottant(tousLesFlottants ? static_cast<std::uint32_t>(i) : static_cast<std::uint32_t>(alea()),
                             bilan, indecis);
        // Added once per piece, which spares the threads an atomic operation per value.
        bilan.indecis[genres] += indecis;
    });
    std::printf("floats: %s%llu bit patterns, %u threads: %llu differences, %llu left to the double path, %.1f s\n",
                tousLesFlottants ? "all " : "", static_cast<unsigned long long>(flottants), fils,
                static_cast<unsigned long long>(bilan.ecarts.load()),
                static_cast<unsigned long long>(bilan.indecis[genres].load()), secondesDepuis(debut));
    // The count of differences runs on through both passes, as does the limit on printed ones;
    // this mark lets the doubles report only their own.
    const std::uint64_t ecartsFlottants = bilan.ecarts.load();

    debut = std::chrono::steady_clock::now();
    repartir((doubles + morceau - 1) / morceau, fils, [&](std::uint64_t m) {
        std::uint64_t indecis[genres] = {};
        const std::uint64_t fin = std::min(doubles, (m + 1) * morceau);
        Alea alea{(graine + 1) ^ (m * 0xD1B54A32D192ED03)};
        for (std::uint64_t i = m * morceau; i < fin; ++i) {
            // i runs on across the pieces, so the kinds take turns over the whole sample and their
            // shares differ by one value at most.
            const int g = static_cast<int>(i % genres);
            verifierDouble(echantillons::valeur(alea, static_cast<Genre>(g)), bilan, indecis[g]);
        }
        for (int g = 0; g < genres; ++g)
            bilan.indecis[g] += indecis[g];
    });
    std::uint64_t indecis = 0;
    for (int g = 0; g < genres; ++g)
        indecis += bilan.indecis[g];
    std::printf("doubles: %llu values of %d kinds, %u threads: %llu differences, %llu left to the library%s, %.1f s\n",
                static_cast<unsigned long long>(doubles), genres, fils,
                static_cast<unsigned long long>(bilan.ecarts.load() - ecartsFlottants),
                static_cast<unsigned long long>(indecis),
                RESOLUTION_FORMAT_DOUBLE_RAPIDE ? "" : " (no 128-bit integers: all of them)", secondesDepuis(debut));
    // Without the fast path the line above has already said that all values went to the library,
    // so the detail by kind is left out.
    for (int g = 0; g < genres && RESOLUTION_FORMAT_DOUBLE_RAPIDE; ++g)
        if (bilan.indecis[g] != 0)
            std::printf("  %s: %llu left to the library\n", echantillons::nom(static_cast<Genre>(g)),
                        static_cast<unsigned long long>(bilan.indecis[g].load()));
    return bilan.ecarts.load() == 0 ? 0 : 1;
}
