// How a run puts its table in place: under its own name only (a hard link
// keeps the old content), over the file the shell opened for standard
// output, through symbolic links, with the permissions it had; the hidden
// files of killed runs removed; (Linux) without /proc/self/fd; (Windows) a
// run ended from outside while it writes.

#include "lancement.h"

#include "plateforme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#if RESOLUTION_POSIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// A table with a second name (a hard link): the table is replaced under
// its own name only; the other name keeps the previous content.
TEST(Remplacement, LienDur)
{
    Dossier d;
    placerAnciennesTables(d);
    fs::create_hard_link(d / "numerique.dat", d / "copie.dat");
    const auto r = lancer("2\n0.01\n0.25\n1\n");
    const auto s = executer(d, "2\n0.01\n0.25\n1\n");
    EXPECT_EQ(s.statut, 0) << s.erreurs;
    EXPECT_EQ(lireFichier(d / "numerique.dat"), r.tableNumerique);
    EXPECT_EQ(lireFichier(d / "copie.dat"), ancienneNumerique);
    verifierAnciennesTables(d, "numerique.dat");
}

#if RESOLUTION_WINDOWS
// A run ended from outside while it writes its table (TerminateProcess:
// wine delivers no console Ctrl-C to a program without a console): the
// previous table stays, and the hidden file the table was written into
// goes with the process, which the system removes by itself.
TEST(Remplacement, ProcessusTermineEnEcrivant)
{
    Dossier d;
    placerAnciennesTables(d);
    // 334 x 10000 records, some 85 MB.
    const auto enCours = [&] {
        std::error_code erreur;
        for (const auto& f : fs::directory_iterator(d.chemin(), erreur)) {
            const std::string nom = f.path().filename().string();
            if (nom.rfind(".numerique.dat.", 0) == 0 && fs::file_size(f.path(), erreur) > 0 && !erreur)
                return true;
        }
        return false;
    };
    Execution r;
    ASSERT_TRUE(executerEtTerminer(d, "2\n0.0001\n0.003\n1\n", enCours, r));
    EXPECT_EQ(r.statut, static_cast<int>(statutTermine));
    EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos);
    verifierAnciennesTables(d);
}
#endif

#if RESOLUTION_POSIX
// ---- How a table takes its name.

// `resolution > numerique.dat`: the dialogue goes into the file the shell
// opened, which the table then replaces: the name holds the complete table
// and nothing else.
TEST(Remplacement, SortieSurLaTable)
{
    for (const auto& [entree, nom] : {std::pair{"2\n0.001\n0.01\n1\n", "numerique.dat"}, {"1\n0.01\n0.004\n250\n", "analytique.dat"}}) {
        SCOPED_TRACE(nom);
        Dossier reference;
        const auto seule = executer(reference, entree);
        ASSERT_EQ(seule.statut, 0);
        Dossier d;
        placerAnciennesTables(d);
        const auto r = executerSous(d, entree, Conditions{"", "", std::string("> ") + nom});
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        // Those of the run, if any (0.01 and 0.001 stop short of 1).
        EXPECT_EQ(r.erreurs, seule.erreurs);
        EXPECT_EQ(lireFichier(d / nom), lireFichier(reference / nom));
        verifierAnciennesTables(d, nom);
    }
}

