// Runs on pseudo-terminals: UTF-8 accents only on a UTF-8 terminal, the
// progress line only on a terminal standard error, the files never touched
// by either; answers typed at a terminal asked again until they fit.

#include "support/terminal.h"
#include "support/textes_dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const reponsesAnalytiques = "1 0.1 0.5 3\n";

struct CasLocale {
    std::vector<std::string> environnement;
    bool utf8;
};

// Standard output on a terminal: UTF-8 exactly when the locale says so; the
// table is the same bytes in every case.
TEST(Terminal, AccentsSelonLaLocale)
{
    Dossier reference;
    const auto tube = executer(reference, reponsesAnalytiques);
    ASSERT_EQ(tube.statut, 0);
    ASSERT_NE(tube.sortie.find('\xE9'), std::string::npos);
    const std::string table = lireFichier(reference / "analytique.dat");

    const CasLocale cas[] = {
        {{"LANG=C.UTF-8"}, true},
        {{"LC_ALL=C.UTF-8"}, true},
        {{"LC_CTYPE=C.UTF-8"}, true},
        {{"LANG=C", "LC_CTYPE=C.UTF-8"}, true},
        {{"LANG=C.UTF-8", "LC_ALL=C"}, false},
        {{"LANG=C.UTF-8", "LC_CTYPE=POSIX"}, false},
        {{"LANG=C"}, false},
        {{}, false},
    };
    for (const auto& c : cas) {
        const std::string nom = c.environnement.empty() ? "(vide)" : c.environnement.back();
        Dossier d;
        const auto r = executerBranche(d, reponsesAnalytiques, {true, false}, c.environnement);
        EXPECT_EQ(r.statut, 0) << nom;
        EXPECT_EQ(r.sortie, c.utf8 ? enUtf8(tube.sortie) : tube.sortie) << nom;
        // The warning of its abscissas 0 and 0.5, short of 1, in the
        // locale's encoding as well.
        EXPECT_EQ(r.erreurs, c.utf8 ? enUtf8(attendu::avertissementSerieUsuel) : attendu::avertissementSerieUsuel)
            << nom;
        EXPECT_EQ(lireFichier(d / "analytique.dat"), table) << nom;
    }
    // The spelling on the terminal, for one line.
    Dossier d;
    const auto r = executerBranche(d, reponsesAnalytiques, {true, false}, {"LANG=C.UTF-8"});
    EXPECT_NE(r.sortie.find("Quelle m\xC3\xA9thode de r\xC3\xA9solution d\xC3\xA9sirez-vous utiliser ?\n"),
              std::string::npos);

    // A UTF-8 locale on a pipe: the bytes of the dialogue.
    Dossier t;
    const auto r2 = executerBranche(t, reponsesAnalytiques, {false, false}, {"LANG=C.UTF-8"});
    EXPECT_EQ(r2.sortie, tube.sortie);
}

// The dialogue follows the tty-ness of standard output; the messages
// follow the locale alone, terminal or not.
TEST(Terminal, MessagesDErreur)
{
    const std::string latin1 =
        "resolution : le pas d'espace doit \xEAtre un nombre strictement positif. R\xE9ponse lue : \"0\".\n";
    const std::string utf8 =
        "resolution : le pas d'espace doit \xC3\xAAtre un nombre strictement positif. R\xC3\xA9ponse lue : \"0\".\n";
    Dossier reference;
    const auto tube = executer(reference, "2 0.01 0 1\n");
    ASSERT_EQ(tube.statut, 1);
    ASSERT_EQ(tube.erreurs, latin1);

    const struct {
        Branchement branchement;
        const char* locale;
        bool sortieUtf8, erreursUtf8;
    } cas[] = {
        {{false, true}, "LANG=C.UTF-8", false, true},
        {{true, false}, "LANG=C.UTF-8", true, true},
        {{true, true}, "LANG=C.UTF-8", true, true},
        {{false, false}, "LANG=C.UTF-8", false, true},
        {{true, true}, "LANG=C", false, false},
        {{false, false}, "LC_ALL=C", false, false},
    };
    for (const auto& c : cas) {
        Dossier d;
        const auto r = executerBranche(d, "2 0.01 0 1\n", c.branchement, {c.locale});
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.sortie, c.sortieUtf8 ? enUtf8(tube.sortie) : tube.sortie);
        EXPECT_EQ(r.erreurs, c.erreursUtf8 ? utf8 : latin1);
        EXPECT_TRUE(fs::is_empty(d.chemin()));
    }
}

