// The one reader of the table file: each text read as a table, or refused
// with the line and the reason; the same verdict from a text in memory, a
// regular file of its bytes and a pipe; the grid view; the pieces read
// apart making the table one read gives.

#include "lecture_table.h"

#include "support/fichiers.h"
#include "plateforme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#if RESOLUTION_POSIX
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// What a reading gives: the records (x, t, U texts as quoted back, and U),
// or the reason it is not a table.
struct Lu {
    std::optional<std::string> pasUneTable;
    std::vector<std::string> textes; // "x|t|U" a record
    std::vector<double> U;
    std::size_t abscisses = 0, instants = 0;
};

Lu lu(TableLue table)
{
    Lu r;
    r.abscisses = table.abscisses().size();
    r.instants = table.instants().size();
    TableLue::Parcours parcours = table.parcours();
    ChampsEnregistrement c;
    for (std::size_t i = 0; parcours.suivant(c); ++i) {
        // The indices kept name the texts read again.
        EXPECT_EQ(table.abscisses()[table.x(i)], c.x);
        EXPECT_EQ(table.instants()[table.t(i)], c.t);
        r.textes.push_back(std::string(c.x) + "|" + std::string(c.t) + "|" + std::string(c.U));
        r.U.push_back(table.U(i));
    }
    EXPECT_EQ(r.textes.size(), table.enregistrements());
    return r;
}

template <typename Lire>
Lu verdict(const Lire& lire)
{
    try {
        return lu(lire());
    } catch (const PasUneTable& e) {
        Lu r;
        r.pasUneTable = e.raison;
        return r;
    }
}

#if RESOLUTION_POSIX
// texte through a pipe, written by a thread: the reader may stop before its
// end (a line too long), and the writer then meets a closed pipe.
Lu parTube(const Dossier& dossier, const std::string& texte)
{
    const std::string nom = dossier.nom("tube");
    ::unlink(nom.c_str());
    EXPECT_EQ(::mkfifo(nom.c_str(), 0600), 0);
    std::thread ecrivain([&] {
        const int fd = ::open(nom.c_str(), O_WRONLY);
        for (std::size_t fait = 0; fd >= 0 && fait < texte.size();) {
            const ssize_t n = ::write(fd, texte.data() + fait, texte.size() - fait);
            if (n <= 0)
                break;
            fait += static_cast<std::size_t>(n);
        }
        if (fd >= 0)
            ::close(fd);
    });
    Lu r = verdict([&] { return lireTable(nom); });
    ecrivain.join();
    return r;
}
#endif

const std::string tropLongue = std::string(longueurMaxLigne + 1, '7');
// A record padded with blanks to the longest line read.
const std::string auPlusLong = "0 0 1" + std::string(longueurMaxLigne - 5, ' ');

struct Cas {
    const char* nom;
    std::string texte;
    // Not a table: the reason; a table: its records as "x|t|U".
    std::optional<std::string> pasUneTable;
    std::vector<std::string> textes;
};

const Cas cas[] = {
    {"vide", "", std::nullopt, {}},
    {"lignes blanches", "\n\n \t\r\n\n", std::nullopt, {}},
    {"comme le programme l'\xE9" "crit", "0\t0\t0 \n\n0\t0.5\t-0.201246 \n\n", std::nullopt,
     {"0|0|0", "0|0.5|-0.201246"}},
    {"CR LF", "0\t0\t1 \r\n\r\n0\t0.5\t2 \r\n\r\n", std::nullopt, {"0|0|1", "0|0.5|2"}},
    {"blancs m\xEAl\xE9s", "  0 \t 0\t\t1  \n\v0.5\f0 2", std::nullopt, {"0|0|1", "0.5|0|2"}},
    {"inf et nan", "0 0 inf\n0 1 -inf\n0 2 nan\n0 3 -nan\n", std::nullopt,
     {"0|0|inf", "0|1|-inf", "0|2|nan", "0|3|-nan"}},
    {"ligne au plus long", auPlusLong + "\n", std::nullopt, {"0|0|1"}},
    {"un champ", "0 0 1\n\n7\n", "ligne 3 : trois nombres x, t, U attendus, 1 champ lu", {}},
    {"deux champs", "0 0\n", "ligne 1 : trois nombres x, t, U attendus, 2 champs lus", {}},
    {"quatre champs", "0 0 1\n\n0 0.5 1 2\n", "ligne 3 : trois nombres x, t, U attendus, 4 champs lus", {}},
    {"x pas un nombre", "0 0 1\nx 0 2\n", "ligne 2 : \"x\" n'est pas un nombre", {}},
    {"t pas un nombre", "0 0 1\n0 0,5 2\n", "ligne 2 : \"0,5\" n'est pas un nombre", {}},
    {"U pas un nombre", "0 0 1e\n", "ligne 1 : \"1e\" n'est pas un nombre", {}},
    {"champ long cit\xE9 en partie", "0 0 " + std::string(30, '9') + "x\n",
     "ligne 1 : \"" + std::string(24, '9') + "...\" n'est pas un nombre", {}},
    {"octets nuls", std::string("0 0 1\n0\0 0 1\n", 12), "ligne 2 : \"0?\" n'est pas un nombre", {}},
    {"ligne trop longue", "0 0 1\n\n" + tropLongue + "\n0 0 1\n",
     "ligne 3 : plus de 1048576 octets sans fin de ligne", {}},
    {"ligne trop longue sans fin", "0 0 1\n" + tropLongue, "ligne 2 : plus de 1048576 octets sans fin de ligne", {}},
    {"faute avant une ligne trop longue", "0 0\n" + tropLongue + "\n",
     "ligne 1 : trois nombres x, t, U attendus, 2 champs lus", {}},
};

