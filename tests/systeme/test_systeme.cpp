// The platform layer through its interfaces (src/systeme): the placement
// of a file, the masks of the signals, the machine, the terminal, the
// locale. What one platform alone does is tested under its guard.

#include "emplacement.h"
#include "localisation.h"
#include "machine.h"
#include "memoire.h"
#include "plateforme.h"
#include "signaux.h"
#include "terminal.h"

#include "support/fichiers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#if RESOLUTION_POSIX
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#if RESOLUTION_LINUX
#include <sched.h>
#endif

namespace fs = std::filesystem;

namespace {

using Etape = EchecEmplacement::Etape;

// ---- The placement ---------------------------------------------------------------

// Until it is put in place the name keeps what it had (a previous table or
// nothing); put in place, it holds the whole new text; abandoned (the
// stream closed, the placement ended, as a failed table does), the previous
// one. Either way no hidden file is left.
TEST(Emplacement, EntierOuPasDuTout)
{
    const struct {
        std::optional<std::string> avant;
        bool enPlace;
    } cas[] = {{std::nullopt, true}, {std::nullopt, false}, {"ancienne\n", true}, {"ancienne\n", false}};
    for (const auto& c : cas) {
        const Dossier d;
        const fs::path chemin = d / "table.dat";
        if (c.avant)
            ecrireFichier(chemin, *c.avant);
        const std::string nom = chemin.string();
        const std::string texte = "x\tt\tU \n\n0\t0\t0 \n\n";
        {
            Emplacement emplacement(nom);
            EXPECT_FALSE(emplacement.direct());
            std::FILE* f = emplacement.ouvrir();
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(std::fwrite(texte.data(), 1, texte.size(), f), texte.size());
            ASSERT_EQ(std::fflush(f), 0);
            // Written out, not yet in place.
            EXPECT_EQ(fs::exists(chemin), c.avant.has_value());
            if (c.avant) {
                EXPECT_EQ(lireFichier(chemin), *c.avant);
            }
            if (c.enPlace) {
                emplacement.mettreEnPlace(f);
                EXPECT_EQ(f, nullptr);
            } else {
                std::fclose(f);
            }
        }
        if (c.enPlace) {
            EXPECT_EQ(lireFichier(chemin), enModeTexte(texte));
        } else if (c.avant) {
            EXPECT_EQ(lireFichier(chemin), *c.avant);
        } else {
            EXPECT_FALSE(fs::exists(chemin));
        }
        EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{}) << c.enPlace;
    }
}

// Every name the file system takes can be a table, up to its longest (255
// bytes here), whose hidden name must then be shorter than the table's
// name and 26 bytes more; a UTF-8 name is never cut inside a character.
// (POSIX) A name too long for the file system is refused before anything
// is made.
TEST(Emplacement, NomsLongs)
{
    const Dossier d;
    const std::string texte = "0\t0\t0 \n\n";
    std::vector<std::string> noms;
    for (std::size_t n = 228; n <= 255; ++n)
        noms.push_back(std::string(n, 'a'));
#if RESOLUTION_POSIX
    // 127 two-byte UTF-8 letters, and one byte more before them: every cut
    // falls on either side of a letter. (Windows reads the bytes in its code
    // page, not as UTF-8.)
    std::string accents;
    for (int k = 0; k < 127; ++k)
        accents += "\xC3\xA9";
    noms.push_back(accents);
    noms.push_back("a" + accents);
#endif
    // Named from the directory itself, so that no path is longer than the
    // system takes (Windows: 260 units).
    const fs::path avant = fs::current_path();
    fs::current_path(d.chemin());
    const auto placer = [&](const std::string& nom) {
        Emplacement emplacement(nom);
        std::FILE* f = emplacement.ouvrir();
        if (f == nullptr || std::fwrite(texte.data(), 1, texte.size(), f) != texte.size())
            ADD_FAILURE() << "not written";
        emplacement.mettreEnPlace(f);
    };
    for (const auto& nom : noms) {
        SCOPED_TRACE(nom.size());
        for (const bool existant : {false, true}) {
            if (existant)
                ecrireFichier(nom, "ancienne\n");
            try {
                placer(nom);
            } catch (const EchecEmplacement& e) {
                ADD_FAILURE() << "step " << static_cast<int>(e.etape) << ", error " << e.erreur;
            }
            EXPECT_EQ(lireFichier(nom), enModeTexte(texte));
            EXPECT_EQ(fichiersCaches("."), std::vector<std::string>{});
        }
        fs::remove(nom);
    }
    fs::current_path(avant);
#if RESOLUTION_POSIX
    try {
        Emplacement emplacement(d.nom(std::string(256, 'a')));
        ADD_FAILURE() << "256 bytes : accepted";
    } catch (const EchecEmplacement& e) {
        EXPECT_EQ(e.etape, Etape::creation);
        EXPECT_EQ(e.erreur, ENAMETOOLONG);
    }
#endif
    EXPECT_TRUE(fs::is_empty(d.chemin()));
}

