// Runs interrupted at chosen moments, watched and stopped through /proc:
// SIGINT, SIGTERM and SIGHUP leave the previous tables byte for byte and
// no file behind, say so in one line and end the process by the same
// signal; SIGKILL leaves the previous table or the complete new one; runs
// at the same time each put a whole table of their own in place.

#include "support/echecs.h"
#include "support/processus.h"
#include "support/terminal.h"
#include "support/textes_dialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every run watched here is on one processor (unProcesseur).
//
// 334 x 10000 records, some 85 MB: the steps last a tenth of a second or
// more, the records several times as long. Never run to its end here.
const char* const reponsesSchema = "2 0.0001 0.003 1\n";
// Its grid stops short of x = 1 and of T: the warnings, written before the
// table is made, come before any line of an interruption.
const std::string avertissementsSchema =
    attendu::avertissementEspace("0.003", "333", "0.999") + attendu::avertissementTemps("0.0001", "9999", "0.9999", "1");
// The series of dimension 1000: its 999000 records (26 MB) are computed
// as they are written.
const char* const reponsesSerie = "1 0.001 0.001 1002\n"; // abscissas 0 ... 1
// 100 x 10000 records, 25 MB: some 30 ms of steps, then about 0.1 s of
// records.
const char* const reponsesMoyennes = "2 0.0001 0.01 1\n";
// 100 x 1000 records, 2.5 MB: quick enough to run many times.
const char* const reponsesPetites = "2 0.001 0.01 1\n";

// The program with /proc/self/fd hidden in a mount namespace of its own:
// its table gets a hidden name from the start, which an interruption must
// remove.
const std::vector<std::string> sansProcSelfFd = {"/usr/bin/unshare", "-rm", "/bin/sh", "-c",
                                                 "mount -t tmpfs none /proc/$$/fd && exec \"$0\" \"$@\""};

std::string ligneInterruption(const char* signal, const char* table)
{
    return std::string("resolution : interrompu par le signal ") + signal + " ; " + table +
           " n'a pas \xE9t\xE9 modifi\xE9.\n";
}

// The table a whole run of reponses writes.
std::string tableDe(const char* reponses, const char* table)
{
    Dossier d;
    const auto r = executer(d, reponses);
    EXPECT_EQ(r.statut, 0) << reponses;
    return lireFichier(d / table);
}

// A run in a directory of its own holding the previous tables, stopped at a
// moment of its work.
struct RunArretee {
    std::optional<Dossier> dossier;
    std::optional<ProgrammeLance> programme; // ended before its directory goes
};

// Launches reponses until a run is stopped at moment (with a table name,
// once its file bears the name a killed run leaves: see arreterAu). On a
// machine busy elsewhere the watcher may be held while the run goes past
// that moment, which says nothing of the program: a few launches are
// allowed.
bool lancerEtArreterAu(RunArretee& r, const char* reponses, Moment moment, const Lancement& lancement,
                       std::string_view table = {})
{
    for (int essai = 0; essai < 5; ++essai) {
        r.programme.reset();
        r.dossier.emplace();
        placerAnciennesTables(*r.dossier);
        r.programme.emplace(*r.dossier, reponses, Branchement{false, false}, std::vector<std::string>{}, lancement);
        if (arreterAu(r.programme->pid(), r.dossier->chemin(), moment, table))
            return true;
    }
    return false;
}

struct CasInterruption {
    const char* reponses;
    const char* table;
    Moment moment;
    int signal;
    const char* nomSignal;
};

