#include "programme.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace fs = std::filesystem;

Dossier::Dossier()
{
    std::random_device alea;
    for (;;) {
        chemin_ = fs::temp_directory_path() / ("resolution-test-" + std::to_string(alea()));
        if (fs::create_directory(chemin_))
            break;
    }
}

Dossier::~Dossier()
{
    std::error_code ignore;
    fs::permissions(chemin_, fs::perms::owner_all, fs::perm_options::add, ignore);
    fs::remove_all(chemin_, ignore);
}

std::string lireFichier(const fs::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot read " + chemin.string());
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void ecrireFichier(const fs::path& chemin, std::string_view contenu)
{
    std::ofstream f(chemin, std::ios::binary);
    f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    if (!f)
        throw std::runtime_error("cannot write " + chemin.string());
}

std::string cite(const std::string& s)
{
    std::string r = "'";
    for (char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

Execution executer(const Dossier& dossier, std::string_view entree, const std::vector<std::string>& arguments)
{
    return executerProgramme(RESOLUTION_EXE, dossier, entree, arguments);
}

Execution executerProgramme(const std::string& executable, const Dossier& dossier, std::string_view entree,
                            const std::vector<std::string>& arguments)
{
    // The captures live beside the scratch directory so that the program
    // sees only what the test put there.
    const fs::path base = dossier.chemin().string() + ".io";
    fs::create_directories(base);
    ecrireFichier(base / "entree", entree);
#if defined(RESOLUTION_LANCEUR)
    std::string programme = RESOLUTION_LANCEUR " "; // an emulator and its options
#else
    std::string programme;
#endif
    programme += cite(executable);
    for (const auto& a : arguments) {
        programme += ' ';
        programme += cite(a);
    }
    const std::string commande = "cd " + cite(dossier.chemin().string()) + " && " + programme + " < " +
                                 cite((base / "entree").string()) + " > " + cite((base / "sortie").string()) +
                                 " 2> " + cite((base / "erreurs").string());
    const int brut = std::system(commande.c_str());
    Execution e;
    e.statut = WIFEXITED(brut) ? WEXITSTATUS(brut) : 128 + WTERMSIG(brut);
    e.sortie = lireFichier(base / "sortie");
    e.erreurs = lireFichier(base / "erreurs");
    fs::remove_all(base);
    return e;
}
