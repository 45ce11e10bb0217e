// The lines every program of the project writes on standard error, each
// begun with the name the program gave the console: its failures, its
// warnings, its interruptions, the two lines of a wrong command line.

#include "console.h"
#include "conventions.h"
#include "textes_commun.h"

#include <gtest/gtest.h>

#include <iostream>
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

} // namespace
