// The writers with the scheme in double precision and with other numbers of
// digits: the fast writers (pieces on threads) against the record-by-record
// ones byte for byte, and the 17-digit tables read back to the very doubles
// they were written from.

#include "support/schemas.h"
#include "ecritures.h"
#include "enregistrement.h"
#include "precision.h"
#include "table.h"

#include "support/fichiers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

template <typename Table>
std::string tableSchema(const Dossier& d, const Table& U, double pasX, double pasT, int chiffres, unsigned fils,
                        std::size_t parMorceau)
{
    {
        TableResultat t(d.nom("table"));
        if (fils == 0)
            ecrireSchemaReference(t, U, maillageSchemaDonne(pasX, pasT, U.n, U.m), nullptr, chiffres);
        else
            ecrireSchema(t, U, maillageSchemaDonne(pasX, pasT, U.n, U.m), fils, parMorceau, nullptr, chiffres);
        t.terminer();
    }
    return lireFichier(d / "table");
}

// Both precisions of the scheme, several digits: every way of cutting the
// table into pieces and threads writes the bytes of the straightforward
// writer; at six digits the single precision table is what it always was
// (the writer without digits).
TEST(EcrituresPrecision, SchemaOctetPourOctet)
{
    Dossier d;
    const struct {
        double pasX, pasT;
        int n, m;
    } cas[] = {{0.25, 0.01, 4, 3}, {0.1, 0.01, 9, 20}, {1.0 / 3, 1e-7, 3, 40}, {0.01, 1, 100, 10}, {0, 0.01, 4, 3}};
    for (const auto& c : cas) {
        const TableSchema<float> simple = schemaSurGrille<float>(Chemin::rapide, c.pasX, c.pasT, c.n, c.m);
        const TableSchema<double> double_ = schemaSurGrille<double>(Chemin::rapide, c.pasX, c.pasT, c.n, c.m);
        for (int chiffres : {1, 6, 10, 17}) {
            const std::string attenduSimple = tableSchema(d, simple, c.pasX, c.pasT, chiffres, 0, 0);
            const std::string attenduDouble = tableSchema(d, double_, c.pasX, c.pasT, chiffres, 0, 0);
            for (unsigned fils : {1u, 3u})
                for (std::size_t parMorceau : {1u, 7u, 4096u}) {
                    EXPECT_EQ(tableSchema(d, simple, c.pasX, c.pasT, chiffres, fils, parMorceau), attenduSimple)
                        << c.n << " x " << c.m << ", " << chiffres << " digits, " << fils << " threads";
                    EXPECT_EQ(tableSchema(d, double_, c.pasX, c.pasT, chiffres, fils, parMorceau), attenduDouble)
                        << c.n << " x " << c.m << ", " << chiffres << " digits, " << fils << " threads";
                }
            if (chiffres == chiffresParDefaut) {
                TableResultat t(d.nom("six"));
                ecrireSchema(t, simple, maillageSchemaDonne(c.pasX, c.pasT, c.n, c.m), 2, 5);
                t.terminer();
                EXPECT_EQ(lireFichier(d / "six"), attenduSimple);
            }
        }
    }
}

TEST(EcrituresPrecision, SerieOctetPourOctet)
{
    Dossier d;
    for (int chiffres : {2, 6, 17})
        for (int dimension : {1, 2, 5, 40}) {
            {
                TableResultat t(d.nom("reference"));
                ecrireSerieReference(t, 0.02, 0.01, dimension, nullptr, chiffres);
                t.terminer();
            }
            const std::string attendu = lireFichier(d / "reference");
            for (unsigned fils : {1u, 4u}) {
                {
                    TableResultat t(d.nom("rapide"));
                    ecrireSerie(t, preparerSerie(0.02, 0.01, dimension), maillageSerie(0.02, 0.01, dimension), fils, nullptr,
                                chiffres);
                    t.terminer();
                }
                EXPECT_EQ(lireFichier(d / "rapide"), attendu) << dimension << ", " << chiffres << " digits";
            }
        }
}

// Seventeen digits write every double back: the table of the double scheme
// read by strtod gives its coordinates and its values to the bit, x outer,
// t inner.
TEST(EcrituresPrecision, DixSeptChiffresRelusALIdentique)
{
    Dossier d;
    const double pasX = 1.0 / 3, pasT = 0.001;
    const TableSchema<double> U = schemaSurGrille<double>(Chemin::rapide, pasX, pasT, 3, 30);
    std::istringstream texte(tableSchema(d, U, pasX, pasT, chiffresMax, 2, 5));
    std::size_t lus = 0;
    std::string x, t, u;
    for (std::size_t i = 0; i <= 3; ++i)
        for (std::size_t j = 0; j <= 30; ++j) {
            ASSERT_TRUE(texte >> x >> t >> u) << i << " " << j;
            EXPECT_EQ(std::strtod(x.c_str(), nullptr), pointGrille(i, pasX));
            EXPECT_EQ(std::strtod(t.c_str(), nullptr), pointGrille(j, pasT));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(std::strtod(u.c_str(), nullptr)),
                      std::bit_cast<std::uint64_t>(U.valeur(i, j)))
                << u << " at " << i << " " << j;
            ++lus;
        }
    EXPECT_EQ(lus, 4u * 31);
    EXPECT_FALSE(texte >> x);
}

