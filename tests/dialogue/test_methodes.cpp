// The table of the methods drives the dialogue, the command line and its
// refusals, each method's and a method added in a test alike; the texts of
// the messages come from the catalogue, with its prefixes, and what they
// derive from (the domain's length) where they derive it.

#include "console.h"
#include "dialogue.h"
#include "domaine.h"
#include "lecture.h"
#include "ligne_commande.h"
#include "methodes.h"
#include "remplir.h"
#include "textes_commun.h"
#include "textes_resolution.h"

#include "support/fichiers.h"
#include "support/reglages_essai.h"
#include "support/textes_dialogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- A dialogue run in-process, on programs that record what they get ------------

struct Appel {
    std::size_t methode; // its place in the table
    Valeurs valeurs;
    Reglages reglages;
    std::string nom;
};
std::optional<Appel> appel;

template <std::size_t I>
void enregistrer(const Valeurs& valeurs, const Reglages& reglages, std::string_view nom)
{
    appel = Appel{I, valeurs, reglages, std::string(nom)};
}

template <std::size_t... I>
std::vector<Methode> enregistreuses(std::vector<Methode> table, std::index_sequence<I...>)
{
    constexpr Programme programmes[] = {enregistrer<I>...};
    EXPECT_LE(table.size(), sizeof...(I));
    for (std::size_t i = 0; i < table.size() && i < sizeof...(I); ++i)
        table[i].rapide = programmes[i];
    return table;
}

// table, each method's program recording its call.
std::vector<Methode> enregistreuses(std::span<const Methode> table)
{
    return enregistreuses(std::vector<Methode>(table.begin(), table.end()), std::make_index_sequence<8>());
}

// Redirects a standard stream into a string while it lives.
class Capture {
public:
    explicit Capture(std::ostream& flux) : flux_(flux), ancien_(flux.rdbuf(texte_.rdbuf())) {}
    ~Capture() { flux_.rdbuf(ancien_); }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::string texte() const { return texte_.str(); }

private:
    std::ostream& flux_;
    std::ostringstream texte_;
    std::streambuf* ancien_;
};

enum class Fin { methode, choixIncorrect, reponse, ligneCommande };

struct Deroulement {
    std::string sortie, erreurs; // as a text stream stores them
    Fin fin = Fin::methode;
    std::string message; // of the failure
};

// The dialogue on table with entree as its input, the options arguments.
// The scheme's settings those of schema.
Deroulement dialoguer(const std::vector<Methode>& table, const std::string& entree,
                const std::vector<std::string>& arguments = {}, bool terminal = false,
                std::span<const ReglageSchema> schema = reglagesSchema)
{
    std::vector<const char*> argv{"resolution"};
    for (const std::string& a : arguments)
        argv.push_back(a.c_str());
    const LigneCommande ligne =
        lireLigneCommande(static_cast<int>(argv.size()), argv.data(), reglagesDuProgramme(schema));
    std::istringstream in(entree);
    Deroulement r;
    appel.reset();
    {
        const Capture sortie(std::cout), erreurs(std::cerr);
        try {
            dialogue(in, {table, &Methode::rapide, schema}, terminal, ligne);
            r.fin = appel ? Fin::methode : Fin::choixIncorrect;
        } catch (const EchecLigneCommande& e) {
            r.fin = Fin::ligneCommande;
            r.message = e.what();
        } catch (const EchecReponse& e) {
            r.fin = Fin::reponse;
            r.message = e.what();
        }
        r.sortie = enModeTexte(sortie.texte());
        r.erreurs = enModeTexte(erreurs.texte());
    }
    return r;
}

// A valid answer to each question, as typed and as the program gets it.
struct Valide {
    Donnee donnee;
    std::string texte;
    double valeur;
};
const Valide valides[] = {
    {Donnee::pasT, "0.1", 0.1},
    {Donnee::pasX, "0.25", 0.25},
    {Donnee::dimension, "3", 3},
    {Donnee::T, "0.5", 0.5},
};

const Valide& valide(Donnee d)
{
    for (const Valide& v : valides) {
        if (v.donnee == d)
            return v;
    }
    ADD_FAILURE() << "no valid answer in this test for the question " << question(d).option;
    return valides[0];
}

