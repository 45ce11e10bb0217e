// The software extended type against the x87 unit on a large random sample:
// every operation kind, the roundings to double and float and the
// comparisons, each result compared bit for bit. Prints the counts and the
// first differences; exits with 1 if any.
//
//   verifier_etendu [operations per kind, default 10000000] [seed]

#include "etendu_comparaison.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#if defined(ETENDU_MATERIEL_X87)

using namespace comparaison;

int main(int argc, char** argv)
{
    const long long nombre = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const unsigned long long graine = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    Generateur g(graine);
    long long ecarts = 0;
    const auto signaler = [&](const char* quoi, EtenduLogiciel a, EtenduLogiciel b) {
        if (++ecarts <= 20)
            std::printf("difference: %s %s %s\n", hex(a).c_str(), quoi, hex(b).c_str());
    };
    const auto debut = std::chrono::steady_clock::now();
    for (long long i = 0; i < nombre; ++i) {
        const EtenduLogiciel a = g.valeur();
        const EtenduLogiciel b = g.partenaire(a);
        const long double x = versMateriel(a), y = versMateriel(b);
        for (const Operation o :
             {Operation::addition, Operation::soustraction, Operation::multiplication, Operation::division})
            if (!memesBits(logiciel(o, a, b), depuisMateriel(materiel(o, x, y))))
                signaler(nom(o), a, b);
        volatile long double v = x;
        const double d = v;
        const float f = v;
        if (std::bit_cast<std::uint64_t>(static_cast<double>(a)) != std::bit_cast<std::uint64_t>(d))
            signaler("-> double", a, a);
        if (std::bit_cast<std::uint32_t>(static_cast<float>(a)) != std::bit_cast<std::uint32_t>(f))
            signaler("-> float", a, a);
        volatile long double w = y;
        if ((a < b) != (v < w) || (a == b) != (v == w) || (a <= b) != (v <= w))
            signaler("compared with", a, b);
    }
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::printf("%lld operations of each kind (+ - * /, to double, to float, comparisons), seed %llu: "
                "%lld differences, %.1f s\n",
                nombre, graine, ecarts, secondes);
    return ecarts == 0 ? 0 : 1;
}

#else

int main()
{
    std::puts("no x87 unit on this target: nothing to compare with");
    return 0;
}

#endif
