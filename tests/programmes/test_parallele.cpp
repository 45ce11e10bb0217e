// Work spread over threads: every piece once, the texts in order whatever the
// thread count, and a failing consumer stopping everything cleanly.

#include "parallele.h"

#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Piece c is the text "c;" repeated (c % 5) + 1 times: pieces of unequal
// lengths, some finishing before those ahead of them.
char* morceau(std::size_t c, char* p)
{
    for (std::size_t r = 0; r <= c % 5; ++r) {
        p = std::to_chars(p, p + 24, c).ptr;
        *p++ = ';';
    }
    return p;
}

std::string attendu(std::size_t nombre)
{
    std::string s;
    char tampon[200];
    for (std::size_t c = 0; c < nombre; ++c)
        s.append(tampon, morceau(c, tampon));
    return s;
}

TEST(Parallele, TextesDansLOrdreDesMorceaux)
{
    for (std::size_t nombre : {0u, 1u, 2u, 3u, 13u, 1000u})
        for (unsigned fils : {0u, 1u, 2u, 3u, 7u, 64u}) {
            std::string recu;
            std::size_t appels = 0;
            produireEnOrdre(nombre, 130, fils, morceau, [&](std::string_view t) {
                recu += t;
                ++appels;
            });
            EXPECT_EQ(recu, attendu(nombre)) << nombre << " pieces, " << fils << " threads";
            EXPECT_EQ(appels, nombre) << nombre << " pieces, " << fils << " threads";
        }
}

TEST(Parallele, UnConsommateurQuiEchoueArreteTout)
{
    for (unsigned fils : {1u, 2u, 7u}) {
        std::size_t recus = 0;
        EXPECT_THROW(produireEnOrdre(10000, 130, fils, morceau,
                                     [&](std::string_view) {
                                         if (++recus == 5)
                                             throw std::runtime_error("plein");
                                     }),
                     std::runtime_error)
            << fils << " threads";
        EXPECT_EQ(recus, 5u) << fils << " threads";
    }
}

TEST(Parallele, UnFormateurQuiEchoueArreteTout)
{
    for (unsigned fils : {1u, 2u, 7u}) {
        std::string recu;
        EXPECT_THROW(produireEnOrdre(
                         10000, 130, fils,
                         [](std::size_t c, char* p) {
                             if (c == 40)
                                 throw std::runtime_error("plus de m\xE9moire");
                             return morceau(c, p);
                         },
                         [&](std::string_view t) { recu += t; }),
                     std::runtime_error)
            << fils << " threads";
        // What was handed over is a beginning of the text, in order, short of
        // the failed piece.
        EXPECT_EQ(recu, attendu(40).substr(0, recu.size())) << fils << " threads";
    }
}

TEST(Parallele, ChaqueTacheUneFois)
{
    for (std::size_t nombre : {0u, 1u, 5u, 997u})
        for (unsigned fils : {0u, 1u, 2u, 7u}) {
            std::vector<std::atomic<int>> vues(nombre);
            executerEnParallele(nombre, fils, [&](std::size_t i) { vues[i].fetch_add(1); });
            for (std::size_t i = 0; i < nombre; ++i)
                EXPECT_EQ(vues[i].load(), 1) << "task " << i << " of " << nombre << ", " << fils << " threads";
        }
}

TEST(Parallele, AuMoinsUnFil)
{
    EXPECT_GE(filsDisponibles(), 1u);
}

} // namespace
