// Whole-program runs that meet a fault: a table's name that is a
// directory, a full device, a read-only or filling file system, limits of
// memory and of file size, a removed working directory, a closed or full
// standard output, a signal during the dialogue. The run fails with its
// message, and every table it did not complete is left as it was. A run of
// the scheme that has had its memory writes first the warnings of a grid
// that stops short.

#include "lancement.h"

#include "plateforme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using attendu::avertissementEspace;
using attendu::avertissementTemps;
using attendu::avertissementSerieUsuel;
using attendu::avertissementUsuel;

// The warnings of the grids of 1 / 0.01 (99 intervals) and T = 1 with the
// steps 0.001 (999 steps) and 0.0001 (9999).
const std::string avertissementsMillePas =
    avertissementEspace("0.01", "99", "0.99") + avertissementTemps("0.001", "999", "0.999", "1");
const std::string avertissementsDixMillePas =
    avertissementEspace("0.01", "99", "0.99") + avertissementTemps("0.0001", "9999", "0.9999", "1");

// The system's reason for a file name that is a directory: EISDIR on POSIX;
// the Windows C library reports a directory opened for writing as EACCES.
#if RESOLUTION_WINDOWS
const std::string raisonDossier = "permission refus\xE9" "e";
#else
const std::string raisonDossier = "c'est un dossier";
#endif

TEST(Echecs, FichierEnDossier)
{
    for (const auto& [entree, nom] : {std::pair{"2\n0.01\n0.25\n1\n", "numerique.dat"}, {"1\n0.1\n0.5\n3\n", "analytique.dat"}}) {
        Dossier d;
        fs::create_directory(d / nom);
        const auto r = executer(d, entree);
        verifierEchec(r, std::string("impossible de cr\xE9" "er le fichier ") + nom + " : " + raisonDossier,
                      entree[0] == '2' ? avertissementUsuel : avertissementSerieUsuel);
        EXPECT_TRUE(fs::is_directory(d / nom));
    }
}

#if RESOLUTION_LINUX
// ---- Faults of the file system, of memory and of standard output, injected
// through the shell with what Linux has for it: links to /dev/full, mount
// namespaces, prlimit. Each run starts with both tables in place; a run
// that fails leaves them as they were, byte for byte, and nothing else
// (but the device a table's name leads to, written into directly).

// A write that fails on a file that opened: it needs a device that is
// always full (/dev/full), reached through a symbolic link. A device is
// written into directly, as the records come, and the link stays; the other
// table is untouched.
TEST(Echecs, DisquePlein)
{
    for (const auto& [entree, nom] : {std::pair{"2\n0.01\n0.25\n1\n", "numerique.dat"}, {"1\n0.1\n0.5\n3\n", "analytique.dat"}}) {
        Dossier d;
        fs::create_symlink("/dev/full", d / nom);
        ecrireFichier(d / (std::string(nom) == "numerique.dat" ? "analytique.dat" : "numerique.dat"), "autre");
        const auto r = executer(d, entree);
        verifierEchec(r, std::string("\xE9" "criture impossible dans le fichier ") + nom + " : plus de place sur le disque",
                      entree[0] == '2' ? avertissementUsuel : avertissementSerieUsuel);
        EXPECT_EQ(lireFichier(d / (std::string(nom) == "numerique.dat" ? "analytique.dat" : "numerique.dat")), "autre");
        EXPECT_EQ(fs::read_symlink(d / nom), "/dev/full");
        EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});
    }
}

struct CasPanne {
    const char* nom;
    const char* entree;
    Conditions conditions;
    const char* message;
    // The warnings before it: none for a run that fails before its table.
    std::string avertissements = {};
    // The table whose name leads to a device the run writes into; nullptr
    // when both tables must be left as they were.
    const char* tableEcrite = nullptr;
};

void verifierPanne(const CasPanne& c)
{
    SCOPED_TRACE(c.nom);
    Dossier d;
    placerAnciennesTables(d);
    const auto r = executerSous(d, c.entree, c.conditions);
    verifierEchec(r, c.message, c.avertissements);
    verifierAnciennesTables(d, c.tableEcrite != nullptr ? c.tableEcrite : "");
}

