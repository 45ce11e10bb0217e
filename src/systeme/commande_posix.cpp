#include "commande.h"

#include "signaux.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {

// The file that running nom would run: the first executable of that name
// in the directories of PATH (an empty one the current directory), as
// execvp finds it; empty if none. Found here rather than by posix_spawnp,
// which cannot say "not found" everywhere (under an emulator the child just
// ends with status 127).
std::string trouverProgramme(const std::string& nom)
{
    const char* chemins = std::getenv("PATH");
    std::string_view reste = chemins != nullptr ? chemins : "/usr/bin:/bin";
    for (;;) {
        const std::size_t fin = std::min(reste.find(':'), reste.size());
        const std::string dossier(reste.substr(0, fin));
        const std::string chemin = (dossier.empty() ? std::string(".") : dossier) + "/" + nom;
        if (access(chemin.c_str(), X_OK) == 0)
            return chemin;
        if (fin == reste.size())
            return {};
        reste.remove_prefix(fin + 1);
    }
}

// Writes texte on the descriptor up to its end or the first failure (the
// reader gone: its status says why).
void ecrireTout(int descripteur, std::string_view texte)
{
    while (!texte.empty()) {
        const ssize_t n = write(descripteur, texte.data(), texte.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        texte.remove_prefix(static_cast<std::size_t>(n));
    }
}

// A descriptor, closed at the latest at the end of its scope.
class Descripteur {
public:
    explicit Descripteur(int numero) : numero_(numero) {}
    ~Descripteur() { fermer(); }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int numero() const { return numero_; }
    void fermer()
    {
        if (numero_ >= 0)
            close(numero_);
        numero_ = -1;
    }

private:
    int numero_;
};

// While it lives, SIGPIPE is blocked in the calling thread; one that the
// writes raised meanwhile is taken at its end, never delivered.
class SansSigpipe {
public:
    SansSigpipe()
    {
        sigemptyset(&sigpipe_);
        sigaddset(&sigpipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &sigpipe_, &avant_);
    }
    ~SansSigpipe()
    {
        if (!sigismember(&avant_, SIGPIPE)) {
            const timespec aucuneAttente{};
            while (sigtimedwait(&sigpipe_, nullptr, &aucuneAttente) > 0) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &avant_, nullptr);
    }
    SansSigpipe(const SansSigpipe&) = delete;
    SansSigpipe& operator=(const SansSigpipe&) = delete;

private:
    sigset_t sigpipe_;
    sigset_t avant_;
};

// Starts the program at chemin, named nom, its descriptors as actions
// says, with environnement: as from a shell, no signal blocked, SIGPIPE
// and SIGXFSZ by default even where this process ignores them. Returns
// posix_spawn's code, the child in pid.
int lancer(const std::string& chemin, const std::string& nom, const posix_spawn_file_actions_t& actions,
           char* const* environnement, pid_t& pid)
{
    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    sigset_t aucun, parDefaut;
    sigemptyset(&aucun);
    sigemptyset(&parDefaut);
    sigaddset(&parDefaut, SIGPIPE);
    sigaddset(&parDefaut, SIGXFSZ);
    posix_spawnattr_setsigmask(&attributs, &aucun);
    posix_spawnattr_setsigdefault(&attributs, &parDefaut);
    posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string premier = nom;
    char* arguments[] = {premier.data(), nullptr};
    const int code = posix_spawn(&pid, chemin.c_str(), &actions, &attributs, arguments, environnement);
    posix_spawnattr_destroy(&attributs);
    return code;
}

} // namespace

IssueCommande executerProgramme(const std::string& nom, std::string_view entree, std::FILE* sortie)
{
    using Etat = IssueCommande::Etat;
    const std::string chemin = trouverProgramme(nom);
    if (chemin.empty())
        return {Etat::introuvable};
    if (sortie != nullptr && std::fflush(sortie) != 0)
        return {Etat::impossible, errno};
    // Every descriptor here closes on exec: the child has only what it is
    // given. Its two ends are moved above the standard descriptors first:
    // where this process has its standard input or output closed, the pipe
    // or the stream may be 0 or 1, and the moves into 0 and 1 would then
    // overwrite one with the other.
    int tube[2];
    if (pipe(tube) != 0)
        return {Etat::impossible, errno};
    Descripteur lecture(tube[0]), ecriture(tube[1]);
    if (fcntl(tube[0], F_SETFD, FD_CLOEXEC) != 0 || fcntl(tube[1], F_SETFD, FD_CLOEXEC) != 0)
        return {Etat::impossible, errno};
    Descripteur entreeEnfant(fcntl(tube[0], F_DUPFD_CLOEXEC, 3));
    const Descripteur sortieEnfant(sortie != nullptr ? fcntl(fileno(sortie), F_DUPFD_CLOEXEC, 3) : -1);
    if (entreeEnfant.numero() < 0 || (sortie != nullptr && sortieEnfant.numero() < 0))
        return {Etat::impossible, errno};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, entreeEnfant.numero(), STDIN_FILENO);
    if (sortie != nullptr)
        posix_spawn_file_actions_adddup2(&actions, sortieEnfant.numero(), STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int code = lancer(chemin, nom, actions, environ, pid);
    posix_spawn_file_actions_destroy(&actions);
    if (code != 0)
        return {code == ENOENT ? Etat::introuvable : Etat::impossible, code};
    {
        // The child alone reads: once it ends, the writes fail.
        lecture.fermer();
        entreeEnfant.fermer();
        const SansSigpipe sansSigpipe;
        ecrireTout(ecriture.numero(), entree);
        ecriture.fermer();
    }
    int statut = 0;
    while (waitpid(pid, &statut, 0) < 0) {
        if (errno != EINTR)
            return {Etat::impossible, errno};
    }
    return {WIFEXITED(statut) && WEXITSTATUS(statut) == 0 ? Etat::reussie : Etat::echouee};
}

