// The lines every program of the project writes on standard error, each
// begun with the name the program gave the console: its failures, its
// warnings, its interruptions, the two lines of a wrong command line.

#include "console.h"
#include "conventions.h"
#include "textes_commun.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// What standard error receives while it lives.
class Capture {
public:
    Capture() : ancien_(std::cerr.rdbuf(texte_.rdbuf())) {}
    ~Capture() { std::cerr.rdbuf(ancien_); }
    std::string texte() const { return texte_.str(); }

private:
    std::ostringstream texte_;
    std::streambuf* ancien_;
};

template <typename Ecrire>
std::string surErreur(const Ecrire& ecrire)
{
    const Capture erreurs;
    ecrire();
    return erreurs.texte();
}

TEST(Conventions, PrefixesDuProgrammeNomme)
{
    for (const std::string_view nom : {"resolution-compare", "resolution-convergence", "resolution"}) {
        SCOPED_TRACE(nom);
        nommerProgramme(nom);
        const std::string n(nom);
        EXPECT_EQ(programmeNomme(), nom);
        EXPECT_EQ(prefixeErreur(), n + " : ");
        EXPECT_EQ(prefixeAttention(), n + " : attention : ");
        EXPECT_EQ(surErreur([] { signalerErreur(Echec("impossible de lire ", "a\nb", " : non.")); }),
                  n + " : impossible de lire a?b : non.\n");
        EXPECT_EQ(surErreur([] { signalerErreurEncodee("valeur \"\x81\""); }), n + " : valeur \"\x81\"\n");
        EXPECT_EQ(surErreur([] { signalerErreurSansAllouer(texte::memoireInsuffisante); }),
                  n + " : m\xE9moire insuffisante.\n");
        EXPECT_EQ(surErreur([] { signalerAvertissement("le pas de temps 0.3 donne 3 pas."); }),
                  n + " : attention : le pas de temps 0.3 donne 3 pas.\n");
        EXPECT_EQ(ligneInterruption("SIGINT", "rien."), n + " : interrompu par le signal SIGINT ; rien.\n");
        const std::string renvoi = "Essayez \xAB " + n + " --help \xBB pour plus d'informations.\n";
        EXPECT_EQ(surErreur([] { signalerLigneCommande(argumentEnTrop("x\ty")); }),
                  n + " : argument en trop : x?y\n" + renvoi);
        EXPECT_EQ(surErreur([] { signalerLigneCommandeEncodee("deux tables attendues."); }),
                  n + " : deux tables attendues.\n" + renvoi);
    }
}

// An option of a least abbreviation leaves its shorter prefixes to the
// one other option each begins, and none that begins several (it stays
// ambiguous, as before it came); messages name an option in full.
TEST(Conventions, LesAnciennesOptionsGardentLeursAbreviations)
{
    const TableOptions table({{"temps-final", required_argument, 10},
                              {"pas-temps", required_argument, 11},
                              {"pas-espace", required_argument, 12},
                              {"theta", required_argument, 20, 2},
                              {"pas-x", required_argument, 21, 5},
                              {"help", no_argument, 30}});
    EXPECT_EQ(table.nomDe(10), "--temps-final");
    EXPECT_EQ(table.nomDe(20), "--theta");
    EXPECT_EQ(table.nomDe(99), "");
    const struct {
        const char* argument;
        int valeur;          // what is read, or 0 for a refusal
        std::string message; // the refusal's
    } cas[] = {
        {"--t=1", 10, ""},
        {"--th=1", 20, ""},
        {"--te=1", 10, ""},
        {"--pas-x=1", 21, ""},
        {"--pas-t=1", 11, ""},
        {"--pas=1", 0, "option ambigu\xEB : --pas=1 (--pas-temps, --pas-espace ou --pas-x)"},
        {"--t", 0, "l'option --temps-final attend une valeur."},
        {"--h=1", 0, "l'option --help ne prend pas de valeur."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.argument);
        const char* argv[] = {"programme", c.argument, nullptr};
        LectureOptions lecture(2, argv, table.longues(), "", 30, 31);
        try {
            const std::optional<LectureOptions::Lue> lue = lecture.suivante();
            ASSERT_TRUE(lue.has_value());
            EXPECT_EQ(lue->valeur, c.valeur);
        } catch (const EchecLigneCommande& e) {
            EXPECT_EQ(c.valeur, 0);
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

} // namespace