// What the digits lose is told by the texts the writer holds: x = k / 3 are
// all told apart with 1 digit up to 1 (0, 0.3, 0.7, 1), not beyond.
TEST(EcrituresPrecision, CoordonneesDesEcrivains)
{
    const TableSchema<float> U = schemaSurGrille<float>(Chemin::rapide, 1.0 / 3, 0.25, 3, 2);
    const EcritureSchema un(U, maillageSchemaDonne(1.0 / 3, 0.25, 3, 2), 1, recordsParMorceau, 1);
    EXPECT_EQ(un.textesX().premiereConfondue(), 4u);
    EXPECT_EQ(un.textesT().premiereConfondue(), 3u);
    const FacteursSerie facteurs = preparerSerie(1.0 / 3, 0.01, 6);
    const EcritureSerie serie(facteurs, maillageSerie(1.0 / 3, 0.01, 6), 1, 1);
    EXPECT_EQ(serie.textesX().premiereConfondue(), 4u); // x = 4/3 is written 1, as 1 is
}

// The warnings of the digits, known before anything is computed: none for
// the tables as they are by default.
TEST(EcrituresPrecision, AvertissementsDesChiffres)
{
    using Lignes = std::vector<std::string>;
    const Precision simple = Precision::simple, double_ = Precision::double_;
    EXPECT_EQ(avertissementsSchema(maillageSchemaDonne(1.0 / 3, 0.25, 3, 2), simple, 6), Lignes{});
    EXPECT_EQ(avertissementsSerie(maillageSerie(1.0 / 3, 0.01, 6), 6), Lignes{});
    EXPECT_EQ(avertissementsSchema(maillageSchemaDonne(1.0 / 3, 0.25, 3, 2), double_, 17), Lignes{});
    EXPECT_EQ(avertissementsSchema(maillageSchemaDonne(1.0 / 3, 0.25, 3, 2), simple, 9), Lignes{});
    EXPECT_EQ(avertissementsSchema(maillageSchemaDonne(1.0 / 3, 0.25, 3, 2), double_, 10), Lignes{});
    EXPECT_EQ(avertissementsSchema(maillageSchemaDonne(1.0 / 3, 0.25, 3, 2), double_, 6),
              Lignes{"avec 6 chiffres significatifs, la table ne montre pas la double pr\xE9" "cision du sch\xE9ma : "
                     "17 chiffres \xE9" "crivent chaque valeur telle qu'elle est calcul\xE9" "e."});
    EXPECT_EQ(avertissementsSchema(maillageSchemaDonne(1.0 / 3, 0.25, 3, 2), simple, 12),
              Lignes{"avec 12 chiffres significatifs, les valeurs du sch\xE9ma en simple pr\xE9" "cision ont plus de "
                     "chiffres qu'il n'en faut : 9 suffisent \xE0 \xE9" "crire chacune telle qu'elle est calcul\xE9" "e, sauf "
                     "celles de t = 0, calcul\xE9" "es en double (17 chiffres)."});
    EXPECT_EQ(avertissementsSerie(maillageSerie(1.0 / 3, 0.01, 6), 1),
              Lignes{"avec 1 chiffre significatif, x = 1 et x = 1.3333333333333333 s'\xE9" "crivent de la m\xEAme "
                     "fa\xE7on, 1 : des points de la table sont confondus."});
    // Both axes of the scheme, and its precision.
    EXPECT_EQ(avertissementsSchema(maillageSchemaDonne(0.001, 0.125, 999, 100), double_, 2),
              (Lignes{"avec 2 chiffres significatifs, x = 0.1 et x = 0.101 s'\xE9" "crivent de la m\xEAme "
                      "fa\xE7on, 0.1 : des points de la table sont confondus.",
                      "avec 2 chiffres significatifs, t = 10 et t = 10.125 s'\xE9" "crivent de la m\xEAme "
                      "fa\xE7on, 10 : des points de la table sont confondus.",
                      "avec 2 chiffres significatifs, la table ne montre pas la double pr\xE9" "cision du sch\xE9ma : "
                      "17 chiffres \xE9" "crivent chaque valeur telle qu'elle est calcul\xE9" "e."}));
    // The writers' own texts of the same grids say the same.
    const TableSchema<double> fin = schemaSurGrille<double>(Chemin::rapide, 0.001, 0.125, 999, 100);
    const EcritureSchema ecriture(fin, maillageSchemaDonne(0.001, 0.125, 999, 100), 1, recordsParMorceau, 2);
    EXPECT_EQ(avertissementsChiffres(ecriture.textesX(), ecriture.textesT(), double_, 2),
              avertissementsSchema(maillageSchemaDonne(0.001, 0.125, 999, 100), double_, 2));
}

} // namespace
