// The software extended type against the x87 unit on a large random sample:
// every operation kind, the roundings to double and float, the truncation to
// long long and the comparisons, each result compared bit for bit. Prints
// the counts and the first differences; exits with 1 if any.
//
//   verifier_etendu [N [seed]]          N operations of each kind (default
//                                       10^7), compared with the unit
//   verifier_etendu --ecrire F N [seed] writes the operands and the unit's
//                                       results of N cases into F
//   verifier_etendu --lire F            compares the software type with the
//                                       results in F, on any target (the
//                                       file is little-endian, as written
//                                       on x86)

#include "etendu_comparaison.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace comparaison;

namespace {

constexpr Operation operations[] = {Operation::addition, Operation::soustraction, Operation::multiplication,
                                    Operation::division};

// One case: the operands and every result, as the unit gave them.
struct Cas {
    EtenduLogiciel a, b;
    EtenduLogiciel resultats[4];
    std::uint64_t versDouble;
    std::uint32_t versFloat;
    long long tronque; // valid when entier
    bool entier;
    bool inferieur, egal, inferieurOuEgal;
};

// What the software type gives for the operands of c.
Cas logicielPour(EtenduLogiciel a, EtenduLogiciel b)
{
    Cas c{a, b, {}, std::bit_cast<std::uint64_t>(static_cast<double>(a)),
          std::bit_cast<std::uint32_t>(static_cast<float>(a)), 0, false, a < b, a == b, a <= b};
    for (int k = 0; k < 4; ++k)
        c.resultats[k] = logiciel(operations[k], a, b);
    // Truncation where the unit's result is defined by the language.
    const EtenduLogiciel borne = EtenduLogiciel(std::uint64_t{1} << 63);
    if (a < borne && a > -borne) {
        c.entier = true;
        c.tronque = static_cast<long long>(a);
    }
    return c;
}

long long ecarts = 0;

void comparer(const Cas& attendu)
{
    const Cas obtenu = logicielPour(attendu.a, attendu.b);
    const auto signaler = [&](const char* quoi) {
        if (++ecarts <= 20)
            std::printf("difference: %s %s %s\n", hex(attendu.a).c_str(), quoi, hex(attendu.b).c_str());
    };
    for (int k = 0; k < 4; ++k)
        if (!memesBits(obtenu.resultats[k], attendu.resultats[k]))
            signaler(nom(operations[k]));
    if (obtenu.versDouble != attendu.versDouble)
        signaler("-> double");
    if (obtenu.versFloat != attendu.versFloat)
        signaler("-> float");
    if (obtenu.entier != attendu.entier || (obtenu.entier && obtenu.tronque != attendu.tronque))
        signaler("-> long long");
    if (obtenu.inferieur != attendu.inferieur || obtenu.egal != attendu.egal ||
        obtenu.inferieurOuEgal != attendu.inferieurOuEgal)
        signaler("compared with");
}

// The file: each case as its fields in little-endian order.
std::uint64_t lireOctets(const unsigned char*& p, int n)
{
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= std::uint64_t{*p++} << (8 * i);
    return v;
}
constexpr std::size_t tailleCas = 6 * 10 + 8 + 4 + 8 + 1;

Cas lireCas(const unsigned char* p)
{
    Cas c{};
    EtenduLogiciel* champs[] = {&c.a, &c.b, &c.resultats[0], &c.resultats[1], &c.resultats[2], &c.resultats[3]};
    for (EtenduLogiciel* e : champs) {
        const std::uint64_t m = lireOctets(p, 8);
        *e = EtenduLogiciel::depuisBits({m, static_cast<std::uint16_t>(lireOctets(p, 2))});
    }
    c.versDouble = lireOctets(p, 8);
    c.versFloat = static_cast<std::uint32_t>(lireOctets(p, 4));
    c.tronque = static_cast<long long>(lireOctets(p, 8));
    const auto drapeaux = lireOctets(p, 1);
    c.entier = (drapeaux & 1) != 0;
    c.inferieur = (drapeaux & 2) != 0;
    c.egal = (drapeaux & 4) != 0;
    c.inferieurOuEgal = (drapeaux & 8) != 0;
    return c;
}

#if defined(ETENDU_MATERIEL_X87)
void ecrireOctets(std::vector<unsigned char>& o, std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        o.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void ecrireCas(std::vector<unsigned char>& o, const Cas& c)
{
    for (const EtenduLogiciel& e : {c.a, c.b, c.resultats[0], c.resultats[1], c.resultats[2], c.resultats[3]}) {
        ecrireOctets(o, e.bits().significande, 8);
        ecrireOctets(o, e.bits().signeExposant, 2);
    }
    ecrireOctets(o, c.versDouble, 8);
    ecrireOctets(o, c.versFloat, 4);
    ecrireOctets(o, static_cast<std::uint64_t>(c.tronque), 8);
    ecrireOctets(o, (c.entier ? 1u : 0u) | (c.inferieur ? 2u : 0u) | (c.egal ? 4u : 0u) | (c.inferieurOuEgal ? 8u : 0u),
                 1);
}

// What the unit gives for a and b.
Cas materielPour(EtenduLogiciel a, EtenduLogiciel b)
{
    const long double x = versMateriel(a), y = versMateriel(b);
    volatile long double v = x, w = y;
    const double d = v;
    const float f = v;
    Cas c{a, b, {}, std::bit_cast<std::uint64_t>(d), std::bit_cast<std::uint32_t>(f), 0, false,
          v < w, v == w, v <= w};
    for (int k = 0; k < 4; ++k)
        c.resultats[k] = depuisMateriel(materiel(operations[k], x, y));
    if (v < 0x1p63L && v > -0x1p63L) {
        c.entier = true;
        c.tronque = static_cast<long long>(v);
    }
    return c;
}
#endif

int lire(const char* nomFichier)
{
    std::FILE* f = std::fopen(nomFichier, "rb");
    if (f == nullptr) {
        std::perror(nomFichier);
        return 2;
    }
    std::vector<unsigned char> octets;
    unsigned char tampon[1 << 16];
    for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) != 0;)
        octets.insert(octets.end(), tampon, tampon + n);
    std::fclose(f);
    if (octets.empty() || octets.size() % tailleCas != 0) {
        std::fprintf(stderr, "%s: not a file of cases\n", nomFichier);
        return 2;
    }
    const std::size_t nombre = octets.size() / tailleCas;
    for (std::size_t i = 0; i < nombre; ++i)
        comparer(lireCas(octets.data() + i * tailleCas));
    std::printf("%zu cases of %s (+ - * /, to double, to float, to long long, comparisons): %lld differences\n",
                nombre, nomFichier, ecarts);
    return ecarts == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--lire") == 0)
        return lire(argv[2]);
#if defined(ETENDU_MATERIEL_X87)
    const bool ecrire = argc >= 4 && std::strcmp(argv[1], "--ecrire") == 0;
    const int premier = ecrire ? 3 : 1;
    const long long nombre = argc > premier ? std::atoll(argv[premier]) : 10000000;
    const unsigned long long graine = argc > premier + 1 ? std::strtoull(argv[premier + 1], nullptr, 10) : 1;
    Generateur g(graine);
    std::vector<unsigned char> octets;
    const auto debut = std::chrono::steady_clock::now();
    for (long long i = 0; i < nombre; ++i) {
        const EtenduLogiciel a = g.valeur();
        const Cas c = materielPour(a, g.partenaire(a));
        if (ecrire)
            ecrireCas(octets, c);
        else
            comparer(c);
    }
    if (ecrire) {
        std::FILE* f = std::fopen(argv[2], "wb");
        if (f == nullptr || std::fwrite(octets.data(), 1, octets.size(), f) != octets.size() ||
            std::fclose(f) != 0) {
            std::perror(argv[2]);
            return 2;
        }
        std::printf("%lld cases written to %s\n", nombre, argv[2]);
        return 0;
    }
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::printf("%lld operations of each kind (+ - * /, to double, to float, to long long, comparisons), "
                "seed %llu: %lld differences, %.1f s\n",
                nombre, graine, ecarts, secondes);
    return ecarts == 0 ? 0 : 1;
#else
    std::fprintf(stderr, "no x87 unit on this target: only --lire compares\n");
    return 2;
#endif
}
