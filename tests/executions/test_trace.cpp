// The plot script on tables made by the program: PNG images of the expected
// size, animated GIFs whose frames are read back, and a clear message
// (nothing from gnuplot) for what is not a table.

#include "support/programme.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the script in dossier with arguments and nothing on its input.
Execution tracer(const Dossier& dossier, const std::vector<std::string>& arguments)
{
    std::string commande = "sh " + cite(PLOT_SCRIPT);
    for (const auto& a : arguments)
        commande += ' ' + cite(a);
    return executerCommande(dossier, "", commande);
}

struct Image {
    bool png = false;
    std::uint32_t largeur = 0, hauteur = 0;
    std::size_t taille = 0;
};

// The signature and the IHDR chunk, which comes first in every PNG.
Image lireImage(const fs::path& chemin)
{
    Image i;
    const std::string octets = lireFichier(chemin);
    i.taille = octets.size();
    if (octets.size() < 24 || octets.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || octets.compare(12, 4, "IHDR") != 0)
        return i;
    auto mot = [&](std::size_t p) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = v << 8 | static_cast<unsigned char>(octets[p + k]);
        return v;
    };
    i.png = true;
    i.largeur = mot(16);
    i.hauteur = mot(20);
    return i;
}

// An animated GIF read block by block: the logical screen, the loop of
// the NETSCAPE2.0 application extension and the frames (image
// descriptors), each with its colour table and its LZW data.
struct Trame {
    std::uint16_t gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    bool entrelacee = false;
    std::string couleurs; // the frame's own table, else the global one
    int tailleCodeMin = 0;
    std::string donnees; // the sub-blocks joined
};

struct Film {
    bool gif = false; // the signature, every block within the file, the trailer last
    std::uint16_t largeur = 0, hauteur = 0;
    bool boucle = false;     // a NETSCAPE2.0 extension
    std::uint16_t tours = 0; // its count, 0 for ever
    std::vector<Trame> trames;
};

Film lireFilm(const fs::path& chemin)
{
    Film f;
    const std::string o = lireFichier(chemin);
    if (o.compare(0, 6, "GIF89a") != 0)
        return f;
    std::size_t p = 6;
    auto octet = [&]() -> unsigned {
        if (p >= o.size())
            throw std::out_of_range("GIF cut short");
        return static_cast<unsigned char>(o[p++]);
    };
    auto mot = [&]() -> std::uint16_t {
        const unsigned bas = octet();
        return static_cast<std::uint16_t>(bas | octet() << 8);
    };
    auto morceau = [&](std::size_t n) {
        if (n > o.size() - p)
            throw std::out_of_range("GIF cut short");
        p += n;
        return o.substr(p - n, n);
    };
    auto sousBlocs = [&] {
        std::string d;
        for (unsigned n; (n = octet()) != 0;)
            d += morceau(n);
        return d;
    };
    auto table = [&](unsigned champ) { return champ & 0x80 ? morceau(3u << ((champ & 7) + 1)) : std::string(); };
    try {
        f.largeur = mot();
        f.hauteur = mot();
        const unsigned champ = octet();
        morceau(2); // background colour, aspect ratio
        const std::string globale = table(champ);
        for (;;) {
            const unsigned bloc = octet();
            if (bloc == 0x3B) {
                f.gif = p == o.size();
                return f;
            }
            if (bloc == 0x21) {
                const unsigned etiquette = octet();
                const std::string d = sousBlocs();
                if (etiquette == 0xFF && d.size() == 14 && d.compare(0, 11, "NETSCAPE2.0") == 0 && d[11] == 1) {
                    f.boucle = true;
                    const unsigned bas = static_cast<unsigned char>(d[12]), haut = static_cast<unsigned char>(d[13]);
                    f.tours = static_cast<std::uint16_t>(bas | haut << 8);
                }
            } else if (bloc == 0x2C) {
                Trame t;
                t.gauche = mot();
                t.haut = mot();
                t.largeur = mot();
                t.hauteur = mot();
                const unsigned c = octet();
                t.entrelacee = (c & 0x40) != 0;
                t.couleurs = table(c);
                if (t.couleurs.empty())
                    t.couleurs = globale;
                t.tailleCodeMin = static_cast<int>(octet());
                t.donnees = sousBlocs();
                f.trames.push_back(std::move(t));
            } else {
                return f;
            }
        }
    } catch (const std::out_of_range&) {
        return f;
    }
}

