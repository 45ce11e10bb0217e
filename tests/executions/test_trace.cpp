// resolution-plot on tables made by the program: PNG images of the expected
// size, whose pixels are read back (through gnuplot) where the layout and
// the colours are the point, animated GIFs whose frames are read back, and
// clear messages (nothing from gnuplot), in the locale's encoding, for what
// is not a table and for a wrong command line.

#include "solution_exacte.h"

#include "support/fichiers.h"
#include "support/programme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The program as built, and the name its messages begin with.
const std::string nomScript = fs::path(PLOT_SCRIPT).filename().string();

// The shell words that start the program as built: under its emulator in a
// cross build.
std::string lancerTrace()
{
#if defined(RESOLUTION_LANCEUR)
    return RESOLUTION_LANCEUR " " + cite(PLOT_SCRIPT);
#else
    return cite(PLOT_SCRIPT);
#endif
}

// Runs the program in dossier with arguments and nothing on its input, in
// the C locale unless locale names another (LC_ALL), or sets the locale's
// variables itself (shell text ending in a blank); where the programs run
// under an emulator, through it.
Execution tracer(const Dossier& dossier, const std::vector<std::string>& arguments, const std::string& locale = "",
                 const std::string& script = PLOT_SCRIPT)
{
    std::string commande;
    if (!locale.empty())
        commande = locale.back() == ' ' ? locale : "LC_ALL=" + locale + " ";
#if defined(RESOLUTION_LANCEUR)
    commande += RESOLUTION_LANCEUR " ";
#endif
    commande += cite(script);
    for (const auto& a : arguments)
        commande += ' ' + cite(a);
    return executerCommande(dossier, "", commande);
}

// A message of the script as the C locale has it (Latin-1): its name, the
// text, the end of the line.
std::string erreur(const std::string& latin1)
{
    return nomScript + " : " + latin1 + "\n";
}

