// Runs on pseudo-terminals: UTF-8 accents only on a UTF-8 terminal, the
// progress line only on a terminal standard error, the files never touched
// by either.

#include "support/terminal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every é (0xE9) of a Latin-1 text as UTF-8; the dialogue has no other
// letter above 0x7F.
std::string eEnUtf8(std::string texte)
{
    for (std::size_t p = 0; (p = texte.find('\xE9', p)) != std::string::npos; p += 2)
        texte.replace(p, 1, "\xC3\xA9");
    return texte;
}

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
        EXPECT_EQ(r.sortie, c.utf8 ? eEnUtf8(tube.sortie) : tube.sortie) << nom;
        EXPECT_EQ(r.erreurs, "") << nom;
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

// Standard error follows its own tty-ness, standard output its own.
TEST(Terminal, MessagesDErreur)
{
    const std::string latin1 = "Erreur : le pas d'espace doit \xEAtre un nombre strictement positif.\n";
    const std::string utf8 = "Erreur : le pas d'espace doit \xC3\xAAtre un nombre strictement positif.\n";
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
        {{true, false}, "LANG=C.UTF-8", true, false},
        {{true, true}, "LANG=C.UTF-8", true, true},
        {{true, true}, "LANG=C", false, false},
    };
    for (const auto& c : cas) {
        Dossier d;
        const auto r = executerBranche(d, "2 0.01 0 1\n", c.branchement, {c.locale});
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.sortie, c.sortieUtf8 ? eEnUtf8(tube.sortie) : tube.sortie);
        EXPECT_EQ(r.erreurs, c.erreursUtf8 ? utf8 : latin1);
        EXPECT_TRUE(fs::is_empty(d.chemin()));
    }
}

// resolution-compare follows the same rule as the dialogue, each stream on
// its own; the file names and numbers it repeats are never converted (a
// name in UTF-8 stays so).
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
        {{false, false}, "LANG=C.UTF-8", false},
        {{true, true}, "LANG=C", false},
    };
    for (const auto& c : cas) {
        const auto r = executerBranche(d, "", c.branchement, {c.locale}, {"a.dat", "b.dat"}, RESOLUTION_COMPARE_EXE);
        EXPECT_EQ(r.statut, 0) << c.locale;
        EXPECT_EQ(r.sortie, c.utf8 ? eEnUtf8(resultat) : resultat) << c.locale;
        EXPECT_EQ(r.erreurs, "");
        const auto e = executerBranche(d, "", c.branchement, {c.locale}, {"a.dat", "caf\xC3\xA9.dat"},
                                       RESOLUTION_COMPARE_EXE);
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
        // Lines drawn over each other, then a blank line over the longest,
        // the cursor back at the start.
        const std::regex ligne(R"( {0,2}\d{1,3} % - reste ~(\?|\d+) (s|min) *)");
        ASSERT_GE(r.erreurs.size(), 2u) << c.table;
        EXPECT_EQ(r.erreurs.front(), '\r');
        EXPECT_EQ(r.erreurs.back(), '\r');
        std::vector<std::string> morceaux;
        for (std::size_t debut = 1, fin; (fin = r.erreurs.find('\r', debut)) != std::string::npos; debut = fin + 1)
            morceaux.push_back(r.erreurs.substr(debut, fin - debut));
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
    // Held back well past the moment the line would show on a terminal.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(fichier.vider(), table);
    const auto r = p.finir();
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(r.sortie, eEnUtf8(tube.sortie));
}

} // namespace