// The frame's pixels, 0xRRGGBB row by row from the top; empty when its data
// is not LZW for exactly its size and colours.
std::vector<std::uint32_t> pixels(const Trame& t)
{
    const std::size_t n = std::size_t{t.largeur} * t.hauteur;
    if (t.tailleCodeMin < 2 || t.tailleCodeMin > 8)
        return {};
    const int effacement = 1 << t.tailleCodeMin, fin = effacement + 1;
    std::vector<int> prefixe(4096, -1);
    std::vector<std::uint8_t> suffixe(4096), premier(4096);
    for (int c = 0; c < effacement; ++c)
        suffixe[c] = premier[c] = static_cast<std::uint8_t>(c);
    std::vector<std::uint8_t> indices, pile;
    int taille = t.tailleCodeMin + 1, suivant = fin + 1, precedent = -1;
    std::uint32_t bits = 0;
    int nbits = 0;
    std::size_t p = 0;
    auto sortir = [&](int code) {
        pile.clear();
        for (int c = code; c >= 0; c = prefixe[c])
            pile.push_back(suffixe[c]);
        indices.insert(indices.end(), pile.rbegin(), pile.rend());
    };
    for (;;) {
        while (nbits < taille && p < t.donnees.size()) {
            bits |= std::uint32_t{static_cast<unsigned char>(t.donnees[p++])} << nbits;
            nbits += 8;
        }
        if (nbits < taille)
            return {}; // no end code
        const int code = static_cast<int>(bits & ((1u << taille) - 1));
        bits >>= taille;
        nbits -= taille;
        if (code == effacement) {
            taille = t.tailleCodeMin + 1;
            suivant = fin + 1;
            precedent = -1;
            continue;
        }
        if (code == fin)
            break;
        if (precedent < 0) {
            if (code >= effacement)
                return {};
            sortir(code);
        } else {
            if (code > suivant || (code == suivant && suivant >= 4096))
                return {};
            if (suivant < 4096) {
                // The new entry: the previous string and the first byte of
                // this one, which is its own first byte when it is the new
                // entry itself.
                prefixe[suivant] = precedent;
                suffixe[suivant] = code == suivant ? premier[precedent] : premier[code];
                premier[suivant] = premier[precedent];
                ++suivant;
                if (suivant == 1 << taille && taille < 12)
                    ++taille;
            }
            sortir(code);
        }
        precedent = code;
    }
    if (indices.size() != n)
        return {};
    std::vector<std::uint32_t> rgb(n);
    // Interlaced rows come every 8 from 0, every 8 from 4, every 4 from 2,
    // every 2 from 1.
    std::vector<std::size_t> lignes;
    if (t.entrelacee) {
        for (const auto& [debut, pas] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (std::size_t y = debut; y < t.hauteur; y += pas)
                lignes.push_back(y);
    } else {
        for (std::size_t y = 0; y < t.hauteur; ++y)
            lignes.push_back(y);
    }
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t c = 3 * std::size_t{indices[k]};
        if (c + 2 >= t.couleurs.size())
            return {};
        auto u = [&](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(t.couleurs[c + i])}; };
        rgb[lignes[k / t.largeur] * t.largeur + k % t.largeur] = u(0) << 16 | u(1) << 8 | u(2);
    }
    return rgb;
}

const std::uint16_t largeurFilm = 800, hauteurFilm = 500;

