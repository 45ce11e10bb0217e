// A program of the system run with a text on its standard input and its
// standard output into a stream.

#include "commande.h"
#include "plateforme.h"

#include "support/fichiers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#if RESOLUTION_POSIX
#include <csignal>
#include <pthread.h>
#include <unistd.h>
#endif

namespace {

using Etat = IssueCommande::Etat;

#if RESOLUTION_POSIX
// More than a pipe holds: the writes wait for the reader.
std::string texteLong()
{
    std::string texte;
    for (int k = 0; texte.size() < (1u << 20); ++k)
        texte += "ligne " + std::to_string(k) + "\n";
    return texte;
}

// The program reads the whole text it is given and writes into the
// stream, after what the stream held in its buffer.
TEST(Commande, EntreeEtSortie)
{
    const Dossier d;
    const std::string texte = texteLong();
    std::FILE* f = std::fopen(d.nom("sortie").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("avant\n", f);
    const IssueCommande issue = executerProgramme("cat", texte, f);
    std::fclose(f);
    EXPECT_EQ(issue.etat, Etat::reussie);
    EXPECT_EQ(lireFichier(d / "sortie"), "avant\n" + texte);
}

// Whatever descriptors this process has: with its standard input and
// output closed, the stream takes 0 and the pipe 1, and the program still
// reads the text and writes into the stream.
TEST(Commande, SansEntreeNiSortieStandard)
{
    const Dossier d;
    std::fflush(stdout);
    const int entree = dup(STDIN_FILENO), sortieStandard = dup(STDOUT_FILENO);
    ASSERT_GE(entree, 0);
    ASSERT_GE(sortieStandard, 0);
    close(STDIN_FILENO);
    close(STDOUT_FILENO);
    std::FILE* f = std::fopen(d.nom("sortie").c_str(), "wb");
    const int numero = f != nullptr ? fileno(f) : -1;
    const IssueCommande issue = f != nullptr ? executerProgramme("cat", "texte\n", f) : IssueCommande{Etat::impossible};
    if (f != nullptr)
        std::fclose(f);
    dup2(entree, STDIN_FILENO);
    dup2(sortieStandard, STDOUT_FILENO);
    close(entree);
    close(sortieStandard);
    ASSERT_EQ(numero, STDIN_FILENO);
    EXPECT_EQ(issue.etat, Etat::reussie);
    EXPECT_EQ(lireFichier(d / "sortie"), "texte\n");
}

// Its end as its status says, a name that PATH does not lead to; a
// program that reads none of a long text ends the writes and not this
// process (SIGPIPE), whose signal mask is as it was.
TEST(Commande, Issues)
{
    const struct {
        const char* programme;
        bool texte;
        Etat etat;
    } cas[] = {
        {"true", true, Etat::reussie},
        {"false", false, Etat::echouee},
        {"sh-qui-n-existe-pas", false, Etat::introuvable},
    };
    const std::string texte = texteLong();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.programme);
        sigset_t avant, apres;
        pthread_sigmask(SIG_SETMASK, nullptr, &avant);
        EXPECT_EQ(executerProgramme(c.programme, c.texte ? texte : "", nullptr).etat, c.etat);
        pthread_sigmask(SIG_SETMASK, nullptr, &apres);
        EXPECT_EQ(sigismember(&apres, SIGPIPE), sigismember(&avant, SIGPIPE));
        sigset_t enAttente;
        sigpending(&enAttente);
        EXPECT_FALSE(sigismember(&enAttente, SIGPIPE));
    }
}
#else
TEST(Commande, AucunProgrammeSousWindows)
{
    EXPECT_EQ(executerProgramme("cmd", "", nullptr).etat, Etat::indisponible);
}
#endif

} // namespace