// The answers of method m, in the dialogue's order: common, then its own.
std::vector<Donnee> ordre(const Methode& m)
{
    std::vector<Donnee> d(std::begin(questionsCommunes), std::end(questionsCommunes));
    d.insert(d.end(), m.questions.begin(), m.questions.end());
    return d;
}

// A value of each setting other than its default, as given and as the
// program gets it.
struct AutreReglage {
    Reglage reglage;
    std::string texte;
    int valeur;
};
const AutreReglage autresReglages[] = {
    {Reglage::precision, "double", static_cast<int>(Precision::double_)},
    {Reglage::chiffres, "17", 17},
};

// That the method at place i of table ran with the valid answers of its
// questions, no value for the others, the settings given (autresReglages,
// or the defaults) and the table nom.
void verifierAppel(const std::vector<Methode>& table, std::size_t i, const std::string& nom,
                   bool reglagesDonnes = false)
{
    ASSERT_TRUE(appel.has_value());
    EXPECT_EQ(appel->methode, i);
    EXPECT_EQ(appel->nom, nom);
    for (const AutreReglage& r : autresReglages) {
        SCOPED_TRACE(reglage(r.reglage).option);
        EXPECT_EQ(appel->reglages[r.reglage], reglagesDonnes && prend(table[i], r.reglage)
                                                  ? r.valeur
                                                  : reglage(r.reglage).parDefaut);
    }
    for (const Question& q : questions) {
        SCOPED_TRACE(q.option);
        if (!demande(table[i], q.donnee)) {
            EXPECT_FALSE(appel->valeurs.connue(q.donnee));
            continue;
        }
        const double attendue = valide(q.donnee).valeur;
        if (q.nature == Nature::entier)
            EXPECT_EQ(appel->valeurs.entier(q.donnee), static_cast<int>(attendue));
        else
            EXPECT_EQ(appel->valeurs.reel(q.donnee), attendue);
    }
}

// ---- The methods of the program ------------------------------------------------------

// The dialogue of each method, written out apart from the table: the
// heading of method 1 before its question, that of method 2 after.
std::string dialogueAttendu(int numero, bool menu)
{
    using namespace attendu;
    const std::string debut = banniere + (menu ? attendu::menu : "") + questionPasT + questionPasX;
    if (numero == 1)
        return debut + enteteAnalytique + questionDimension;
    if (numero == 2)
        return debut + questionT + enteteNumerique;
    ADD_FAILURE() << "no dialogue written out in this test for the method " << numero;
    return {};
}

// Each method of the table, its answers typed, then its choice given as an
// option and the rest typed, then all given as the options that its
// questions name: the same dialogue less the questions answered, none at
// all when every answer is given, and the program of that method handed
// the answers, the settings (their defaults unless given) and its own
// table.
TEST(Methodes, LeDialogueDeChaqueMethode)
{
    const std::vector<Methode> table = enregistreuses(methodes());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Methode& m = table[i];
        SCOPED_TRACE(m.numero);
        std::string reponses;
        std::vector<std::string> options{std::string(optionMethode), std::to_string(m.numero)};
        for (const Donnee d : ordre(m)) {
            reponses += valide(d).texte + "\n";
            options.push_back(std::string(question(d).option) + "=" + valide(d).texte);
        }

        Deroulement r = dialoguer(table, std::to_string(m.numero) + "\n" + reponses);
        EXPECT_EQ(r.fin, Fin::methode) << r.message;
        EXPECT_EQ(r.sortie, dialogueAttendu(m.numero, true));
        EXPECT_EQ(r.erreurs, "");
        verifierAppel(table, i, std::string(m.nomTable));

        r = dialoguer(table, reponses, {std::string(optionMethode), std::to_string(m.numero)});
        EXPECT_EQ(r.fin, Fin::methode) << r.message;
        EXPECT_EQ(r.sortie, dialogueAttendu(m.numero, false));
        verifierAppel(table, i, std::string(m.nomTable));

        options.insert(options.end(), {"-o", "autre.dat"});
        r = dialoguer(table, "", options);
        EXPECT_EQ(r.fin, Fin::methode) << r.message;
        EXPECT_EQ(r.sortie, "");
        verifierAppel(table, i, "autre.dat");

        // The settings it takes, given: the same dialogue.
        for (const AutreReglage& a : autresReglages) {
            if (prend(m, a.reglage))
                options.push_back(std::string(reglage(a.reglage).option) + "=" + a.texte);
        }
        r = dialoguer(table, "", options);
        EXPECT_EQ(r.fin, Fin::methode) << r.message;
        EXPECT_EQ(r.sortie, "");
        verifierAppel(table, i, "autre.dat", true);
    }
}