// ---- Answers typed at a terminal -------------------------------------------------

std::string ligne(std::string_view texte)
{
    return std::string(texte) + "\n";
}

// The dialogue of a piped run with the question q asked fois more times.
std::string reposee(std::string dialogue, const std::string& q, int fois)
{
    const std::size_t p = dialogue.find(q);
    if (p == std::string::npos || fois == 0)
        return dialogue;
    std::string repetee;
    for (int k = 0; k < fois; ++k)
        repetee += q;
    return dialogue.insert(p, repetee);
}

struct CasTerminal {
    const char* nom;
    std::string tape;
    // The run the answers that fit make, on a pipe.
    std::string equivalent;
    // How many more times each question is asked.
    int methode, pasT, pasX, dimension, T;
    std::string erreurs;
};

// Each wrong answer gets its message and its question again, the rest of
// its line dropped (the answers after it on that line too), until one fits;
// then the run is that of the answers that fit, its warnings included.
TEST(Terminal, ReponsesRedemandees)
{
    const std::string e = "resolution : ";
    const std::string virgule = " Le s\xE9parateur d\xE9" "cimal est le point : tapez 0.01 et non 0,01.";
    const std::string lue = " R\xE9ponse lue : ";
    const std::string pasTIllisible = e + "valeur illisible pour le pas de temps : un nombre est attendu, l'entr\xE9" "e donne ";
    const std::string dimensionAuMoinsUn = e + "la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1." + lue;
    const std::vector<CasTerminal> cas = {
        {"virgule, lettres, pas negatif", "2\n0,01 0.25 1\nabc 0.5\n-0.01\n0.01\n0.25\n1\n", "2 0.01 0.25 1\n",
         0, 3, 0, 0, 0,
         pasTIllisible + "\"0,01\"." + virgule + "\n" + pasTIllisible + "\"abc\".\n" + e +
             "le pas de temps doit \xEAtre un nombre strictement positif." + lue + "\"-0.01\".\n"},
        {"choix illisible, dimensions refusees", "x\n1\n0.1 0.5 0\n-3 4\n3\n", "1 0.1 0.5 3\n", 1, 0, 0, 2, 0,
         e + "valeur illisible pour le choix de la m\xE9thode : un nombre entier est attendu, l'entr\xE9" "e donne \"x\".\n" +
             dimensionAuMoinsUn + "\"0\".\n" + dimensionAuMoinsUn + "\"-3\".\n"},
        // The series takes any step: the same steps are no fault there.
        {"pas libres de la serie", "1\n-0.01\n0\n3\n", "1 -0.01 0 3\n", 0, 0, 0, 0, 0, ""},
        // The number of time steps depends on T and on the time step: T is
        // asked again.
        {"pas d'espace et T refuses", "2\n1e-300\n0.6\n0\n0.25\n-1\n1\n1e-300\n", "2 1e-300 0.25 1e-300\n", 0, 0, 2,
         0, 2,
         e + "le pas d'espace doit donner au moins 2 intervalles : il doit \xEAtre au plus 0.5." + lue + "\"0.6\".\n" + e +
             "le pas d'espace doit \xEAtre un nombre strictement positif." + lue + "\"0\".\n" + e +
             "T doit \xEAtre un nombre positif ou nul." + lue + "\"-1\".\n" + e +
             "le pas de temps est trop petit pour ce T : le nombre de pas d\xE9passe 2147483647. R\xE9ponses lues : "
             "\"1e-300\" pour le pas de temps, \"1\" pour T.\n"},
        // The choice 2 of "2.0" leaves ".0" as the time step, refused; the
        // line ends there.
        {"reste d'une reponse", "2.0\n0.01\n0.25\n1\n", "2 0.01 0.25 1\n", 0, 1, 0, 0, 0,
         e + "le pas de temps doit \xEAtre un nombre strictement positif." + lue +
             "\".0\" (ce qui reste de \"2.0\" apr\xE8s le choix de la m\xE9thode).\n"},
        {"hors limites", "2\n1e-400\n1e400\n0.01\n0.25\n1\n", "2 0.01 0.25 1\n", 0, 2, 0, 0, 0,
         e + "valeur hors limites pour le pas de temps (un nombre) : l'entr\xE9" "e donne \"1e-400\".\n" + e +
             "valeur hors limites pour le pas de temps (un nombre) : l'entr\xE9" "e donne \"1e400\".\n"},
        // Text after the last answer is no failure: a warning, and the run
        // goes on.
        {"texte apres la derniere reponse", "1\n0.1\n0.5\n3O\n", "1 0.1 0.5 3\n", 0, 0, 0, 0, 0,
         "resolution : attention : le texte \"O\" qui suit la r\xE9ponse \"3\" (la dimension) sur sa ligne n'a pas \xE9t\xE9 lu.\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier reference;
        const auto tube = executer(reference, c.equivalent);
        ASSERT_EQ(tube.statut, 0);
        std::string dialogue = reposee(tube.sortie, attendu::menu, c.methode);
        dialogue = reposee(dialogue, attendu::questionPasT, c.pasT);
        dialogue = reposee(dialogue, attendu::questionPasX, c.pasX);
        dialogue = reposee(dialogue, attendu::questionDimension, c.dimension);
        dialogue = reposee(dialogue, attendu::questionT, c.T);

        Dossier d;
        const auto r = executerBranche(d, c.tape, {false, false, true}, {"LANG=C"});
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.sortie, dialogue);
        EXPECT_EQ(r.erreurs, c.erreurs + tube.erreurs);
        for (const char* table : {"analytique.dat", "numerique.dat"}) {
            EXPECT_EQ(fs::exists(d / table), fs::exists(reference / table)) << table;
            if (fs::exists(reference / table)) {
                EXPECT_EQ(lireFichier(d / table), lireFichier(reference / table)) << table;
            }
        }
    }
}