// The working directory, or one table, mounted read-only in a mount
// namespace of the run alone: even root cannot write there.
Conditions lectureSeule(const char* cible)
{
    return {"", std::string("unshare -rm sh -c 'mount --bind -o ro ") + cible + " " + cible +
                    " && cd \"$PWD\" && exec \"$0\" \"$@\"'",
            ""};
}

TEST(Echecs, Pannes)
{
    // A table of some 2.5 MB, larger than the writer's buffer: the write
    // fails before the close (Echecs.DisquePlein has the failure at the
    // close).
    const char* grandeTable = "2\n0.001\n0.01\n1\n";
    // 2 GB of floats for 1000 x 500001 values; 256 MiB of address space.
    const char* tableEnorme = "2\n1e-6\n0.001\n0.5\n";
    const Conditions memoireLimitee =
        sousVerificateur ? Conditions{"ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=256\"", "", ""}
                         : Conditions{"", "prlimit --as=268435456", ""};
    std::vector<CasPanne> cas = {
        {"lien vers /dev/full, echec a l'ecriture", grandeTable,
         {"rm numerique.dat && ln -s /dev/full numerique.dat &&", "", ""},
         "\xE9" "criture impossible dans le fichier numerique.dat : plus de place sur le disque",
         avertissementsMillePas, "numerique.dat"},
        {"dossier en lecture seule, numerique", "2\n0.01\n0.25\n1\n", lectureSeule("\"$PWD\""),
         "impossible de cr\xE9" "er le fichier numerique.dat : syst\xE8me de fichiers en lecture seule",
         avertissementUsuel},
        {"dossier en lecture seule, analytique", "1\n0.1\n0.5\n3\n", lectureSeule("\"$PWD\""),
         "impossible de cr\xE9" "er le fichier analytique.dat : syst\xE8me de fichiers en lecture seule",
         avertissementSerieUsuel},
        {"table en lecture seule", "2\n0.01\n0.25\n1\n", lectureSeule("numerique.dat"),
         "impossible de cr\xE9" "er le fichier numerique.dat : syst\xE8me de fichiers en lecture seule",
         avertissementUsuel},
        // The banner cannot be written: nothing else comes.
        {"sortie standard fermee", "2\n0.01\n0.25\n1\n", {"", "", ">&-"},
         "impossible d'\xE9" "crire sur la sortie standard"},
        {"sortie standard pleine", "2\n0.01\n0.25\n1\n", {"", "", ">/dev/full"},
         "impossible d'\xE9" "crire sur la sortie standard"},
        {"sortie standard pleine, analytique", "1\n0.1\n0.5\n3\n", {"", "", ">/dev/full"},
         "impossible d'\xE9" "crire sur la sortie standard"},
    };
    // Under an emulator nothing limits the program's own memory (see
    // Echecs.MemoireRareEnTousPoints).
    if (!sousEmulateur) {
        cas.push_back({"espace d'adresses limite", tableEnorme, memoireLimitee,
                       "m\xE9moire insuffisante pour la table de 1000 x 500001 valeurs"});
        // No step, but 8 GB for the initial column alone.
        cas.push_back({"espace d'adresses limite, colonne initiale", "2\n1\n1e-9\n0\n", memoireLimitee,
                       "m\xE9moire insuffisante pour la table de 1000000000 x 1 valeurs"});
    }
    for (const auto& c : cas)
        verifierPanne(c);
}

