// What a SIGKILL during the final rename of a table leaves, and what that
// rename costs (Linux: inotify). W3 (the scheme, 10^7 records, 270 MB) is run
// again and again in a scratch directory that holds its previous table, on
// the file system of DOSSIER (default: TMPDIR, else /tmp):
//
//   build-bench/bench/bench_renommage build-bench/resolution [FOIS]    (FOIS: 20)
//
// - FOIS runs killed (SIGKILL) as soon as inotify reports the hidden name
//   created: the link that names the complete table just before its rename.
//   A hit is a run that leaves that hidden copy behind (the rename had not
//   happened when the signal took the process). The copy is removed before
//   the next run.
// - FOIS runs to their end: the wall time, and the time from the hidden
//   name's creation to its rename (IN_CREATE to IN_MOVED_FROM), the window
//   in which a SIGKILL leaves the copy.
//
// Prints the hit rate and the medians (and extremes) of both times. Each
// run starts alike: the previous table in place, nothing else. It measures
// the unnamed file of Linux (O_TMPFILE), which has a name only from that
// link on; where the table bears a hidden name from the start, a SIGKILL at
// any moment leaves it, and the first name seen is not the link's.


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using horloge = std::chrono::steady_clock;

namespace {

struct Mesure {
    bool laisse = false;          // the hidden copy left behind
    double duree = 0;             // wall time of the run, s
    double fenetre = -1;          // link to rename, ms; -1 if not seen
};

[[noreturn]] void echouer(const char* quoi)
{
    std::perror(quoi);
    std::exit(1);
}

double secondes(horloge::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The hidden files of dossier, removed; how many there were.
int retirerCaches(const fs::path& dossier)
{
    int n = 0;
    for (const auto& entree : fs::directory_iterator(dossier)) {
        if (entree.path().filename().string().front() == '.') {
            fs::remove(entree.path());
            ++n;
        }
    }
    return n;
}

Mesure lancer(const std::string& programme, const fs::path& dossier, bool tuer)
{
    const int notifications = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (notifications < 0 || inotify_add_watch(notifications, dossier.c_str(), IN_CREATE | IN_MOVED_FROM) < 0)
        echouer("inotify");
    const auto debut = horloge::now();
    const pid_t pid = fork();
    if (pid < 0)
        echouer("fork");
    if (pid == 0) {
        const int nul = open("/dev/null", O_WRONLY);
        if (chdir(dossier.c_str()) != 0 || nul < 0 || dup2(nul, STDOUT_FILENO) < 0)
            _exit(127);
        execl(programme.c_str(), programme.c_str(), "--methode", "2", "--pas-temps", "0.0001", "--pas-espace", "0.001",
              "--temps-final", "1", static_cast<char*>(nullptr));
        _exit(127);
    }
    Mesure m;
    horloge::time_point lien{};
    std::string cache;
    int statut = 0;
    for (;;) {
        pollfd attente{notifications, POLLIN, 0};
        poll(&attente, 1, 5);
        alignas(inotify_event) char tampon[4096];
        for (ssize_t n; (n = read(notifications, tampon, sizeof tampon)) > 0;) {
            for (char* p = tampon; p < tampon + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                p += sizeof(inotify_event) + e->len;
                if (e->len == 0 || e->name[0] != '.')
                    continue;
                if ((e->mask & IN_CREATE) != 0 && cache.empty()) {
                    lien = horloge::now();
                    if (tuer)
                        kill(pid, SIGKILL);
                    cache = e->name;
                } else if ((e->mask & IN_MOVED_FROM) != 0 && !cache.empty()) {
                    m.fenetre = 1e3 * secondes(horloge::now() - lien);
                }
                if ((e->mask & IN_MOVED_FROM) != 0)
                    cache.clear();
            }
        }
        if (waitpid(pid, &statut, WNOHANG) == pid)
            break;
    }
    m.duree = secondes(horloge::now() - debut);
    close(notifications);
    if (!tuer && !(WIFEXITED(statut) && WEXITSTATUS(statut) == 0)) {
        std::fprintf(stderr, "the program failed (status %d)\n", statut);
        std::exit(1);
    }
    m.laisse = retirerCaches(dossier) > 0;
    return m;
}

// Median, least, largest.
std::string resume(std::vector<double> v, const char* unite, int decimales)
{
    if (v.empty())
        return "-";
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double mediane = n % 2 != 0 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    char texte[160];
    std::snprintf(texte, sizeof texte, "median %.*f %s (%.*f to %.*f)", decimales, mediane, unite, decimales,
                  v.front(), decimales, v.back());
    return texte;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAMME [FOIS]\n", argv[0]);
        return 2;
    }
    const std::string programme = fs::absolute(argv[1]).string();
    const int fois = argc > 2 ? std::atoi(argv[2]) : 20;
    const char* base = std::getenv("DOSSIER");
    if (base == nullptr)
        base = std::getenv("TMPDIR");
    std::string modele = std::string(base != nullptr ? base : "/tmp") + "/renommage.XXXXXX";
    if (mkdtemp(modele.data()) == nullptr)
        echouer("mkdtemp");
    const fs::path dossier = modele;
    struct statfs fs {};
    statfs(dossier.c_str(), &fs);
    std::printf("directory %s, file system type 0x%lx\n", dossier.c_str(), static_cast<unsigned long>(fs.f_type));

    lancer(programme, dossier, false); // the previous table
    int touches = 0;
    for (int k = 0; k < fois; ++k)
        touches += lancer(programme, dossier, true).laisse ? 1 : 0;
    std::vector<double> durees, fenetres;
    for (int k = 0; k < fois; ++k) {
        const Mesure m = lancer(programme, dossier, false);
        durees.push_back(m.duree);
        if (m.fenetre >= 0)
            fenetres.push_back(m.fenetre);
    }
    fs::remove_all(dossier);
    std::printf("killed at the link: %d of %d left the hidden copy (%.0f %%)\n", touches, fois,
                100.0 * touches / fois);
    std::printf("link to rename: %s\n", resume(fenetres, "ms", 1).c_str());
    std::printf("wall time: %s\n", resume(durees, "s", 3).c_str());
    return 0;
}