// At a terminal as elsewhere, the end of the input ends the dialogue with
// status 1: after a wrong answer, or with an answer refused, which cannot be
// typed again. No file is touched.
TEST(Terminal, FinDeLEntree)
{
    const std::string e = "resolution : ";
    const struct {
        const char* nom;
        const char* tape;
        int pasT;
        std::string erreurs;
    } cas[] = {
        {"apres une virgule", "2\n0,01\n\x04",
         1,
         e + "valeur illisible pour le pas de temps : un nombre est attendu, l'entr\xE9" "e donne \"0,01\". Le s\xE9parateur "
             "d\xE9" "cimal est le point : tapez 0.01 et non 0,01.\n" +
             e + "fin de l'entr\xE9" "e avant le pas de temps.\n"},
        {"valeur refusee en fin d'entree", "2\n-1\x04\x04", 0,
         e + "le pas de temps doit \xEAtre un nombre strictement positif. R\xE9ponse lue : \"-1\".\n"},
        {"aucune reponse", "\x04", -1, e + "fin de l'entr\xE9" "e avant le choix de la m\xE9thode.\n"},
    };
    Dossier reference;
    const auto tube = executer(reference, "2 0.01 0.25 1\n");
    const std::string jusquAuPasT = tube.sortie.substr(0, tube.sortie.find(attendu::questionPasX));
    const std::string jusquAuChoix = tube.sortie.substr(0, tube.sortie.find(attendu::questionPasT));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier d;
        const auto r = executerBranche(d, c.tape, {false, false, true}, {"LANG=C"});
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.sortie, c.pasT < 0 ? jusquAuChoix : reposee(jusquAuPasT, attendu::questionPasT, c.pasT));
        EXPECT_EQ(r.erreurs, c.erreurs);
        EXPECT_TRUE(fs::is_empty(d.chemin()));
    }
}

