/*
 * Starts a program with its standard streams on terminals, pipes or an input file, and collects
 * its two outputs separately. The constructor opens the channels and forks; afterwards pomper
 * alone reads the outputs, appending to e_. The waiting methods call it until a given text has
 * come, finir until both outputs have ended, and finir then reaps the process. The destructor
 * kills a run that finir has not reaped.
 */
#include "terminal.h"

#include <algorithm>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// The test reads from parent and the program writes to enfant, which for a pipe are p[0] and p[1].
// The terminal is raw because output processing could turn "\n" into "\r\n", and the captured text
// would no longer be the bytes written.
Canal ouvrirCanal(bool terminal)
{
    Canal c;
    if (terminal) {
        termios brut{};
        cfmakeraw(&brut);
        if (openpty(&c.parent, &c.enfant, nullptr, &brut, nullptr) != 0)
            throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    } else {
        int p[2];
        if (pipe(p) != 0)
            throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        c.parent = p[0];
        c.enfant = p[1];
    }
    return c;
}

namespace {

// A terminal for standard input: canonical mode, no echo.
Canal ouvrirClavier()
{
    Canal c;
    if (openpty(&c.parent, &c.enfant, nullptr, nullptr, nullptr) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    termios t{};
    if (tcgetattr(c.enfant, &t) != 0)
        throw std::runtime_error(std::string("tcgetattr: ") + std::strerror(errno));
    // Canonical mode hands over at most one line per read, so lines typed ahead stay apart. Echo
    // would send the answers back to the parent end, which is never read here.
    t.c_lflag |= ICANON;
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    // A byte 4 in the input thus acts as the end-of-file key: at the start of a line it makes the
    // program's read return 0.
    t.c_cc[VEOF] = 4;
    if (tcsetattr(c.enfant, TCSANOW, &t) != 0)
        throw std::runtime_error(std::string("tcsetattr: ") + std::strerror(errno));
    return c;
}

} // namespace

// Whatever allocates is prepared before fork, the argument and environment arrays as well as the
// directory text. These arrays point into mots and env, so neither vector may change once its
// array is built.
ProgrammeLance::ProgrammeLance(const Dossier& dossier, std::string_view entree, Branchement branchement,
                               const std::vector<std::string>& environnement, const Lancement& lancement)
{
    // One input file a run: several may run in the same directory at once.
    static int lances = 0;
    entree_ = dossier.chemin().string() + ".entree" + std::to_string(++lances);
    ecrireFichier(entree_, branchement.entreeTerminal ? "" : entree);
    Canal clavier;
    if (branchement.entreeTerminal) {
        clavier = ouvrirClavier();
        // Typed ahead: the terminal holds the lines until the program reads
        // them, one at a time.
        for (std::size_t ecrit = 0; ecrit < entree.size();) {
            const ssize_t n = write(clavier.parent, entree.data() + ecrit, entree.size() - ecrit);
            if (n <= 0)
                throw std::runtime_error(std::string("write: ") + std::strerror(errno));
            ecrit += static_cast<std::size_t>(n);
        }
    }
    const Canal sortie = ouvrirCanal(branchement.sortieTerminal);
    const Canal erreurs = ouvrirCanal(branchement.erreursTerminal);

    // The program gets these variables alone, not the test's own environment; PATH is added unless
    // the caller gives one.
    std::vector<std::string> env = environnement;
    if (std::none_of(env.begin(), env.end(), [](const std::string& v) { return v.rfind("PATH=", 0) == 0; }))
        env.push_back("PATH=/usr/bin:/bin");
    std::vector<char*> envp;
    for (auto& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    // execve does not search PATH, so the first word, the launcher's if there is one, must be a
    // path.
    std::vector<std::string> mots = lancement.lanceur;
    mots.push_back(lancement.programme);
    mots.insert(mots.end(), lancement.arguments.begin(), lancement.arguments.end());
    std::vector<char*> argv;
    for (auto& m : mots)
        argv.push_back(m.data());
    argv.push_back(nullptr);
    cpu_set_t unSeul;
    CPU_ZERO(&unSeul);
    if (lancement.processeur >= 0)
        CPU_SET(lancement.processeur, &unSeul);
    const std::string dossierTexte = dossier.chemin().string();

    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        // The child: only async-signal-safe calls from here on.
        const int in = clavier.enfant >= 0 ? clavier.enfant : open(entree_.c_str(), O_RDONLY);
        // The input file is opened before chdir, so that a relative path still resolves from the
        // test's directory. Status 126 tells a failed setup and 127 a failed execve, as in a
        // shell.
        if (in < 0 || chdir(dossierTexte.c_str()) != 0 || dup2(in, 0) < 0 || dup2(sortie.enfant, 1) < 0 ||
            dup2(erreurs.enfant, 2) < 0)
            _exit(126);
        if (lancement.processeur >= 0 && sched_setaffinity(0, sizeof unSeul, &unSeul) != 0)
            _exit(126);
        setsid(); // no controlling terminal: the ptys are plain outputs
        // Drops the other descriptors copied by fork, including the parent ends of runs alive at
        // the same time.
        closefrom(3);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The parent must give up its copies of the program's ends: while it held one, the output
    // would never end and finir would not return.
    close(sortie.enfant);
    close(erreurs.enfant);
    if (clavier.enfant >= 0)
        close(clavier.enfant);
    // Kept open for the whole run, since closing this end would hang up the terminal the program
    // reads.
    clavier_ = clavier.parent;
    sortie_ = sortie.parent;
    erreurs_ = erreurs.parent;
}

ProgrammeLance::~ProgrammeLance()
{
    // finir leaves pid_ at -1, so a process already reaped is not signalled again.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (clavier_ >= 0)
        close(clavier_);
    if (sortie_ >= 0)
        close(sortie_);
    if (erreurs_ >= 0)
        close(erreurs_);
    unlink(entree_.c_str());
}

// Reads what is there on both outputs, waiting at most attenteMs; false
// once both have ended.
bool ProgrammeLance::pomper(int attenteMs)
{
    // poll ignores a negative descriptor and sets its revents to 0, so an output that has ended
    // needs no special case.
    pollfd fds[2] = {{sortie_, POLLIN, 0}, {erreurs_, POLLIN, 0}};
    std::string* cibles[2] = {&e_.sortie, &e_.erreurs};
    int* canaux[2] = {&sortie_, &erreurs_};
    if (sortie_ < 0 && erreurs_ < 0)
        return false;
    if (poll(fds, 2, attenteMs) < 0 && errno != EINTR)
        throw std::runtime_error("poll");
    for (int k = 0; k < 2; ++k) {
        if (*canaux[k] < 0 || fds[k].revents == 0)
            continue;
        char tampon[4096];
        // One read per output and call: 10000 bytes waiting in a pipe take three calls, for 4096,
        // 4096 and 1808 bytes.
        const ssize_t lu = read(*canaux[k], tampon, sizeof tampon);
        if (lu > 0) {
            cibles[k]->append(tampon, static_cast<std::size_t>(lu));
        } else if (lu == 0 || errno != EINTR) {
            // End of a pipe, or EIO from a pty whose other end has closed.
            close(*canaux[k]);
            *canaux[k] = -1;
        }
    }
    return sortie_ >= 0 || erreurs_ >= 0;
}

namespace {

// Collects both outputs with pomper until recu holds motif, or limite has
// passed, or both outputs have ended.
template <class Pompe>
bool attendreDans(const std::string& recu, std::string_view motif, std::chrono::seconds limite, Pompe pomper)
{
    const auto fin = std::chrono::steady_clock::now() + limite;
    // The search covers all that was received since the start, so a text already there succeeds at
    // once. On giving up it is searched once more, because the last read may have brought it.
    while (recu.find(motif) == std::string::npos) {
        if (std::chrono::steady_clock::now() > fin || !pomper(100))
            return recu.find(motif) != std::string::npos;
    }
    return true;
}

} // namespace

bool ProgrammeLance::attendreErreurs(std::string_view motif, std::chrono::seconds limite)
{
    return attendreDans(e_.erreurs, motif, limite, [this](int ms) { return pomper(ms); });
}

bool ProgrammeLance::attendreSortie(std::string_view motif, std::chrono::seconds limite)
{
    return attendreDans(e_.sortie, motif, limite, [this](int ms) { return pomper(ms); });
}

Execution ProgrammeLance::finir()
{
    // The outputs are drained before waitpid, since a program blocked on a full pipe would never
    // exit. The 1000 ms bound one wait, not the whole run.
    while (pomper(1000)) {
    }
    int brut = 0;
    waitpid(pid_, &brut, 0);
    pid_ = -1;
    // A run ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    e_.statut = statutDe(brut);
    return e_;
}

Execution executerBranche(const Dossier& dossier, std::string_view entree, Branchement branchement,
                          const std::vector<std::string>& environnement, const Lancement& lancement)
{
    ProgrammeLance p(dossier, entree, branchement, environnement, lancement);
    return p.finir();
}
