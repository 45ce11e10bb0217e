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

std::string commandeProgramme()
{
#if defined(RESOLUTION_LANCEUR)
    return RESOLUTION_LANCEUR " " + cite(RESOLUTION_EXE); // an emulator and its options first
#else
    return cite(RESOLUTION_EXE);
#endif
}

std::string cite(const std::string& s)
{
    std::string r = "'";
    for (char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

namespace {

// The memory checker warns on standard error of every allocation it
// refuses, even when it is told to return nothing instead; such a refusal
// is the fault a test injects, not a report. Any real report aborts the
// program (src/options_asan.cpp), so only these lines are dropped.
std::string sansAvertissementsAllocation(const std::string& erreurs)
{
    std::string reste;
    std::size_t debut = 0;
    while (debut < erreurs.size()) {
        std::size_t fin = erreurs.find('\n', debut);
        fin = fin == std::string::npos ? erreurs.size() : fin + 1;
        const std::string_view ligne(erreurs.data() + debut, fin - debut);
        const auto fermeture = ligne.find("==", 2);
        const bool avertissement = ligne.rfind("==", 0) == 0 && fermeture != std::string_view::npos &&
                                   ligne.substr(fermeture).rfind("==WARNING: AddressSanitizer failed to allocate 0x", 0) == 0;
        if (!avertissement)
            reste += ligne;
        debut = fin;
    }
    return reste;
}

Execution lancerCommande(const Dossier& dossier, std::string_view entree, const std::vector<std::string>& arguments,
                         const Conditions& conditions)
{
    // The captures live beside the scratch directory so that the program
    // sees only what the test put there.
    const fs::path base = dossier.chemin().string() + ".io";
    fs::create_directories(base);
    ecrireFichier(base / "entree", entree);
    ecrireFichier(base / "sortie", "");
    std::string programme = commandeProgramme();
    for (const auto& a : arguments) {
        programme += ' ';
        programme += cite(a);
    }
    const std::string sortie =
        conditions.sortie.empty() ? " > " + cite((base / "sortie").string()) : " " + conditions.sortie;
    const std::string commande = "cd " + cite(dossier.chemin().string()) + " && " + conditions.avant + " " +
                                 conditions.lanceur + " " + programme + " < " + cite((base / "entree").string()) +
                                 sortie + " 2> " + cite((base / "erreurs").string());
    const int brut = std::system(commande.c_str());
    Execution e;
    e.statut = WIFEXITED(brut) ? WEXITSTATUS(brut) : 128 + WTERMSIG(brut);
    e.sortie = lireFichier(base / "sortie");
    e.erreurs = lireFichier(base / "erreurs");
    if (sousVerificateur)
        e.erreurs = sansAvertissementsAllocation(e.erreurs);
    fs::remove_all(base);
    return e;
}

} // namespace

Execution executer(const Dossier& dossier, std::string_view entree, const std::vector<std::string>& arguments)
{
    return lancerCommande(dossier, entree, arguments, {});
}

Execution executerSous(const Dossier& dossier, std::string_view entree, const Conditions& conditions)
{
    return lancerCommande(dossier, entree, {}, conditions);
}
