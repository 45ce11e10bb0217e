// The command line of resolution-convergence, read in-process: its scheme's
// settings made from their table, a setting of the tests' own among them
// taken as the table's are, by its option, its prefixes, its kind and its
// bounds, and reaching the study's scheme.

#include "ligne_convergence.h"

#include "console.h"
#include "support/reglages_essai.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const std::vector<ReglageSchema> avecPoids = essai::tableAvec({essai::poids});

Lecture lire(std::vector<std::string> arguments, std::span<const ReglageSchema> table = reglagesSchema)
{
    arguments.insert(arguments.begin(), "resolution-convergence");
    std::vector<const char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return lireLigneConvergence(static_cast<int>(arguments.size()), argv.data(), table);
}

} // namespace

// The table's --precision: its words to the study's scheme, the last one
// given standing, any other word refused with the words listed.
TEST(LigneConvergence, ReglagesDeLaTable)
{
    Lecture l = lire({});
    ASSERT_TRUE(l.demande) << l.faute;
    EXPECT_EQ(l.demande->etude.schema.precision, Precision::simple);
    l = lire({"--precision", "double", "--niveaux=3"});
    ASSERT_TRUE(l.demande) << l.faute;
    EXPECT_EQ(l.demande->etude.schema.precision, Precision::double_);
    EXPECT_EQ(l.demande->etude.niveaux, 3);
    l = lire({"--prec=double", "--precision", "simple"});
    ASSERT_TRUE(l.demande) << l.faute;
    EXPECT_EQ(l.demande->etude.schema.precision, Precision::simple);
    l = lire({"--precision", "Double"});
    EXPECT_FALSE(l.demande);
    EXPECT_EQ(l.faute, pourMessages("valeur illisible pour l'option --precision : simple ou double est attendu, "
                                    "elle donne \"Double\"."));
}

// A setting added to the table is an option of the tool: read as a real
// within its bounds, its prefixes unique or listed among the others, its
// value handed to the scheme's making.
TEST(LigneConvergence, UnReglageDePlus)
{
    essai::poidsRecu.reset();
    Lecture l = lire({"--poids", "0.25", "--precision=double"}, avecPoids);
    ASSERT_TRUE(l.demande) << l.faute;
    EXPECT_EQ(l.demande->etude.schema.precision, Precision::double_);
    ASSERT_EQ(l.demande->reglages.size(), nombreReglagesSchema + 1);
    EXPECT_EQ(l.demande->reglages.back(), 0.25);
    EXPECT_EQ(essai::poidsRecu, 0.25);

    // Its default when not given; a prefix of its own.
    l = lire({}, avecPoids);
    ASSERT_TRUE(l.demande) << l.faute;
    EXPECT_EQ(essai::poidsRecu, 0.5);
    l = lire({"--po=1"}, avecPoids);
    ASSERT_TRUE(l.demande) << l.faute;
    EXPECT_EQ(essai::poidsRecu, 1.0);

    struct Cas {
        std::vector<std::string> arguments;
        std::string faute; // Latin-1
    };
    const Cas cas[] = {
        {{"--poids", "x"}, "valeur illisible pour l'option --poids : un nombre est attendu, elle donne \"x\"."},
        {{"--poids", "1.5"}, "le poids doit \xEAtre un nombre de 0 \xE0 1."},
        {{"--poids", "-0.1"}, "le poids doit \xEAtre un nombre de 0 \xE0 1."},
        {{"--poids"}, "l'option --poids attend une valeur."},
        {{"--p", "0.1"}, "option ambigu\xEB : --p (--pas-temps, --pas-espace, --precision ou --poids)"},
    };
    for (const Cas& c : cas) {
        l = lire(c.arguments, avecPoids);
        EXPECT_FALSE(l.demande) << c.arguments[0];
        EXPECT_EQ(l.faute, pourMessages(c.faute));
    }
    // Without it in the table, no such option.
    l = lire({"--poids", "0.25"});
    EXPECT_FALSE(l.demande);
    EXPECT_EQ(l.faute, pourMessages("option inconnue : --poids"));
}

// The study's own new options beside the older ones: --r and --t still
// --raffiner and --temps-final, --ri --richardson, --th --theta;
// --raffiner temps-seul the time step halved, measured apart; --schemas
// its words in order.
TEST(LigneConvergence, OptionsDesSchemas)
{
    Lecture l = lire({"--r", "espace", "--t", "0.25"});
    ASSERT_TRUE(l.demande) << l.faute;
    EXPECT_EQ(l.demande->etude.raffiner, Raffinement::espace);
    EXPECT_EQ(l.demande->etude.T, 0.25);
    EXPECT_FALSE(l.demande->etude.richardson);
    EXPECT_FALSE(tempsSeul(l.demande->etude));
    l = lire({"--ri", "--th", "1", "--de", "4", "--gra", "2", "--raffiner", "temps-seul"});
    ASSERT_TRUE(l.demande) << l.faute;
    const Etude& e = l.demande->etude;
    EXPECT_TRUE(e.richardson);
    EXPECT_EQ(e.schema.theta, 1);
    EXPECT_EQ(e.schema.demarrage, 4);
    EXPECT_EQ(e.schema.gradation, 2);
    EXPECT_EQ(e.raffiner, Raffinement::temps);
    EXPECT_TRUE(tempsSeul(e));
    l = lire({"--raffiner", "temps-seul", "--raffiner", "temps"});
    ASSERT_TRUE(l.demande) << l.faute;
    EXPECT_FALSE(tempsSeul(l.demande->etude));
    l = lire({"--schemas", "graduee,euler-explicite,graduee"});
    ASSERT_TRUE(l.demande) << l.faute;
    ASSERT_EQ(l.demande->schemas.size(), 3u);
    EXPECT_EQ(l.demande->schemas[0]->mot, "graduee");
    EXPECT_EQ(l.demande->schemas[1]->theta, 0);
    const Schema graduee = schemaCompare(l.demande->etude.schema, *l.demande->schemas[2]);
    EXPECT_EQ(graduee.gradation, 2);
    EXPECT_EQ(graduee.precision, l.demande->etude.schema.precision);
    for (const char* faux : {"", "graduee,", ",demarrage", "Demarrage"}) {
        SCOPED_TRACE(faux);
        EXPECT_FALSE(lire({"--schemas", faux}).demande);
    }
}