// The confirmation line of a picture and of a film, in Latin-1.
std::string imageCreee(const std::string& nom)
{
    return "Image cr\xE9\xE9" "e dans le fichier " + nom + "\n";
}
std::string filmCree(const std::string& nom)
{
    return "Film cr\xE9\xE9 dans le fichier " + nom + "\n";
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

// The pixels of a PNG, 0xRRGGBB row by row from the top, as gnuplot reads
// the file back (its table of an rgbimage plot: x, y from the bottom, red,
// green, blue, alpha).
struct Pixels {
    int largeur = 0, hauteur = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t operator()(int x, int y) const { return rgb[static_cast<std::size_t>(y) * largeur + x]; }
};

Pixels lirePixels(const fs::path& png)
{
    Dossier d;
    const auto r = executerCommande(d, "",
                                    "gnuplot -e \"set table 'pixels.txt'; plot '" + png.string() +
                                        "' binary filetype=png with rgbimage; unset table\"");
    if (r.statut != 0)
        throw std::runtime_error("gnuplot cannot read " + png.string() + ": " + r.erreurs);
    const Image i = lireImage(png);
    Pixels p;
    p.largeur = static_cast<int>(i.largeur);
    p.hauteur = static_cast<int>(i.hauteur);
    p.rgb.assign(static_cast<std::size_t>(p.largeur) * p.hauteur, 0);
    std::istringstream texte(lireFichier(d / "pixels.txt"));
    std::string ligne;
    std::size_t lus = 0;
    while (std::getline(texte, ligne)) {
        int x, y;
        unsigned rouge, vert, bleu;
        if (std::sscanf(ligne.c_str(), " %d %d %u %u %u", &x, &y, &rouge, &vert, &bleu) != 5)
            continue;
        if (x < 0 || y < 0 || x >= p.largeur || y >= p.hauteur)
            throw std::runtime_error("pixel out of the picture: " + ligne);
        p.rgb[static_cast<std::size_t>(p.hauteur - 1 - y) * p.largeur + x] = rouge << 16 | vert << 8 | bleu;
        ++lus;
    }
    if (lus != p.rgb.size())
        throw std::runtime_error("gnuplot gave " + std::to_string(lus) + " pixels of " + png.string());
    return p;
}

constexpr std::uint32_t blanc = 0xFFFFFF, noir = 0x000000;

// The frames and the colour bars of a picture, left to right: the columns
// drawn black over most of the height (their borders; a border is one
// column, or two where antialiasing splits it), and the rows of the top and
// bottom borders, which all of them share.
struct Cadres {
    std::vector<int> x;
    int haut = 0, bas = 0;
};

Cadres cadres(const Pixels& p)
{
    Cadres c;
    for (int x = 0; x < p.largeur; ++x) {
        int n = 0;
        for (int y = 0; y < p.hauteur; ++y)
            n += p(x, y) == noir;
        if (n > p.hauteur / 2 && (c.x.empty() || c.x.back() + 1 < x))
            c.x.push_back(x);
    }
    if (!c.x.empty()) {
        c.haut = p.hauteur;
        for (int y = 0; y < p.hauteur; ++y)
            if (p(c.x[0], y) == noir) {
                c.haut = std::min(c.haut, y);
                c.bas = y;
            }
    }
    return c;
}

// The separate inked bands (texts, tick marks) between columns debut and
// fin over the middle third of the height: runs of columns holding a pixel
// other than white, apart by at least two blank columns.
int bandes(const Pixels& p, int debut, int fin)
{
    int n = 0, blanches = 2;
    for (int x = debut; x < fin; ++x) {
        bool encre = false;
        for (int y = p.hauteur / 3; y < 2 * p.hauteur / 3 && !encre; ++y)
            encre = p(x, y) != blanc;
        if (encre && blanches >= 2)
            ++n;
        blanches = encre ? 0 : blanches + 1;
    }
    return n;
}

// A box of pixels, its edges included.
struct Boite {
    int x1 = 1 << 30, x2 = -1, y1 = 1 << 30, y2 = -1;
    bool vide() const { return x2 < 0; }
    double cx() const { return (x1 + x2) / 2.0; }
    double cy() const { return (y1 + y2) / 2.0; }
    int largeur() const { return x2 - x1 + 1; }
    int hauteur() const { return y2 - y1 + 1; }
};

// The inside of the frame from the border k to the border k + 1.
Boite interieur(const Cadres& c, std::size_t k)
{
    return Boite{c.x[k] + 1, c.x[k + 1] - 1, c.haut + 1, c.bas - 1};
}

// The bounds of the pixels of colour c in the box b.
Boite boite(const Pixels& p, std::uint32_t c, const Boite& b)
{
    Boite r;
    for (int y = b.y1; y <= b.y2; ++y)
        for (int x = b.x1; x <= b.x2; ++x)
            if (p(x, y) == c) {
                r.x1 = std::min(r.x1, x);
                r.x2 = std::max(r.x2, x);
                r.y1 = std::min(r.y1, y);
                r.y2 = std::max(r.y2, y);
            }
    return r;
}

// The number of pixels of colour c in the box b.
int dans(const Pixels& p, std::uint32_t c, const Boite& b)
{
    int n = 0;
    for (int y = b.y1; y <= b.y2; ++y)
        for (int x = b.x1; x <= b.x2; ++x)
            n += p(x, y) == c;
    return n;
}

const char* const reponsesNumeriques = "2 0.01 0.05 0.3\n"; // 20 x 30 intervals
const char* const reponsesAnalytiques = "1 0.01 0.05 21\n"; // 20 x 21 points

TEST(Trace, UneTable)
{
    for (const auto& [reponses, nom, image] : {std::tuple{reponsesNumeriques, "numerique.dat", "numerique.png"},
                                               {reponsesAnalytiques, "analytique.dat", "analytique.png"}}) {
        Dossier d;
        const std::string contenu = tableEcrite(reponses, nom);
        ecrireFichier(d / nom, contenu);
        const auto r = tracer(d, {nom});
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_EQ(r.sortie, imageCreee(image));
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
    EXPECT_EQ(r.sortie, imageCreee("tables/comparaison.png"));
    verifierImage(d / "tables" / "comparaison.png", 1500, 500);

    // Beside a first table named without a directory: the name without one,
    // as for one table.
    const auto ici = tracer(d, {"numerique.dat", "tables/analytique.dat"});
    EXPECT_EQ(ici.statut, 0) << ici.erreurs;
    EXPECT_EQ(ici.sortie, imageCreee("comparaison.png"));
    verifierImage(d / "comparaison.png", 1500, 500);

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
        EXPECT_EQ(r.sortie, imageCreee("./" + image)) << nom;
        verifierImage(d / image, 1200, 500);
        const std::string film = nom.substr(0, nom.size() - 4) + ".gif";
        const auto f = tracer(d, {"--film", chemin});
        EXPECT_EQ(f.statut, 0) << nom << "\n" << f.erreurs;
        EXPECT_EQ(f.sortie, filmCree("./" + film)) << nom;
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

// Names that awk would take for an assignment of a variable (NAME=value) or
// for an option, given as they are: each is a table like any other, in
// either place, for the picture and the film. A name beginning with - comes
// after --.
TEST(Trace, NomsPrisPourDesAffectations)
{
    Dossier d;
    const std::string contenu = tableEcrite(reponsesNumeriques, "numerique.dat");
    ecrireFichier(d / "t.dat", contenu);
    for (const std::string nom : {"serie=1.dat", "U=.dat", "x_2=a b.dat", "-v.dat"}) {
        SCOPED_TRACE(nom);
        ecrireFichier(d / nom, contenu);
        const std::string base = nom.substr(0, nom.size() - 4);
        std::vector<std::string> avant;
        if (nom[0] == '-')
            avant.push_back("--");
        auto arguments = [&](std::vector<std::string> options, std::vector<std::string> tables) {
            options.insert(options.end(), avant.begin(), avant.end());
            options.insert(options.end(), tables.begin(), tables.end());
            return options;
        };
        const auto r = tracer(d, arguments({}, {nom}));
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_EQ(r.sortie, imageCreee(base + ".png"));
        verifierImage(d / (base + ".png"), 1200, 500);
        for (const auto& tables : {std::vector<std::string>{nom, "t.dat"}, {"t.dat", nom}}) {
            const auto c = tracer(d, arguments({"-o", "c.png"}, tables));
            EXPECT_EQ(c.statut, 0) << c.erreurs;
            verifierImage(d / "c.png", 1500, 500);
            const auto f = tracer(d, arguments({"--film", "-o", "f.gif"}, tables));
            EXPECT_EQ(f.statut, 0) << f.erreurs;
            verifierFilm(d / "f.gif", nombreInstants(contenu));
        }
        EXPECT_EQ(lireFichier(d / nom), contenu);
    }
}

// What the picture and the film refuse alike, t.dat holding contenu.
const struct {
    const char* contenu; // nullptr: no file at all
    const char* message; // what follows the name of the script and " : " (Latin-1)
} tablesRefusees[] = {
    {nullptr, "table introuvable : t.dat"},
    {"", "t.dat n'est pas une table de r\xE9sultats : table vide."},
    {"\n\n  \n", "t.dat n'est pas une table de r\xE9sultats : table vide."},
    {"Quelle dimension desirez-vous ?\n", "t.dat n'est pas une table de r\xE9sultats : ligne 1 : trois nombres x, t, U attendus, 4 champs lus."},
    {"0\t0 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 1 : trois nombres x, t, U attendus, 2 champs lus."},
    {"0\t0\tzero \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 1 : \"zero\" n'est pas un nombre."},
    {"0\t0\t0,5 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 1 : \"0,5\" n'est pas un nombre."},
    // The field is quoted as it is, even with a % in it.
    {"0\t0\t5%s \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 1 : \"5%s\" n'est pas un nombre."},
    {"0\t0\t0 \n\n0\t1\t-nan \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 3 : valeur non finie -nan, rien \xE0 tracer."},
    {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\tinf \n\n1\t1\t0 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 5 : valeur non finie inf, rien \xE0 tracer."},
    // A number beyond the doubles reads as infinite: refused as inf is.
    {"0\t0\t0 \n\n0\t1\t1e400 \n\n1\t0\t0 \n\n1\t1\t0 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 3 : valeur non finie 1e400, rien \xE0 tracer."},
    {"0\t0\t0 \n\n0\t1\t0 \n\n-1e999\t0\t0 \n\n-1e999\t1\t0 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 5 : valeur non finie -1e999, rien \xE0 tracer."},
    {"0\t0\t0 \n\n", "t.dat n'est pas une table de r\xE9sultats : table trop petite pour une image : 1 x 1 points, 2 x 2 au moins."},
    {"0\t0\t0 \n\n0\t1\t0 \n\n", "t.dat n'est pas une table de r\xE9sultats : table trop petite pour une image : 1 x 2 points, 2 x 2 au moins."},
    // Not a grid: the reasons of the tables' reader, as resolution-compare
    // --verifier and the Python module give them.
    {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\t0 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 5 : la derni\xE8re abscisse s'arr\xEAte apr\xE8s 1 des 2 instants de la grille."},
    {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\t0 \n\n1\t2\t0 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 7 : t = 2 o\xF9 la grille attend t = 1 (les instants de la premi\xE8re abscisse, dans le m\xEAme ordre)."},
    {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\t0 \n\n1\t1\t0 \n\n1\t2\t0 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 9 : t = 2 o\xF9 la grille attend t = 0 (les instants de la premi\xE8re abscisse, dans le m\xEAme ordre)."},
    {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\t0 \n\n1\t1\t0 \n\n0\t0\t0 \n\n0\t1\t0 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 9 : x = 0 revient apr\xE8s d'autres valeurs."},
};

TEST(Trace, TablesRefusees)
{
    const std::string grille = "0\t0\t0 \n\n0\t0.1\t0 \n\n0.5\t0\t-0.2 \n\n0.5\t0.1\t-0.07 \n\n";
    // The picture of the table, and of its error against the true
    // solution: checked alike, before anything else runs.
    for (const auto& [option, image] : {std::pair<std::string, std::string>{"", "t.png"}, {"--exacte", "t-exacte.png"}})
        for (const auto& c : tablesRefusees) {
            Dossier d;
            if (c.contenu != nullptr)
                ecrireFichier(d / "t.dat", c.contenu);
            const auto r = tracer(d, option.empty() ? std::vector<std::string>{"t.dat"} : std::vector{option, std::string("t.dat")});
            EXPECT_EQ(r.statut, 1) << option << c.message;
            EXPECT_EQ(r.sortie, "");
            EXPECT_EQ(r.erreurs, erreur(c.message)) << option;
            EXPECT_FALSE(fs::exists(d / image)) << c.message;
        }
    // The same grid, well formed, is drawn; a directory is refused.
    Dossier d;
    ecrireFichier(d / "t.dat", grille);
    EXPECT_EQ(tracer(d, {"t.dat"}).statut, 0);
    fs::create_directory(d / "dossier.dat");
    const auto r = tracer(d, {"dossier.dat"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreurs, erreur("table illisible (pas un fichier lisible) : dossier.dat"));
    // In a comparison, the faulty table is named.
    ecrireFichier(d / "vide.dat", "");
    const auto c = tracer(d, {"t.dat", "vide.dat"});
    EXPECT_EQ(c.statut, 1);
    EXPECT_EQ(c.erreurs, erreur("vide.dat n'est pas une table de r\xE9sultats : table vide."));
    EXPECT_FALSE(fs::exists(d / "comparaison.png"));
}

// A wrong command line: the fault in one line, where to read more, status
// 2, and nothing else read or written.
TEST(Trace, LigneDeCommande)
{
    const struct {
        std::vector<std::string> arguments;
        const char* faute; // Latin-1
    } cas[] = {
        {{}, "table attendue."},
        {{"a.dat", "b.dat", "c.dat"}, "argument en trop : c.dat"},
        {{"-o"}, "l'option -o attend un nom de fichier."},
        {{"-o", "", "a.dat"}, "l'option -o attend un nom de fichier non vide."},
        {{"-x", "a.dat"}, "option inconnue : -x"},
        {{"--bogus"}, "option inconnue : --bogus"},
        {{"--film=1", "a.dat"}, "option inconnue : --film=1"},
        {{"-o", "i.png"}, "table attendue."},
        {{"--film"}, "table attendue."},
        {{"--film", "-o", "f.gif"}, "table attendue."},
        {{"--film", "-o"}, "l'option -o attend un nom de fichier."},
        {{"--film", "--film", "a.dat"}, "l'option --film est donn\xE9" "e deux fois."},
        {{"-o", "f.gif", "-o", "g.gif", "--film", "a.dat"}, "l'option -o est donn\xE9" "e deux fois."},
        {{"--film", "a.dat", "b.dat", "c.dat"}, "argument en trop : c.dat"},
        {{"--", "a.dat", "b.dat", "c.dat"}, "argument en trop : c.dat"},
        {{"--film", "-x", "a.dat"}, "option inconnue : -x"},
        {{"--film", "--help"}, "argument en trop : --help"},
        {{"--help", "a.dat"}, "argument en trop : a.dat"},
        {{"--version", "--film"}, "argument en trop : --film"},
        {{"--exacte"}, "table attendue."},
        {{"--exacte", "a.dat", "b.dat"}, "une seule table avec --exacte ; argument en trop : b.dat"},
        {{"--exacte", "--film", "a.dat"}, "les options --exacte et --film ne vont pas ensemble."},
        {{"--exacte", "-o", "e.png", "--exacte", "a.dat"}, "l'option --exacte est donn\xE9" "e deux fois."},
        {{"--exacte=1", "a.dat"}, "option inconnue : --exacte=1"},
    };
    Dossier d;
    for (const auto& c : cas) {
        const auto r = tracer(d, c.arguments);
        EXPECT_EQ(r.statut, 2) << c.faute;
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreurs, erreur(c.faute) + "Essayez \xAB " + nomScript + " --help \xBB pour plus d'informations.\n");
    }
    EXPECT_TRUE(fs::is_empty(d.chemin()));
}

// --help: the usage, every option, and last where to report problems and
// the home page, as this build was configured; --version: the name and
// version, the copyright, the licence, no warranty. Both in the locale's
// encoding, status 0.
TEST(Trace, AideEtVersion)
{
    const std::string version = std::string("resolution-plot ") + RESOLUTION_VERSION_ATTENDUE +
                                "\n"
                                "Copyright (C) 2026 the resolution developers\n"
                                "Licence MIT : <https://opensource.org/license/mit>.\n"
                                "Ceci est un logiciel libre. Vous \xEAtes libre de le modifier et de le redistribuer.\n"
                                "Ce logiciel n'est accompagn\xE9 d'ABSOLUMENT AUCUNE GARANTIE, dans les limites "
                                "permises par la loi.\n";
    const std::string fin = std::string("Signalez les probl\xE8mes \xE0 : <") + RESOLUTION_ADRESSE +
                            ">\n"
                            "Page d'accueil de resolution : <" +
                            RESOLUTION_PAGE + ">\n";
    for (const auto& [locale, encoder] :
         {std::pair<std::string, std::function<std::string(std::string)>>{"C", [](std::string s) { return s; }},
          {"C.UTF-8", [](std::string s) { return enUtf8(s); }}}) {
        SCOPED_TRACE(locale);
        Dossier d;
        const auto aide = tracer(d, {"--help"}, locale);
        EXPECT_EQ(aide.statut, 0);
        EXPECT_EQ(aide.erreurs, "");
        EXPECT_EQ(aide.sortie.rfind(encoder("Usage : " + nomScript + " [-o IMAGE] TABLE [TABLE2]\n" + "        " +
                                            nomScript + " --film [-o FILM] TABLE [TABLE2]\n"),
                                    0),
                  0u)
            << aide.sortie;
        for (const char* option : {"\n  -o IMAGE ", "\n  --film ", "\n  --exacte ", "\n  --help ", "\n  --version ", "\n  -- "})
            EXPECT_NE(aide.sortie.find(option), std::string::npos) << option;
        // How the scale of the gaps is chosen.
        EXPECT_NE(aide.sortie.find("99e centile"), std::string::npos);
        const std::string finAttendue = encoder(fin);
        ASSERT_GE(aide.sortie.size(), finAttendue.size());
        EXPECT_EQ(aide.sortie.substr(aide.sortie.size() - finAttendue.size()), finAttendue);
        // -h is --help.
        EXPECT_EQ(tracer(d, {"-h"}, locale).sortie, aide.sortie);
        const auto v = tracer(d, {"--version"}, locale);
        EXPECT_EQ(v.statut, 0);
        EXPECT_EQ(v.sortie, encoder(version));
        EXPECT_EQ(v.erreurs, "");
        EXPECT_TRUE(fs::is_empty(d.chemin()));
    }
}

// The messages and the confirmation line are in the locale's encoding:
// UTF-8 under a UTF-8 locale, Latin-1 under any other; file names and the
// fields of a table are quoted as the tables' reader quotes them (a byte
// outside printable ASCII as ?), whatever the locale.
TEST(Trace, EncodageDesMessages)
{
    const std::string nomUtf8 = "r\xC3\xA9sum\xC3\xA9";  // résumé in UTF-8
    const std::string nomLatin1 = "r\xE9sum\xE9-vide"; // in Latin-1
    for (const auto& [locale, encoder] :
         {std::pair<std::string, std::function<std::string(std::string)>>{"C", [](std::string s) { return s; }},
          {"POSIX", [](std::string s) { return s; }},
          {"C.UTF-8", [](std::string s) { return enUtf8(s); }},
          {"unset LC_ALL; LANG=C.UTF-8 ", [](std::string s) { return enUtf8(s); }},
          {"unset LC_ALL; LANG=C LC_CTYPE=C.UTF-8 ", [](std::string s) { return enUtf8(s); }}}) {
        SCOPED_TRACE(locale);
        Dossier d;
        ecrireFichier(d / (nomUtf8 + ".dat"), tableEcrite(reponsesNumeriques, "numerique.dat"));
        const auto r = tracer(d, {nomUtf8 + ".dat"}, locale);
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_EQ(r.sortie, encoder("Image cr\xE9\xE9" "e dans le fichier ") + nomUtf8 + ".png\n");
        const auto f = tracer(d, {"--film", nomUtf8 + ".dat"}, locale);
        EXPECT_EQ(f.sortie, encoder("Film cr\xE9\xE9 dans le fichier ") + nomUtf8 + ".gif\n");
        ecrireFichier(d / (nomLatin1 + ".dat"), "");
        const auto v = tracer(d, {nomLatin1 + ".dat"}, locale);
        EXPECT_EQ(v.statut, 1);
        EXPECT_EQ(v.erreurs, nomScript + " : " + nomLatin1 + ".dat" + encoder(" n'est pas une table de r\xE9sultats : table vide.\n"));
        ecrireFichier(d / "z.dat", "0\t0\tz\xC3\xA9ro \n\n");
        const auto z = tracer(d, {"z.dat"}, locale);
        EXPECT_EQ(z.erreurs, nomScript + " : " + encoder("z.dat n'est pas une table de r\xE9sultats : ligne 1 : \"") +
                                 "z??ro" + encoder("\" n'est pas un nombre.\n"));
        const auto o = tracer(d, {"--film", "--film", "z.dat"}, locale);
        EXPECT_EQ(o.erreurs, nomScript + encoder(" : l'option --film est donn\xE9" "e deux fois.\nEssayez \xAB ") + nomScript +
                                 encoder(" --help \xBB pour plus d'informations.\n"));
    }
}

// The messages begin with the name the script was started under, as the
// usage and its hint do.
TEST(Trace, NomInvoque)
{
    Dossier outils, d;
    fs::create_symlink(PLOT_SCRIPT, outils / "tracer-table");
    const std::string script = (outils / "tracer-table").string();
    const auto r = tracer(d, {"absente.dat"}, "", script);
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreurs, "tracer-table : table introuvable : absente.dat\n");
    const auto l = tracer(d, {"--bogus"}, "", script);
    EXPECT_EQ(l.statut, 2);
    EXPECT_EQ(l.erreurs, "tracer-table : option inconnue : --bogus\nEssayez \xAB tracer-table --help \xBB pour plus d'informations.\n");
    const auto aide = tracer(d, {"--help"}, "", script);
    EXPECT_EQ(aide.sortie.rfind("Usage : tracer-table [-o IMAGE] TABLE [TABLE2]\n", 0), 0u);
    // --version names the program, whatever it is started as.
    EXPECT_EQ(tracer(d, {"--version"}, "", script).sortie.rfind("resolution-plot ", 0), 0u);
}

// Under a French locale (a decimal comma), the whole of it or its numbers
// only, the script reads and writes the same numbers: the picture, the
// comparison and the film are the same bytes as in the C locale.
TEST(Trace, LocaleFrancaise)
{
    Dossier locales;
    const auto liste = executerCommande(locales, "", "locale -a");
    ASSERT_NE(liste.sortie.find("fr_FR.utf8"), std::string::npos)
        << "the locale fr_FR.UTF-8 is missing: tools/dependances.sh makes it";
    const std::string analytique = tableEcrite(reponsesAnalytiques, "analytique.dat");
    const std::string numerique = tableEcrite(reponsesNumeriques, "numerique.dat");
    const std::vector<std::vector<std::string>> traces = {
        {"numerique.dat"}, {"analytique.dat", "numerique.dat"}, {"--film", "analytique.dat", "numerique.dat"}};
    auto tracerSous = [&](const std::string& locale, const std::vector<std::string>& arguments, const char* produit) {
        Dossier d;
        ecrireFichier(d / "analytique.dat", analytique);
        ecrireFichier(d / "numerique.dat", numerique);
        const auto r = tracer(d, arguments, locale);
        EXPECT_EQ(r.statut, 0) << locale << "\n" << r.erreurs;
        EXPECT_EQ(r.erreurs, "") << locale;
        return r.sortie + lireFichier(d / produit);
    };
    const char* produits[] = {"numerique.png", "comparaison.png", "comparaison.gif"};
    for (std::size_t k = 0; k < traces.size(); ++k) {
        const std::string attendu = tracerSous("C.UTF-8", traces[k], produits[k]);
        // (Compared whole, not printed: pictures are bytes.)
        EXPECT_TRUE(tracerSous("fr_FR.UTF-8", traces[k], produits[k]) == attendu) << produits[k];
        EXPECT_TRUE(tracerSous("unset LC_ALL; LANG=C.UTF-8 LC_NUMERIC=fr_FR.UTF-8 ", traces[k], produits[k]) == attendu)
            << produits[k];
    }
}

// The Windows build's tables, CR LF at every line end, are read as the
// Linux build's: the same pictures and films, byte for byte, and the same
// refusals.
TEST(Trace, TablesWindows)
{
    auto crlf = [](const std::string& s) {
        std::string r;
        for (const char c : s) {
            if (c == '\n')
                r += '\r';
            r += c;
        }
        return r;
    };
    const std::string analytique = tableEcrite(reponsesAnalytiques, "analytique.dat");
    const std::string numerique = tableEcrite(reponsesNumeriques, "numerique.dat");
    const struct {
        std::vector<std::string> arguments;
        const char* produit;
        bool windows1, windows2; // which table has CR LF line ends
    } cas[] = {
        {{"numerique.dat"}, "numerique.png", false, true},
        {{"analytique.dat", "numerique.dat"}, "comparaison.png", true, true},
        {{"analytique.dat", "numerique.dat"}, "comparaison.png", false, true},
        {{"--film", "analytique.dat", "numerique.dat"}, "comparaison.gif", true, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.produit);
        Dossier linux, windows;
        ecrireFichier(linux / "analytique.dat", analytique);
        ecrireFichier(linux / "numerique.dat", numerique);
        ecrireFichier(windows / "analytique.dat", c.windows1 ? crlf(analytique) : analytique);
        ecrireFichier(windows / "numerique.dat", c.windows2 ? crlf(numerique) : numerique);
        const auto l = tracer(linux, c.arguments);
        const auto w = tracer(windows, c.arguments);
        EXPECT_EQ(w.statut, 0) << w.erreurs;
        EXPECT_EQ(w.sortie, l.sortie);
        EXPECT_TRUE(lireFichier(windows / c.produit) == lireFichier(linux / c.produit)) << "not the same bytes";
    }
    for (const auto& c : tablesRefusees) {
        if (c.contenu == nullptr)
            continue;
        Dossier d;
        ecrireFichier(d / "t.dat", crlf(c.contenu));
        const auto r = tracer(d, {"t.dat"});
        EXPECT_EQ(r.statut, 1) << c.message;
        EXPECT_EQ(r.erreurs, erreur(c.message));
    }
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

// Each cell of the map is centred on its node: on a 3 x 3 grid, the middle
// node's colour fills the middle ninth of the map, not the quarter above
// and right of the node. U is 1 at the first node, 0.5 at the middle one, 0
// elsewhere: the middle node has viridis' middle colour, the others its
// ends.
TEST(Trace, CasesCentrees)
{
    Dossier d;
    ecrireFichier(d / "t.dat", grilleDe(3, 3, [](std::size_t k, std::size_t i) {
                      return i == 0 && k == 0 ? 1 : i == 1 && k == 1 ? 0.5 : 0;
                  }));
    ASSERT_EQ(tracer(d, {"t.dat"}).statut, 0);
    const Pixels p = lirePixels(d / "t.png");
    // The map, its colour bar, the profiles.
    const Cadres c = cadres(p);
    ASSERT_EQ(c.x.size(), 6u);
    const Boite carte = interieur(c, 0);
    const Boite milieu = boite(p, 0x21908C, carte);
    ASSERT_FALSE(milieu.vide());
    EXPECT_NEAR(milieu.cx(), carte.cx(), 2);
    EXPECT_NEAR(milieu.cy(), carte.cy(), 2);
    EXPECT_NEAR(milieu.largeur(), carte.largeur() / 3.0, 3);
    EXPECT_NEAR(milieu.hauteur(), carte.hauteur() / 3.0, 3);
    // The first node's cell, at the bottom left corner.
    const Boite premier = boite(p, 0xFDE725, carte);
    ASSERT_FALSE(premier.vide());
    EXPECT_NEAR(premier.x1, carte.x1, 1);
    EXPECT_NEAR(premier.y2, carte.y2, 1);
    EXPECT_NEAR(premier.largeur(), carte.largeur() / 3.0, 3);
}

// The map of the gap is signed: blue below 0, white at 0, red above, on a
// scale from -E to +E where E is the 99th percentile of |gap|, the points
// beyond marked with a white cross. Here 5 x 21 points: table 2 - table 1 is
// -0.01, -0.005, 0, 0.005, 0.01 by column, and 1 at the middle of the
// middle column: E = 0.01 (104 of the 105 gaps are at most 0.01), and that
// one point alone is beyond.
TEST(Trace, EcartSigne)
{
    Dossier d;
    ecrireFichier(d / "a.dat", grilleDe(5, 21, [](std::size_t, std::size_t) { return 0.0; }));
    ecrireFichier(d / "b.dat", grilleDe(5, 21, [](std::size_t k, std::size_t i) {
                      return i == 2 && k == 10 ? 1.0 : (static_cast<double>(i) - 2) * 0.005;
                  }));
    ASSERT_EQ(tracer(d, {"a.dat", "b.dat"}).statut, 0);
    const Pixels p = lirePixels(d / "comparaison.png");
    // Two maps, the bar of U, the map of the gap, its bar.
    const Cadres c = cadres(p);
    ASSERT_EQ(c.x.size(), 10u);
    const Boite carte = interieur(c, 6);
    const std::uint32_t bleu = 0x053061, rouge = 0x67001F, zero = 0xF7F7F7;
    const double colonne = carte.largeur() / 5.0, ligne = carte.hauteur() / 21.0;
    // -E fills the first column, 0 the middle one, +E the last one.
    const Boite negatif = boite(p, bleu, carte), nul = boite(p, zero, carte);
    ASSERT_FALSE(negatif.vide());
    ASSERT_FALSE(nul.vide());
    EXPECT_NEAR(negatif.cx(), carte.x1 + 0.5 * colonne, 2);
    EXPECT_NEAR(negatif.largeur(), colonne, 2);
    EXPECT_NEAR(negatif.hauteur(), carte.hauteur(), 2);
    EXPECT_NEAR(nul.cx(), carte.x1 + 2.5 * colonne, 2);
    EXPECT_NEAR(nul.largeur(), colonne, 2);
    EXPECT_GT(dans(p, zero, nul), 0.9 * colonne * 20 * ligne);
    const Boite derniere{static_cast<int>(carte.x1 + 4 * colonne + 2), carte.x2, carte.y1, carte.y2};
    EXPECT_GT(dans(p, rouge, derniere), 0.9 * derniere.largeur() * derniere.hauteur());
    // The point beyond: red, with a white cross at its centre; none on the
    // last column, at +E and not beyond, nor elsewhere on the middle one.
    auto autour = [](double cx, double cy) {
        const int x = static_cast<int>(cx), y = static_cast<int>(cy);
        return Boite{x - 6, x + 6, y - 6, y + 6};
    };
    const double cx = carte.x1 + 2.5 * colonne, cy = carte.cy();
    EXPECT_EQ(p(static_cast<int>(cx + colonne / 3), static_cast<int>(cy)), rouge);
    EXPECT_GT(dans(p, blanc, autour(cx, cy)), 4);
    EXPECT_EQ(dans(p, blanc, autour(carte.x1 + 4.5 * colonne, cy)), 0);
    EXPECT_EQ(dans(p, blanc, autour(cx, cy + 3 * ligne)), 0);

    // Equal tables: the map of the gap is all of 0's colour, nothing
    // marked.
    ASSERT_EQ(tracer(d, {"-o", "egales.png", "a.dat", "a.dat"}).statut, 0);
    const Pixels e = lirePixels(d / "egales.png");
    const Cadres ce = cadres(e);
    ASSERT_EQ(ce.x.size(), 10u);
    const Boite toute = interieur(ce, 6);
    EXPECT_GT(dans(e, zero, toute), 0.99 * toute.largeur() * toute.hauteur());
    EXPECT_EQ(dans(e, blanc, toute), 0);
}

// The labels of the axes and of the colour bars each stand apart: left of
// each frame its tick marks, its tick labels and its "t" (or "U"), right of
// each bar its tick marks, its tick labels and its name; and nothing runs
// off the edges of the picture.
TEST(Trace, Disposition)
{
    Dossier d;
    ecrireFichier(d / "analytique.dat", tableEcrite("1 0.01 0.02 50\n", "analytique.dat"));
    ecrireFichier(d / "numerique.dat", tableEcrite("2 0.01 0.02 0.5\n", "numerique.dat"));
    ASSERT_EQ(tracer(d, {"analytique.dat", "numerique.dat"}).statut, 0);
    ASSERT_EQ(tracer(d, {"numerique.dat"}).statut, 0);
    auto bordsBlancs = [](const Pixels& p) {
        int encre = 0;
        for (int y = 0; y < p.hauteur; ++y)
            for (int x : {0, 1, 2, p.largeur - 3, p.largeur - 2, p.largeur - 1})
                encre += p(x, y) != blanc;
        return encre == 0;
    };
    {
        // Two maps, the bar of U, the map of the gap, its bar.
        const Pixels p = lirePixels(d / "comparaison.png");
        EXPECT_TRUE(bordsBlancs(p));
        const auto b = cadres(p).x;
        ASSERT_EQ(b.size(), 10u);
        EXPECT_EQ(bandes(p, 0, b[0]), 3) << "left of the first map";
        EXPECT_EQ(bandes(p, b[1] + 1, b[2]), 3) << "between the maps";
        EXPECT_EQ(bandes(p, b[5] + 1, b[6]), 6) << "between the bar of U and the map of the gap";
        EXPECT_EQ(bandes(p, b[9] + 1, p.largeur), 3) << "right of the bar of the gap";
    }
    {
        // The map, its bar, the profiles.
        const Pixels p = lirePixels(d / "numerique.png");
        EXPECT_TRUE(bordsBlancs(p));
        const auto b = cadres(p).x;
        ASSERT_EQ(b.size(), 6u);
        EXPECT_EQ(bandes(p, 0, b[0]), 3) << "left of the map";
        EXPECT_EQ(bandes(p, b[3] + 1, b[4]), 6) << "between the bar of U and the profiles";
    }
}

// Every profile shows, each in a colour that stands out on white: the last
// one too, which lies on U = 0 and is not drawn on the frame.
TEST(Trace, ProfilsVisibles)
{
    Dossier d;
    // U = -(1 - t / 0.05) x (1 - x) on 5 x 51 points: 0 at the last time.
    std::string table;
    for (int i = 0; i <= 4; ++i)
        for (int k = 0; k <= 50; ++k) {
            const double x = i / 4.0;
            table += std::to_string(x) + '\t' + std::to_string(k / 1000.0) + '\t' +
                     std::to_string(-(1 - k / 50.0) * x * (1 - x)) + " \n\n";
        }
    ecrireFichier(d / "t.dat", table);
    ASSERT_EQ(tracer(d, {"t.dat"}).statut, 0);
    const Pixels p = lirePixels(d / "t.png");
    const Cadres c = cadres(p);
    ASSERT_EQ(c.x.size(), 6u);
    const Boite profils = interieur(c, 4);
    // The times 0, 0.02, 0.05, 0.1, 0.2, 0.5 and 1 of the span, in these
    // colours.
    for (const std::uint32_t couleur : {0x000000u, 0xE69F00u, 0x0072B2u, 0xD55E00u, 0x009E73u, 0x56B4E9u, 0xCC79A7u}) {
        EXPECT_GT(dans(p, couleur, profils), 150) << std::hex << couleur;
        // A contrast with white of 2 at least (the ratio of luminances).
        auto lineaire = [](unsigned v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        const double l = 0.2126 * lineaire(couleur >> 16 & 0xFF) + 0.7152 * lineaire(couleur >> 8 & 0xFF) +
                         0.0722 * lineaire(couleur & 0xFF);
        EXPECT_GE(1.05 / (l + 0.05), 2) << std::hex << couleur;
    }
}

// The inside of the frame from the border k to the border k + 1 of the
// picture of --exacte, 3 pixels in from each border (a border may be two
// columns wide). Its top is the colour bar's: the map's title, two long
// lines, may reach over the map's left border.
Boite dedansDuCadre(const Pixels& p, const Cadres& c, std::size_t k)
{
    int haut = c.bas;
    for (int y = 0; y < p.hauteur; ++y)
        if (p(c.x[2], y) == noir) {
            haut = y;
            break;
        }
    return Boite{c.x[k] + 3, c.x[k + 1] - 3, haut + 3, c.bas - 3};
}

// A table of the true solution plus a chosen error e(k, i), on the grid
// x_i = i / 4 (i < nx), t_k = k / 1000 (k < nt), written as the program
// writes them (the same doubles read back), U with 17 digits: the script
// reads U - exacte back as e, to the last bits of U.
std::string solutionPlus(std::size_t nx, std::size_t nt, const std::function<double(std::size_t, std::size_t)>& e)
{
    std::string t;
    char ligne[128];
    for (std::size_t i = 0; i < nx; ++i)
        for (std::size_t k = 0; k < nt; ++k) {
            const double x = i / 4.0, temps = k / 1000.0;
            const double exacte = x <= 1 ? solutionExacte(x, temps) : 0;
            std::snprintf(ligne, sizeof ligne, "%g\t%g\t%.17g \n\n", x, temps, exacte + e(k, i));
            t += ligne;
        }
    return t;
}

// --exacte: the map of U - true solution on the signed scale of the gap of
// two tables, -E to +E, E the 99th percentile of |U - exacte|, the one
// point beyond marked; the cells outside the domain left blank.
TEST(Trace, ErreurExacte)
{
    Dossier d;
    // An error of -2e-5, -1e-5, 0, 1e-5, 2e-5 from x = 0 to x = 1, and 1e-2
    // once, in the middle: E is 2e-5. The true solution (some 0.1 here)
    // left in, or its sign turned, would change every colour.
    ecrireFichier(d / "t.dat", solutionPlus(5, 21, [](std::size_t k, std::size_t i) {
                      return i == 2 && k == 10 ? 1e-2 : (static_cast<double>(i) - 2) * 1e-5;
                  }));
    const auto r = tracer(d, {"--exacte", "t.dat"}, "", PLOT_SCRIPT);
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, imageCreee("t-exacte.png"));
    EXPECT_EQ(r.erreurs, "");
    verifierImage(d / "t-exacte.png", 1200, 500);
    const Pixels p = lirePixels(d / "t-exacte.png");
    // The map, its bar, the profiles.
    const Cadres c = cadres(p);
    ASSERT_EQ(c.x.size(), 6u);
    const Boite carte = dedansDuCadre(p, c, 0);
    const std::uint32_t bleu = 0x053061, rouge = 0x67001F, zero = 0xF7F7F7;
    const double colonne = (carte.largeur() + 6) / 5.0, ligne = (carte.hauteur() + 6) / 21.0;
    const Boite negatif = boite(p, bleu, carte), nul = boite(p, zero, carte);
    ASSERT_FALSE(negatif.vide());
    ASSERT_FALSE(nul.vide());
    EXPECT_NEAR(negatif.cx(), carte.x1 - 3 + 0.5 * colonne, 2);
    EXPECT_NEAR(negatif.largeur(), colonne - 3, 2);
    EXPECT_NEAR(negatif.hauteur(), carte.hauteur(), 2);
    EXPECT_NEAR(nul.cx(), carte.x1 - 3 + 2.5 * colonne, 2);
    EXPECT_GT(dans(p, zero, nul), 0.9 * colonne * 20 * ligne);
    const Boite derniere{static_cast<int>(carte.x1 - 3 + 4 * colonne + 2), carte.x2, carte.y1, carte.y2};
    EXPECT_GT(dans(p, rouge, derniere), 0.9 * derniere.largeur() * derniere.hauteur());
    auto autour = [](double cx, double cy) {
        const int x = static_cast<int>(cx), y = static_cast<int>(cy);
        return Boite{x - 6, x + 6, y - 6, y + 6};
    };
    const double cx = carte.x1 - 3 + 2.5 * colonne, cy = carte.cy();
    EXPECT_EQ(p(static_cast<int>(cx + colonne / 3), static_cast<int>(cy)), rouge);
    EXPECT_GT(dans(p, blanc, autour(cx, cy)), 4);
    EXPECT_EQ(dans(p, blanc, autour(carte.x1 - 3 + 0.5 * colonne, cy)), 0);
    EXPECT_EQ(dans(p, blanc, autour(carte.x1 - 3 + 4.5 * colonne, cy)), 0);
    EXPECT_EQ(dans(p, blanc, autour(cx, cy + 3 * ligne)), 0);

    // Beyond x = 1 (a series' grid may go there) the true solution is not
    // defined: those cells are left out, the picture's white shows.
    ecrireFichier(d / "au-dela.dat", solutionPlus(6, 21, [](std::size_t, std::size_t i) { return i < 5 ? 1e-5 : 0; }));
    const auto a = tracer(d, {"--exacte", "-o", "a.png", "au-dela.dat"}, "", PLOT_SCRIPT);
    ASSERT_EQ(a.statut, 0) << a.erreurs;
    EXPECT_EQ(a.sortie, imageCreee("a.png"));
    const Pixels q = lirePixels(d / "a.png");
    const Cadres ca = cadres(q);
    ASSERT_EQ(ca.x.size(), 6u);
    const Boite toute = dedansDuCadre(q, ca, 0);
    const double sixieme = (toute.largeur() + 6) / 6.0;
    const Boite dehors{static_cast<int>(toute.x1 - 3 + 5 * sixieme + 2), toute.x2, toute.y1, toute.y2};
    const Boite dedans{toute.x1, static_cast<int>(toute.x1 - 3 + 5 * sixieme - 2), toute.y1, toute.y2};
    EXPECT_GT(dans(q, blanc, dehors), 0.95 * dehors.largeur() * dehors.hauteur());
    EXPECT_EQ(dans(q, blanc, dedans), 0);
}

// The profiles of |U - exacte| lie on a logarithmic axis: an error that
// falls from 1e-3 at the first time to 1e-6 at the last, by equal factors,
// gives lines at equal heights apart, the last well above the frame's
// bottom; each time in its colour.
TEST(Trace, ProfilsDeLErreur)
{
    Dossier d;
    // e = 10^(-3 - 3 k / 20) at every x: the profiles at k = 0 (the first
    // time), 1 (the first step), 2, 4, 10 and 20 (5, 10, 20, 50, 100 % of
    // the span; 5 % is the first step) are level lines.
    ecrireFichier(d / "t.dat",
                  solutionPlus(5, 21, [](std::size_t k, std::size_t) { return std::pow(10.0, -3 - 3 * (k / 20.0)); }));
    ASSERT_EQ(tracer(d, {"--exacte", "t.dat"}, "", PLOT_SCRIPT).statut, 0);
    const Pixels p = lirePixels(d / "t-exacte.png");
    const Cadres c = cadres(p);
    ASSERT_EQ(c.x.size(), 6u);
    const Boite profils = dedansDuCadre(p, c, 4);
    // The height of the line of colour couleur: its rows' middle.
    auto hauteur = [&](std::uint32_t couleur) {
        const Boite b = boite(p, couleur, profils);
        EXPECT_FALSE(b.vide()) << std::hex << couleur;
        EXPECT_GT(b.largeur(), 0.9 * profils.largeur()) << std::hex << couleur;
        EXPECT_LT(b.hauteur(), 6) << std::hex << couleur;
        return b.cy();
    };
    const double premier = hauteur(0x000000), pas = hauteur(0xE69F00), dixieme = hauteur(0x0072B2),
                 cinquieme = hauteur(0xD55E00), moitie = hauteur(0x009E73), dernier = hauteur(0x56B4E9);
    // Rows grow downwards: 1e-3 at the top, then each one lower, by the
    // decades between them (0.15, 0.3, 0.6, 1.5 and 3 from the first).
    const double decade = (dernier - premier) / 3;
    EXPECT_GT(dernier - premier, 0.6 * profils.hauteur());
    EXPECT_LT(dernier, profils.y2 - 0.05 * profils.hauteur());
    EXPECT_NEAR(pas - premier, 0.15 * decade, 2);
    EXPECT_NEAR(dixieme - premier, 0.3 * decade, 2);
    EXPECT_NEAR(cinquieme - premier, 0.6 * decade, 2);
    EXPECT_NEAR(moitie - premier, 1.5 * decade, 2);
}

// The true solution comes from resolution-compare beside the script, else
// from the PATH; without it, or when it fails, the picture is not made and
// the reason is told.
// The true solution is the program's own (solution_exacte.h): no other
// program of the project is looked for, on PATH or beside it, and one of
// their names that fails changes nothing.
TEST(Trace, SolutionExacteSansAutreProgramme)
{
    Dossier d;
    ecrireFichier(d / "t.dat", solutionPlus(5, 21, [](std::size_t, std::size_t) { return 1e-5; }));
    fs::create_directory(d / "seul");
    fs::copy_file(PLOT_SCRIPT, d / "seul" / nomScript);
    ecrireFichier(d / "seul" / "resolution-compare", "#!/bin/sh\necho 'resolution-compare : en panne' >&2; exit 1\n");
    fs::permissions(d / "seul" / "resolution-compare", fs::perms::owner_all);
    const std::string script = (d / "seul" / nomScript).string();
    for (const std::string& chemin : {std::string("PATH=/usr/bin:/bin LC_ALL=C "), "PATH=" + cite(d / "seul") + ":/usr/bin:/bin LC_ALL=C "}) {
        const auto r = tracer(d, {"--exacte", "t.dat"}, chemin, script);
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_EQ(r.sortie, imageCreee("t-exacte.png"));
        EXPECT_EQ(r.erreurs, "");
        verifierImage(d / "t-exacte.png", 1200, 500);
        fs::remove(d / "t-exacte.png");
    }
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
        EXPECT_EQ(r.sortie, filmCree(film));
        EXPECT_EQ(r.erreurs, "");
        // A frame for each time, and the profile moves.
        const auto e = traces(verifierFilm(d / film, nombreInstants(contenu)));
        EXPECT_GT(std::set<std::size_t>(e.begin(), e.end()).size(), e.size() / 2) << nom;
        EXPECT_EQ(lireFichier(d / nom), contenu);
        // The options in the other order; only the film is written.
        const auto o = tracer(d, {"-o", "autre.gif", "--film", nom});
        EXPECT_EQ(o.statut, 0) << o.erreurs;
        EXPECT_EQ(o.sortie, filmCree("autre.gif"));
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
    EXPECT_EQ(r.sortie, filmCree("tables/comparaison.gif"));
    EXPECT_EQ(r.erreurs, "");
    verifierFilm(d / "tables" / "comparaison.gif", nombreInstants(analytique));
    const auto o = tracer(d, {"--film", "-o", "film.gif", "numerique.dat", "tables/analytique.dat"});
    EXPECT_EQ(o.statut, 0) << o.erreurs;
    EXPECT_EQ(o.sortie, filmCree("film.gif"));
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
        EXPECT_EQ(r.erreurs, erreur(message));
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
    verifierRefus(d, {"--film", "-o", "t.gif", "t.dat", "vide.dat"}, "vide.dat n'est pas une table de r\xE9sultats : table vide.", noms);
    verifierRefus(d, {"--film", "-o", "t.gif", "vide.dat", "t.dat"}, "vide.dat n'est pas une table de r\xE9sultats : table vide.", noms);
    // Nowhere to put the film: the system's reason.
    verifierRefus(d, {"--film", "-o", "absent/t.gif", "t.dat"}, "impossible d'\xE9" "crire le film absent/t.gif : aucun fichier ou dossier de ce nom", noms);
    verifierRefus(d, {"--film", "-o", "dossier.dat", "t.dat"}, "impossible d'\xE9" "crire le film dossier.dat : c'est un dossier", noms);
    EXPECT_TRUE(fs::is_empty(d / "dossier.dat"));
    // The picture is put in place the same way.
    verifierRefus(d, {"-o", "absent/t.png", "t.dat"}, "impossible d'\xE9" "crire l'image absent/t.png : aucun fichier ou dossier de ce nom", noms);
    verifierRefus(d, {"-o", "dossier.dat", "t.dat"}, "impossible d'\xE9" "crire l'image dossier.dat : c'est un dossier", noms);
    EXPECT_TRUE(fs::is_empty(d / "dossier.dat"));
    // A wrong command line.
    const auto ligne = tracer(d, {"--film", "-o", "t.gif", "t.dat", "t.dat", "t.dat"});
    EXPECT_EQ(ligne.statut, 2);
    EXPECT_EQ(ligne.erreurs.rfind(erreur("argument en trop : t.dat"), 0), 0u) << ligne.erreurs;
    EXPECT_EQ(lireFichier(d / "t.gif"), ancien);
    // The same table is filmed, over the earlier film.
    EXPECT_EQ(tracer(d, {"--film", "t.dat"}).statut, 0);
    verifierFilm(d / "t.gif", 2);
}

// The picture is put in place as the tables are (emplacement.h): a
// symbolic link stays one and its target takes the picture, the earlier
// file's mode is kept, a device is written into and stays a device; a name
// that leads to a table drawn is refused, the table untouched. For the
// picture and the film alike.
TEST(Placement, CommeLesTables)
{
    const std::string table = grilleDe(3, 3, [](std::size_t k, std::size_t i) { return double(k * i); });
    for (const auto& cas : {std::pair<std::string, std::string>{"", "\x89PNG"}, {"--film", "GIF89a"}}) {
        // (Named copies: a lambda takes no structured binding in C++20.)
        const std::string option = cas.first, signature = cas.second;
        SCOPED_TRACE(option);
        const auto avec = [&](std::vector<std::string> arguments) {
            if (!option.empty())
                arguments.insert(arguments.begin(), option);
            return arguments;
        };
        Dossier d;
        ecrireFichier(d / "t.dat", table);
        // A link: its target replaced, the link kept.
        ecrireFichier(d / "cible.img", "avant");
        fs::create_symlink("cible.img", d / "lien.img");
        const auto lien = tracer(d, avec({"-o", "lien.img", "t.dat"}));
        EXPECT_EQ(lien.statut, 0) << lien.erreurs;
        EXPECT_TRUE(fs::is_symlink(d / "lien.img"));
        EXPECT_EQ(lireFichier(d / "cible.img").substr(0, signature.size()), signature);
        // The mode of the earlier file.
        ecrireFichier(d / "prive.img", "avant");
        fs::permissions(d / "prive.img", fs::perms::owner_read | fs::perms::owner_write);
        const auto prive = tracer(d, avec({"-o", "prive.img", "t.dat"}));
        EXPECT_EQ(prive.statut, 0) << prive.erreurs;
        EXPECT_EQ(fs::status(d / "prive.img").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(lireFichier(d / "prive.img").substr(0, signature.size()), signature);
        // A character device, the null device's own node where this process
        // may make one, else the system's.
        const fs::path noeud = d / "nul";
        const std::string peripherique =
            executerCommande(d, "", "mknod nul c 1 3 2>/dev/null").statut == 0 ? noeud.string() : "/dev/null";
        const auto nul = tracer(d, avec({"-o", peripherique, "t.dat"}));
        EXPECT_EQ(nul.statut, 0) << nul.erreurs;
        EXPECT_TRUE(fs::is_character_file(peripherique));
        // The table itself, by its name, through a link or another path.
        fs::create_symlink("t.dat", d / "vers-table.img");
        for (const std::string nom : {"t.dat", "vers-table.img", "./t.dat"}) {
            const auto r = tracer(d, avec({"-o", nom, "t.dat"}));
            EXPECT_EQ(r.statut, 1) << nom;
            EXPECT_EQ(r.sortie, "");
            EXPECT_EQ(r.erreurs, erreur(std::string("impossible d'\xE9" "crire ") + (option.empty() ? "l'image " : "le film ") +
                                        nom + " : c'est une des tables \xE0 dessiner"));
            EXPECT_EQ(lireFichier(d / "t.dat"), table) << nom;
        }
        EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});
    }
}

// gnuplot ends with status 0 when its writes fail: the picture is taken
// from its standard output and checked complete before it goes anywhere,
// and a write that fails is told, status 1, the earlier file kept. A device
// that is full; a file system that fills (a tmpfs of a mount namespace of
// the run alone); a file size limit. No temporary directory is used: one
// that cannot be written changes nothing.
TEST(Placement, EcritureImpossible)
{
    const std::string table = grilleDe(3, 3, [](std::size_t k, std::size_t i) { return double(k * i); });
    for (const std::string option : {"", "--film"}) {
        SCOPED_TRACE(option);
        const std::string quoi = option.empty() ? "l'image " : "le film ";
        const std::string avant = option.empty() ? "" : option + " ";
        Dossier d;
        ecrireFichier(d / "t.dat", table);
        const auto plein = tracer(d, option.empty() ? std::vector<std::string>{"-o", "/dev/full", "t.dat"}
                                                    : std::vector<std::string>{option, "-o", "/dev/full", "t.dat"});
        EXPECT_EQ(plein.statut, 1);
        EXPECT_EQ(plein.sortie, "");
        EXPECT_EQ(plein.erreurs, erreur("impossible d'\xE9" "crire " + quoi + "/dev/full : plus de place sur le disque"));

        const struct {
            std::string commande; // shell text; PLOT stands for the program
            std::string raison;
        } cas[] = {
            {"mkdir disque && unshare -rm sh -c 'mount -t tmpfs -o size=12k tmpfs disque && cp t.dat ancien disque/ && "
             "\"$0\" \"$@\" -o disque/ancien disque/t.dat; s=$?; ls -A disque > contenu; cp disque/ancien ancien; exit $s' PLOT " + avant,
             "plus de place sur le disque"},
            {"ulimit -f 8; PLOT " + avant + "-o ancien t.dat", "fichier trop grand"},
        };
        for (const auto& c : cas) {
            SCOPED_TRACE(c.commande);
            Dossier e;
            ecrireFichier(e / "t.dat", table);
            ecrireFichier(e / "ancien", "image d'avant");
            std::string commande = c.commande;
            commande.replace(commande.find("PLOT"), 4, lancerTrace());
            const auto r = executerCommande(e, "", "TMPDIR=/nonexistent " + commande);
            EXPECT_EQ(r.statut, 1) << r.erreurs;
            EXPECT_EQ(r.sortie, "");
            const std::string nom = c.raison == "fichier trop grand" ? "ancien" : "disque/ancien";
            EXPECT_EQ(r.erreurs, erreur("impossible d'\xE9" "crire " + quoi + nom + " : " + c.raison));
            EXPECT_EQ(lireFichier(e / "ancien"), "image d'avant");
            if (fs::exists(e / "contenu")) {
                EXPECT_EQ(lireFichier(e / "contenu"), "ancien\nt.dat\n");
            }
            EXPECT_EQ(fichiersCaches(e.chemin()), std::vector<std::string>{});
        }
        // No temporary directory needed.
        const auto sansTmp = executerCommande(d, "", "TMPDIR=/nonexistent " + lancerTrace() + " " + avant + "t.dat");
        EXPECT_EQ(sansTmp.statut, 0) << sansTmp.erreurs;
    }
}

// An interrupt while gnuplot draws ends the run at once: gnuplot ended
// with it, one line on standard error, the process ended by its signal, the
// earlier picture kept and nothing left beside it. gnuplot here is a
// stand-in that says when it runs and its process number, then waits.
TEST(Placement, InterruptionPendantLeDessin)
{
    Dossier d;
    ecrireFichier(d / "t.dat", grilleDe(3, 3, [](std::size_t k, std::size_t i) { return double(k + i); }));
    ecrireFichier(d / "t.png", "image d'avant");
    fs::create_directory(d / "bin");
    ecrireFichier(d / "bin/gnuplot", "#!/bin/sh\necho $$ > gnuplot.pid.tmp && mv gnuplot.pid.tmp gnuplot.pid\nexec sleep 600\n");
    fs::permissions(d / "bin/gnuplot", fs::perms::owner_all);
    for (const char* signal : {"TERM", "HUP"}) {
        SCOPED_TRACE(signal);
        fs::remove(d / "gnuplot.pid");
        // Waits for what the program has done: gnuplot started; then for
        // gnuplot's end, which the interrupt brings (a bounded wait, so that
        // a gnuplot left running fails the test instead of holding it).
        // gnuplot's start is waited for boundedly too, so that a program
        // that never starts fails the test instead of holding it.
        const std::string programme = lancerTrace();
        const auto r = executerCommande(
            d, "",
            "{ PATH=" + cite((d / "bin").string()) + ":$PATH " + programme + " t.dat 2>erreurs.txt & p=$!; "
            "n=0; while [ ! -s gnuplot.pid ] && [ $n -lt 6000 ]; do sleep 0.01; n=$((n+1)); done; "
            "[ -s gnuplot.pid ] || { kill $p; echo 'gnuplot jamais lanc\xE9'; exit 99; }; "
            "kill -" + std::string(signal) + " $p; wait $p; s=$?; "
            "g=$(cat gnuplot.pid); n=0; while kill -0 $g 2>/dev/null && [ $n -lt 1000 ]; do sleep 0.01; n=$((n+1)); done; "
            "if kill -0 $g 2>/dev/null; then kill $g; echo 'gnuplot encore l\xE0'; fi; exit $s; }");
        EXPECT_EQ(r.statut, 128 + (std::string(signal) == "TERM" ? 15 : 1));
        EXPECT_EQ(r.sortie, "");
        // (The program's standard error apart: the shell tells of the signal
        // on its own.)
        EXPECT_EQ(lireFichier(d / "erreurs.txt"), erreur("interrompu par le signal SIG" + std::string(signal) + "."));
        EXPECT_EQ(lireFichier(d / "t.png"), "image d'avant");
        EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});
    }
}

} // namespace