TEST(Interruptions, LaissentLesAnciennesTables)
{
    const CasInterruption cas[] = {
        {reponsesSchema, "numerique.dat", Moment::calcul, SIGINT, "SIGINT"},
        {reponsesSchema, "numerique.dat", Moment::calcul, SIGTERM, "SIGTERM"},
        {reponsesSchema, "numerique.dat", Moment::calcul, SIGHUP, "SIGHUP"},
        {reponsesSchema, "numerique.dat", Moment::ecriture, SIGINT, "SIGINT"},
        {reponsesSchema, "numerique.dat", Moment::ecriture, SIGTERM, "SIGTERM"},
        {reponsesSchema, "numerique.dat", Moment::ecriture, SIGHUP, "SIGHUP"},
        {reponsesSerie, "analytique.dat", Moment::ecriture, SIGINT, "SIGINT"},
        {reponsesSerie, "analytique.dat", Moment::ecriture, SIGTERM, "SIGTERM"},
    };
    for (const bool cache : {false, true}) {
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.reponses) + c.nomSignal + (c.moment == Moment::calcul ? " calcul" : " ecriture") +
                         (cache ? ", fichier cache" : ""));
            RunArretee run;
            ASSERT_TRUE(lancerEtArreterAu(
                run, c.reponses, c.moment,
                {.lanceur = cache ? sansProcSelfFd : std::vector<std::string>{}, .processeur = unProcesseur()}));
            const Dossier& d = *run.dossier;
            ProgrammeLance& p = *run.programme;
            // Pending while the program is stopped, taken as it goes on.
            kill(p.pid(), c.signal);
            kill(p.pid(), SIGCONT);
            const auto r = p.finir();
            EXPECT_EQ(r.statut, 128 + c.signal);
            EXPECT_EQ(r.erreurs, (c.reponses == reponsesSchema ? avertissementsSchema : "") +
                                     ligneInterruption(c.nomSignal, c.table));
            EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos);
            verifierAnciennesTables(d);
        }
    }
}

// On a terminal the progress line is erased before the message, which is
// in UTF-8 there. The series of dimension 1252 (abscissas 0 ... 1) on one processor: seconds of
// rows at an even pace, which the line shows early.
TEST(Interruptions, EffacentLaLigneDeProgression)
{
    Dossier d;
    placerAnciennesTables(d);
    ProgrammeLance p(d, "1 0.001 0.0008 1252\n", {false, true}, {"LANG=C.UTF-8"}, {.processeur = unProcesseur()});
    ASSERT_TRUE(p.attendreErreurs(" % - reste ~"));
    kill(p.pid(), SIGINT);
    const auto r = p.finir();
    EXPECT_EQ(r.statut, 128 + SIGINT);
    const std::string message =
        "resolution : interrompu par le signal SIGINT ; analytique.dat n'a pas \xC3\xA9t\xC3\xA9 modifi\xC3\xA9.\n";
    ASSERT_GT(r.erreurs.size(), message.size()) << r.erreurs;
    EXPECT_EQ(r.erreurs.substr(r.erreurs.size() - message.size()), message);
    // Before it, the lines drawn over each other, then blanks over the
    // longest, the cursor back at the start.
    const std::string lignes = r.erreurs.substr(0, r.erreurs.size() - message.size());
    ASSERT_GE(lignes.size(), 2u);
    EXPECT_EQ(lignes.front(), '\r');
    EXPECT_EQ(lignes.back(), '\r');
    std::vector<std::string> morceaux;
    for (std::size_t debut = 1, fin; (fin = lignes.find('\r', debut)) != std::string::npos; debut = fin + 1)
        morceaux.push_back(lignes.substr(debut, fin - debut));
    ASSERT_GE(morceaux.size(), 2u) << lignes;
    std::size_t plusLongue = 0;
    for (std::size_t k = 0; k + 1 < morceaux.size(); ++k) {
        EXPECT_NE(morceaux[k].find(" % - reste ~"), std::string::npos) << morceaux[k];
        plusLongue = std::max(plusLongue, morceaux[k].size());
    }
    EXPECT_EQ(morceaux.back(), std::string(plusLongue, ' '));
    verifierAnciennesTables(d);
}