// Answers typed after options: only the missing questions, each asked
// again as ever, a rule on a typed answer and a given one checked on the
// typed one; a given value refused is not asked for, there is nothing to
// type again. With the table on standard output the dialogue goes to the
// terminal of standard error, in its encoding.
TEST(Terminal, ReponsesApresLesOptions)
{
    Dossier reference;
    const auto tube = executer(reference, "2 0.01 0.25 1\n");
    const std::string table = lireFichier(reference / "numerique.dat");
    const auto sans = [](std::string texte, const std::string& morceau) {
        return texte.erase(texte.find(morceau), morceau.size());
    };
    const std::string dialogue = sans(sans(tube.sortie, attendu::menu), attendu::questionT);

    Dossier d;
    const auto r = executerBranche(d, "1e-300\n0.01\n0.25\n", {false, false, true}, {"LANG=C"},
                                   {.arguments = {"--methode", "2", "--temps-final", "1"}});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, reposee(dialogue, attendu::questionPasT, 1));
    EXPECT_EQ(r.erreurs, "resolution : le pas de temps est trop petit pour ce T : le nombre de pas d\xE9passe 2147483647. "
                         "R\xE9ponses lues : \"1e-300\" pour le pas de temps, \"1\" pour T (option --temps-final).\n" +
                             tube.erreurs);
    EXPECT_EQ(lireFichier(d / "numerique.dat"), table);

    Dossier refus;
    const auto r2 = executerBranche(refus, "0.01\n0.25\n1\n", {false, false, true}, {"LANG=C"},
                                    {.arguments = {"--methode", "2", "--pas-espace", "0"}});
    EXPECT_EQ(r2.statut, 1);
    EXPECT_EQ(r2.sortie, "");
    EXPECT_EQ(r2.erreurs, "resolution : le pas d'espace doit \xEAtre un nombre strictement positif. R\xE9ponse lue : "
                          "\"0\" (option --pas-espace).\n");
    EXPECT_TRUE(fs::is_empty(refus.chemin()));

    Dossier sortie;
    const auto r3 = executerBranche(sortie, "0.01\n0.25\n1\n", {false, true, true}, {"LANG=C.UTF-8"},
                                    {.arguments = {"--methode", "2", "-o", "-"}});
    EXPECT_EQ(r3.statut, 0);
    EXPECT_EQ(r3.sortie, table);
    const std::string confirmation = ligne("Resultat cree dans le fichier numerique.dat");
    EXPECT_EQ(r3.erreurs, enUtf8(sans(sans(tube.sortie, attendu::menu), confirmation)) + enUtf8(tube.erreurs) +
                              "Resultat ecrit sur la sortie standard\n");
    EXPECT_TRUE(fs::is_empty(sortie.chemin()));
}