// A file size limit, its signal left as the shell gives it (the program
// ignores it itself): below the least size of the table the run is refused
// before any work, with both sizes; above it the write fails with EFBIG.
// Either way the previous table stays, byte for byte.
TEST(Echecs, LimiteDeTailleDesFichiers)
{
    // 100 x 1000 records (1 / 0.01 truncates to 99 intervals, 1 / 0.001 to
    // 999 steps): at least 800000 bytes, 2.5 MB in fact.
    const char* entree = "2\n0.001\n0.01\n1\n";
    ASSERT_GT(numeriqueDe(entree).size(), 2'000'000u);
    const auto refus = [](const char* limite) {
        return std::string("resolution : place insuffisante pour numerique.dat : au moins 800000 octets n\xE9" "cessaires, "
                           "la taille d'un fichier est limit\xE9" "e \xE0 ") + limite + " octets.\n";
    };
    const std::string tropGrand = "resolution : \xE9" "criture impossible dans le fichier numerique.dat : fichier trop grand.\n";
    // Refused by its table's least size, or failing as it writes it: after
    // the warnings either way.
    const struct {
        const char* limite;
        std::string erreurs;
    } cas[] = {
        {"100000", refus("100000")}, {"799999", refus("799999")}, {"800000", tropGrand},
        {"1048576", tropGrand},      {"2000000", tropGrand},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.limite);
        Dossier d;
        placerAnciennesTables(d);
        const auto r = executerSous(d, entree, Conditions{"", std::string("prlimit --fsize=") + c.limite, ""});
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.erreurs, avertissementsMillePas + c.erreurs);
        EXPECT_EQ(r.sortie, dialogue + brancheNumerique);
        verifierAnciennesTables(d);
    }
}

// A file system that fills, a tmpfs of a mount namespace of the run alone
// mounted on disque/: the old tables are copied in, the run made there, and
// what the file system holds afterwards copied back out before the
// namespace goes. Too small for the least size of the table, the run is
// refused before any work; large enough for that, not for the table, the
// write fails; large enough, the table is written. The previous tables
// stay, byte for byte, unless the new one is complete.
TEST(Echecs, DisqueQuiSeRemplit)
{
    const struct {
        const char* entree;
        const char* table;
        const char* taille;
        std::string message; // empty: the run succeeds
        unsigned long long minimum;
    } cas[] = {
        // 800000 bytes at least, 2.5 MB in fact.
        {"2\n0.001\n0.01\n1\n", "numerique.dat", "256k", "place insuffisante pour numerique.dat : au moins 800000 octets n\xE9" "cessaires, ", 800000},
        {"2\n0.001\n0.01\n1\n", "numerique.dat", "1m", "\xE9" "criture impossible dans le fichier numerique.dat : plus de place sur le disque.", 800000},
        {"2\n0.001\n0.01\n1\n", "numerique.dat", "4m", "", 800000},
        // 498000 bytes at least, 1.4 MB in fact.
        {"1\n0.01\n0.004\n250\n", "analytique.dat", "256k", "place insuffisante pour analytique.dat : au moins 498000 octets n\xE9" "cessaires, ", 498000},
        {"1\n0.01\n0.004\n250\n", "analytique.dat", "768k", "\xE9" "criture impossible dans le fichier analytique.dat : plus de place sur le disque.", 498000},
        {"1\n0.01\n0.004\n250\n", "analytique.dat", "4m", "", 498000},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.entree) + c.taille);
        Dossier d;
        placerAnciennesTables(d);
        const Conditions surTmpfs{
            "mkdir disque &&",
            std::string("unshare -rm sh -c 'mount -t tmpfs -o size=") + c.taille +
                " tmpfs disque && cp analytique.dat numerique.dat disque/ && cd disque && \"$0\" \"$@\"; s=$?; "
                "cd .. && rm analytique.dat numerique.dat && cp -a disque/. . && exit $s'",
            ""};
        const auto r = executerSous(d, c.entree, surTmpfs);
        if (c.message.empty()) {
            EXPECT_EQ(r.statut, 0) << r.erreurs;
            Dossier reference;
            executer(reference, c.entree);
            EXPECT_EQ(lireFichier(d / c.table), lireFichier(reference / c.table));
            verifierAnciennesTables(d, c.table);
            continue;
        }
        const std::string avertissements = c.table == std::string("numerique.dat")
                                               ? avertissementsMillePas
                                               : attendu::avertissementSerie("250", "0.004", "0.992", false);
        verifierEchec(r, c.message, avertissements);
        if (c.message.rfind("place insuffisante", 0) == 0) {
            // The space left, as the file system counts it, below the least
            // size.
            const std::string reste =
                r.erreurs.substr(avertissements.size() + std::string("resolution : ").size() + c.message.size());
            EXPECT_LT(std::stoull(reste), c.minimum) << reste;
            EXPECT_EQ(reste.substr(reste.find(' ')), " disponibles.\n") << reste;
        }
        verifierAnciennesTables(d);
    }
}