TEST(LectureTable, TexteFichierEtTube)
{
#if RESOLUTION_POSIX
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const Dossier dossier;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Lu texte = verdict([&] { return lireTexteTable(c.texte); });
        EXPECT_EQ(texte.pasUneTable, c.pasUneTable);
        EXPECT_EQ(texte.textes, c.textes);
        // The same from a regular file, and from a pipe, of its bytes.
        ecrireFichier(dossier / "table.dat", c.texte);
        const Lu fichier = verdict([&] { return lireTable(dossier.nom("table.dat")); });
        EXPECT_EQ(fichier.pasUneTable, c.pasUneTable);
        EXPECT_EQ(fichier.textes, c.textes);
#if RESOLUTION_POSIX
        const Lu tube = parTube(dossier, c.texte);
        EXPECT_EQ(tube.pasUneTable, c.pasUneTable);
        EXPECT_EQ(tube.textes, c.textes);
#endif
    }
}

TEST(LectureTable, ValeursEtTextesDistincts)
{
    const TableLue t = lireTexteTable("0 0 inf\n0 1e-1 -nan\n0.50 0 -0\n0.5 0.1 2\n0.50 1e-1 3\n");
    EXPECT_EQ(t.abscisses(), (std::vector<std::string>{"0", "0.50", "0.5"}));
    EXPECT_EQ(t.instants(), (std::vector<std::string>{"0", "1e-1", "0.1"}));
    EXPECT_EQ(t.valeursAbscisses(), (std::vector<double>{0, 0.5, 0.5}));
    EXPECT_EQ(t.valeursInstants(), (std::vector<double>{0, 0.1, 0.1}));
    ASSERT_EQ(t.enregistrements(), 5u);
    EXPECT_EQ(t.U(0), HUGE_VAL);
    EXPECT_TRUE(std::isnan(t.U(1)) && std::signbit(t.U(1)));
    EXPECT_TRUE(t.U(2) == 0 && std::signbit(t.U(2)));
    const std::uint32_t x[] = {0, 0, 1, 2, 1}, tt[] = {0, 1, 0, 2, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.x(i), x[i]) << i;
        EXPECT_EQ(t.t(i), tt[i]) << i;
    }
    std::string texte;
    const ChampsEnregistrement c = t.champs(3, texte);
    EXPECT_EQ(c.ligne, 4u);
    EXPECT_EQ(std::string(c.x) + " " + std::string(c.t) + " " + std::string(c.U), "0.5 0.1 2");
}

#if RESOLUTION_POSIX
// Files that are not regular, or that stat as empty: read as a stream,
// within the bound of a line, never to the end of the memory.
TEST(LectureTable, PeripheriquesEtFichiersDuSysteme)
{
    const std::pair<const char*, const char*> refuses[] = {
        {"/dev/zero", "ligne 1 : plus de 1048576 octets sans fin de ligne"},
        {"/proc/self/status", "ligne 1 : trois nombres x, t, U attendus, 2 champs lus"},
    };
    for (const auto& [nom, raison] : refuses) {
        const Lu r = verdict([nom = nom] { return lireTable(nom); });
        EXPECT_EQ(r.pasUneTable, std::optional<std::string>(raison)) << nom;
    }
    // /dev/null: no byte, an empty table.
    EXPECT_EQ(lireTable("/dev/null").enregistrements(), 0u);
}
#endif