// The film at chemin: a looping GIF of the film's size, its frames whole
// and decodable, as many as images.
Film verifierFilm(const fs::path& chemin, std::size_t images)
{
    EXPECT_TRUE(fs::exists(chemin)) << chemin;
    if (!fs::exists(chemin))
        return {};
    Film f = lireFilm(chemin);
    EXPECT_TRUE(f.gif) << chemin;
    EXPECT_EQ(f.largeur, largeurFilm) << chemin;
    EXPECT_EQ(f.hauteur, hauteurFilm) << chemin;
    EXPECT_TRUE(f.boucle) << chemin;
    EXPECT_EQ(f.tours, 0u) << chemin;
    EXPECT_EQ(f.trames.size(), images) << chemin;
    for (std::size_t i = 0; i < f.trames.size(); ++i) {
        const Trame& t = f.trames[i];
        EXPECT_TRUE(t.gauche == 0 && t.haut == 0 && t.largeur == f.largeur && t.hauteur == f.hauteur)
            << chemin << " frame " << i;
    }
    return f;
}

// For each frame, a digest of its rows from a fifth of the height down: the
// plot, below the time and the key, which change from frame to frame. Equal
// digests are equal plots; 0 for a frame that does not decode.
std::vector<std::size_t> traces(const Film& f)
{
    std::vector<std::size_t> e;
    for (const Trame& t : f.trames) {
        const auto p = pixels(t);
        if (p.empty()) {
            ADD_FAILURE() << "frame " << e.size() << " does not decode";
            e.push_back(0);
            continue;
        }
        const std::size_t debut = std::size_t{t.largeur} * (t.hauteur / 5);
        const std::string_view octets(reinterpret_cast<const char*>(p.data() + debut), (p.size() - debut) * sizeof p[0]);
        e.push_back(std::hash<std::string_view>{}(octets));
    }
    return e;
}

// The number of times in a table: the records of its first x.
std::size_t nombreInstants(const std::string& table)
{
    std::size_t n = 0;
    std::string premier;
    std::size_t debut = 0;
    while (debut < table.size()) {
        std::size_t fin = table.find('\n', debut);
        if (fin == std::string::npos)
            fin = table.size();
        const std::string ligne = table.substr(debut, fin - debut);
        debut = fin + 1;
        if (ligne.empty())
            continue;
        const std::string x = ligne.substr(0, ligne.find('\t'));
        if (n == 0)
            premier = x;
        else if (x != premier)
            break;
        ++n;
    }
    return n;
}

// A table as the program lays it out, x_i = i / 2 for i < nx and t_k = k /
// 1000 for k < nt, U given by u(k, i).
std::string grilleDe(std::size_t nx, std::size_t nt, const std::function<double(std::size_t, std::size_t)>& u)
{
    std::string t;
    for (std::size_t i = 0; i < nx; ++i)
        for (std::size_t k = 0; k < nt; ++k)
            t += std::to_string(i / 2.0) + '\t' + std::to_string(k / 1000.0) + '\t' + std::to_string(u(k, i)) + " \n\n";
    return t;
}

// A peak of height h at x = 0.5 of a three-point grid.
double pic(std::size_t i, double h)
{
    return i == 1 ? h : 0;
}

const char* const reponsesNumeriques = "2 0.01 0.05 0.3\n"; // 20 x 30 intervals
const char* const reponsesAnalytiques = "1 0.01 0.05 21\n"; // 20 x 21 points

void verifierImage(const fs::path& chemin, std::uint32_t largeur, std::uint32_t hauteur)
{
    ASSERT_TRUE(fs::exists(chemin)) << chemin;
    const Image i = lireImage(chemin);
    EXPECT_TRUE(i.png) << chemin;
    EXPECT_EQ(i.largeur, largeur) << chemin;
    EXPECT_EQ(i.hauteur, hauteur) << chemin;
    // A picture with two drawn panels, not an empty canvas.
    EXPECT_GT(i.taille, 20000u) << chemin;
}