// A table's name that is a FIFO is written into directly: interrupted while
// the records go there, the line says that what went there is incomplete;
// the FIFO stays a FIFO.
TEST(Interruptions, DansUnTubeNomme)
{
    Dossier d;
    const fs::path tube = d / "numerique.dat";
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    // Opened before the program, so that its own opening does not wait.
    const int lecture = open(tube.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(lecture, 0);
    ProgrammeLance p(d, reponsesSchema, {false, false}, {}, {.processeur = unProcesseur()});
    // Some records arrive: the program is writing them.
    pollfd attente{lecture, POLLIN, 0};
    ASSERT_EQ(poll(&attente, 1, 60000), 1);
    char tampon[4096];
    ASSERT_GT(read(lecture, tampon, sizeof tampon), 0);
    kill(p.pid(), SIGTERM);
    // Read on, so that the program is never held by a full pipe.
    fcntl(lecture, F_SETFL, 0);
    while (read(lecture, tampon, sizeof tampon) > 0) {
    }
    close(lecture);
    const auto r = p.finir();
    EXPECT_EQ(r.statut, 128 + SIGTERM);
    EXPECT_EQ(r.erreurs, avertissementsSchema + "resolution : interrompu par le signal SIGTERM ; la table \xE9"
                                                "crite dans numerique.dat est incompl\xE8te.\n");
    EXPECT_TRUE(fs::is_fifo(tube));
    EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});
}

// A table on standard output, cut by a signal: the line says so, and what
// reached standard output is the beginning of the table. The series of
// dimension 2002 (abscissas 0 ... 1) on one processor: seconds of rows, the first at once.
TEST(Interruptions, TableSurLaSortieStandard)
{
    Dossier d;
    ProgrammeLance p(d, "", {false, false}, {},
                     {.arguments = {"--methode", "1", "--pas-temps", "0.001", "--pas-espace", "0.0005", "--dimension",
                                    "2002", "-o", "-"},
                      .processeur = unProcesseur()});
    // The signal comes once the first rows have reached standard output,
    // and nothing has come on standard error before it.
    ASSERT_TRUE(p.attendreSortie("0\t0.001\t0 \n\n"));
    EXPECT_EQ(p.erreursRecues(), "");
    kill(p.pid(), SIGTERM);
    const auto r = p.finir();
    EXPECT_EQ(r.statut, 128 + SIGTERM);
    EXPECT_EQ(r.erreurs, "resolution : interrompu par le signal SIGTERM ; la table \xE9" "crite sur la sortie standard "
                         "est incompl\xE8te.\n");
    ASSERT_FALSE(r.sortie.empty());
    EXPECT_EQ(r.sortie.rfind("0\t0\t0 \n\n0\t0.001\t0 \n\n", 0), 0u);
    EXPECT_TRUE(fs::is_empty(d.chemin()));
}

// Whether the two files hold the same bytes, read a piece at a time.
bool memesOctets(const fs::path& a, const fs::path& b)
{
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    std::vector<char> ta(1 << 20), tb(1 << 20);
    while (fa && fb) {
        fa.read(ta.data(), static_cast<std::streamsize>(ta.size()));
        fb.read(tb.data(), static_cast<std::streamsize>(tb.size()));
        if (fa.gcount() != fb.gcount() || !std::equal(ta.begin(), ta.begin() + fa.gcount(), tb.begin()))
            return false;
    }
    return fa.eof() && fb.eof();
}

