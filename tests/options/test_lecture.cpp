// The reads of the answers: what each takes, with the text it took and the
// run of characters it continues; a wrong answer's message and the rest of
// its line dropped; the values of the options, read whole.

#include "console.h"
#include "lecture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Each read takes what the formatted extraction takes and no more: the
// input stream itself is left where the number ended, and the text of each
// answer, with the run of characters it continues, is kept.
TEST(Console, CeQueLesLecturesPrennent)
{
    std::istringstream entree("  1.5e1x\t 2,5");
    LecteurReponses l(entree);
    EXPECT_EQ(l.lireEntier("le choix"), 1);
    EXPECT_EQ(l.derniere().texte, "1");
    EXPECT_EQ(l.derniere().jeton, "1");
    EXPECT_EQ(l.derniere().precedente, "");
    EXPECT_EQ(entree.peek(), '.');
    EXPECT_EQ(l.lireReel("le pas"), 5.0);
    EXPECT_EQ(l.derniere().texte, ".5e1");
    EXPECT_EQ(l.derniere().jeton, "1.5e1");
    EXPECT_EQ(l.derniere().precedente, "le choix");
    EXPECT_EQ(entree.peek(), 'x');
    EXPECT_EQ(l.resteDeLaLigne(), "x\t 2,5");
    EXPECT_EQ(entree.peek(), std::char_traits<char>::eof());

    // After a blank, the answer continues nothing.
    std::istringstream deux("3 4\n5");
    LecteurReponses m(deux);
    m.lireEntier("a");
    EXPECT_EQ(m.lireEntier("b"), 4);
    EXPECT_EQ(m.derniere().precedente, "");
    EXPECT_EQ(m.derniere().jeton, "4");
    EXPECT_EQ(m.resteDeLaLigne(), "");
    EXPECT_EQ(deux.get(), '\n');
    EXPECT_EQ(deux.get(), '5');
}

// A wrong answer at a terminal: its message, then the rest of its line is
// dropped and the next line read.
TEST(Console, LigneIgnoreeApresUnEchec)
{
    std::istringstream entree("0,01 0.25 1\n0.01\n");
    LecteurReponses l(entree);
    try {
        l.lireReel("le pas de temps");
        ADD_FAILURE() << "0,01 read";
    } catch (const EchecReponse& e) {
        EXPECT_EQ(std::string(e.what()), "valeur illisible pour le pas de temps : un nombre est attendu, l'entr\xE9" "e donne "
                                         "\"0,01\". Le s\xE9parateur d\xE9" "cimal est le point : tapez 0.01 et non 0,01.");
        EXPECT_FALSE(e.finDeLEntree);
    }
    l.ignorerLigne();
    EXPECT_EQ(l.lireReel("le pas de temps"), 0.01);
    EXPECT_EQ(l.derniere().texte, "0.01");
    EXPECT_EQ(l.derniere().precedente, "");
    EXPECT_THROW(l.lireReel("le pas d'espace"), EchecReponse);
}

// A value of the command line is read as an answer is, but whole: nothing
// before the number, nothing after it; the message names the option.
TEST(Console, ValeursDesOptions)
{
    const struct {
        std::string texte;
        bool lu;
        double valeur;
    } reels[] = {
        {"0.01", true, 0.01}, {"1e-3", true, 1e-3}, {"+.5", true, 0.5}, {"-2", true, -2}, {"1E+2", true, 100},
        {" 0.01", false, 0}, {"0.01 ", false, 0}, {"0.01\n", false, 0}, {"0,01", false, 0}, {"0x10", false, 0},
        {"", false, 0}, {"1e", false, 0}, {"inf", false, 0}, {"1e400", false, 0}, {"1e-400", false, 0},
    };
    for (const auto& c : reels) {
        SCOPED_TRACE(c.texte);
        Reponse lue;
        if (c.lu) {
            EXPECT_EQ(lireOption<double>(c.texte, "le pas de temps", "--pas-temps", lue), c.valeur);
            EXPECT_EQ(lue.texte, c.texte);
            EXPECT_EQ(lue.option, "--pas-temps");
            EXPECT_EQ(lue.quoi, "le pas de temps");
        } else {
            try {
                lireOption<double>(c.texte, "le pas de temps", "--pas-temps", lue);
                ADD_FAILURE() << "read";
            } catch (const EchecReponse& e) {
                const std::string message = e.what();
                EXPECT_NE(message.find("l'option --pas-temps donne " + citation(c.texte)), std::string::npos)
                    << message;
            }
        }
    }
    Reponse lue;
    EXPECT_EQ(lireOption<int>("2", "le choix", "--methode", lue), 2);
    EXPECT_EQ(lireOption<int>("-7", "la dimension", "--dimension", lue), -7);
    for (const char* texte : {"1.5", "2.", "2e0", " 2", "2 ", "deux", "99999999999"})
        EXPECT_THROW(lireOption<int>(texte, "le choix", "--methode", lue), EchecReponse) << texte;
}