TEST(Trace, UneTable)
{
    for (const auto& [reponses, nom, image] : {std::tuple{reponsesNumeriques, "numerique.dat", "numerique.png"},
                                               {reponsesAnalytiques, "analytique.dat", "analytique.png"}}) {
        Dossier d;
        const std::string contenu = tableEcrite(reponses, nom);
        ecrireFichier(d / nom, contenu);
        const auto r = tracer(d, {nom});
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_EQ(r.sortie, std::string("Image creee : ") + image + "\n");
        EXPECT_EQ(r.erreurs, "");
        verifierImage(d / image, 1200, 500);
        // The table is read, never changed.
        EXPECT_EQ(lireFichier(d / nom), contenu);
    }
}

TEST(Trace, Comparaison)
{
    Dossier d;
    fs::create_directory(d / "tables");
    ecrireFichier(d / "tables" / "analytique.dat", tableEcrite(reponsesAnalytiques, "analytique.dat"));
    ecrireFichier(d / "numerique.dat", tableEcrite(reponsesNumeriques, "numerique.dat"));
    const auto r = tracer(d, {"tables/analytique.dat", "numerique.dat"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "Image creee : tables/comparaison.png\n");
    verifierImage(d / "tables" / "comparaison.png", 1500, 500);

    // No point in common (other steps): still the two maps.
    ecrireFichier(d / "autre.dat", tableEcrite("2 0.013 0.07 0.3\n", "numerique.dat"));
    const auto autre = tracer(d, {"-o", "sans-commun.png", "numerique.dat", "autre.dat"});
    EXPECT_EQ(autre.statut, 0) << autre.erreurs;
    verifierImage(d / "sans-commun.png", 1500, 500);
}

// A name with blanks, quotes and shell syntax is only a name.
TEST(Trace, NomsHostiles)
{
    Dossier d;
    const std::string contenu = tableEcrite(reponsesNumeriques, "numerique.dat");
    for (const std::string nom : {"a b;$(touch pirate)'\"x`touch pirate`.dat", "-n.dat", "*.dat", "t\\n $HOME &.dat"}) {
        const std::string chemin = "./" + nom;
        ecrireFichier(d / nom, contenu);
        const auto r = tracer(d, {chemin});
        EXPECT_EQ(r.statut, 0) << nom << "\n" << r.erreurs;
        const std::string image = nom.substr(0, nom.size() - 4) + ".png";
        EXPECT_EQ(r.sortie, "Image creee : ./" + image + "\n") << nom;
        verifierImage(d / image, 1200, 500);
        const std::string film = nom.substr(0, nom.size() - 4) + ".gif";
        const auto f = tracer(d, {"--film", chemin});
        EXPECT_EQ(f.statut, 0) << nom << "\n" << f.erreurs;
        EXPECT_EQ(f.sortie, "Film cree : ./" + film + "\n") << nom;
        verifierFilm(d / film, nombreInstants(contenu));
        // Both keys hold a hostile name.
        const auto deux = tracer(d, {"--film", "-o", film, chemin, chemin});
        EXPECT_EQ(deux.statut, 0) << nom << "\n" << deux.erreurs;
        verifierFilm(d / film, nombreInstants(contenu));
        EXPECT_FALSE(fs::exists(d / "pirate")) << nom;
        fs::remove(d / nom);
        fs::remove(d / image);
        fs::remove(d / film);
        EXPECT_TRUE(fs::is_empty(d.chemin())) << nom;
    }
}

// What the picture and the film refuse alike, t.dat holding contenu.
const struct {
    const char* contenu; // nullptr: no file at all
    const char* message; // what follows "plot.sh : "
} tablesRefusees[] = {
    {nullptr, "table introuvable : t.dat"},
    {"", "t.dat n'est pas une table de resultats : table vide."},
    {"\n\n  \n", "t.dat n'est pas une table de resultats : table vide."},
    {"Quelle dimension desirez-vous ?\n", "t.dat n'est pas une table de resultats : ligne 1 : trois nombres x, t, U attendus, 4 champs lus."},
    {"0\t0 \n\n", "t.dat n'est pas une table de resultats : ligne 1 : trois nombres x, t, U attendus, 2 champs lus."},
    {"0\t0\tzero \n\n", "t.dat n'est pas une table de resultats : ligne 1 : \"zero\" n'est pas un nombre."},
    {"0\t0\t0,5 \n\n", "t.dat n'est pas une table de resultats : ligne 1 : \"0,5\" n'est pas un nombre."},
    {"0\t0\t0 \n\n0\t1\t-nan \n\n", "t.dat n'est pas une table de resultats : ligne 3 : valeur non finie -nan, rien a tracer."},
    {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\tinf \n\n1\t1\t0 \n\n", "t.dat n'est pas une table de resultats : ligne 5 : valeur non finie inf, rien a tracer."},
    {"0\t0\t0 \n\n", "t.dat n'est pas une table de resultats : table trop petite pour une image : 1 x 1 points, 2 x 2 au moins."},
    {"0\t0\t0 \n\n0\t1\t0 \n\n", "t.dat n'est pas une table de resultats : table trop petite pour une image : 1 x 2 points, 2 x 2 au moins."},
    {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\t0 \n\n", "t.dat n'est pas une table de resultats : derniere ligne : pas une grille (1 temps pour x = 1, 2 pour le premier x)."},
    {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\t0 \n\n1\t2\t0 \n\n", "t.dat n'est pas une table de resultats : ligne 7 : pas une grille (t = 2 pour x = 1, attendu 1)."},
    {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\t0 \n\n1\t1\t0 \n\n1\t2\t0 \n\n", "t.dat n'est pas une table de resultats : ligne 9 : pas une grille (t = 2 pour x = 1, attendu la fin des temps)."},
    {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\t0 \n\n1\t1\t0 \n\n0\t0\t0 \n\n0\t1\t0 \n\n", "t.dat n'est pas une table de resultats : ligne 9 : x = 0 revient apres d'autres valeurs."},
};

TEST(Trace, TablesRefusees)
{
    const std::string grille = "0\t0\t0 \n\n0\t0.1\t0 \n\n0.5\t0\t-0.2 \n\n0.5\t0.1\t-0.07 \n\n";
    for (const auto& c : tablesRefusees) {
        Dossier d;
        if (c.contenu != nullptr)
            ecrireFichier(d / "t.dat", c.contenu);
        const auto r = tracer(d, {"t.dat"});
        EXPECT_EQ(r.statut, 1) << c.message;
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreurs, std::string("plot.sh : ") + c.message + "\n");
        EXPECT_FALSE(fs::exists(d / "t.png")) << c.message;
    }
    // The same grid, well formed, is drawn; a directory is refused.
    Dossier d;
    ecrireFichier(d / "t.dat", grille);
    EXPECT_EQ(tracer(d, {"t.dat"}).statut, 0);
    fs::create_directory(d / "dossier.dat");
    const auto r = tracer(d, {"dossier.dat"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreurs, "plot.sh : table illisible (pas un fichier lisible) : dossier.dat\n");
    // In a comparison, the faulty table is named.
    ecrireFichier(d / "vide.dat", "");
    const auto c = tracer(d, {"t.dat", "vide.dat"});
    EXPECT_EQ(c.statut, 1);
    EXPECT_EQ(c.erreurs, "plot.sh : vide.dat n'est pas une table de resultats : table vide.\n");
    EXPECT_FALSE(fs::exists(d / "comparaison.png"));
}

TEST(Trace, LigneDeCommande)
{
    Dossier d;
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{},
                                               {"a.dat", "b.dat", "c.dat"},
                                               {"-o"},
                                               {"-x", "a.dat"},
                                               {"-o", "i.png"},
                                               {"--film"},
                                               {"--film", "-o", "f.gif"},
                                               {"--film", "-o"},
                                               {"--film", "--film", "a.dat"},
                                               {"-o", "f.gif", "-o", "g.gif", "--film", "a.dat"},
                                               {"--film", "a.dat", "b.dat", "c.dat"},
                                               {"--film", "-x", "a.dat"},
                                               {"--film", "--help"}}) {
        const auto r = tracer(d, arguments);
        EXPECT_EQ(r.statut, 2) << arguments.size();
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreurs.rfind("Usage : plot.sh [-o IMAGE] TABLE [TABLE2]\n", 0), 0u) << r.erreurs;
    }
    const auto aide = tracer(d, {"--help"});
    EXPECT_EQ(aide.statut, 0);
    EXPECT_EQ(aide.sortie.rfind("Usage : plot.sh [-o IMAGE] TABLE [TABLE2]\n"
                                "        plot.sh --film [-o IMAGE] TABLE [TABLE2]\n",
                                0),
              0u);
    EXPECT_NE(aide.sortie.find("  --film "), std::string::npos);
    EXPECT_TRUE(fs::is_empty(d.chemin()));
}

TEST(Film, UneTable)
{
    for (const auto& [reponses, nom, film] : {std::tuple{reponsesNumeriques, "numerique.dat", "numerique.gif"},
                                              {reponsesAnalytiques, "analytique.dat", "analytique.gif"}}) {
        Dossier d;
        const std::string contenu = tableEcrite(reponses, nom);
        ecrireFichier(d / nom, contenu);
        const auto r = tracer(d, {"--film", nom});
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_EQ(r.sortie, std::string("Film cree : ") + film + "\n");
        EXPECT_EQ(r.erreurs, "");
        // A frame for each time, and the profile moves.
        const auto e = traces(verifierFilm(d / film, nombreInstants(contenu)));
        EXPECT_GT(std::set<std::size_t>(e.begin(), e.end()).size(), e.size() / 2) << nom;
        EXPECT_EQ(lireFichier(d / nom), contenu);
        // The options in the other order; only the film is written.
        const auto o = tracer(d, {"-o", "autre.gif", "--film", nom});
        EXPECT_EQ(o.statut, 0) << o.erreurs;
        EXPECT_EQ(o.sortie, "Film cree : autre.gif\n");
        EXPECT_EQ(lireFichier(d / "autre.gif"), lireFichier(d / film));
        EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin()), fs::directory_iterator()), 3) << nom;
    }
}