TEST(LectureTable, FichiersIllisibles)
{
    const Dossier dossier;
    const std::pair<std::string, int> cas[] = {
        {dossier.nom("absent.dat"), ENOENT},
        {dossier.chemin().string(), EISDIR},
        {dossier.nom("absent/table.dat"), ENOENT},
    };
    for (const auto& [nom, erreur] : cas) {
        try {
            lireTable(nom);
            ADD_FAILURE() << nom << " read";
        } catch (const LectureImpossible& e) {
            EXPECT_EQ(e.erreur, erreur) << nom;
            EXPECT_FALSE(e.raison.empty());
        }
    }
}

// A table of nx abscissas and nt times, as the scheme writes it.
std::string grille(int nx, int nt);

// The grid read in pieces, one after the other: the same grid as one piece
// gives; another x at the start of a piece, inside a run, found.
TEST(LectureTable, GrilleParMorceaux)
{
    ContexteLecture morceaux;
    morceaux.fils = 7;
    morceaux.repartir = [](std::size_t n, const std::function<void(std::size_t)>& tache) {
        for (std::size_t k = n; k-- > 0;)
            tache(k);
    };
    const std::string texte = grille(300, 1000);
    const GrilleLue seul = lireTexteGrille(texte), parMorceaux = lireTexteGrille(texte, morceaux);
    ASSERT_EQ(parMorceaux.x, seul.x);
    ASSERT_EQ(parMorceaux.t, seul.t);
    ASSERT_EQ(seul.x.size(), 300u);
    ASSERT_EQ(seul.t.size(), 1000u);
    for (std::size_t i = 0; i < 300 * 1000; ++i)
        ASSERT_EQ(parMorceaux.U[i], static_cast<double>(i)) << i;
    // Each cut (the reader's: a piece a thread, of a megabyte at least):
    // the first record of the piece gets another x (its digits kept in
    // number), the line of that record named.
    const std::size_t pieces = std::min<std::size_t>(texte.size() >> 20, morceaux.fils);
    ASSERT_GT(pieces, 3u);
    for (std::size_t k = 1; k < pieces; ++k) {
        const std::size_t coupure = texte.size() * k / pieces;
        std::size_t debut = texte.find('\n', coupure - 1) + 1;
        while (texte[debut] == '\n')
            ++debut;
        std::string fautif = texte;
        fautif[debut] = fautif[debut] == '9' ? '8' : static_cast<char>(fautif[debut] + 1);
        const std::size_t ligne = static_cast<std::size_t>(std::count(texte.begin(), texte.begin() + debut, '\n')) + 1;
        for (const ContexteLecture& contexte : {ContexteLecture{}, morceaux}) {
            try {
                lireTexteGrille(fautif, contexte);
                ADD_FAILURE() << "cut " << k << " read";
            } catch (const PasUneTable& e) {
                EXPECT_EQ(e.raison.rfind("ligne " + std::to_string(ligne) + " : x = ", 0), 0u) << e.raison;
            }
        }
    }
}

std::string grille(int nx, int nt)
{
    std::string t;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nt; ++j)
            t += std::to_string(i) + "e-3\t" + std::to_string(j) + "e-4\t" + std::to_string(i * nt + j) + " \n\n";
    return t;
}