// All three streams on terminals of a UTF-8 locale: the questions again in
// UTF-8 on standard output, the messages in UTF-8 on standard error, the
// table the same bytes.
TEST(Terminal, ReponsesRedemandeesEnUtf8)
{
    Dossier reference;
    const auto tube = executer(reference, "2 0.01 0.25 1\n");
    Dossier d;
    const auto r = executerBranche(d, "2\n0,01\n0.01 0.25\n1\n", {true, true, true}, {"LANG=C.UTF-8"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, enUtf8(reposee(tube.sortie, attendu::questionPasT, 1)));
    EXPECT_EQ(r.erreurs, "resolution : valeur illisible pour le pas de temps : un nombre est attendu, l'entr\xC3\xA9" "e donne "
                         "\"0,01\". Le s\xC3\xA9parateur d\xC3\xA9" "cimal est le point : tapez 0.01 et non 0,01.\n" +
                             enUtf8(tube.erreurs));
    EXPECT_EQ(lireFichier(d / "numerique.dat"), lireFichier(reference / "numerique.dat"));
}

// resolution-compare writes as the program's messages are written: in the
// locale's encoding whatever the stream; the file names and numbers it
// repeats are never converted (a name in UTF-8 stays so).
TEST(Terminal, ComparateurSelonLaLocale)
{
    Dossier d;
    const std::string table = "0\t0\t0 \n\n0.5\t0\t-0.201246 \n\n";
    ecrireFichier(d / "a.dat", table);
    ecrireFichier(d / "b.dat", "0\t0\t0 \n\n0.5\t0\t-0.201546 \n\n");
    ecrireFichier(d / "caf\xC3\xA9.dat", "0\t0 \n\n");
    const std::string resultat = "points communs : 2 sur 2 et 2\n"
                                 "\xE9" "cart maximal : 3.00e-04 en x = 0.5, t = 0 (U = -0.201246 et -0.201546)\n"
                                 "\xE9" "cart quadratique moyen : 2.12e-04\n";
    const std::string refus = "resolution-compare : caf\xC3\xA9.dat n'est pas une table de r\xE9sultats : "
                              "ligne 1 : trois nombres x, t, U attendus, 2 champs lus.\n";
    const struct {
        Branchement branchement;
        const char* locale;
        bool utf8;
    } cas[] = {
        {{true, true}, "LANG=C.UTF-8", true},
        {{false, false}, "LANG=C.UTF-8", true},
        {{true, true}, "LANG=C", false},
    };
    for (const auto& c : cas) {
        const auto r = executerBranche(d, "", c.branchement, {c.locale},
                                       {.arguments = {"a.dat", "b.dat"}, .programme = RESOLUTION_COMPARE_EXE});
        EXPECT_EQ(r.statut, 0) << c.locale;
        EXPECT_EQ(r.sortie, c.utf8 ? enUtf8(resultat) : resultat) << c.locale;
        EXPECT_EQ(r.erreurs, "");
        const auto e = executerBranche(d, "", c.branchement, {c.locale},
                                       {.arguments = {"a.dat", "caf\xC3\xA9.dat"}, .programme = RESOLUTION_COMPARE_EXE});
        EXPECT_EQ(e.statut, 1) << c.locale;
        EXPECT_EQ(e.sortie, "");
        EXPECT_EQ(e.erreurs, c.utf8 ? "resolution-compare : caf\xC3\xA9.dat n'est pas une table de r\xC3\xA9sultats : "
                                      "ligne 1 : trois nombres x, t, U attendus, 2 champs lus.\n"
                                    : refus)
            << c.locale;
    }
}

// A run whose table goes into a named pipe that is read only when the test
// chooses: the writing phase waits as long as the test does, whatever the
// speed of the machine, so the work lasts long enough for the progress line.
class TableEnTube {
public:
    explicit TableEnTube(const fs::path& chemin)
    {
        if (mkfifo(chemin.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo");
        // Opened before the program, so that its own opening does not wait.
        fd_ = open(chemin.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd_ < 0)
            throw std::runtime_error("open fifo");
    }
    ~TableEnTube() { close(fd_); }

    // Waits, reading nothing, until the program has written something (a
    // safeguard of a minute against a hung test, not a measure).
    bool attendreDonnees()
    {
        pollfd p{fd_, POLLIN, 0};
        return poll(&p, 1, 60000) == 1;
    }

    // Everything the program writes, to its end.
    std::string vider()
    {
        pollfd p{fd_, POLLIN, 0};
        poll(&p, 1, 60000);
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        std::string tout;
        char tampon[1 << 16];
        for (;;) {
            const ssize_t lu = read(fd_, tampon, sizeof tampon);
            if (lu > 0)
                tout.append(tampon, static_cast<std::size_t>(lu));
            else if (lu == 0 || errno != EINTR)
                break;
        }
        return tout;
    }

private:
    int fd_ = -1;
};

// 100 x 10000 records, some 25 MB: far more than the pipe and the writer's
// buffer hold.
const char* const reponsesLongues = "2 0.0001 0.01 1\n";

struct CasLong {
    const char* reponses;
    const char* table;
};
// The numeric table is written after all its steps; the series' records
// (249 x 250, some 1.6 MB) fill the writer's buffer before the last lines of
// x are computed.
const CasLong casLongs[] = {{reponsesLongues, "numerique.dat"}, {"1 0.01 0.004 250\n", "analytique.dat"}};

TEST(ProgressionDuProgramme, SurLeTerminalDErreur)
{
    for (const auto& c : casLongs) {
        Dossier reference;
        const auto tube = executer(reference, c.reponses);
        ASSERT_EQ(tube.statut, 0);
        const std::string table = lireFichier(reference / c.table);

        Dossier d;
        TableEnTube fichier(d / c.table);
        ProgrammeLance p(d, c.reponses, {false, true}, {"LANG=C.UTF-8"});
        const bool vue = p.attendreErreurs(" % - reste ~");
        EXPECT_TRUE(vue) << c.table;
        EXPECT_EQ(fichier.vider(), table) << c.table;
        const auto r = p.finir();
        EXPECT_EQ(r.statut, 0);
        // Standard output holds the dialogue and nothing else.
        EXPECT_EQ(r.sortie, tube.sortie) << c.table;
        // The warnings of the run first, written before the computation (in
        // the encoding of the locale); then lines drawn over each other, then
        // a blank line over the longest, the cursor back at the start.
        const std::string avertissements = enUtf8(tube.erreurs);
        ASSERT_EQ(r.erreurs.substr(0, avertissements.size()), avertissements) << c.table;
        const std::string progression = r.erreurs.substr(avertissements.size());
        const std::regex ligne(R"( {0,2}\d{1,3} % - reste ~(\?|\d+) (s|min) *)");
        ASSERT_GE(progression.size(), 2u) << c.table;
        EXPECT_EQ(progression.front(), '\r');
        EXPECT_EQ(progression.back(), '\r');
        std::vector<std::string> morceaux;
        for (std::size_t debut = 1, fin; (fin = progression.find('\r', debut)) != std::string::npos; debut = fin + 1)
            morceaux.push_back(progression.substr(debut, fin - debut));
        ASSERT_GE(morceaux.size(), 2u) << r.erreurs;
        std::size_t plusLongue = 0;
        int pourcentMax = 0;
        for (std::size_t k = 0; k + 1 < morceaux.size(); ++k) {
            EXPECT_TRUE(std::regex_match(morceaux[k], ligne)) << '"' << morceaux[k] << '"';
            plusLongue = std::max(plusLongue, morceaux[k].size());
            pourcentMax = std::max(pourcentMax, std::atoi(morceaux[k].c_str()));
        }
        // The work done before the writer waited is counted: the first
        // buffer of records comes after a good part of the computation.
        EXPECT_GT(pourcentMax, 10) << r.erreurs;
        EXPECT_LT(pourcentMax, 100) << r.erreurs;
        EXPECT_EQ(morceaux.back(), std::string(plusLongue, ' ')) << c.table;
    }
}

TEST(ProgressionDuProgramme, RienSurUnTube)
{
    Dossier reference;
    const auto tube = executer(reference, reponsesLongues);
    const std::string table = lireFichier(reference / "numerique.dat");

    Dossier d;
    TableEnTube fichier(d / "numerique.dat");
    ProgrammeLance p(d, reponsesLongues, {true, false}, {"LANG=C.UTF-8"});
    // Its steps done, it is held on the unread pipe...
    ASSERT_TRUE(fichier.attendreDonnees());
    // ...until a twin started after it, held the same way with standard
    // error on a terminal, shows its line: the run on a pipe has come as
    // far, and for longer, where a terminal would show it too.
    Dossier dJumeau;
    TableEnTube fichierJumeau(dJumeau / "numerique.dat");
    ProgrammeLance jumeau(dJumeau, reponsesLongues, {true, true}, {"LANG=C.UTF-8"});
    EXPECT_TRUE(jumeau.attendreErreurs(" % - reste ~"));
    EXPECT_EQ(fichierJumeau.vider(), table);
    EXPECT_EQ(jumeau.finir().statut, 0);
    EXPECT_EQ(fichier.vider(), table);
    const auto r = p.finir();
    EXPECT_EQ(r.statut, 0);
    // The warnings alone (0.003 ends at x = 0.999, 0.0001 at t = 0.9999).
    EXPECT_EQ(r.erreurs, enUtf8(tube.erreurs));
    EXPECT_NE(tube.erreurs, "");
    EXPECT_EQ(r.sortie, enUtf8(tube.sortie));
}

} // namespace