// The address space limited from too little for the program to be loaded up
// to 64 MB: at every limit the run either completes or ends with its
// message, never with a signal; either way no table is damaged: the
// previous one stays byte for byte, or the complete new one is in place.
// At some limit the program is loaded but cannot get its memory.
TEST(Echecs, MemoireRareEnTousPoints)
{
    if (sousVerificateur)
        GTEST_SKIP() << "the memory checker reserves terabytes of address space and cannot start under a limit";
    if (sousEmulateur)
        GTEST_SKIP() << "under an emulator the limit bounds the emulator, not the program";
    bool messageVu = false;
    // The small tables every quarter of a megabyte, one of 2.5 MB (threads,
    // buffers, a table larger than the writer's buffer) every megabyte.
    const struct {
        const char* entree;
        long pas;
    } cas[] = {{"1\n0.1\n0.5\n3\n", 1 << 18}, {"2\n0.01\n0.25\n1\n", 1 << 18}, {"2\n0.001\n0.01\n1\n", 1 << 20}};
    for (const auto& [entree, pas] : cas) {
        const auto reference = lancer(entree, false);
        const char* const tableDeLaMethode = entree[0] == '2' ? "numerique.dat" : "analytique.dat";
        const std::string& nouvelle = entree[0] == '2' ? reference.tableNumerique : reference.tableAnalytique;
        for (long limite = 1 << 20; limite <= 64 << 20; limite += pas) {
            SCOPED_TRACE(std::string(entree) + " " + std::to_string(limite));
            Dossier d;
            placerAnciennesTables(d);
            const auto r = executerSous(d, entree, Conditions{"", "prlimit --as=" + std::to_string(limite), ""});
            // The dynamic loader itself gave up ("error while loading shared
            // libraries", "cannot allocate TLS data structures"): the program
            // never ran. Its own statuses are 0, 1 and 2.
            if (r.statut == 127 && r.sortie.empty())
                continue;
            // Just above, the C++ run-time could not even set up the reserve
            // it raises exceptions from: the first failed allocation ends the
            // process. Nothing the program does can report that.
            if (r.statut == 128 + 6 && r.erreurs.rfind("terminate called without an active exception\n", 0) == 0) {
                EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos);
                verifierAnciennesTables(d);
                continue;
            }
            if (r.statut == 0) {
                EXPECT_EQ(r.sortie, reference.e.sortie);
                EXPECT_EQ(r.erreurs, reference.e.erreurs);
                EXPECT_EQ(lireFichier(d / tableDeLaMethode), nouvelle);
                verifierAnciennesTables(d, tableDeLaMethode);
                continue;
            }
            EXPECT_EQ(r.statut, 1) << r.erreurs;
            EXPECT_EQ(r.erreurs.rfind("resolution : ", 0), 0u) << r.erreurs;
            EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos);
            verifierAnciennesTables(d);
            messageVu = messageVu || r.erreurs.find("m\xE9moire insuffisante") != std::string::npos;
        }
    }
    EXPECT_TRUE(messageVu);
}

// Standard output fills just before the confirmation line (a file size
// limit, whose signal the program ignores), once the table (DIMENSION 1: no
// record) is complete and in place: the run still fails, saying that the
// table is in place.
TEST(Echecs, ConfirmationImpossible)
{
    const std::string affiche = dialogue + brancheAnalytique;
    Dossier d;
    placerAnciennesTables(d);
    const auto r = executerSous(d, "1\n0.1\n0.5\n1\n",
                            Conditions{"", "prlimit --fsize=" + std::to_string(affiche.size()), ""});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, affiche);
    EXPECT_EQ(r.erreurs, "resolution : impossible d'\xE9" "crire sur la sortie standard ; analytique.dat contient "
                         "d\xE9j\xE0 la nouvelle table compl\xE8te.\n");
    EXPECT_EQ(lireFichier(d / "analytique.dat"), "");
    verifierAnciennesTables(d, "analytique.dat");
}
#endif

#if RESOLUTION_POSIX
// ---- Faults a POSIX shell injects: a removed working directory, a closed
// standard output, a signal.