// A device is written into directly: nothing to put in place.
TEST(Emplacement, Peripherique)
{
    const std::string nom = RESOLUTION_WINDOWS ? "NUL" : "/dev/null";
    Emplacement emplacement(nom);
    ASSERT_TRUE(emplacement.direct());
    std::FILE* f = emplacement.ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_GE(std::fputs("0\t0\t0 \n\n", f), 0);
    emplacement.mettreEnPlace(f);
    EXPECT_EQ(f, nullptr);
}

#if RESOLUTION_POSIX
// A name of one of the process's open descriptors is that stream itself,
// written into directly, as it was opened: a pipe gets the text, a file
// opened for appending keeps what it held and gets the text after it, the
// same file (not a copy put in its place). A descriptor closed, or open for
// reading only, takes no table. Only standard output's own stream (or one on
// its file) is standard output.
TEST(Emplacement, DescripteursOuverts)
{
    const Dossier d;
    const std::string texte = "0\t0\t0 \n\n";
    const auto ecrire = [&](const std::string& nom) {
        Emplacement emplacement(nom);
        EXPECT_TRUE(emplacement.direct()) << nom;
        std::FILE* f = emplacement.ouvrir();
        ASSERT_NE(f, nullptr) << nom;
        ASSERT_EQ(std::fwrite(texte.data(), 1, texte.size(), f), texte.size());
        emplacement.mettreEnPlace(f);
    };

    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    ecrireFichier(d / "journal", "avant\n");
    const int journal = open(d.nom("journal").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const int lecture = open(d.nom("journal").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(journal, 0);
    ASSERT_GE(lecture, 0);
    struct stat avant {};
    ASSERT_EQ(stat(d.nom("journal").c_str(), &avant), 0);
    const std::vector<std::string> nomsDuTube = {"/dev/fd/" + std::to_string(tube[1]),
                                                 "/proc/self/fd/" + std::to_string(tube[1])};
    for (const auto& nom : nomsDuTube) {
        ecrire(nom);
        char recu[64] = {};
        EXPECT_EQ(read(tube[0], recu, sizeof recu), static_cast<ssize_t>(texte.size())) << nom;
        EXPECT_EQ(std::string(recu), texte) << nom;
    }
    // A link to the descriptor's name, as /dev/stdout is one.
    fs::create_symlink("/proc/self/fd/" + std::to_string(journal), d / "lien");
    ecrire(d.nom("lien"));
    ecrire("/dev/fd/" + std::to_string(journal));
    struct stat apres {};
    ASSERT_EQ(stat(d.nom("journal").c_str(), &apres), 0);
    EXPECT_EQ(apres.st_ino, avant.st_ino);
    EXPECT_EQ(lireFichier(d / "journal"), "avant\n" + texte + texte);
    EXPECT_TRUE(fs::is_symlink(d / "lien"));
    EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});

    close(tube[0]);
    close(tube[1]);
    ASSERT_GE(fcntl(lecture, F_GETFL), 0);
    for (const int fermeOuLu : {tube[1], lecture}) {
        try {
            Emplacement emplacement("/dev/fd/" + std::to_string(fermeOuLu));
            ADD_FAILURE() << fermeOuLu << " : accepted";
        } catch (const EchecEmplacement& e) {
            EXPECT_EQ(e.etape, Etape::creation);
            EXPECT_EQ(e.erreur, EBADF);
        }
    }
    EXPECT_EQ(lireFichier(d / "journal"), "avant\n" + texte + texte);

    // Standard output for a while the journal, whose descriptor is then one
    // on the same file; standard error elsewhere.
    std::fflush(stdout);
    std::fflush(stderr);
    const int sortie = dup(STDOUT_FILENO), erreurs = dup(STDERR_FILENO);
    dup2(journal, STDOUT_FILENO);
    const int ailleurs = open(d.nom("ailleurs").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    dup2(ailleurs, STDERR_FILENO);
    const struct {
        std::string nom;
        bool sortieStandard;
    } cas[] = {
        {"/dev/stdout", true},
        {"/dev/fd/1", true},
        {"/proc/self/fd/1", true},
        {"/dev/fd/" + std::to_string(journal), true},
        {"/dev/stderr", false},
        {"/dev/fd/2", false},
        // The file itself, by its name, is a table like any other.
        {d.nom("journal"), false},
        {"/dev/null", false},
        {"/dev/fd/" + std::to_string(ailleurs), false},
        {d.nom("absent/table.dat"), false},
    };
    std::vector<bool> vus;
    for (const auto& c : cas)
        vus.push_back(Emplacement::nommeSortieStandard(c.nom));
    dup2(sortie, STDOUT_FILENO);
    dup2(erreurs, STDERR_FILENO);
    for (const int fd : {sortie, erreurs, ailleurs, journal, lecture})
        close(fd);
    for (std::size_t k = 0; k < std::size(cas); ++k)
        EXPECT_EQ(vus[k], cas[k].sortieStandard) << cas[k].nom;
}
#endif

// Each failure says its step and the system's reason, for the caller to
// word: a name that cannot take a file fails before anything is created.
TEST(Emplacement, EchecsParEtape)
{
    const Dossier d;
    fs::create_directory(d / "dossier");
    const struct {
        std::string nom;
        int erreur;
    } cas[] = {
        {d.nom("dossier"), RESOLUTION_WINDOWS ? EACCES : EISDIR},
        {d.nom("dossier/"), RESOLUTION_WINDOWS ? EACCES : EISDIR},
        {d.nom("absent/table.dat"), ENOENT},
        // A directory that does not exist.
        {d.nom("absent/"), ENOENT},
    };
    for (const auto& c : cas) {
        try {
            Emplacement emplacement(c.nom);
            ADD_FAILURE() << c.nom << " : accepted";
        } catch (const EchecEmplacement& e) {
            EXPECT_EQ(e.etape, Etape::creation) << c.nom;
            EXPECT_EQ(e.erreur, c.erreur) << c.nom;
        }
    }
    EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});
    EXPECT_EQ(std::distance(fs::directory_iterator(d / "dossier"), fs::directory_iterator()), 0);

