#include "programme.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/wait.h>
#endif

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

std::string enModeTexte(std::string_view texte)
{
    std::string r;
    for (char c : texte)
        if (c == '\n')
            r += finDeLigne;
        else
            r += c;
    return r;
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

#ifdef _WIN32

namespace {

// A handle the program inherits as one of its standard streams.
HANDLE ouvrirPourLeProgramme(const fs::path& chemin, bool ecriture)
{
    SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE h = CreateFileW(chemin.c_str(), ecriture ? GENERIC_WRITE : GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, &heritable,
                                 ecriture ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + chemin.string());
    return h;
}

// No shell here: the program is started directly, its standard streams
// being the three capture files, its working directory the scratch one. The
// arguments of the tests hold no blank and no quote: quoting each one whole
// is enough.
int lancerProgramme(const char* executable, const std::vector<std::string>& arguments, const fs::path& dossier,
                    const fs::path& entree, const fs::path& sortie, const fs::path& erreurs)
{
    const fs::path programme = fs::path(executable).make_preferred();
    std::wstring ligne = L"\"" + programme.wstring() + L"\"";
    for (const auto& a : arguments)
        ligne += L" \"" + fs::path(a).wstring() + L"\"";
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    demarrage.dwFlags = STARTF_USESTDHANDLES;
    demarrage.hStdInput = ouvrirPourLeProgramme(entree, false);
    demarrage.hStdOutput = ouvrirPourLeProgramme(sortie, true);
    demarrage.hStdError = ouvrirPourLeProgramme(erreurs, true);
    PROCESS_INFORMATION processus{};
    const BOOL lance = CreateProcessW(programme.c_str(), ligne.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      dossier.c_str(), &demarrage, &processus);
    const DWORD erreur = GetLastError();
    CloseHandle(demarrage.hStdInput);
    CloseHandle(demarrage.hStdOutput);
    CloseHandle(demarrage.hStdError);
    if (!lance)
        throw std::runtime_error("cannot start " + programme.string() + ": error " + std::to_string(erreur));
    WaitForSingleObject(processus.hProcess, INFINITE);
    DWORD code = 0;
    const BOOL lu = GetExitCodeProcess(processus.hProcess, &code);
    CloseHandle(processus.hThread);
    CloseHandle(processus.hProcess);
    if (!lu)
        throw std::runtime_error("no exit status for " + programme.string());
    // A crash ends the process with an exception code such as 0xC0000005.
    return static_cast<int>(code);
}

} // namespace

#else

std::string cite(const std::string& s)
{
    std::string r = "'";
    for (char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

std::string commandeProgramme(const char* executable)
{
#if defined(RESOLUTION_LANCEUR)
    return RESOLUTION_LANCEUR " " + cite(executable); // an emulator and its options first
#else
    return cite(executable);
#endif
}

namespace {

int lancerProgramme(const char* executable, const std::vector<std::string>& arguments, const fs::path& dossier,
                    const fs::path& entree, const fs::path& sortie, const fs::path& erreurs,
                    const Conditions& conditions = {})
{
    std::string programme = commandeProgramme(executable);
    for (const auto& a : arguments) {
        programme += ' ';
        programme += cite(a);
    }
    const std::string versSortie = conditions.sortie.empty() ? "> " + cite(sortie.string()) : conditions.sortie;
    const std::string commande = "cd " + cite(dossier.string()) + " && " + conditions.avant + " " +
                                 conditions.lanceur + " " + programme + " < " + cite(entree.string()) + " " +
                                 versSortie + " 2> " + cite(erreurs.string());
    const int brut = std::system(commande.c_str());
    return WIFEXITED(brut) ? WEXITSTATUS(brut) : 128 + WTERMSIG(brut);
}

} // namespace

#endif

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

// What the run left in its capture files, which are removed.
Execution recueillir(int statut, const fs::path& base)
{
    Execution e;
    e.statut = statut;
    e.sortie = lireFichier(base / "sortie");
    e.erreurs = lireFichier(base / "erreurs");
    if (sousVerificateur)
        e.erreurs = sansAvertissementsAllocation(e.erreurs);
    fs::remove_all(base);
    return e;
}

} // namespace

Execution executer(const Dossier& dossier, std::string_view entree, const std::vector<std::string>& arguments,
                   const char* programme)
{
    // The captures live beside the scratch directory so that the program
    // sees only what the test put there.
    const fs::path base = dossier.chemin().string() + ".io";
    fs::create_directories(base);
    ecrireFichier(base / "entree", entree);
    const int statut =
        lancerProgramme(programme, arguments, dossier.chemin(), base / "entree", base / "sortie", base / "erreurs");
    return recueillir(statut, base);
}

#ifndef _WIN32
Execution executerSous(const Dossier& dossier, std::string_view entree, const Conditions& conditions)
{
    const fs::path base = dossier.chemin().string() + ".io";
    fs::create_directories(base);
    ecrireFichier(base / "entree", entree);
    // A run whose standard output goes elsewhere leaves its capture empty.
    ecrireFichier(base / "sortie", "");
    const int statut = lancerProgramme(RESOLUTION_EXE, {}, dossier.chemin(), base / "entree", base / "sortie",
                                       base / "erreurs", conditions);
    return recueillir(statut, base);
}
#endif