// The working directory is removed before the run: nothing can be created.
TEST(Echecs, DossierSupprime)
{
    for (const char* entree : {"2\n0.01\n0.25\n1\n", "1\n0.1\n0.5\n3\n"}) {
        Dossier d;
        fs::create_directory(d / "parti");
        const auto r = executerSous(d, entree, Conditions{"cd parti && rmdir ../parti &&", "", ""});
        EXPECT_EQ(r.statut, 1) << entree;
        const std::string nom = entree[0] == '2' ? "numerique.dat" : "analytique.dat";
        EXPECT_EQ(r.erreurs, (entree[0] == '2' ? avertissementUsuel : avertissementSerieUsuel) + "resolution : impossible de cr\xE9" "er le fichier " +
                                 nom + " : aucun fichier ou dossier de ce nom.\n");
        EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos);
        EXPECT_TRUE(fs::is_empty(d.chemin()));
    }
}

// Standard output closed under the program, as `| head -c 10` closes it:
// SIGPIPE is ignored, so the write that meets the closed pipe fails, and the
// run with it, with its message, instead of ending by the signal. With no
// reader from the start (a pipe whose reading end is closed) the banner
// fails and no table is touched. Behind head the run fails at the first
// line it prints once head has gone (its 10 bytes read, head ends long
// before the 25 MB of records are written): the table is then the previous
// one, that line being the dialogue's, or the complete new one, that line
// being the confirmation, after the warnings that the run writes before
// making its table, and the message then says that the table is in place.
TEST(Echecs, SortieFermee)
{
    const char* entree = "2\n0.0001\n0.01\n1\n";
    const std::string message = "resolution : impossible d'\xE9" "crire sur la sortie standard.\n";
    {
        Dossier d;
        placerAnciennesTables(d);
        const auto r = executerSous(d, entree, Conditions{"mkfifo tube && exec 3<>tube 4>tube 3<&- && rm tube &&", "", ">&4"});
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.erreurs, message);
        verifierAnciennesTables(d);
    }
    const std::string complete = numeriqueDe(entree);
    Dossier d;
    placerAnciennesTables(d);
    const auto r = executerSous(
        d, entree,
        Conditions{"", "sh -c '{ \"$0\" \"$@\"; echo $? > .statut; } | head -c 10 > /dev/null; s=$(cat .statut); rm .statut; exit $s'",
                   ""});
    EXPECT_EQ(r.statut, 1);
    const std::string table = lireFichier(d / "numerique.dat");
    // The table in place when the confirmation fails: the message says so.
    const std::string enPlace = "resolution : impossible d'\xE9" "crire sur la sortie standard ; numerique.dat "
                                "contient d\xE9j\xE0 la nouvelle table compl\xE8te.\n";
    EXPECT_TRUE((table == ancienneNumerique && r.erreurs == message) ||
                (table == complete && r.erreurs == avertissementsDixMillePas + enPlace))
        << table.size() << " bytes, " << r.erreurs;
    verifierAnciennesTables(d, "numerique.dat");
}

// Interrupted while the dialogue waits for an answer (its input a pipe that
// stays open and empty; SIGTERM once the menu, the last line before the first
// read, is out): no table is named yet, and none is changed. Each line is
// flushed on its own, so the signal waits for the menu's line, not for the
// first bytes.
TEST(Echecs, InterrompuPendantLeDialogue)
{
    Dossier d;
    placerAnciennesTables(d);
    const auto r = executerSous(
        d, "",
        Conditions{"mkfifo tube && exec 5<>tube &&",
                   "sh -c '(until grep -q \"^2 - Resolution num\" sortie.txt 2>/dev/null; do sleep 0.01; done; kill -TERM $$) & exec \"$0\" \"$@\" < tube'",
                   "> sortie.txt"});
    EXPECT_EQ(r.statut, 128 + 15);
    // The shell that waits for the program reports its end by the signal
    // after it, on the same output.
    const std::string ligne = "resolution : interrompu par le signal SIGTERM ; aucune table n'a \xE9t\xE9 modifi\xE9" "e.\n";
    EXPECT_TRUE(r.erreurs == ligne || r.erreurs == ligne + "Terminated\n") << r.erreurs;
    EXPECT_EQ(lireFichier(d / "sortie.txt"), dialogue.substr(0, dialogue.find("Veuillez")));
    verifierAnciennesTables(d);
}
#endif

} // namespace