// Once the table is in place an interruption says nothing false. A run
// stopped as soon as its confirmation is read, and interrupted there, ends
// by the signal, its complete table in place; its line, if it still writes
// one, says the table is complete. The scheme of 841 x 10001 values, whose
// levels (more than 32 MiB) are given back to the system as the run ends,
// for some milliseconds after the confirmation.
TEST(Interruptions, ApresLaConfirmation)
{
    const char* const reponses = "2 0.0001 0.00119 1\n";
    Dossier reference;
    const auto complet = executer(reference, reponses);
    ASSERT_EQ(complet.statut, 0);
    // The grid stops short of x = 1: its warning comes before the table.
    const std::string avertissements = complet.erreurs;
    const struct {
        int signal;
        const char* nom;
    } cas[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The watcher may stop the run only once it has ended: between its
        // confirmation and its end there is little, and on a machine busy
        // elsewhere the run often goes past it; launches are allowed until
        // one is stopped there.
        std::optional<Dossier> d;
        std::optional<ProgrammeLance> p;
        bool arrete = false;
        for (int essai = 0; essai < 20 && !arrete; ++essai) {
            p.reset();
            d.emplace();
            placerAnciennesTables(*d);
            p.emplace(*d, reponses, Branchement{false, false}, std::vector<std::string>{},
                      Lancement{.processeur = unProcesseur()});
            ASSERT_TRUE(p->attendreSortie("Resultat cree dans le fichier numerique.dat\n"));
            arrete = arreter(p->pid());
        }
        ASSERT_TRUE(arrete);
        kill(p->pid(), c.signal);
        kill(p->pid(), SIGCONT);
        const auto r = p->finir();
        EXPECT_EQ(r.statut, 128 + c.signal);
        const std::string ligne = std::string("resolution : interrompu par le signal ") + c.nom +
                                  " ; numerique.dat contient d\xE9j\xE0 la nouvelle table compl\xE8te.\n";
        EXPECT_TRUE(r.erreurs == avertissements || r.erreurs == avertissements + ligne) << r.erreurs;
        EXPECT_TRUE(memesOctets(*d / "numerique.dat", reference / "numerique.dat"));
        verifierAnciennesTables(*d, "numerique.dat");
    }
}

// A signal ignored when the program starts (nohup, the background jobs of
// a shell) stays ignored: the run goes on to its end.
TEST(Interruptions, IgnoreesAuDemarrageLeRestent)
{
    const std::string complete = tableDe(reponsesMoyennes, "numerique.dat");
    for (const int signal : {SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        struct sigaction ignorer {}, avant {};
        ignorer.sa_handler = SIG_IGN;
        sigemptyset(&ignorer.sa_mask);
        sigaction(signal, &ignorer, &avant);
        // The child inherits the disposition, and keeps it through execve.
        RunArretee run;
        const bool arretee = lancerEtArreterAu(run, reponsesMoyennes, Moment::ecriture, {.processeur = unProcesseur()});
        sigaction(signal, &avant, nullptr);
        ASSERT_TRUE(arretee);
        const Dossier& d = *run.dossier;
        ProgrammeLance& p = *run.programme;
        kill(p.pid(), signal);
        kill(p.pid(), SIGCONT);
        const auto r = p.finir();
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.erreurs, attendu::avertissementEspace("0.01", "99", "0.99") +
                                 attendu::avertissementTemps("0.0001", "9999", "0.9999", "1"));
        EXPECT_EQ(lireFichier(d / "numerique.dat"), complete);
        verifierAnciennesTables(d, "numerique.dat");
    }
}