// Past 200 times, 200 frames evenly spread from the first time to the last.
// The peak is 1 at the first time, 0 up to t = 0.224, -0.5 up to 0.449, -1
// at the last (0.45): frame q shows time round(q * 450 / 199), frames 1 to
// 99 before 0.225, 100 to 198 after.
TEST(Film, DeuxCentsImages)
{
    Dossier d;
    ecrireFichier(d / "t.dat", grilleDe(3, 451, [](std::size_t k, std::size_t i) {
                      return pic(i, k == 0 ? 1 : k < 225 ? 0 : k < 450 ? -0.5 : -1);
                  }));
    const auto r = tracer(d, {"--film", "t.dat"});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    const auto e = traces(verifierFilm(d / "t.gif", 200));
    ASSERT_EQ(e.size(), 200u);
    EXPECT_EQ(std::set<std::size_t>({e[0], e[1], e[100], e[199]}).size(), 4u);
    for (std::size_t q = 1; q < 199; ++q)
        EXPECT_EQ(e[q], e[q < 100 ? 1 : 100]) << "frame " << q;
}

// A frame is drawn on the axes of every record of both tables: the same
// data at the first time looks different when a later time, or the other
// table, reaches further.
TEST(Film, AxesFixes)
{
    Dossier d;
    fs::create_directory(d / "a");
    fs::create_directory(d / "b");
    const std::string egal = grilleDe(3, 2, [](std::size_t, std::size_t i) { return pic(i, 1); });
    const std::string montant = grilleDe(3, 2, [](std::size_t k, std::size_t i) { return pic(i, k == 0 ? 1 : 10); });
    // x over [2, 3], from t = 0.001 on.
    const std::string loin = "2\t0.001\t0 \n\n2\t0.002\t0 \n\n2.5\t0.001\t1 \n\n2.5\t0.002\t1 \n\n3\t0.001\t0 \n\n"
                             "3\t0.002\t0 \n\n";
    ecrireFichier(d / "egal.dat", egal);
    ecrireFichier(d / "montant.dat", montant);
    ecrireFichier(d / "a" / "t.dat", egal);
    ecrireFichier(d / "b" / "t.dat", montant);
    ecrireFichier(d / "loin.dat", loin);
    auto premiere = [&](const std::vector<std::string>& arguments) {
        const auto r = tracer(d, arguments);
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        const auto e = traces(verifierFilm(d / arguments[2], 2));
        return e.empty() ? 0 : e[0];
    };
    // One table: U up to 10 at its second time.
    EXPECT_NE(premiere({"--film", "-o", "egal.gif", "egal.dat"}), premiere({"--film", "-o", "montant.gif", "montant.dat"}));
    // The second table's U, at its second time.
    EXPECT_NE(premiere({"--film", "-o", "a.gif", "egal.dat", "a/t.dat"}),
              premiere({"--film", "-o", "b.gif", "egal.dat", "b/t.dat"}));
    // The second table's x, though it has no profile yet at t = 0: on the
    // first table's x alone, the frame would be that of the first table
    // alone.
    EXPECT_NE(premiere({"--film", "-o", "loin.gif", "egal.dat", "loin.dat"}), premiere({"--film", "-o", "seul.gif", "egal.dat"}));
}

