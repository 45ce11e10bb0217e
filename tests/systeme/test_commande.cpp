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