// A value given for a question that the method chosen does not ask, or for
// a setting that it does not take, the choice given or typed: refused as a
// command line the program cannot take, naming the option and the method
// that asks or takes it, before any other question and with no program
// run.
TEST(Methodes, OptionDUneAutreMethode)
{
    const std::vector<Methode> table = enregistreuses(methodes());
    const struct {
        int methode;
        std::string option, valeur;
        std::string message;
    } cas[] = {
        {2, "--dimension", "3", "l'option --dimension ne sert qu'\xE0 la m\xE9thode 1."},
        {1, "--temps-final", "3", "l'option --temps-final ne sert qu'\xE0 la m\xE9thode 2."},
        {1, "--precision", "simple", "l'option --precision ne sert qu'\xE0 la m\xE9thode 2."},
        {1, "--grille", "exacte", "l'option --grille ne sert qu'\xE0 la m\xE9thode 2."},
        {1, "--theta", "1", "l'option --theta ne sert qu'\xE0 la m\xE9thode 2."},
        {1, "--demarrage", "2", "l'option --demarrage ne sert qu'\xE0 la m\xE9thode 2."},
        {1, "--gradation", "2", "l'option --gradation ne sert qu'\xE0 la m\xE9thode 2."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.option);
        Deroulement r = dialoguer(table, "", {"--methode", std::to_string(c.methode), c.option, c.valeur});
        EXPECT_EQ(r.fin, Fin::ligneCommande);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.sortie, "");
        EXPECT_FALSE(appel.has_value());

        r = dialoguer(table, std::to_string(c.methode) + " 0.1 0.25 3\n", {c.option + "=" + c.valeur});
        EXPECT_EQ(r.fin, Fin::ligneCommande);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.sortie, attendu::banniere + attendu::menu);
        EXPECT_FALSE(appel.has_value());
    }
    // Each pair of a method and a question it does not ask, or a setting it
    // does not take, has its case.
    std::size_t paires = 0;
    for (const Methode& m : table) {
        for (const Question& q : questions)
            paires += demande(m, q.donnee) ? 0 : 1;
        for (const OptionReglage& r : reglages)
            paires += prend(m, r.reglage) ? 0 : 1;
    }
    EXPECT_EQ(paires, std::size(cas));
}