// A text of an option and what its reading gives: its value, or the
// message of its fault, whole, and the kind of that fault.
template <typename Nombre>
struct CasOption {
    std::string texte;
    Nombre valeur;
    std::string message; // empty: read
    EchecReponse::Faute faute;
};

template <typename Nombre>
void verifierLectures(std::span<const CasOption<Nombre>> cas, std::string_view quoi, std::string_view option)
{
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        Reponse lue;
        try {
            const Nombre v = lireOption<Nombre>(c.texte, quoi, option, lue);
            EXPECT_EQ(c.message, "") << "read as " << v;
            EXPECT_EQ(v, c.valeur);
            EXPECT_EQ(std::signbit(v), std::signbit(c.valeur));
        } catch (const EchecReponse& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.faute, c.faute);
        }
    }
}

// The one reading of an option's number, which the program's command line
// and the tools' take alike (resolution-convergence words some of the
// faults its own way, by their kind).
TEST(Console, LectureDUneOption)
{
    using Faute = EchecReponse::Faute;
    const std::string illisible = "valeur illisible pour le pas de temps : un nombre est attendu, l'option --pas-temps donne ";
    const std::string horsLimites = "valeur hors limites pour le pas de temps (un nombre) : l'option --pas-temps donne ";
    const std::string virgule = " Le s\xE9parateur d\xE9" "cimal est le point : tapez 0.01 et non 0,01.";
    const CasOption<double> reels[] = {
        {"0.01", 0.01, "", {}},
        {"+.5", 0.5, "", {}},
        {"1E+2", 100, "", {}},
        {"-0", -0.0, "", {}},
        {"1e308", 1e308, "", {}},
        {"4.9e-324", 4.9e-324, "", {}},
        {"inf", 0, illisible + "\"inf\".", Faute::illisible},
        {"-inf", 0, illisible + "\"-inf\".", Faute::illisible},
        {"nan", 0, illisible + "\"nan\".", Faute::illisible},
        {"infinity", 0, illisible + "\"infinity\".", Faute::illisible},
        {"0x10", 0, illisible + "\"0x10\".", Faute::illisible},
        {"0,5", 0, illisible + "\"0,5\"." + virgule, Faute::illisible},
        {" 1", 0, illisible + "\" 1\".", Faute::illisible},
        {"1 ", 0, illisible + "\"1 \".", Faute::illisible},
        {"", 0, illisible + "\"\".", Faute::illisible},
        {"1e", 0, illisible + "\"1e\".", Faute::illisible},
        {"1e999", 0, horsLimites + "\"1e999\".", Faute::horsLimites},
        {"-1e999", 0, horsLimites + "\"-1e999\".", Faute::horsLimites},
        {"1e-400", 0, horsLimites + "\"1e-400\".", Faute::horsLimites},
    };
    verifierLectures<double>(reels, "le pas de temps", "--pas-temps");

    const std::string entierIllisible =
        "valeur illisible pour le choix : un nombre entier est attendu, l'option --methode donne ";
    const CasOption<int> entiers[] = {
        {"2", 2, "", {}},
        {"+2", 2, "", {}},
        {"-7", -7, "", {}},
        {"2147483647", 2147483647, "", {}},
        {"1.5", 0, entierIllisible + "\"1.5\".", Faute::illisible},
        {"2e0", 0, entierIllisible + "\"2e0\".", Faute::illisible},
        {"0x2", 0, entierIllisible + "\"0x2\".", Faute::illisible},
        {"deux", 0, entierIllisible + "\"deux\".", Faute::illisible},
        {"2147483648", 0,
         "valeur hors limites pour le choix (un nombre entier) : l'option --methode donne \"2147483648\".",
         Faute::horsLimites},
    };
    verifierLectures<int>(entiers, "le choix", "--methode");
}

} // namespace
