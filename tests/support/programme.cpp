#include "programme.h"

#include <cstdlib>
#include <stdexcept>

#if RESOLUTION_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace fs = std::filesystem;

namespace {

// The standard streams of a run, as files beside its scratch directory so
// that the run sees only what the test put there; removed once read.
class Captures {
public:
    Captures(const Dossier& dossier, std::string_view contenuEntree) : base_(dossier.chemin().string() + ".io")
    {
        fs::create_directories(base_);
        ecrireFichier(entree(), contenuEntree);
        // A run whose standard output goes elsewhere leaves its capture empty.
        ecrireFichier(sortie(), "");
    }
    ~Captures()
    {
        std::error_code ignore;
        fs::remove_all(base_, ignore);
    }
    Captures(const Captures&) = delete;
    Captures& operator=(const Captures&) = delete;

    fs::path entree() const { return base_ / "entree"; }
    fs::path sortie() const { return base_ / "sortie"; }
    fs::path erreurs() const { return base_ / "erreurs"; }

    Execution recueillir(int statut) const { return {statut, lireFichier(sortie()), lireFichier(erreurs())}; }

private:
    fs::path base_;
};

} // namespace

Execution sansAvertissementsAllocation(Execution e)
{
    if (!sousVerificateur)
        return e;
    std::string reste;
    std::size_t debut = 0;
    while (debut < e.erreurs.size()) {
        std::size_t fin = e.erreurs.find('\n', debut);
        fin = fin == std::string::npos ? e.erreurs.size() : fin + 1;
        const std::string_view ligne(e.erreurs.data() + debut, fin - debut);
        const auto fermeture = ligne.find("==", 2);
        const bool avertissement = ligne.rfind("==", 0) == 0 && fermeture != std::string_view::npos &&
                                   ligne.substr(fermeture).rfind("==WARNING: AddressSanitizer failed to allocate 0x", 0) == 0;
        if (!avertissement)
            reste += ligne;
        debut = fin;
    }
    e.erreurs = reste;
    return e;
}

#if RESOLUTION_WINDOWS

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
PROCESS_INFORMATION demarrerProgramme(const char* executable, const std::vector<std::string>& arguments,
                                      const fs::path& dossier, const Captures& captures)
{
    const fs::path programme = fs::path(executable).make_preferred();
    std::wstring ligne = L"\"" + programme.wstring() + L"\"";
    for (const auto& a : arguments)
        ligne += L" \"" + fs::path(a).wstring() + L"\"";
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    demarrage.dwFlags = STARTF_USESTDHANDLES;
    demarrage.hStdInput = ouvrirPourLeProgramme(captures.entree(), false);
    demarrage.hStdOutput = ouvrirPourLeProgramme(captures.sortie(), true);
    demarrage.hStdError = ouvrirPourLeProgramme(captures.erreurs(), true);
    PROCESS_INFORMATION processus{};
    // Under wine on a loaded machine a start now and then fails with an
    // internal error before the program ran at all (its new process is not
    // ready in time): such a start is made again, a few times at most.
    BOOL lance = FALSE;
    DWORD erreur = 0;
    for (int essai = 0; essai < 3; ++essai) {
        lance = CreateProcessW(programme.c_str(), ligne.data(), nullptr, nullptr, TRUE, 0, nullptr, dossier.c_str(),
                               &demarrage, &processus);
        erreur = GetLastError();
        if (lance || erreur != ERROR_INTERNAL_ERROR)
            break;
    }
    CloseHandle(demarrage.hStdInput);
    CloseHandle(demarrage.hStdOutput);
    CloseHandle(demarrage.hStdError);
    if (!lance)
        throw std::runtime_error("cannot start " + programme.string() + ": error " + std::to_string(erreur));
    return processus;
}

// Waits for the end of the process and gives its exit status.
int attendreProgramme(PROCESS_INFORMATION& processus)
{
    WaitForSingleObject(processus.hProcess, INFINITE);
    DWORD code = 0;
    const BOOL lu = GetExitCodeProcess(processus.hProcess, &code);
    CloseHandle(processus.hThread);
    CloseHandle(processus.hProcess);
    if (!lu)
        throw std::runtime_error("no exit status");
    // A crash ends the process with an exception code such as 0xC0000005.
    return static_cast<int>(code);
}

int lancerProgramme(const char* executable, const std::vector<std::string>& arguments, const fs::path& dossier,
                    const Captures& captures)
{
    PROCESS_INFORMATION processus = demarrerProgramme(executable, arguments, dossier, captures);
    return attendreProgramme(processus);
}

} // namespace

Execution executer(const Dossier& dossier, std::string_view entree, const std::vector<std::string>& arguments,
                   const char* programme)
{
    const Captures captures(dossier, entree);
    const int statut = lancerProgramme(programme, arguments, dossier.chemin(), captures);
    return sansAvertissementsAllocation(captures.recueillir(statut));
}

bool executerEtTerminer(const Dossier& dossier, std::string_view entree, const std::function<bool()>& quand,
                        Execution& e)
{
    const Captures captures(dossier, entree);
    PROCESS_INFORMATION processus = demarrerProgramme(RESOLUTION_EXE, {}, dossier.chemin(), captures);
    bool termine = false;
    // A safeguard against a hung test, not a measure.
    for (int attente = 0; attente < 120000; ++attente) {
        if (WaitForSingleObject(processus.hProcess, 1) != WAIT_TIMEOUT)
            break;
        if (quand()) {
            termine = TerminateProcess(processus.hProcess, statutTermine) != 0;
            break;
        }
    }
    e = sansAvertissementsAllocation(captures.recueillir(attendreProgramme(processus)));
    return termine;
}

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

int statutDe(int brut)
{
    return WIFEXITED(brut) ? WEXITSTATUS(brut) : 128 + WTERMSIG(brut);
}

Execution executerCommande(const Dossier& dossier, std::string_view entree, const std::string& commande,
                           const std::string& sortie)
{
    const Captures captures(dossier, entree);
    const std::string versSortie = sortie.empty() ? "> " + cite(captures.sortie().string()) : sortie;
    // The messages follow the locale: the C locale's, whatever the
    // environment of the tests, unless commande sets another.
    const std::string ligne = "cd " + cite(dossier.chemin().string()) + " && export LC_ALL=C && " + commande + " < " +
                              cite(captures.entree().string()) + " " + versSortie + " 2> " +
                              cite(captures.erreurs().string());
    return captures.recueillir(statutDe(std::system(ligne.c_str())));
}

Execution executer(const Dossier& dossier, std::string_view entree, const std::vector<std::string>& arguments,
                   const char* programme)
{
    std::string commande = commandeProgramme(programme);
    for (const auto& a : arguments)
        commande += ' ' + cite(a);
    return sansAvertissementsAllocation(executerCommande(dossier, entree, commande));
}

Execution executerSous(const Dossier& dossier, std::string_view entree, const Conditions& conditions)
{
    const std::string commande = conditions.avant + " " + conditions.lanceur + " " + commandeProgramme();
    return sansAvertissementsAllocation(executerCommande(dossier, entree, commande, conditions.sortie));
}

#endif

std::string tableEcrite(std::string_view reponses, const char* nom)
{
    Dossier d;
    const auto r = executer(d, reponses);
    if (r.statut != 0)
        throw std::runtime_error("run failed: " + r.erreurs);
    return lireFichier(d / nom);
}