// The values of the settings, read whole when the command line is read,
// before the method is known: a word among the setting's, an int within
// its bounds; refused with the messages of the answers.
TEST(Methodes, ValeursDesReglages)
{
    const std::vector<Methode> table = enregistreuses(methodes());
    const std::string lue = " R\xE9ponse lue : ";
    const struct {
        std::vector<std::string> options;
        std::string message;
    } cas[] = {
        {{"--precision", "quadruple"}, "valeur illisible pour la pr\xE9" "cision : simple ou double est attendu, "
                                       "l'option --precision donne \"quadruple\"."},
        {{"--precision=Double"}, "valeur illisible pour la pr\xE9" "cision : simple ou double est attendu, l'option "
                                 "--precision donne \"Double\"."},
        {{"--precision= simple"}, "valeur illisible pour la pr\xE9" "cision : simple ou double est attendu, l'option "
                                  "--precision donne \" simple\"."},
        {{"--precision="}, "valeur illisible pour la pr\xE9" "cision : simple ou double est attendu, l'option "
                           "--precision donne \"\"."},
        {{"--chiffres", "0"}, "le nombre de chiffres significatifs doit \xEAtre un nombre entier de 1 \xE0 17." + lue +
                                  "\"0\" (option --chiffres)."},
        {{"--chiffres", "18"}, "le nombre de chiffres significatifs doit \xEAtre un nombre entier de 1 \xE0 17." +
                                   lue + "\"18\" (option --chiffres)."},
        {{"--chiffres", "-6"}, "le nombre de chiffres significatifs doit \xEAtre un nombre entier de 1 \xE0 17." +
                                   lue + "\"-6\" (option --chiffres)."},
        {{"--chiffres", "6.5"}, "valeur illisible pour le nombre de chiffres significatifs : un nombre entier est "
                                "attendu, l'option --chiffres donne \"6.5\"."},
        {{"--chiffres", "1e1"}, "valeur illisible pour le nombre de chiffres significatifs : un nombre entier est "
                                "attendu, l'option --chiffres donne \"1e1\"."},
        {{"--chiffres", "99999999999"}, "valeur hors limites pour le nombre de chiffres significatifs (un nombre "
                                        "entier) : l'option --chiffres donne \"99999999999\"."},
        // Read before the method is known, after the answers.
        {{"--methode", "9", "--chiffres", "0"}, "le nombre de chiffres significatifs doit \xEAtre un nombre entier de "
                                                "1 \xE0 17." + lue + "\"0\" (option --chiffres)."},
        {{"--chiffres", "x", "--pas-temps", "y"}, "valeur illisible pour le pas de temps : un nombre est attendu, "
                                                  "l'option --pas-temps donne \"y\"."},
        {{"--methode", "1", "--precision", "quadruple"}, "valeur illisible pour la pr\xE9" "cision : simple ou double "
                                                         "est attendu, l'option --precision donne \"quadruple\"."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.message);
        const Deroulement r = dialoguer(table, "2 0.1 0.25 0.5\n", c.options);
        EXPECT_EQ(r.fin, Fin::reponse);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.sortie, "");
        EXPECT_FALSE(appel.has_value());
    }
    // Each bound is a value; the method typed.
    for (const char* chiffres : {"1", "17", "+9", "006"}) {
        SCOPED_TRACE(chiffres);
        const Deroulement r = dialoguer(table, "2 0.1 0.25 0.5\n", {"--chiffres", chiffres});
        EXPECT_EQ(r.fin, Fin::methode) << r.message;
        ASSERT_TRUE(appel.has_value());
        EXPECT_EQ(appel->reglages.chiffres(), std::stoi(chiffres));
        EXPECT_EQ(appel->reglages.precision(), Precision::simple);
    }
}

// ---- A method added to the table ---------------------------------------------------------

// Its domain: a dimension of 5 at least.
void domaineEssai(const Valeurs& v, const Reglages&)
{
    if (const auto d = v.entier(Donnee::dimension); d && *d < 5)
        throw HorsDomaine({Donnee::dimension}, "la dimension de l'essai vaut 5 au moins.");
}

constexpr Donnee questionsEssai[] = {Donnee::dimension, Donnee::T};
constexpr Reglage reglagesEssai[] = {Reglage::precision};

const Methode essai{
    .numero = 3,
    .menu = "3 - Essai",
    .nom = "essai",
    .entete = "\t Essai",
    .placeEntete = Entete::avantQuestions,
    .nomTable = "essai.dat",
    .questions = questionsEssai,
    .reglages = reglagesEssai,
    .verifier = domaineEssai,
    .rapide = nullptr,
    .reference = nullptr,
};

std::vector<Methode> avecEssai()
{
    std::vector<Methode> table(methodes().begin(), methodes().end());
    table.push_back(essai);
    return enregistreuses(table);
}

