#include "processus.h"

#include "fichiers.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sched.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

std::string fichierOuvertDans(pid_t pid, const fs::path& dossier)
{
    const std::string prefixe = dossier.string() + "/";
    std::error_code erreur;
    for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        const fs::path cible = fs::read_symlink(it->path(), erreur);
        if (!erreur && cible.string().rfind(prefixe, 0) == 0)
            return it->path().string();
        erreur.clear();
    }
    return {};
}

namespace {

// The state letter of the process in /proc/pid/stat ('R', 'S', 'T' once
// stopped, 'Z' ended but not yet reaped), or 0 once it is gone.
char etat(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string texte;
    if (!std::getline(stat, texte))
        return 0;
    // The command name, in parentheses, may hold anything: the state
    // follows the last one.
    const auto parenthese = texte.rfind(')');
    return parenthese == std::string::npos || parenthese + 2 >= texte.size() ? 0 : texte[parenthese + 2];
}

bool fini(pid_t pid)
{
    const char e = etat(pid);
    return e == 0 || e == 'Z';
}

// The size of the file behind the link, or -1.
long long taille(const std::string& lien)
{
    struct stat st {};
    return stat(lien.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Whether the file behind the link bears, in dossier, the name of its
// inode that a killed run of table leaves.
bool sousSonNomLaisse(const std::string& lien, const fs::path& dossier, std::string_view table)
{
    std::error_code erreur;
    const fs::path cible = fs::read_symlink(lien, erreur);
    if (erreur || cible.parent_path() != dossier)
        return false;
    const fs::path nomme = dossier / cible.filename();
    struct stat ouvert {}, sousLeNom {};
    return stat(lien.c_str(), &ouvert) == 0 && lstat(nomme.c_str(), &sousLeNom) == 0 &&
           ouvert.st_ino == sousLeNom.st_ino && ouvert.st_dev == sousLeNom.st_dev &&
           cible.filename().string() == nomLaisse(nomme, table);
}

bool auMoment(const std::string& lien, Moment moment, const fs::path& dossier, std::string_view table)
{
    const long long t = taille(lien);
    return (moment == Moment::calcul ? t == 0 : t > 0) && (table.empty() || sousSonNomLaisse(lien, dossier, table));
}

} // namespace

bool arreter(pid_t pid)
{
    kill(pid, SIGSTOP);
    // A safeguard against a hung test, not a measure.
    for (int essai = 0; essai < 100000 && !fini(pid); ++essai) {
        if (etat(pid) == 'T')
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

bool arreterAu(pid_t pid, const fs::path& dossier, Moment moment, std::string_view table)
{
    // A safeguard against a hung test, not a measure.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < limite && !fini(pid)) {
        const std::string lien = fichierOuvertDans(pid, dossier);
        if (!lien.empty() && auMoment(lien, moment, dossier, table)) {
            // Stopped only once the state says so; then the file is looked
            // at again, the program no longer moving.
            return arreter(pid) && fichierOuvertDans(pid, dossier) == lien &&
                   auMoment(lien, moment, dossier, table);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

int unProcesseur()
{
    cpu_set_t permis;
    if (sched_getaffinity(0, sizeof permis, &permis) != 0 || CPU_COUNT(&permis) == 0)
        return -1;
    int rang = static_cast<int>(getpid() % CPU_COUNT(&permis));
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &permis) && rang-- == 0)
            return cpu;
    return -1;
}