#if RESOLUTION_LINUX
    // A device that fails as its stream is closed: the write's step.
    Emplacement plein("/dev/full");
    ASSERT_TRUE(plein.direct());
    std::FILE* f = plein.ouvrir();
    ASSERT_NE(f, nullptr);
    std::fputs("0\t0\t0 \n\n", f);
    try {
        plein.mettreEnPlace(f);
        ADD_FAILURE() << "/dev/full : accepted";
    } catch (const EchecEmplacement& e) {
        EXPECT_EQ(e.etape, Etape::ecriture);
        EXPECT_EQ(e.erreur, ENOSPC);
    }
    EXPECT_EQ(f, nullptr);
#endif
}

// What a text takes in the file: one byte more a line feed where the line
// end is CR LF, never past the largest value.
TEST(Emplacement, TailleEcrite)
{
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    const struct {
        std::uint64_t octets, finsDeLigne, posix, windows;
    } cas[] = {
        {0, 0, 0, 0},
        {10, 0, 10, 10},
        {10, 2, 10, 12},
        {max - 3, 3, max - 3, max},
        {max - 3, 4, max - 3, max},
        {max, max, max, max},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Emplacement::tailleEcrite(c.octets, c.finsDeLigne), RESOLUTION_WINDOWS ? c.windows : c.posix)
            << c.octets << " " << c.finsDeLigne;
}

// The file size limit of the process, as ulimit -f sets it.
TEST(Emplacement, TailleMaximale)
{
#if RESOLUTION_POSIX
    rlimit avant{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
    EXPECT_EQ(Emplacement::tailleMaximale(), avant.rlim_cur == RLIM_INFINITY
                                                 ? std::nullopt
                                                 : std::optional<std::uint64_t>(avant.rlim_cur));
    if (avant.rlim_max != RLIM_INFINITY && avant.rlim_max < 1048576)
        GTEST_SKIP() << "hard limit below 1 MiB";
    rlimit limite = avant;
    limite.rlim_cur = 1048576;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const std::optional<std::uint64_t> vue = Emplacement::tailleMaximale();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &avant), 0);
    EXPECT_EQ(vue, std::optional<std::uint64_t>(1048576));