// SIGKILL cannot be handled: at any moment the name holds the previous
// table or the complete new one, and nothing else is left in sight but in
// the instant the complete table is renamed.
TEST(Interruptions, SigkillLaisseLAncienneOuLaNouvelle)
{
    for (const Moment moment : {Moment::calcul, Moment::ecriture}) {
        RunArretee run;
        ASSERT_TRUE(lancerEtArreterAu(run, reponsesSchema, moment, {.processeur = unProcesseur()}));
        const Dossier& d = *run.dossier;
        ProgrammeLance& p = *run.programme;
        kill(p.pid(), SIGKILL);
        EXPECT_EQ(p.finir().statut, 128 + SIGKILL);
        verifierAnciennesTables(d);
    }

    // Then at delays spread over a whole run and past its end.
    const std::string complete = tableDe(reponsesPetites, "numerique.dat");
    const int processeur = unProcesseur();
    const auto debut = std::chrono::steady_clock::now();
    {
        Dossier d;
        ProgrammeLance p(d, reponsesPetites, {false, false}, {}, {.processeur = processeur});
        ASSERT_EQ(p.finir().statut, 0);
    }
    const auto duree = std::chrono::steady_clock::now() - debut;
    bool ancienneVue = false, nouvelleVue = false;
    for (int k = 0; k <= 25; ++k) {
        SCOPED_TRACE(k);
        Dossier d;
        placerAnciennesTables(d);
        ProgrammeLance p(d, reponsesPetites, {false, false}, {}, {.processeur = processeur});
        if (k < 25) {
            std::this_thread::sleep_for(duree * k / 20);
        } else {
            // Past its end, however slowly this run goes: once the complete
            // table is in place.
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (lireFichier(d / "numerique.dat") != complete && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        kill(p.pid(), SIGKILL);
        const auto r = p.finir();
        const std::string table = lireFichier(d / "numerique.dat");
        EXPECT_TRUE(table == ancienneNumerique || table == complete) << table.size() << " bytes";
        // Ended before the signal came, or by it.
        if (r.statut == 0)
            EXPECT_EQ(table, complete);
        else
            EXPECT_EQ(r.statut, 128 + SIGKILL);
        ancienneVue = ancienneVue || table == ancienneNumerique;
        nouvelleVue = nouvelleVue || table == complete;
        // Killed between naming its complete file and renaming it, two
        // system calls in a row: that file is left, under the hidden name,
        // until the next run of the table removes it.
        const auto caches = fichiersCaches(d.chemin());
        if (!caches.empty()) {
            ASSERT_EQ(caches.size(), 1u);
            EXPECT_EQ(lireFichier(d / caches.front()), complete);
            EXPECT_EQ(executer(d, reponsesPetites).statut, 0);
        }
        verifierAnciennesTables(d, "numerique.dat");
    }
    EXPECT_TRUE(ancienneVue);
    EXPECT_TRUE(nouvelleVue);
}

// A run killed while its table bears a hidden name (here without
// /proc/self/fd, where it bears one from the start) leaves that file, under
// the name of its own inode. The next run of the table removes it, and
// none of the names a user may give beside it.
TEST(Interruptions, SigkillLaisseUnFichierQueLaSuivanteRetire)
{
    for (const Moment moment : {Moment::calcul, Moment::ecriture}) {
        SCOPED_TRACE(moment == Moment::calcul ? "calcul" : "ecriture");
        RunArretee run;
        // Stopped once the file has that name: an unnamed file is tried
        // first, and given up when /proc/self/fd does not lead to it.
        ASSERT_TRUE(lancerEtArreterAu(run, reponsesSchema, moment,
                                      {.lanceur = sansProcSelfFd, .processeur = unProcesseur()}, "numerique.dat"));
        const Dossier& d = *run.dossier;
        ProgrammeLance& p = *run.programme;
        kill(p.pid(), SIGKILL);
        EXPECT_EQ(p.finir().statut, 128 + SIGKILL);
        const auto laisses = fichiersCaches(d.chemin());
        ASSERT_EQ(laisses.size(), 1u);
        EXPECT_EQ(laisses.front(), nomLaisse(d / laisses.front(), "numerique.dat"));
        const std::vector<std::string> duUtilisateur = {".numerique.dat.backup", ".numerique.dat.ABCDEF",
                                                        ".numerique.dat.123456"};
        for (const auto& nom : duUtilisateur)
            ecrireFichier(d / nom, "a moi");
        const auto r = executer(d, reponsesPetites);
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_FALSE(fs::exists(d / laisses.front()));
        for (const auto& nom : duUtilisateur) {
            EXPECT_EQ(lireFichier(d / nom), "a moi") << nom;
            fs::remove(d / nom);
        }
        verifierAnciennesTables(d, "numerique.dat");
    }
}

// The study's picture interrupted while gnuplot draws it, into a file with
// or without a name: the earlier picture stays, nothing is left beside it,
// one line names the signal, and the status tells it.
TEST(Interruptions, PendantLImageDeLEtude)
{
    for (const bool cache : {false, true}) {
        SCOPED_TRACE(cache ? "fichier cache" : "fichier sans nom");
        Dossier d;
        ecrireFichier(d / "conv.png", "ancienne image");
        fs::create_directory(d / "bin");
        // A gnuplot that reads its script, writes the start of a picture,
        // says so (its pid, written whole), then waits to be ended, holding
        // none of the program's outputs.
        ecrireFichier(d / "bin/gnuplot", "#!/bin/sh\nwhile read -r ligne; do :; done\nprintf '\\211PNG'\n"
                                         "echo $$ > pid.tmp && /bin/mv pid.tmp gnuplot.pid\n"
                                         "exec /bin/sleep 600 2> /dev/null\n");
        fs::permissions(d / "bin/gnuplot", fs::perms::owner_all);
        ProgrammeLance p(d, "", {false, false}, {"PATH=" + (d / "bin").string() + ":/usr/bin:/bin"},
                         {.arguments = {"--niveaux", "2", "--image", "conv.png"},
                          .programme = RESOLUTION_CONVERGENCE_EXE,
                          .lanceur = cache ? sansProcSelfFd : std::vector<std::string>{}});
        // A safeguard against a hung test, not a measure.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(d / "gnuplot.pid") && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(fs::exists(d / "gnuplot.pid"));
        kill(p.pid(), SIGINT);
        const auto r = p.finir();
        kill(std::stoi(lireFichier(d / "gnuplot.pid")), SIGKILL);
        EXPECT_EQ(r.statut, 128 + SIGINT);
        EXPECT_EQ(r.erreurs, "resolution-convergence : interrompu par le signal SIGINT.\n");
        EXPECT_EQ(lireFichier(d / "conv.png"), "ancienne image");
        EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});
    }
}