// A third method is one more entry: the menu shows its line, its heading
// comes where its entry says, its own questions are asked in its order,
// its domain refuses at a terminal and at the end, its program gets the
// answers; the messages that list the methods list it.
TEST(Methodes, UneMethodeDePlus)
{
    const std::vector<Methode> table = avecEssai();
    const std::string debut = attendu::banniere + attendu::menu + enModeTexte("3 - Essai\n") +
                              attendu::questionPasT + attendu::questionPasX + enModeTexte("\t Essai\n");

    Deroulement r = dialoguer(table, "3 0.1 0.25 7 0.5\n");
    EXPECT_EQ(r.fin, Fin::methode) << r.message;
    EXPECT_EQ(r.sortie, debut + attendu::questionDimension + attendu::questionT);
    ASSERT_TRUE(appel.has_value());
    EXPECT_EQ(appel->methode, 2u);
    EXPECT_EQ(appel->nom, "essai.dat");
    EXPECT_EQ(appel->valeurs.entier(Donnee::dimension), 7);
    EXPECT_EQ(appel->valeurs.reel(Donnee::T), 0.5);

    // Refused once all are read; at a terminal as soon as typed, and asked again.
    r = dialoguer(table, "3 0.1 0.25 4 0.5\n");
    EXPECT_EQ(r.fin, Fin::reponse);
    EXPECT_EQ(r.message, "la dimension de l'essai vaut 5 au moins. R\xE9ponse lue : \"4\".");
    EXPECT_FALSE(appel.has_value());
    r = dialoguer(table, "3 0.1 0.25 4 9\n7\n0.5\n", {}, true);
    EXPECT_EQ(r.fin, Fin::methode) << r.message;
    EXPECT_EQ(r.sortie, debut + attendu::questionDimension + attendu::questionDimension + attendu::questionT);
    EXPECT_EQ(r.erreurs, enModeTexte("resolution : la dimension de l'essai vaut 5 au moins. R\xE9ponse lue : \"4\".\n"));
    ASSERT_TRUE(appel.has_value());
    EXPECT_EQ(appel->valeurs.entier(Donnee::dimension), 7);

    r = dialoguer(table, "", {"--methode=9"});
    EXPECT_EQ(r.fin, Fin::reponse);
    EXPECT_EQ(r.message, "la m\xE9thode doit \xEAtre 1 (analytique), 2 (num\xE9rique) ou 3 (essai). R\xE9ponse lue : "
                         "\"9\" (option --methode).");
    r = dialoguer(table, "", {"--methode=2", "--dimension=5"});
    EXPECT_EQ(r.fin, Fin::ligneCommande);
    EXPECT_EQ(r.message, "l'option --dimension ne sert qu'\xE0 la m\xE9thode 1 ou 3.");
    r = dialoguer(table, "", {"--methode=1", "--precision=double"});
    EXPECT_EQ(r.fin, Fin::ligneCommande);
    EXPECT_EQ(r.message, "l'option --precision ne sert qu'\xE0 la m\xE9thode 2 ou 3.");
    // Its setting given: handed over; one it does not take refused.
    r = dialoguer(table, "", {"--methode=3", "--pas-temps=0.1", "--pas-espace=0.25", "--dimension=5",
                              "--temps-final=1", "--precision=double"});
    EXPECT_EQ(r.fin, Fin::methode) << r.message;
    ASSERT_TRUE(appel.has_value());
    EXPECT_EQ(appel->reglages.precision(), Precision::double_);
    r = dialoguer(table, "3 0.1 0.25 7 0.5\n", {"--chiffres=9"});
    EXPECT_EQ(r.fin, Fin::ligneCommande);
    EXPECT_EQ(r.message, "l'option --chiffres ne sert qu'\xE0 la m\xE9thode 1 ou 2.");
    // Its answers all given: nothing written.
    r = dialoguer(table, "", {"--methode=3", "--pas-temps=0.1", "--pas-espace=0.25", "--dimension=5", "--temps-final=1"});
    EXPECT_EQ(r.fin, Fin::methode) << r.message;
    EXPECT_EQ(r.sortie, "");
    // A number that is none of the methods still asks the common questions.
    r = dialoguer(table, "4 0.1 0.25\n");
    EXPECT_EQ(r.fin, Fin::choixIncorrect);
    EXPECT_EQ(r.sortie, attendu::banniere + attendu::menu + enModeTexte("3 - Essai\n") + attendu::questionPasT +
                            attendu::questionPasX + enModeTexte("\t Choix incorrect\n"));
}

// ---- A setting of the scheme more ------------------------------------------------------------

namespace {

const std::vector<ReglageSchema> schemaAvecPoids = essai::tableAvec({essai::poids});
constexpr Reglage reglagePoids = reglageDuSchema(nombreReglagesSchema);

} // namespace