#else
    EXPECT_EQ(Emplacement::tailleMaximale(), std::nullopt);
#endif
}

#if RESOLUTION_POSIX

// ---- The signals' masks --------------------------------------------------------

// Whether the calling thread has each of SIGINT, SIGTERM, SIGHUP blocked.
std::vector<bool> bloques()
{
    sigset_t masque;
    pthread_sigmask(SIG_SETMASK, nullptr, &masque);
    return {sigismember(&masque, SIGINT) == 1, sigismember(&masque, SIGTERM) == 1, sigismember(&masque, SIGHUP) == 1};
}

void fixerMasque(const std::vector<bool>& bloques)
{
    sigset_t masque;
    pthread_sigmask(SIG_SETMASK, nullptr, &masque);
    const int signaux[] = {SIGINT, SIGTERM, SIGHUP};
    for (std::size_t k = 0; k < 3; ++k) {
        if (bloques[k])
            sigaddset(&masque, signaux[k]);
        else
            sigdelset(&masque, signaux[k]);
    }
    pthread_sigmask(SIG_SETMASK, &masque, nullptr);
}

// What an interruption finds of the table at each step of its placement,
// in a child process that interrupts itself there (SIGTERM): nothing begun,
// a file not yet in place, a device written into, the table in place, and
// the table in place once its placement has ended and the run goes on to
// its end, which must still say the table is complete. A placement
// abandoned declares again that nothing is in the making.
TEST(Signaux, EtatDeLaTableAChaqueEtape)
{
    enum class Etape { rien, ouverte, peripherique, enPlace, enPlaceFinie, abandonnee };
    const struct {
        Etape etape;
        EtatTable attendu;
        const char* nom;
    } cas[] = {
        {Etape::rien, EtatTable::aucune, "rien"},
        {Etape::ouverte, EtatTable::provisoire, "ouverte"},
        {Etape::peripherique, EtatTable::directe, "peripherique"},
        {Etape::enPlace, EtatTable::enPlace, "en place"},
        {Etape::enPlaceFinie, EtatTable::enPlace, "en place, placement fini"},
        {Etape::abandonnee, EtatTable::aucune, "abandonnee"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Dossier d;
        int tube[2];
        ASSERT_EQ(pipe(tube), 0);
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            dup2(tube[1], STDERR_FILENO);
            const GardeSignaux garde;
            preparerInterruption([](EtatTable etat, std::string_view signal) {
                return std::string(signal) + " " + std::to_string(static_cast<int>(etat)) + "\n";
            });
            std::optional<Emplacement> emplacement;
            std::FILE* f = nullptr;
            if (c.etape != Etape::rien) {
                emplacement.emplace(c.etape == Etape::peripherique ? "/dev/null" : d.nom("table.dat"));
                f = emplacement->ouvrir();
                std::fputs("0\t0\t0 \n\n", f);
            }
            if (c.etape == Etape::enPlace || c.etape == Etape::enPlaceFinie)
                emplacement->mettreEnPlace(f);
            if (c.etape == Etape::abandonnee)
                std::fclose(f);
            if (c.etape == Etape::enPlaceFinie || c.etape == Etape::abandonnee)
                emplacement.reset();
            std::raise(SIGTERM);
            _exit(0);
        }
        close(tube[1]);
        std::string recu;
        char tampon[256];
        for (ssize_t n; (n = read(tube[0], tampon, sizeof tampon)) > 0;)
            recu.append(tampon, static_cast<std::size_t>(n));
        close(tube[0]);
        int statut = 0;
        ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
        EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGTERM) << statut;
        EXPECT_EQ(recu, "SIGTERM " + std::to_string(static_cast<int>(c.attendu)) + "\n");
        // The table in place stays; anything else left no file.
        const bool enPlace = c.etape == Etape::enPlace || c.etape == Etape::enPlaceFinie;
        EXPECT_EQ(fs::exists(d / "table.dat"), enPlace);
        EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});
    }
}