// Two runs with the same table name: the one stopped in the middle of its
// table, the other run whole meanwhile; each puts its own complete table in
// place and confirms it truly.
TEST(ExecutionsSimultanees, ChacuneMetSaTableEntiere)
{
    const char* const autres = "2 0.0001 0.02 1\n";
    const std::string tableA = tableDe(reponsesMoyennes, "numerique.dat");
    const std::string tableB = tableDe(autres, "numerique.dat");
    ASSERT_NE(tableA, tableB);

    Dossier d;
    placerAnciennesTables(d);
    ProgrammeLance a(d, reponsesMoyennes, {false, false}, {}, {.processeur = unProcesseur()});
    ASSERT_TRUE(arreterAu(a.pid(), d.chemin(), Moment::ecriture));
    const auto b = executer(d, autres);
    EXPECT_EQ(b.statut, 0);
    EXPECT_NE(b.sortie.find("Resultat cree dans le fichier numerique.dat"), std::string::npos);
    EXPECT_EQ(lireFichier(d / "numerique.dat"), tableB);
    kill(a.pid(), SIGCONT);
    const auto ra = a.finir();
    EXPECT_EQ(ra.statut, 0);
    EXPECT_NE(ra.sortie.find("Resultat cree dans le fichier numerique.dat"), std::string::npos);
    EXPECT_EQ(lireFichier(d / "numerique.dat"), tableA);
    verifierAnciennesTables(d, "numerique.dat");

    // Six runs started at once, three of each.
    const char* const petitesAutres = "2 0.001 0.02 1\n";
    const std::string petiteA = tableDe(reponsesPetites, "numerique.dat");
    const std::string petiteB = tableDe(petitesAutres, "numerique.dat");
    Dossier e;
    placerAnciennesTables(e);
    std::vector<std::unique_ptr<ProgrammeLance>> runs;
    for (int k = 0; k < 6; ++k)
        runs.push_back(std::make_unique<ProgrammeLance>(e, k % 2 == 0 ? reponsesPetites : petitesAutres,
                                                        Branchement{false, false}, std::vector<std::string>{}));
    for (auto& run : runs) {
        const auto r = run->finir();
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_NE(r.sortie.find("Resultat cree dans le fichier numerique.dat"), std::string::npos);
    }
    const std::string finale = lireFichier(e / "numerique.dat");
    EXPECT_TRUE(finale == petiteA || finale == petiteB) << finale.size() << " bytes";
    verifierAnciennesTables(e, "numerique.dat");
}

} // namespace