// A setting added to the scheme's table is an option of the program, read
// after the scheme's before it and before the program's own, refused as
// its kind and bounds say, taken by the method that takes the scheme's
// and by no other, and handed to the scheme the method runs.
TEST(Methodes, UnReglageDuSchemaDePlus)
{
    const std::vector<Methode> table = enregistreuses(methodes());
    const std::string lue = " R\xE9ponse lue : ";
    const std::string reponses = "2 0.1 0.25 0.5\n";
    const auto lancer = [&](const std::vector<std::string>& options) {
        essai::poidsRecu.reset();
        return dialoguer(table, reponses, options, false, schemaAvecPoids);
    };

    Deroulement r = lancer({"--poids", "0.25", "--precision=double"});
    EXPECT_EQ(r.fin, Fin::methode) << r.message;
    ASSERT_TRUE(appel.has_value());
    EXPECT_EQ(appel->methode, 1u);
    EXPECT_EQ(appel->reglages[reglagePoids], 0.25);
    // The scheme made of them (schemaDe) applies each entry.
    EXPECT_EQ(appel->reglages.schema().precision, Precision::double_);
    EXPECT_EQ(essai::poidsRecu, 0.25);
    EXPECT_EQ(appel->reglages.chiffres(), chiffresParDefaut);
    // Its default, its prefix, the last one given standing.
    r = lancer({});
    EXPECT_EQ(r.fin, Fin::methode) << r.message;
    ASSERT_TRUE(appel.has_value());
    EXPECT_EQ(appel->reglages.schema().precision, Precision::simple);
    EXPECT_EQ(essai::poidsRecu, 0.5);
    r = lancer({"--po=1", "--poids", "0"});
    EXPECT_EQ(r.fin, Fin::methode) << r.message;
    ASSERT_TRUE(appel.has_value());
    EXPECT_EQ(appel->reglages.schema().precision, Precision::simple);
    EXPECT_EQ(essai::poidsRecu, 0.0);

    const struct {
        std::vector<std::string> options;
        Fin fin;
        std::string message;
    } cas[] = {
        {{"--poids", "1.5"}, Fin::reponse, "le poids doit \xEAtre un nombre de 0 \xE0 1." + lue + "\"1.5\" (option --poids)."},
        {{"--poids", "x"}, Fin::reponse,
         "valeur illisible pour le poids : un nombre est attendu, l'option --poids donne \"x\"."},
        // Read after the scheme's before it, before the program's own.
        {{"--chiffres=0", "--poids=2", "--precision=Double"}, Fin::reponse,
         "valeur illisible pour la pr\xE9" "cision : simple ou double est attendu, l'option --precision donne "
         "\"Double\"."},
        {{"--chiffres=0", "--poids=2"}, Fin::reponse, "le poids doit \xEAtre un nombre de 0 \xE0 1." + lue + "\"2\" (option --poids)."},
        {{"--methode=1", "--poids=0.5"}, Fin::ligneCommande, "l'option --poids ne sert qu'\xE0 la m\xE9thode 2."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.message);
        r = lancer(c.options);
        EXPECT_EQ(r.fin, c.fin);
        EXPECT_EQ(r.message, c.message);
        EXPECT_FALSE(appel.has_value());
    }

    // Its name among the others of a prefix; on the scheme's own table, no
    // such option.
    const auto refus = [](std::span<const ReglageSchema> schema, const char* argument) {
        const char* argv[] = {"resolution", argument};
        try {
            lireLigneCommande(2, argv, reglagesDuProgramme(schema));
        } catch (const EchecLigneCommande& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(refus(schemaAvecPoids, "--p=0.5"),
              "option ambigu\xEB : --p=0.5 (--pas-temps, --pas-espace, --precision ou --poids)");
    EXPECT_EQ(refus(reglagesSchema, "--poids=0.5"), "option inconnue : --poids=0.5");
}

// ---- The catalogue -------------------------------------------------------------------------

// Every way a message reaches standard error begins it with the prefix of
// its kind and ends it with a line feed; the bytes of the user as given.
TEST(Catalogue, PrefixesDesMessages)
{
    const auto surErreur = [](auto ecrire) {
        const Capture erreurs(std::cerr);
        ecrire();
        return erreurs.texte();
    };
    Reponse derniere;
    derniere.quoi = "la dimension";
    derniere.texte = "5";
    const struct {
        const char* nom;
        std::string ligne, attendue;
    } cas[] = {
        {"failure", surErreur([] { signalerErreur(Echec("le pas de temps doit \xEAtre positif.")); }),
         "resolution : le pas de temps doit \xEAtre positif.\n"},
        {"failure naming a file",
         surErreur([] { signalerErreur(Echec("impossible de cr\xE9" "er ", "a\nb", " : non.")); }),
         "resolution : impossible de cr\xE9" "er a?b : non.\n"},
        {"failure quoting the answers", surErreur([] { signalerErreurEncodee("valeur \"\x81\""); }),
         "resolution : valeur \"\x81\"\n"},
        {"memory", surErreur([] { signalerErreurSansAllouer(texte::memoireInsuffisante); }),
         "resolution : m\xE9moire insuffisante.\n"},
        {"interruption", ligneInterruption("SIGHUP", composer(texte::interrompuNonModifie, {"x.dat"})),
         "resolution : interrompu par le signal SIGHUP ; x.dat n'a pas \xE9t\xE9 modifi\xE9.\n"},
        {"warning", avertissementReste(derniere, "e1"),
         "resolution : attention : le texte \"e1\" qui suit la r\xE9ponse \"5\" (la dimension) sur sa ligne n'a pas \xE9t\xE9 lu.\n"},
        {"answer typed again", dialoguer(enregistreuses(methodes()), "1 0,1\n0.1 0.5 3\n", {}, true).erreurs,
         enModeTexte("resolution : valeur illisible pour le pas de temps : un nombre est attendu, l'entr\xE9" "e donne "
                     "\"0,1\". Le s\xE9parateur d\xE9" "cimal est le point : tapez 0.01 et non 0,01.\n")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.ligne, c.attendue);
    }
}

// The bound on the space step is the domain's length over the fewest
// intervals: it follows L.
TEST(Catalogue, BorneDuPasDEspaceSelonL)
{
    const auto message = [](double pasX, double L) {
        const auto faute = fautePasX(pasX, L);
        return faute ? texteFaute(*faute) : std::string();
    };
    EXPECT_EQ(message(0.75, longueurDomaine),
              "le pas d'espace doit donner au moins 2 intervalles : il doit \xEAtre au plus 0.5.");
    EXPECT_EQ(message(3, 4), "le pas d'espace doit donner au moins 2 intervalles : il doit \xEAtre au plus 2.");
    EXPECT_EQ(message(2, 3), "le pas d'espace doit donner au moins 2 intervalles : il doit \xEAtre au plus 1.5.");
    EXPECT_EQ(message(0.5, longueurDomaine), "");
    // The numeric method checks on that length.
    const Methode* numerique = methodeNumero(methodes(), 2);
    ASSERT_NE(numerique, nullptr);
    Valeurs v;
    v[Donnee::pasX] = 0.75;
    try {
        numerique->verifier(v, Reglages{});
        ADD_FAILURE() << "a space step of 0.75 accepted";
    } catch (const HorsDomaine& e) {
        EXPECT_EQ(e.what(), message(0.75, 1));
        EXPECT_EQ(e.donnees, std::vector<Donnee>{Donnee::pasX});
    }
}

// The usage names the option of every question, and of the choice, where
// it lists the options, with N for an int and V for a double; and the
// option of every setting, with N for an int, V for a real, and its words.
TEST(Catalogue, LUsageNommeChaqueOption)
{
    const std::string_view usage = texte::usage;
    const std::string_view options = usage.substr(usage.find("Options ("));
    EXPECT_NE(options.find("\n  " + std::string(optionMethode) + " N "), std::string_view::npos);
    for (const Question& q : questions) {
        const std::string ligne = "\n  " + std::string(q.option) + (q.nature == Nature::entier ? " N " : " V ");
        EXPECT_NE(options.find(ligne), std::string_view::npos) << q.option;
    }
    for (const OptionReglage& r : reglages) {
        std::string mots;
        for (const std::string_view m : r.mots) {
            if (!mots.empty())
                mots += '|';
            mots += m;
        }
        const std::string ligne =
            "\n  " + std::string(r.option) + " " + (r.genre == Genre::reel ? "V" : r.mots.empty() ? "N" : mots);
        const std::size_t place = options.find(ligne);
        ASSERT_NE(place, std::string_view::npos) << r.option;
        EXPECT_TRUE(options.substr(place + ligne.size(), 1) == " " || options.substr(place + ligne.size(), 1) == "\n")
            << r.option;
    }
}

// The holes of a text filled in order, the pieces left as given (a hole in
// a piece is no hole), the text around them converted.
TEST(Catalogue, Trous)
{
    EXPECT_EQ(texte::remplir("a{}b{}c", {"X", "{}"}), "aXb{}c");
    EXPECT_EQ(texte::remplir("{} et {}", {"un"}), "un et ");
    EXPECT_EQ(texte::remplir("sans trou", {}), "sans trou");
    const auto majuscules = [](std::string_view t) {
        std::string r(t);
        for (char& c : r)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return r;
    };
    EXPECT_EQ(texte::remplir("le {} et {} fin", {"pas", "t"}, majuscules), "LE pas ET t FIN");
}

} // namespace
