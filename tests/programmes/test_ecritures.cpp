// The writers of the tables against the straightforward ones, byte for
// byte: the series' table from its factors spread over threads, the
// scheme's in pieces of every size, on one thread and several.

#include "support/schemas.h"
#include "ecritures.h"
#include "parallele.h"
#include "table.h"

#include "support/fichiers.h"
#include "support/grilles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The reference table is written once per case, then the fast writer is run again for each thread
// count and must reproduce the same bytes.
TEST(TablesRapides, SerieOctetPourOctet)
{
    Dossier d;
    for (const auto& c : casSerie) {
        {
            // The inner block destroys the table object before the file is read back below.
            TableResultat t(d.nom("reference"));
            ecrireSerieReference(t, c.pasX, c.pasT, c.dimension);
            t.terminer();
        }
        const std::string attendu = lireFichier(d / "reference");
        // A series of dimension D has D - 1 abscissas from 0, so dimension 1 gives an empty table
        // and dimension 2 already gives one abscissa.
        EXPECT_EQ(attendu.empty(), c.dimension < 2);
        for (unsigned fils : filsEssayes) {
            {
                TableResultat t(d.nom("rapide"));
                // The thread count drives both stages, the preparation of the factors and the
                // writing, so a difference in either shows up in the bytes.
                ecrireSerie(t, preparerSerie(c.pasX, c.pasT, c.dimension, repartirSur(fils)),
                            maillageSerie(c.pasX, c.pasT, c.dimension), fils);
                t.terminer();
            }
            // ASSERT leaves the whole test at the first mismatch, so later cases and thread counts
            // are not run.
            ASSERT_EQ(lireFichier(d / "rapide"), attendu) << c.quoi << ", " << fils << " threads";
        }
    }
}

TEST(TablesRapides, SchemaOctetPourOctet)
{
    Dossier d;
    for (const auto& c : casSchema) {
        // Computed once and given to both writers, so a mismatch can only come from the writing,
        // not from the scheme's values.
        const TableSchema<float> U = schemaSurGrille<float>(Chemin::rapide, c.pasX, c.pasT, c.n, c.m);
        {
            TableResultat t(d.nom("reference"));
            ecrireSchemaReference(t, U, maillageSchemaDonne(c.pasX, c.pasT, c.n, c.m));
            t.terminer();
        }
        const std::string attendu = lireFichier(d / "reference");
        // Small pieces put many boundaries in the text, large ones few or none: 4 x 31 = 124
        // records make 124 pieces of 1, but fit in a single piece of 16384.
        for (unsigned fils : filsEssayes)
            for (std::size_t parMorceau : {1u, 3u, 7u, 64u, 16384u}) {
                {
                    TableResultat t(d.nom("rapide"));
                    ecrireSchema(t, U, maillageSchemaDonne(c.pasX, c.pasT, c.n, c.m), fils, parMorceau);
                    t.terminer();
                }
                ASSERT_EQ(lireFichier(d / "rapide"), attendu)
                    << c.quoi << ", " << fils << " threads, " << parMorceau << " records a piece";
            }
    }
}

} // namespace