// A table's name that is a symbolic link stays one, with the same text: its
// target is replaced (created, for a link that leads nowhere yet), in the
// target's directory, which is left with nothing else.
TEST(Remplacement, LiensSymboliques)
{
    const char* entree = "2\n0.01\n0.25\n1\n";
    const std::string nouvelle = numeriqueDe(entree);
    const struct {
        const char* nom;
        std::vector<std::pair<std::string, std::string>> liens; // name, text, made in this order
        const char* cible;  // the file the table goes to, from the directory
        bool cibleExiste;
    } cas[] = {
        {"relatif, dans un sous-dossier", {{"numerique.dat", "sous/cible.dat"}}, "sous/cible.dat", true},
        {"relatif, remontant", {{"sous/lien", "../autre/cible.dat"}, {"numerique.dat", "sous/lien"}}, "autre/cible.dat", true},
        {"absolu", {{"numerique.dat", "@/autre/cible.dat"}}, "autre/cible.dat", true},
        {"vers rien encore", {{"numerique.dat", "sous/nouvelle.dat"}}, "sous/nouvelle.dat", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier d;
        placerAnciennesTables(d);
        fs::remove(d / "numerique.dat");
        fs::create_directory(d / "sous");
        fs::create_directory(d / "autre");
        if (c.cibleExiste)
            ecrireFichier(d / c.cible, ancienneNumerique);
        std::vector<std::pair<fs::path, std::string>> liens;
        for (const auto& [nom, texte] : c.liens) {
            // "@" stands for the scratch directory, for an absolute link.
            const std::string t = texte.front() == '@' ? d.chemin().string() + texte.substr(1) : texte;
            fs::create_symlink(t, d / nom);
            liens.emplace_back(d / nom, t);
        }
        const auto r = executer(d, entree);
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        for (const auto& [lien, texte] : liens) {
            EXPECT_TRUE(fs::is_symlink(lien)) << lien;
            EXPECT_EQ(fs::read_symlink(lien).string(), texte) << lien;
        }
        EXPECT_EQ(lireFichier(d / c.cible), nouvelle);
        verifierAnciennesTables(d, "numerique.dat");
        for (const char* sous : {"sous", "autre"})
            EXPECT_EQ(fichiersCaches(d / sous), std::vector<std::string>{}) << sous;
    }
}

// A replaced table keeps the permissions it had; a new one gets those of a
// new file, 0666 less the umask.
TEST(Remplacement, Permissions)
{
    const char* entree = "2\n0.01\n0.25\n1\n";
    Dossier d;
    ecrireFichier(d / "numerique.dat", ancienneNumerique);
    fs::permissions(d / "numerique.dat", fs::perms(0604));
    ASSERT_EQ(executerSous(d, entree, Conditions{"umask 077 &&", "", ""}).statut, 0);
    EXPECT_EQ(fs::status(d / "numerique.dat").permissions(), fs::perms(0604));
    EXPECT_EQ(lireFichier(d / "numerique.dat"), numeriqueDe(entree));
    fs::remove(d / "numerique.dat");
    ASSERT_EQ(executerSous(d, entree, Conditions{"umask 027 &&", "", ""}).statut, 0);
    EXPECT_EQ(fs::status(d / "numerique.dat").permissions(), fs::perms(0640));
}

// Files a killed run left under the table's hidden names are removed by the
// next run of that table, and nothing the run did not make: a killed run's
// file bears the name of its own inode, which no name a user gives has
// (a backup, six letters or digits, the mark without the inode, a copy of a
// leftover under its name, a link under such a name), nor a leftover of
// another table or of another user; one a run under way holds (its lock,
// which the test takes here) stays too.
TEST(Remplacement, FichiersLaissesRetires)
{
    Dossier d;
    placerAnciennesTables(d);
    // What a killed run leaves: a file under the name of its own inode.
    const auto laisser = [&](const char* table, const char* contenu) {
        ecrireFichier(d / "fichier", contenu);
        const std::string nom = nomLaisse(d / "fichier", table);
        fs::rename(d / "fichier", d / nom);
        return nom;
    };
    const std::string laisse = laisser("numerique.dat", "laisse");
    const std::string enCours = laisser("numerique.dat", "en cours");
    std::vector<std::string> gardes = {".numerique.dat.backup",         ".numerique.dat.ABCDEF",
                                       ".numerique.dat.123456",         ".numerique.dat.AbC123",
                                       ".numerique.dat.resolution-",    ".numerique.dat.resolution-abc",
                                       ".numerique.dat.resolution-0",   ".numerique.dat.note",
                                       ".analytique.dat.QwE456"};
    for (const auto& nom : gardes)
        ecrireFichier(d / nom, "autre");
    gardes.push_back(laisser("analytique.dat", "autre"));
    // A link under the name of the inode it leads to.
    ecrireFichier(d / "cible", "autre");
    const std::string lien = nomLaisse(d / "cible", "numerique.dat");
    fs::create_symlink("cible", d / lien);
    gardes.push_back(lien);
    // A copy of a leftover under its name: another inode (the leftover kept
    // under another name, so that no file made later takes its number).
    const std::string copie = laisser("numerique.dat", "autre");
    fs::create_hard_link(d / copie, d / "original");
    fs::copy_file(d / copie, d / "copie");
    fs::rename(d / "copie", d / copie);
    gardes.push_back(copie);
    // Another user's (root alone can give a file away).
    if (geteuid() == 0) {
        const std::string autre = laisser("numerique.dat", "autre");
        ASSERT_EQ(lchown((d / autre).c_str(), 65534, 65534), 0);
        gardes.push_back(autre);
    }

    const int verrou = open((d / enCours).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(verrou, 0);
    ASSERT_EQ(flock(verrou, LOCK_EX), 0);
    const auto r = executer(d, "2\n0.01\n0.25\n1\n");
    close(verrou);
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_FALSE(fs::exists(d / laisse));
    EXPECT_EQ(lireFichier(d / enCours), "en cours");
    for (const auto& nom : gardes)
        EXPECT_EQ(lireFichier(d / nom), "autre") << nom;
    EXPECT_TRUE(fs::is_symlink(d / lien));
    gardes.push_back(enCours);
    auto caches = fichiersCaches(d.chemin());
    std::sort(caches.begin(), caches.end());
    std::sort(gardes.begin(), gardes.end());
    EXPECT_EQ(caches, gardes);
}
#endif

#if RESOLUTION_LINUX
// Without /proc/self/fd (hidden in a mount namespace of the run alone), an
// unnamed file could not be given a name at the end: the table is written
// under a hidden name from the start, renamed when complete, removed when
// the run fails.
TEST(Remplacement, SansProcSelfFd)
{
    const std::string cacher = "unshare -rm sh -c 'mount -t tmpfs none /proc/$$/fd && exec \"$0\" \"$@\"'";
    const char* entree = "2\n0.001\n0.01\n1\n";
    Dossier d;
    placerAnciennesTables(d);
    const auto r = executerSous(d, entree, Conditions{"", cacher, ""});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(lireFichier(d / "numerique.dat"), numeriqueDe(entree));
    verifierAnciennesTables(d, "numerique.dat");
    // The longest name the file system takes: its hidden name is shorter.
    const std::string nomLong(255, 'n');
    ecrireFichier(d / nomLong, ancienneNumerique);
    const auto l = executerCommande(d, entree, cacher + " " + commandeProgramme() + " -o " + nomLong);
    EXPECT_EQ(l.statut, 0) << l.erreurs;
    EXPECT_EQ(lireFichier(d / nomLong), numeriqueDe(entree));
    verifierAnciennesTables(d, "numerique.dat");

    Dossier e;
    placerAnciennesTables(e);
    const auto echec = executerSous(e, entree, Conditions{"", "prlimit --fsize=1000000 " + cacher, ""});
    verifierEchec(echec, "\xE9" "criture impossible dans le fichier numerique.dat : fichier trop grand.",
                  attendu::avertissementEspace("0.01", "99", "0.99") +
                      attendu::avertissementTemps("0.001", "999", "0.999", "1"));
    verifierAnciennesTables(e);
}
#endif

} // namespace