// A change of the table blocks the caught signals while it lives, and
// leaves the thread as it found it: what was blocked before stays so.
TEST(Signaux, ChangementTableMasqueCommeIlLeTrouve)
{
    const std::vector<bool> origine = bloques();
    const std::vector<std::vector<bool>> departs = {
        {false, false, false}, {true, false, false}, {false, true, true}, {true, true, true}};
    for (const auto& depart : departs) {
        fixerMasque(depart);
        {
            const ChangementTable changement;
            EXPECT_EQ(bloques(), (std::vector<bool>{true, true, true}));
        }
        EXPECT_EQ(bloques(), depart);
    }
    fixerMasque(origine);

    // bloquerInterruptions: for good, on its thread alone.
    std::vector<bool> dansLeFil;
    std::thread fil([&] {
        fixerMasque({false, false, false});
        bloquerInterruptions();
        dansLeFil = bloques();
    });
    fil.join();
    EXPECT_EQ(dansLeFil, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(bloques(), origine);
}

#endif

// ---- The machine -----------------------------------------------------------------

TEST(Machine, Memoire)
{
#if RESOLUTION_LINUX
    // What the kernel says in /proc/meminfo, in KiB.
    std::ifstream meminfo("/proc/meminfo");
    std::string cle;
    std::uint64_t kio = 0;
    while (meminfo >> cle && cle != "MemTotal:")
        meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    ASSERT_TRUE(meminfo >> kio);
    EXPECT_EQ(memoirePhysique(), kio * 1024);
#elif RESOLUTION_POSIX
    EXPECT_GT(memoirePhysique(), 0u);
#else
    // No bound: the allocation's own failure is the check.
    EXPECT_EQ(memoirePhysique(), 0u);
#endif
}

// The one memory check: sizes that are no sizes, a sum beyond the machine's
// memory and a block no allocation grants are refused; what allouer throws
// for want of memory is nothing, what it returns is kept.
TEST(Machine, MemoireAccessible)
{
    const double memoire = static_cast<double>(memoirePhysique());
    EXPECT_TRUE(memoireAccessible({}));
    EXPECT_TRUE(memoireAccessible({0, 1 << 20}));
    for (const double faux : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              0x1p70})
        EXPECT_FALSE(memoireAccessible({1, faux})) << faux;
    if (memoire > 0) {
        // Each half alone fits; together they pass the machine's memory.
        EXPECT_FALSE(memoireAccessible({memoire * 0.75, memoire * 0.75}));
    }
    EXPECT_EQ(allouerSiAccessible({64}, [] { return 7; }), std::optional<int>(7));
    EXPECT_EQ(allouerSiAccessible({64}, []() -> int { throw std::bad_alloc(); }), std::nullopt);
    EXPECT_EQ(allouerSiAccessible({64}, []() -> int { throw std::length_error("trop"); }), std::nullopt);
    bool appele = false;
    EXPECT_EQ(allouerSiAccessible({-1}, [&] { return appele = true; }), std::nullopt);
    EXPECT_FALSE(appele);
}

TEST(Machine, Processeurs)
{
#if RESOLUTION_LINUX
    // The affinity of the thread, as taskset sets it: one processor, then
    // those it had.
    cpu_set_t avant;
    ASSERT_EQ(sched_getaffinity(0, sizeof avant, &avant), 0);
    int premier = 0;
    while (!CPU_ISSET(premier, &avant))
        ++premier;
    cpu_set_t un;
    CPU_ZERO(&un);
    CPU_SET(premier, &un);
    ASSERT_EQ(sched_setaffinity(0, sizeof un, &un), 0);
    const unsigned surUn = processeursUtilisables();
    ASSERT_EQ(sched_setaffinity(0, sizeof avant, &avant), 0);
    EXPECT_EQ(surUn, 1u);
    EXPECT_EQ(processeursUtilisables(), static_cast<unsigned>(CPU_COUNT(&avant)));
#else
    EXPECT_GE(processeursUtilisables(), 1u);
#endif
}

// ---- The terminal ----------------------------------------------------------------

#if RESOLUTION_POSIX

// A pseudo-terminal: the master's end and the slave's.
struct Pty {
    int maitre = -1, esclave = -1;
    Pty()
    {
        maitre = posix_openpt(O_RDWR | O_NOCTTY);
        if (maitre < 0 || grantpt(maitre) != 0 || unlockpt(maitre) != 0)
            return;
        if (const char* nom = ptsname(maitre))
            esclave = open(nom, O_RDWR | O_NOCTTY);
    }
    ~Pty()
    {
        if (esclave >= 0)
            close(esclave);
        if (maitre >= 0)
            close(maitre);
    }
};