ProduitCommande executerProgrammeCapture(const std::string& nom, std::string_view entree)
{
    using Etat = IssueCommande::Etat;
    ProduitCommande produit{{Etat::reussie}, {}, {}};
    const auto echec = [&produit](Etat etat, int erreur) {
        produit.issue = {etat, erreur};
        return produit;
    };
    const std::string chemin = trouverProgramme(nom);
    if (chemin.empty())
        return echec(Etat::introuvable, 0);
    // Three pipes, each end above the standard descriptors and closed on
    // exec (see executerProgramme); this process's ends do not block, so
    // that one loop writes the input and reads both outputs as each is
    // ready: a program that writes much before reading all its input never
    // waits for this one.
    int tubes[3][2];
    if (pipe(tubes[0]) != 0)
        return echec(Etat::impossible, errno);
    Descripteur lectureEntree(tubes[0][0]), ecriture(tubes[0][1]);
    if (pipe(tubes[1]) != 0)
        return echec(Etat::impossible, errno);
    Descripteur lectureSortie(tubes[1][0]), ecritureSortie(tubes[1][1]);
    if (pipe(tubes[2]) != 0)
        return echec(Etat::impossible, errno);
    Descripteur lectureErreurs(tubes[2][0]), ecritureErreurs(tubes[2][1]);
    for (const auto& t : tubes)
        for (const int d : t)
            if (fcntl(d, F_SETFD, FD_CLOEXEC) != 0)
                return echec(Etat::impossible, errno);
    Descripteur entreeEnfant(fcntl(tubes[0][0], F_DUPFD_CLOEXEC, 3));
    Descripteur sortieEnfant(fcntl(tubes[1][1], F_DUPFD_CLOEXEC, 3));
    Descripteur erreursEnfant(fcntl(tubes[2][1], F_DUPFD_CLOEXEC, 3));
    if (entreeEnfant.numero() < 0 || sortieEnfant.numero() < 0 || erreursEnfant.numero() < 0)
        return echec(Etat::impossible, errno);
    // The environment, LC_ALL=C in place of any LC_ALL.
    std::vector<char*> environnement;
    std::string localeC = "LC_ALL=C";
    for (char** v = environ; *v != nullptr; ++v)
        if (std::strncmp(*v, "LC_ALL=", 7) != 0)
            environnement.push_back(*v);
    environnement.push_back(localeC.data());
    environnement.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, entreeEnfant.numero(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sortieEnfant.numero(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, erreursEnfant.numero(), STDERR_FILENO);
    pid_t pid = 0;
    int code;
    {
        // An interruption that came between the start and suivreProgramme
        // would leave the child running: it waits until the child is
        // followed (the child itself starts with no signal blocked).
        const InterruptionsRetenues retenues;
        code = lancer(chemin, nom, actions, environnement.data(), pid);
        if (code == 0)
            suivreProgramme(pid);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (code != 0)
        return echec(code == ENOENT ? Etat::introuvable : Etat::impossible, code);
    // The child's ends closed here: each pipe ends when the child's does.
    entreeEnfant.fermer();
    sortieEnfant.fermer();
    erreursEnfant.fermer();
    lectureEntree.fermer();
    ecritureSortie.fermer();
    ecritureErreurs.fermer();
    int erreur = 0;
    for (Descripteur* d : {&ecriture, &lectureSortie, &lectureErreurs})
        if (fcntl(d->numero(), F_SETFL, fcntl(d->numero(), F_GETFL) | O_NONBLOCK) != 0)
            erreur = errno;
    if (entree.empty())
        ecriture.fermer();
    {
        const SansSigpipe sansSigpipe;
        char tampon[1 << 16];
        while (erreur == 0 && (lectureSortie.numero() >= 0 || lectureErreurs.numero() >= 0)) {
            pollfd attentes[3] = {{ecriture.numero(), POLLOUT, 0},
                                  {lectureSortie.numero(), POLLIN, 0},
                                  {lectureErreurs.numero(), POLLIN, 0}};
            if (poll(attentes, 3, -1) < 0) {
                if (errno != EINTR)
                    erreur = errno;
                continue;
            }
            if (attentes[0].revents != 0) {
                const ssize_t n = write(ecriture.numero(), entree.data(), entree.size());
                if (n > 0)
                    entree.remove_prefix(static_cast<std::size_t>(n));
                // Written whole, or the reader gone (its status says why).
                if (entree.empty() || (n < 0 && errno != EAGAIN && errno != EINTR))
                    ecriture.fermer();
            }
            for (int k = 1; k < 3; ++k) {
                if (attentes[k].revents == 0)
                    continue;
                Descripteur& d = k == 1 ? lectureSortie : lectureErreurs;
                const ssize_t n = read(d.numero(), tampon, sizeof tampon);
                if (n > 0)
                    (k == 1 ? produit.sortie : produit.erreurs).append(tampon, static_cast<std::size_t>(n));
                else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                    d.fermer();
            }
        }
        ecriture.fermer();
        lectureSortie.fermer();
        lectureErreurs.fermer();
    }
    int statut = 0;
    while (waitpid(pid, &statut, 0) < 0) {
        if (errno != EINTR) {
            suivreProgramme(0);
            return echec(Etat::impossible, errno);
        }
    }
    suivreProgramme(0);
    if (erreur != 0)
        return echec(Etat::impossible, erreur);
    produit.issue = {WIFEXITED(statut) && WEXITSTATUS(statut) == 0 ? Etat::reussie : Etat::echouee};
    return produit;
}