// Every piece a thread would read, read one after the other: the same
// records, texts and indices as one piece gives, and a fault's line counted
// over the pieces before it.
TEST(LectureTable, MorceauxCommeUneLecture)
{
    const std::string texte = grille(300, 1000); // some 8 MB
    ContexteLecture morceaux;
    morceaux.fils = 7;
    std::size_t appels = 0;
    morceaux.repartir = [&appels](std::size_t n, const std::function<void(std::size_t)>& tache) {
        ++appels;
        for (std::size_t k = n; k-- > 0;) // in the other order, as threads may
            tache(k);
    };
    const TableLue seul = lireTexteTable(texte), parMorceaux = lireTexteTable(texte, morceaux);
    EXPECT_GT(appels, 0u);
    ASSERT_EQ(parMorceaux.enregistrements(), seul.enregistrements());
    EXPECT_EQ(parMorceaux.abscisses(), seul.abscisses());
    EXPECT_EQ(parMorceaux.instants(), seul.instants());
    for (std::size_t i = 0; i < seul.enregistrements(); ++i) {
        ASSERT_EQ(parMorceaux.x(i), seul.x(i)) << i;
        ASSERT_EQ(parMorceaux.t(i), seul.t(i)) << i;
        ASSERT_EQ(parMorceaux.U(i), static_cast<double>(i)) << i;
    }
    std::string a, b;
    for (const std::size_t i : {std::size_t{0}, std::size_t{4095}, std::size_t{4096}, std::size_t{123456},
                                seul.enregistrements() - 1}) {
        const ChampsEnregistrement ca = seul.champs(i, a), cb = parMorceaux.champs(i, b);
        EXPECT_EQ(ca.ligne, 2 * i + 1);
        EXPECT_EQ(cb.ligne, ca.ligne);
        EXPECT_EQ(cb.U, std::to_string(i));
    }

    // Faults far in the file: the first by its line, wherever the pieces cut.
    const std::size_t ligne = 2 * 250000 + 1; // a record's line in the last pieces
    std::string fautif = texte;
    std::size_t debut = 0;
    for (std::size_t l = 1; l < ligne; ++l)
        debut = fautif.find('\n', debut) + 1;
    const std::string avecFaute = fautif.substr(0, debut) + "0 0\n" + fautif.substr(debut);
    const std::string avecDeux = avecFaute + tropLongue;
    for (const std::string* t : {&avecFaute, &avecDeux}) {
        for (const ContexteLecture& contexte : {ContexteLecture{}, morceaux}) {
            const Lu r = verdict([&] { return lireTexteTable(*t, contexte); });
            EXPECT_EQ(r.pasUneTable, "ligne " + std::to_string(ligne) + " : trois nombres x, t, U attendus, 2 champs lus");
        }
    }
}

TEST(LectureTable, EtapesEtInterruption)
{
    const std::string texte = grille(100, 1000);
    struct Arret {};
    ContexteLecture contexte;
    std::size_t etapes = 0;
    contexte.etape = [&etapes] {
        if (++etapes == 3)
            throw Arret{};
    };
    EXPECT_THROW(lireTexteTable(texte, contexte), Arret);
    EXPECT_EQ(etapes, 3u);
}

struct CasGrille {
    const char* texte;
    // A grid: its x, its t; or the reason it is not one.
    std::vector<double> x, t;
    const char* faute;
};

TEST(LectureTable, EnGrille)
{
    const CasGrille cas[] = {
        {"", {}, {}, nullptr},
        {"0 0 1\n0 1 2\n1 0 3\n1 1 4\n", {0, 1}, {0, 1}, nullptr},
        {"0 0 1\n0 1 2\n0 2 3\n", {0}, {0, 1, 2}, nullptr},   // one x only
        {"0 0 1\n0.5 0 2\n1 0 3\n", {0, 0.5, 1}, {0}, nullptr}, // one t only
        // The same doubles written otherwise.
        {"0 0 1\n0 0.1 2\n1 0 3\n1.0 1e-1 4\n", {0, 1}, {0, 0.1}, nullptr},
        {"0 0 1\n0 1 2\n1 0 3\n1 2 4\n", {}, {},
         "ligne 4 : t = 2 o\xF9 la grille attend t = 1 (les instants de la premi\xE8re abscisse, dans le m\xEAme ordre)"},
        {"0 0 1\n0 1 2\n\n1 0 3\n2 1 4\n", {}, {},
         "ligne 5 : x = 2 o\xF9 la grille attend x = 1 (chaque abscisse a les 2 instants de la premi\xE8re)"},
        {"0 0 1\n0 1 2\n1 0 3\n", {}, {},
         "ligne 3 : la derni\xE8re abscisse s'arr\xEAte apr\xE8s 1 des 2 instants de la grille"},
    };
    for (const CasGrille& c : cas) {
        SCOPED_TRACE(c.texte);
        try {
            const GrilleLue g = lireTexteGrille(c.texte);
            EXPECT_EQ(c.faute, nullptr);
            EXPECT_EQ(g.x, c.x);
            EXPECT_EQ(g.t, c.t);
            for (std::size_t i = 0; i < g.x.size() * g.t.size(); ++i)
                EXPECT_EQ(g.U[i], static_cast<double>(i + 1));
        } catch (const PasUneTable& e) {
            ASSERT_NE(c.faute, nullptr) << e.raison;
            EXPECT_EQ(e.raison, c.faute);
        }
    }
}

} // namespace