// Each standard stream a terminal or not, as what its descriptor is; and
// the progress line drawn on terminals alone.
TEST(Terminal, FluxStandardsEtProgression)
{
    const Pty pty;
    ASSERT_GE(pty.esclave, 0);
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const Dossier d;
    ecrireFichier(d / "fichier", "");
    const int fichier = open(d.nom("fichier").c_str(), O_RDWR);
    ASSERT_GE(fichier, 0);

    const struct {
        int descripteur;
        bool terminal;
    } cas[] = {{pty.esclave, true}, {tube[0], false}, {tube[1], false}, {fichier, false}};
    const struct {
        FluxStandard flux;
        int descripteur;
    } flux[] = {{FluxStandard::entree, 0}, {FluxStandard::sortie, 1}, {FluxStandard::erreurs, 2}};
    std::fflush(stdout);
    std::fflush(stderr);
    for (const auto& f : flux) {
        const int garde = dup(f.descripteur);
        ASSERT_GE(garde, 0);
        std::vector<bool> vus;
        for (const auto& c : cas) {
            dup2(c.descripteur, f.descripteur);
            vus.push_back(estUnTerminal(f.flux));
        }
        dup2(garde, f.descripteur);
        close(garde);
        for (std::size_t k = 0; k < std::size(cas); ++k)
            EXPECT_EQ(vus[k], cas[k].terminal) << f.descripteur << " " << k;
    }
    for (const auto& c : cas)
        EXPECT_EQ(progressionSur(c.descripteur), c.terminal) << c.descripteur;
    EXPECT_FALSE(progressionSur(-1));

    // The whole text, unbuffered, on the descriptor given.
    const std::string texte = "\r 42 % - reste ~3 s\r" + std::string(2000, ' ') + "\r";
    ecrireSurTerminal(tube[1], texte);
    close(tube[1]);
    std::string recu;
    char tampon[512];
    for (ssize_t n; (n = read(tube[0], tampon, sizeof tampon)) > 0;)
        recu.append(tampon, static_cast<std::size_t>(n));
    EXPECT_EQ(recu, texte);
    close(tube[0]);
    close(fichier);
}

#else

TEST(Terminal, PasDeProgression)
{
    // The program draws no progress line on Windows, whatever the stream.
    for (const int descripteur : {-1, 0, 1, 2})
        EXPECT_FALSE(progressionSur(descripteur)) << descripteur;
}

#endif

// ---- The locale ------------------------------------------------------------------

// The variables of the locale for the length of a test, put back after.
class Environnement : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* v : variables) {
            const char* valeur = std::getenv(v);
            avant_.push_back(valeur != nullptr ? std::optional<std::string>(valeur) : std::nullopt);
        }
    }
    void TearDown() override
    {
        for (std::size_t k = 0; k < std::size(variables); ++k)
            fixer(variables[k], avant_[k]);
    }
    static void fixer(const char* variable, const std::optional<std::string>& valeur)
    {
#if RESOLUTION_WINDOWS
        _putenv_s(variable, valeur ? valeur->c_str() : "");
#else
        if (valeur)
            setenv(variable, valeur->c_str(), 1);
        else
            unsetenv(variable);
#endif
    }
    static constexpr const char* variables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

private:
    std::vector<std::optional<std::string>> avant_;
};

// UTF-8 as the environment says, from LC_ALL, LC_CTYPE or LANG in that
// order; the C library's own locale left as it was.
TEST_F(Environnement, LocaleEnUtf8)
{
    const struct {
        std::optional<std::string> lcAll, lcCtype, lang;
        bool utf8;
    } cas[] = {
        {"C.UTF-8", std::nullopt, std::nullopt, true},
        {"C", std::nullopt, std::nullopt, false},
        {std::nullopt, "C.UTF-8", "C", true},
        {std::nullopt, std::nullopt, "C.UTF-8", true},
        {"C", "C.UTF-8", "C.UTF-8", false},
        {std::nullopt, std::nullopt, std::nullopt, false},
        // A locale the system does not have: the C locale's.
        {"xx_YY.UTF-8", std::nullopt, std::nullopt, false},
    };
    const std::string localeAvant = std::setlocale(LC_CTYPE, nullptr);
    for (const auto& c : cas) {
        fixer("LC_ALL", c.lcAll);
        fixer("LC_CTYPE", c.lcCtype);
        fixer("LANG", c.lang);
        // Windows: the locale is not consulted.
        EXPECT_EQ(localeEnUtf8(), c.utf8 && !RESOLUTION_WINDOWS)
            << c.lcAll.value_or("-") << " " << c.lcCtype.value_or("-") << " " << c.lang.value_or("-");
        EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), localeAvant);
    }
}

} // namespace