TEST(Film, DeuxTables)
{
    Dossier d;
    fs::create_directory(d / "tables");
    const std::string analytique = tableEcrite(reponsesAnalytiques, "analytique.dat");
    const std::string numerique = tableEcrite(reponsesNumeriques, "numerique.dat");
    ASSERT_NE(nombreInstants(analytique), nombreInstants(numerique));
    ecrireFichier(d / "tables" / "analytique.dat", analytique);
    ecrireFichier(d / "numerique.dat", numerique);
    // The frames follow the first table's times.
    const auto r = tracer(d, {"--film", "tables/analytique.dat", "numerique.dat"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "Film cree : tables/comparaison.gif\n");
    EXPECT_EQ(r.erreurs, "");
    verifierFilm(d / "tables" / "comparaison.gif", nombreInstants(analytique));
    const auto o = tracer(d, {"--film", "-o", "film.gif", "numerique.dat", "tables/analytique.dat"});
    EXPECT_EQ(o.statut, 0) << o.erreurs;
    EXPECT_EQ(o.sortie, "Film cree : film.gif\n");
    verifierFilm(d / "film.gif", nombreInstants(numerique));
    EXPECT_FALSE(fs::exists(d / "comparaison.gif"));
}

// The second table at each frame: its profile at its latest time not after
// the frame's, nothing before its first. The first table's profile stays
// the same from t = 0 to 0.015; the second has a peak of 1 at t = 0.005
// and one of -1 at 0.010.
TEST(Film, InstantsDeLaSecondeTable)
{
    Dossier d;
    ecrireFichier(d / "fixe.dat", grilleDe(3, 16, [](std::size_t, std::size_t i) { return pic(i, 0.5); }));
    ecrireFichier(d / "tard.dat", "0\t0.005\t0 \n\n0\t0.01\t0 \n\n0.5\t0.005\t1 \n\n0.5\t0.01\t-1 \n\n1\t0.005\t0 \n\n"
                                  "1\t0.01\t0 \n\n");
    const auto r = tracer(d, {"--film", "fixe.dat", "tard.dat"});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    const auto e = traces(verifierFilm(d / "comparaison.gif", 16));
    ASSERT_EQ(e.size(), 16u);
    EXPECT_EQ(std::set<std::size_t>({e[0], e[5], e[10]}).size(), 3u);
    for (std::size_t q = 0; q < 16; ++q)
        EXPECT_EQ(e[q], e[q < 5 ? 0 : q < 10 ? 5 : 10]) << "frame " << q;
}

// The picture's refusals, word for word, leave the directory as it was and
// an earlier film in place.
TEST(Film, Refus)
{
    const std::string ancien = "film d'avant\n";
    auto verifierRefus = [&](const Dossier& d, const std::vector<std::string>& arguments, const std::string& message,
                             const std::set<std::string>& noms) {
        const auto r = tracer(d, arguments);
        EXPECT_EQ(r.statut, 1) << message;
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreurs, "plot.sh : " + message + "\n");
        std::set<std::string> vus;
        for (const auto& f : fs::directory_iterator(d.chemin()))
            vus.insert(f.path().filename().string());
        EXPECT_EQ(vus, noms) << message;
        if (vus.count("t.gif") != 0) {
            EXPECT_EQ(lireFichier(d / "t.gif"), ancien) << message;
        }
    };
    for (const auto& c : tablesRefusees) {
        Dossier d;
        ecrireFichier(d / "t.gif", ancien);
        std::set<std::string> noms{"t.gif"};
        if (c.contenu != nullptr) {
            ecrireFichier(d / "t.dat", c.contenu);
            noms.insert("t.dat");
        }
        verifierRefus(d, {"--film", "t.dat"}, c.message, noms);
    }
    Dossier d;
    const std::string table = grilleDe(2, 2, [](std::size_t k, std::size_t i) { return double(k + i); });
    ecrireFichier(d / "t.dat", table);
    ecrireFichier(d / "t.gif", ancien);
    ecrireFichier(d / "vide.dat", "");
    fs::create_directory(d / "dossier.dat");
    const std::set<std::string> noms{"t.dat", "t.gif", "vide.dat", "dossier.dat"};
    verifierRefus(d, {"--film", "dossier.dat"}, "table illisible (pas un fichier lisible) : dossier.dat", noms);
    // In a comparison the faulty table is named, whichever it is.
    verifierRefus(d, {"--film", "-o", "t.gif", "t.dat", "vide.dat"}, "vide.dat n'est pas une table de resultats : table vide.", noms);
    verifierRefus(d, {"--film", "-o", "t.gif", "vide.dat", "t.dat"}, "vide.dat n'est pas une table de resultats : table vide.", noms);
    // Nowhere to put the film.
    verifierRefus(d, {"--film", "-o", "absent/t.gif", "t.dat"}, "impossible d'ecrire le film absent/t.gif", noms);
    verifierRefus(d, {"--film", "-o", "dossier.dat", "t.dat"}, "impossible d'ecrire le film dossier.dat : c'est un dossier", noms);
    EXPECT_TRUE(fs::is_empty(d / "dossier.dat"));
    // The picture is put in place the same way.
    verifierRefus(d, {"-o", "absent/t.png", "t.dat"}, "impossible d'ecrire l'image absent/t.png", noms);
    verifierRefus(d, {"-o", "dossier.dat", "t.dat"}, "impossible d'ecrire l'image dossier.dat : c'est un dossier", noms);
    EXPECT_TRUE(fs::is_empty(d / "dossier.dat"));
    // A wrong command line.
    const auto ligne = tracer(d, {"--film", "-o", "t.gif", "t.dat", "t.dat", "t.dat"});
    EXPECT_EQ(ligne.statut, 2);
    EXPECT_EQ(ligne.erreurs.rfind("Usage : plot.sh [-o IMAGE] TABLE [TABLE2]\n", 0), 0u) << ligne.erreurs;
    EXPECT_EQ(lireFichier(d / "t.gif"), ancien);
    // The same table is filmed, over the earlier film.
    EXPECT_EQ(tracer(d, {"--film", "t.dat"}).statut, 0);
    verifierFilm(d / "t.gif", 2);
}

} // namespace
