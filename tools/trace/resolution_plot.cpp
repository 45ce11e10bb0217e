// resolution-plot: pictures of the result tables, drawn by gnuplot (Debian:
// gnuplot-nox).
//
//   resolution-plot [-o IMAGE] TABLE           colour map of U over (x, t)
//                                              and a few profiles U(x);
//                                              TABLE.png by default
//   resolution-plot [-o IMAGE] TABLE1 TABLE2   both maps side by side and the
//                                              map of TABLE2 - TABLE1 where
//                                              their points coincide;
//                                              comparaison.png beside TABLE1
//   resolution-plot --film [-o IMAGE] TABLE [TABLE2]
//                                              animated GIF of the profile
//                                              U(x) in time; TABLE.gif or
//                                              comparaison.gif
//   resolution-plot --exacte [-o IMAGE] TABLE  map of the error U - true
//                                              solution and its profiles;
//                                              TABLE-exacte.png
//   resolution-plot --help | -h | --version
//
// The tables are read by the tables' reader (lecture_table.h), as a grid:
// its verdict is every program's. The gnuplot script carries the data
// itself (datablocks) and goes through a pipe; the picture comes back on
// gnuplot's standard output and is put in place only once complete
// (image_gnuplot.h). Status: 0 with the picture written, 1 on a failure, 2
// for a wrong command line. Messages in French, the catalogue's
// (textes_trace.h), in the encoding of the locale (console.h).

#include "console.h"
#include "conventions.h"
#include "image_gnuplot.h"
#include "lecture_table.h"
#include "raisons.h"
#include "remplir.h"
#include "signaux.h"
#include "solution_exacte.h"
#include "textes_commun.h"
#include "textes_trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int largeurSeule = 1200;
constexpr int largeurComparaison = 1500;
constexpr int hauteur = 500;
constexpr int largeurFilm = 800;
// The film's frames: every time of a table of up to this many, else this
// many evenly spread, the first and the last among them.
constexpr std::size_t imagesFilm = 200;
// Hundredths of a second per frame: 200 frames last 10 s.
constexpr int delaiFilm = 5;
// The scale of a signed map spans -E to +E, E this percentile of the gaps:
// a few large gaps (at a boundary, at the first step) do not wash out the
// rest; those beyond E are marked.
constexpr int centile = 99;

// The colour scale of U: viridis, sampled at 11 points. Its lightness grows
// steadily from dark violet through blue and green to yellow, so that equal
// steps of U look like equal steps of colour and the map reads the same in
// grey; a rainbow shows bands where U changes evenly.
constexpr std::string_view viridis = "0 '#440154', 1 '#482576', 2 '#414487', 3 '#35608D', 4 '#2A788E', "
                                     "5 '#21908C', 6 '#22A884', 7 '#43BF71', 8 '#7AD151', 9 '#BBDF27', 10 '#FDE725'";
// The scale of a signed gap: blue below 0, white at 0, red above, each side
// darker as the gap grows (ColorBrewer's RdBu, which reads with every common
// colour blindness).
constexpr std::string_view divergente = "-5 '#053061', -4 '#2166AC', -3 '#4393C3', -2 '#92C5DE', -1 '#D1E5F0', "
                                        "0 '#F7F7F7', 1 '#FDDBC7', 2 '#F4A582', 3 '#D6604D', 4 '#B2182B', 5 '#67001F'";
// The profiles, from the first time to the last: distinct colours on white
// (Okabe and Ito's, without their yellow), the first black, each far from
// the next one's.
constexpr std::string_view couleursProfils = "#000000 #E69F00 #0072B2 #D55E00 #009E73 #56B4E9 #CC79A7";

// A failure, its message in the encoding of the messages already.
int echec(const std::string& message)
{
    signalerErreurEncodee(message);
    return 1;
}

// A wrong command line: its fault, then where to look.
int refuser(const std::string& message)
{
    signalerLigneCommandeEncodee(message);
    return 2;
}

// The failure of a table: it is not one, named with the reason.
struct TableRefusee {
    std::string message;
};

std::string nombre(double v, const char* format = "%.17g")
{
    char texte[40];
    std::snprintf(texte, sizeof texte, format, v);
    return texte;
}

// ---- The command line ---------------------------------------------------------------
//
// The options, each at most once, in either order, before the tables; -o
// takes the next word whatever it is; -- ends them. --help, -h and
// --version stand alone.

struct Demande {
    std::string sortie;
    bool film = false, exacte = false;
    std::vector<std::string> tables;
};

struct Lecture {
    enum class Quoi { demande, aide, version, faute } quoi = Quoi::demande;
    Demande demande;
    std::string faute; // in the encoding of the messages
};

Lecture lire(int argc, char** argv)
{
    Lecture l;
    const auto faute = [&l](std::string message) {
        l.quoi = Lecture::Quoi::faute;
        l.faute = std::move(message);
        return l;
    };
    const auto enTrop = [&](std::string_view a) {
        return faute(pourMessages(texte::argumentEnTrop) + nomPourMessages(a));
    };
    std::vector<std::string_view> a(argv + 1, argv + argc);
    if (!a.empty() && (a[0] == "--help" || a[0] == "-h" || a[0] == "--version")) {
        if (a.size() != 1)
            return enTrop(a[1]);
        l.quoi = a[0] == "--version" ? Lecture::Quoi::version : Lecture::Quoi::aide;
        return l;
    }
    Demande& d = l.demande;
    bool choisi = false;
    std::size_t i = 0;
    for (; i < a.size(); ++i) {
        const std::string_view o = a[i];
        if (o == "--film" || o == "--exacte") {
            bool& deja = o == "--film" ? d.film : d.exacte;
            if (deja)
                return faute(composer(texte::trace::optionDeuxFois, {o}));
            deja = true;
        } else if (o == "-o") {
            if (choisi)
                return faute(composer(texte::trace::optionDeuxFois, {"-o"}));
            if (i + 1 >= a.size())
                return faute(pourMessages(texte::trace::sortieAttendue));
            if (a[i + 1].empty())
                return faute(composer(texte::sortieSansNom, {"-o"}));
            d.sortie = a[++i];
            choisi = true;
        } else if (o == "--") {
            ++i;
            break;
        } else if (o == "--help" || o == "-h" || o == "--version") {
            return enTrop(o);
        } else if (o.size() >= 2 && o[0] == '-') {
            return faute(pourMessages(texte::optionInconnue) + nomPourMessages(o));
        } else {
            break;
        }
    }
    const std::size_t reste = a.size() - i;
    if (reste == 0)
        return faute(pourMessages(texte::trace::tableAttendue));
    if (reste > 2)
        return enTrop(a[i + 2]);
    d.tables.assign(a.begin() + static_cast<std::ptrdiff_t>(i), a.end());
    if (d.exacte) {
        if (d.film)
            return faute(pourMessages(texte::trace::exacteEtFilm));
        if (d.tables.size() != 1)
            return faute(pourMessages(texte::trace::exacteUneTable) + nomPourMessages(d.tables[1]));
    }
    return l;
}

// ---- A table read ----------------------------------------------------------------------

// A table checked for a picture: a grid of at least 2 x 2 finite points, x
// outer. The texts are the table's own, which the titles and the settings
// show; the values, the reader's.
struct Table {
    std::size_t nx = 0, nt = 0;
    std::vector<std::string> xs, ts; // each abscissa's text, each time's (of the first abscissa)
    std::vector<double> x, t;
    std::vector<double> U; // U(x[i], t[j]) at U[i nt + j]
    std::string umin, umax, xmin, xmax;
};

// The table in nom, or TableRefusee with the message that names it.
Table lireTableTrace(const std::string& nom)
{
    const std::string affiche = nomPourMessages(nom);
    std::error_code e;
    const fs::file_status etat = fs::status(nom, e);
    if (!fs::exists(etat))
        throw TableRefusee{pourMessages(texte::trace::tableIntrouvable) + affiche};
    if (!fs::is_regular_file(etat) || access(nom.c_str(), R_OK) != 0)
        throw TableRefusee{pourMessages(texte::trace::tableIllisible) + affiche};
    const auto pasUneTable = [&](std::string_view raison) {
        return TableRefusee{affiche + composer(texte::pasUneTable, {raison})};
    };
    TableLue lue;
    GrilleLue grille;
    try {
        // The grid's verdict first, every program's; then the records with
        // their texts.
        grille = lireGrille(nom);
        lue = lireTable(nom);
    } catch (const PasUneTable& p) {
        throw pasUneTable(pourMessages(p.raison));
    } catch (const LectureImpossible& l) {
        throw TableRefusee{composer(texte::trace::lectureImpossible, {affiche, pourMessages(l.raison)})};
    } catch (const MemoireTableLue&) {
        throw TableRefusee{composer(texte::trace::memoireTable, {affiche})};
    }
    const std::size_t n = lue.enregistrements();
    if (n == 0)
        throw pasUneTable(pourMessages(texte::trace::tableVide));
    const auto& vx = lue.valeursAbscisses();
    const auto& vt = lue.valeursInstants();
    // Nothing infinite nor NaN is drawn: the first such field, as written
    // (1e400 reads as infinite).
    for (std::size_t r = 0; r < n; ++r) {
        const double champs[3] = {vx[lue.x(r)], vt[lue.t(r)], lue.U(r)};
        for (int c = 0; c < 3; ++c) {
            if (std::isfinite(champs[c]))
                continue;
            std::string texte;
            const ChampsEnregistrement ch = lue.champs(r, texte);
            const std::string_view champ = c == 0 ? ch.x : c == 1 ? ch.t : ch.U;
            throw pasUneTable(composer(texte::ligneFautive,
                                       {std::to_string(ch.ligne), composer(texte::trace::valeurNonFinie, {nomPourMessages(champ)})}));
        }
    }
    Table t;
    // A grid: the times of the first abscissa, the same for each.
    t.nx = grille.x.size();
    t.nt = grille.t.size();
    if (t.nx < 2 || t.nt < 2)
        throw pasUneTable(composer(texte::trace::tropPetite, {std::to_string(t.nx), std::to_string(t.nt)}));
    // Each abscissa once: a run of records for an x already drawn would
    // cover its cells.
    {
        std::vector<double> vues(grille.x);
        std::sort(vues.begin(), vues.end());
        if (std::adjacent_find(vues.begin(), vues.end()) != vues.end()) {
            for (std::size_t i = 1; i < t.nx; ++i) {
                if (std::find(grille.x.begin(), grille.x.begin() + static_cast<std::ptrdiff_t>(i), grille.x[i]) ==
                    grille.x.begin() + static_cast<std::ptrdiff_t>(i))
                    continue;
                std::string texte;
                const ChampsEnregistrement ch = lue.champs(i * t.nt, texte);
                throw pasUneTable(composer(texte::ligneFautive,
                                           {std::to_string(ch.ligne), composer(texte::trace::abscisseRepetee, {nomPourMessages(ch.x)})}));
            }
        }
    }
    t.x = std::move(grille.x);
    t.t = std::move(grille.t);
    for (std::size_t i = 0; i < t.nx; ++i)
        t.xs.push_back(lue.abscisses()[lue.x(i * t.nt + t.nt - 1)]);
    for (std::size_t j = 0; j < t.nt; ++j)
        t.ts.push_back(lue.instants()[lue.t(j)]);
    t.U.resize(n);
    std::size_t rmin = 0, rmax = 0;
    for (std::size_t r = 0; r < n; ++r) {
        t.U[r] = lue.U(r);
        if (t.U[r] < t.U[rmin])
            rmin = r;
        if (t.U[r] > t.U[rmax])
            rmax = r;
    }
    std::string texte;
    t.umin = std::string(lue.champs(rmin, texte).U);
    t.umax = std::string(lue.champs(rmax, texte).U);
    std::size_t imin = 0, imax = 0;
    for (std::size_t i = 1; i < t.nx; ++i) {
        if (t.x[i] < t.x[imin])
            imin = i;
        if (t.x[i] > t.x[imax])
            imax = i;
    }
    t.xmin = lue.abscisses()[lue.x(imin * t.nt)];
    t.xmax = lue.abscisses()[lue.x(imax * t.nt)];
    return t;
}

// ---- What gnuplot is given ------------------------------------------------------------

// A datablock of the script: its lines, then the end.
void bloc(std::string& s, std::string_view nom, const std::string& lignes)
{
    s.append(nom).append(" << EOD\n").append(lignes).append("EOD\n");
}

// The settings of table n ("1", "2") and the datablocks of its map $cN
// ("x t x1 x2 t1 t2 U": the node, the cell around it, half way to the next
// nodes, and U) and of its profiles $pN_K ("x U" at a few times).
struct Carte {
    std::vector<std::string> lignes, colonnes; // the texts of each cell's x edges, t edges
};

std::string parametres(const Table& t, std::string_view n)
{
    std::string s;
    s += "nx" + std::string(n) + " = " + std::to_string(t.nx) + "; nt" + std::string(n) + " = " + std::to_string(t.nt) + "\n";
    s += "umin" + std::string(n) + " = " + t.umin + "; umax" + std::string(n) + " = " + t.umax + "\n";
    s += "xmin" + std::string(n) + " = " + t.xmin + "; xmax" + std::string(n) + " = " + t.xmax + "\n";
    return s;
}

// In b[0..m] the edges of the cells of the m values v, each half way to
// its neighbours, the outer ones as far beyond the end values as the next
// edge is inside them.
std::vector<double> bornes(const std::vector<double>& v)
{
    const std::size_t m = v.size();
    std::vector<double> b(m + 1);
    for (std::size_t i = 1; i < m; ++i)
        b[i] = (v[i - 1] + v[i]) / 2;
    b[0] = v[0] - (b[1] - v[0]);
    b[m] = v[m - 1] + (v[m - 1] - b[m - 1]);
    return b;
}

// The lines of the map's cells: one cell a node, centred on it, so that the
// colour of a node is where the node is; a blank line after each abscissa.
// In cadre, the settings of its outer edges.
std::string cellules(const Table& t, std::string_view n, std::string& cadre, Carte& carte)
{
    const std::vector<double> bx = bornes(t.x), bt = bornes(t.t);
    for (std::size_t i = 0; i < t.nx; ++i)
        carte.lignes.push_back(nombre(bx[i]) + " " + nombre(bx[i + 1]));
    for (std::size_t j = 0; j < t.nt; ++j)
        carte.colonnes.push_back(nombre(bt[j]) + " " + nombre(bt[j + 1]));
    std::string s;
    for (std::size_t i = 0; i < t.nx; ++i) {
        for (std::size_t j = 0; j < t.nt; ++j)
            s += t.xs[i] + " " + t.ts[j] + " " + carte.lignes[i] + " " + carte.colonnes[j] + " " + nombre(t.U[i * t.nt + j]) + "\n";
        s += "\n";
    }
    const std::string m(n);
    cadre = "cx1_" + m + " = " + nombre(bx[0]) + "; cx2_" + m + " = " + nombre(bx[t.nx]) + "; ct1_" + m + " = " +
            nombre(bt[0]) + "; ct2_" + m + " = " + nombre(bt[t.nt]) + "\n";
    return s;
}

// The index, from 0, of the time at fraction f of the table's times.
std::size_t instantA(double f, std::size_t nt)
{
    return static_cast<std::size_t>(f * static_cast<double>(nt - 1) + 0.5);
}

// Table n's settings and datablocks for the map and the profiles.
std::string preparerCarte(const Table& t, std::string_view n, Carte& carte)
{
    std::string blocs, cadre;
    bloc(blocs, "$c" + std::string(n), cellules(t, n, cadre, carte));
    std::string s = parametres(t, n) + cadre;
    // Profiles at a few times, more of them early where U changes fast.
    const double f[] = {0, 0.02, 0.05, 0.1, 0.2, 0.5, 1};
    std::vector<std::string> tp;
    std::size_t dernier = t.nt;
    for (const double q : f) {
        const std::size_t j = instantA(q, t.nt);
        if (j == dernier)
            continue;
        dernier = j;
        std::string lignes;
        for (std::size_t i = 0; i < t.nx; ++i)
            lignes += t.xs[i] + " " + nombre(t.U[i * t.nt + j]) + "\n";
        tp.push_back(t.ts[j]);
        bloc(blocs, "$p" + std::string(n) + "_" + std::to_string(tp.size()), lignes);
    }
    s += "np" + std::string(n) + " = " + std::to_string(tp.size()) + "\n";
    for (std::size_t q = 0; q < tp.size(); ++q)
        s += "tp" + std::string(n) + "_" + std::to_string(q + 1) + " = \"" + tp[q] + "\"\n";
    return blocs + s;
}

// Of the gaps a (reordered): the largest; the centile-th percentile (the
// smallest value that many hundredths of the gaps do not exceed); how many
// lie beyond it.
struct Echelle {
    double maximum = 0, echelle = 0;
    std::size_t audela = 0;
};

Echelle echelleDesEcarts(std::vector<double> a)
{
    Echelle e;
    const std::size_t n = a.size();
    for (const double v : a)
        e.maximum = std::max(e.maximum, v);
    std::size_t rang = centile * n / 100;
    if (rang * 100 < static_cast<std::size_t>(centile) * n)
        ++rang;
    if (n > 0) {
        std::nth_element(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(rang - 1), a.end());
        e.echelle = a[rang - 1];
    }
    // All the gaps but a hundredth at 0: the scale of the others; no gap at
    // all: any scale, the map is white.
    if (e.echelle == 0)
        e.echelle = e.maximum > 0 ? e.maximum : 1;
    for (const double v : a)
        if (v > e.echelle)
            ++e.audela;
    return e;
}

// The k-th smallest (from 1) of a.
double selection(std::vector<double> a, std::size_t k)
{
    std::nth_element(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(k - 1), a.end());
    return a[k - 1];
}

// A gap as a profile's line shows it: six significant digits, an integer
// as an integer.
std::string ecartCourt(double e)
{
    if (e == std::trunc(e) && std::fabs(e) < 1e15)
        return nombre(e, "%.0f");
    return nombre(e, "%.6g");
}

// The gap U2 - U1 where both tables have a record at the same (x, t), as
// they spell them, in the cell of table 1 around that point: $c3, and its
// scale.
std::string ecartDesTables(const Table& a, const Carte& ca, const Table& b)
{
    std::unordered_map<std::string, double> u;
    for (std::size_t i = 0; i < b.nx; ++i)
        for (std::size_t j = 0; j < b.nt; ++j)
            u[b.xs[i] + ' ' + b.ts[j]] = b.U[i * b.nt + j];
    std::string lignes;
    std::vector<double> ecarts;
    for (std::size_t i = 0; i < a.nx; ++i) {
        bool ecrit = false;
        for (std::size_t j = 0; j < a.nt; ++j) {
            const auto p = u.find(a.xs[i] + ' ' + a.ts[j]);
            if (p == u.end())
                continue;
            const double d = p->second - a.U[i * a.nt + j];
            lignes += a.xs[i] + " " + a.ts[j] + " " + ca.lignes[i] + " " + ca.colonnes[j] + " " + nombre(d) + "\n";
            ecrit = true;
            ecarts.push_back(std::fabs(d));
        }
        if (ecrit)
            lignes += "\n";
    }
    std::string s;
    bloc(s, "$c3", lignes);
    const Echelle e = echelleDesEcarts(ecarts);
    return s + "ncommun = " + std::to_string(ecarts.size()) + "; echelle = " + nombre(e.echelle) +
           "; ecartMax = " + nombre(e.maximum) + "; audela = " + std::to_string(e.audela) + "\n";
}

// The error U - true solution over the table: the cells of its map $c3
// (those of $c1, the error in place of U; none for a record outside the
// domain), its profiles $eK ("x |U - exacte|", where it is above 1e-14, the
// accuracy of the true solution: at x = 0 and x = 1 it is 0 but for that)
// at the first time, the first step, then 5 %, 10 %, 20 %, 50 % and 100 % of
// the time span; the scale of the map and the points beyond it, as for the
// gap of two tables; the profiles drawn (those with a point left) and their
// times; the range of their logarithmic axis, from a tenth of the smallest
// of their medians (or half their smallest value, if that is more) to
// twice their largest value.
std::string ecartsExacts(const Table& t, const Carte& carte)
{
    const SolutionExacteGrille exacte(t.x, t.t);
    // The profiles, by the index of their time.
    std::vector<std::size_t> profil(t.nt, 0);
    std::size_t np = 0;
    profil[0] = ++np;
    profil[1] = ++np;
    std::size_t dernier = 1;
    for (const double f : {0.05, 0.1, 0.2, 0.5, 1.0}) {
        const std::size_t j = instantA(f, t.nt);
        if (j > dernier) {
            profil[j] = ++np;
            dernier = j;
        }
    }
    std::vector<std::string> lignesProfils(np + 1), tp(np + 1);
    std::vector<std::vector<double>> valeurs(np + 1);
    std::string lignes;
    std::vector<double> ecarts;
    std::size_t hors = 0;
    for (std::size_t i = 0; i < t.nx; ++i) {
        bool ecrit = false;
        for (std::size_t j = 0; j < t.nt; ++j) {
            const double s = exacte.valeur(i, j);
            if (std::isnan(s)) {
                ++hors;
                continue;
            }
            const double d = t.U[i * t.nt + j] - s;
            lignes += t.xs[i] + " " + t.ts[j] + " " + carte.lignes[i] + " " + carte.colonnes[j] + " " + nombre(d) + "\n";
            ecrit = true;
            const double e = std::fabs(d);
            ecarts.push_back(e);
            if (const std::size_t q = profil[j]; q != 0) {
                tp[q] = t.ts[j];
                if (e > 1e-14) {
                    lignesProfils[q] += t.xs[i] + " " + ecartCourt(e) + "\n";
                    valeurs[q].push_back(e);
                }
            }
        }
        if (ecrit)
            lignes += "\n";
    }
    std::string s;
    bloc(s, "$c3", lignes);
    const Echelle e = echelleDesEcarts(ecarts);
    s += "necarts = " + std::to_string(ecarts.size()) + "; hors = " + std::to_string(hors) + "; echelle = " +
         nombre(e.echelle) + "; ecartMax = " + nombre(e.maximum) + "; audela = " + std::to_string(e.audela) + "\n";
    std::string liste;
    double bas = -1, plusPetit = -1, haut = 0;
    for (std::size_t q = 1; q <= np; ++q) {
        if (valeurs[q].empty())
            continue;
        bloc(s, "$e" + std::to_string(q), lignesProfils[q]);
        liste += (liste.empty() ? "" : " ") + std::to_string(q);
        s += "tp3_" + std::to_string(q) + " = \"" + tp[q] + "\"\n";
        for (const double v : valeurs[q]) {
            haut = std::max(haut, v);
            if (plusPetit < 0 || v < plusPetit)
                plusPetit = v;
        }
        const double mediane = selection(valeurs[q], (valeurs[q].size() + 1) / 2);
        if (bas < 0 || mediane / 10 < bas)
            bas = mediane / 10;
    }
    if (!liste.empty()) {
        if (plusPetit / 2 > bas)
            bas = plusPetit / 2;
        haut *= 2;
        if (bas >= haut / 100)
            bas = haut / 100;
    }
    return s + "profils3 = \"" + liste + "\"; bas3 = " + nombre(bas) + "; haut3 = " + nombre(haut) + "\n";
}

// text for a single-quoted gnuplot string, on one line.
std::string guillemets(std::string_view texte)
{
    std::string s;
    for (const char c : texte) {
        if (static_cast<unsigned char>(c) < 0x20)
            s += '?';
        else if (c == '\'')
            s += "''";
        else
            s += c;
    }
    return s;
}

// The catalogue's words for the script (UTF-8).
std::string mots(std::string_view latin1)
{
    return latin1VersUtf8(latin1);
}

std::string nomDeFichier(const std::string& chemin)
{
    return fs::path(chemin).filename().string();
}

// The method the name tells, else the file name, for guillemets.
std::string titre(const std::string& table)
{
    const std::string b = nomDeFichier(table);
    if (b.find("analytique") != std::string::npos)
        return guillemets(mots(texte::trace::titreAnalytique));
    if (b.find("numerique") != std::string::npos)
        return guillemets(mots(texte::trace::titreNumerique));
    return guillemets(b);
}

// The layout, in pixels of the picture: the frames of the plots, and the
// colour bars at their right. Each panel has room at its left for its tick
// labels and its axis label, and the bars for theirs.
std::string entete(int largeur)
{
    const std::string l = std::to_string(largeur), h = std::to_string(hauteur);
    return "set encoding utf8\n"
           "set terminal pngcairo size " + l + "," + h + " font 'Sans,10'\n"
           "L = " + l + ".0; H = " + h + ".0\n"
           "bas = 62 / H; haut = 1 - 58 / H; hauteurCadre = haut - bas\n"
           "cadre(g, d) = sprintf('set lmargin at screen %.6f; set rmargin at screen %.6f; set bmargin at screen %.6f; "
           "set tmargin at screen %.6f', g / L, d / L, bas, haut)\n"
           "barre(g) = sprintf('set colorbox user origin screen %.6f, screen %.6f size screen %.6f, screen %.6f', "
           "g / L, bas, 16 / L, haut - bas)\n"
           "set tics out nomirror\n"
           "set format x '%g'; set format y '%g'; set format cb '%g'\n"
           "set style fill solid 1.0 noborder\n";
}

// The colour map of the cells of datablock in the frame from pixel g to
// pixel d, on the x range [X1:X2] and the t range [T1:T2], its title and its
// colour bar already set; plus is drawn over it. Each cell reaches 0.6
// pixel beyond its edges, under the next one: two cells side by side leave
// no light seam between them.
std::string carte(std::string_view donnees, int g, int d, std::string_view plus = {})
{
    return "eval cadre(" + std::to_string(g) + ", " + std::to_string(d) + ")\n"
           "set xlabel 'x'\n"
           "set ylabel 't'\n"
           "set xrange [X1:X2]\n"
           "set yrange [T1:T2]\n"
           "ex = 0.6 * (X2 - X1) / (" + std::to_string(d) + " - " + std::to_string(g) + "); et = 0.6 * (T2 - T1) / (hauteurCadre * H)\n"
           "plot '" + std::string(donnees) + "' using 1:2:($3 - ex):($4 + ex):($5 - et):($6 + et):7 with boxxyerror fillcolor palette notitle" +
           std::string(plus) + "\n";
}

constexpr std::string_view croix =
    ", '' using 1:(abs($7) > echelle ? $2 : NaN) with points pt 2 ps 0.8 lw 1.5 lc rgb 'white' notitle";

std::string scriptUneTable(const Table& t, const std::string& nom)
{
    Carte c;
    std::string s = entete(largeurSeule);
    s += preparerCarte(t, "1", c);
    s += "set palette defined (" + std::string(viridis) + ")\n"
         "if (umin1 < umax1) { set cbrange [umin1:umax1] }\n"
         "set multiplot\n"
         "X1 = cx1_1; X2 = cx2_1; T1 = ct1_1; T2 = ct2_1\n"
         "eval barre(488); set cblabel 'U'\n"
         "set title '" + titre(nom) + "' noenhanced\n";
    s += carte("$c1", 72, 472);
    // The profiles, on a U axis with a margin of 5 % above and below: no
    // profile lies on the frame.
    s += "unset colorbox\n"
         "set title '" + guillemets(mots(texte::trace::titreProfils)) + "'\n"
         "set xlabel 'x'\n"
         "set ylabel 'U'\n"
         "set xrange [xmin1:xmax1]\n"
         "marge = umax1 > umin1 ? 0.05 * (umax1 - umin1) : 1\n"
         "set yrange [umin1 - marge:umax1 + marge]\n"
         "set key outside right top\n"
         "set grid\n"
         "eval cadre(670, 1040)\n"
         "couleurs = '" + std::string(couleursProfils) + "'\n"
         "plot for [q=1:np1] sprintf('$p1_%d', q) using 1:2 with lines lw 2 lc rgb word(couleurs, q) "
         "title sprintf('t = %s', value(sprintf('tp1_%d', q)))\n"
         "unset multiplot\n";
    return s;
}

std::string scriptComparaison(const Table& a, const std::string& nomA, const Table& b, const std::string& nomB)
{
    Carte ca, cb;
    std::string s = entete(largeurComparaison);
    s += preparerCarte(a, "1", ca);
    s += preparerCarte(b, "2", cb);
    s += ecartDesTables(a, ca, b);
    // One colour scale for both maps, so that equal colours are equal U; its
    // bar, right of the second map, serves both. The three maps on the same
    // axes, which cover both tables.
    s += "umin = umin1 < umin2 ? umin1 : umin2; umax = umax1 > umax2 ? umax1 : umax2\n"
         "set palette defined (" + std::string(viridis) + ")\n"
         "if (umin < umax) { set cbrange [umin:umax] }\n"
         "X1 = cx1_1 < cx1_2 ? cx1_1 : cx1_2; X2 = cx2_1 > cx2_2 ? cx2_1 : cx2_2\n"
         "T1 = ct1_1 < ct1_2 ? ct1_1 : ct1_2; T2 = ct2_1 > ct2_2 ? ct2_1 : ct2_2\n"
         "set multiplot\n"
         "unset colorbox\n"
         "set title '" + titre(nomA) + "' noenhanced\n";
    s += carte("$c1", 72, 402);
    s += "eval barre(866); set cblabel 'U'\n"
         "set title '" + titre(nomB) + "' noenhanced\n";
    s += carte("$c2", 522, 852);
    s += "if (ncommun >= 1) {\n"
         "    set title sprintf(\"" + mots(texte::trace::echelleEcart) + "\", echelle, '" + std::to_string(centile) +
         "', audela, ecartMax) noenhanced\n"
         "    set palette defined (" + std::string(divergente) + ")\n"
         "    set cbrange [-echelle:echelle]\n"
         "    eval barre(1376); set cblabel '" + guillemets(mots(texte::trace::etiquetteEcart)) + "'\n";
    s += carte("$c3", 1032, 1362, croix);
    s += "} else {\n"
         "    set title '" + guillemets(mots(texte::trace::titreEcart)) + "'\n"
         "    unset colorbox\n"
         "    set label 1 '" + guillemets(mots(texte::trace::aucunPointCommun)) + "' at graph 0.5, graph 0.5 center\n"
         "    plot [0:1][0:1] NaN notitle\n"
         "}\n"
         "unset multiplot\n";
    return s;
}

std::string scriptExacte(const Table& t, const std::string& nom)
{
    Carte c;
    std::string s = entete(largeurSeule);
    s += preparerCarte(t, "1", c);
    s += ecartsExacts(t, c);
    s += "set multiplot\n"
         "X1 = cx1_1; X2 = cx2_1; T1 = ct1_1; T2 = ct2_1\n";
    // The map of the error, on the scale of the gap of two tables.
    s += "set title sprintf('" + guillemets(mots(texte::trace::titreErreur)) + "', '" + titre(nom) + "') . "
         "(hors > 0 ? sprintf('" + guillemets(mots(texte::trace::horsDomaine)) + "', hors) : '') . "
         "sprintf(\"" + mots(texte::trace::echelleErreur) + "\", echelle, '" + std::to_string(centile) +
         "', audela, ecartMax) noenhanced\n"
         "if (necarts >= 1) {\n"
         "    set palette defined (" + std::string(divergente) + ")\n"
         "    set cbrange [-echelle:echelle]\n"
         "    eval barre(488); set cblabel '" + guillemets(mots(texte::trace::etiquetteErreur)) + "'\n";
    s += carte("$c3", 72, 472, croix);
    // Its profiles, on a logarithmic axis: the first steps' error and the
    // last time's, orders of magnitude apart, both read.
    s += "} else {\n"
         "    unset colorbox\n"
         "    set label 1 '" + guillemets(mots(texte::trace::aucunPointDansLeDomaine)) + "' at graph 0.5, graph 0.5 center\n"
         "    eval cadre(72, 472)\n"
         "    plot [0:1][0:1] NaN notitle\n"
         "    unset label 1\n"
         "}\n"
         "unset colorbox\n"
         "set title '" + guillemets(mots(texte::trace::titreProfilsErreur)) + "'\n"
         "set xlabel 'x'\n"
         "set ylabel '" + guillemets(mots(texte::trace::axeErreur)) + "'\n"
         "set xrange [xmin1:xmax1]\n"
         "set key outside right top\n"
         "set grid\n"
         "eval cadre(700, 1060)\n"
         "if (strlen(profils3) > 0) {\n"
         "    set logscale y\n"
         "    set yrange [bas3:haut3]\n"
         "    set format y '%.0e'\n"
         "    couleurs = '" + std::string(couleursProfils) + "'\n"
         "    plot for [k=1:words(profils3)] sprintf('$e%s', word(profils3, k)) using 1:2 with lines lw 2 "
         "lc rgb word(couleurs, k) title sprintf('t = %s', value('tp3_' . word(profils3, k)))\n"
         "} else {\n"
         "    set label 1 '" + guillemets(mots(texte::trace::ecartNul)) + "' at graph 0.5, graph 0.5 center\n"
         "    plot [xmin1:xmax1][0:1] NaN notitle\n"
         "}\n"
         "unset multiplot\n";
    return s;
}

// The film's datablocks: the profiles at the times of the frames, one block
// each in $fN (blocks apart by two empty lines, for gnuplot's index). The
// first table chooses the times: all of them up to imagesFilm, else that
// many evenly spread over its records, the first and the last among them.
// The second shows at each of these times its profile at its latest time
// not after it, nothing before its first time.
struct Image {
    std::string instant;                 // the frame's time, as the first table writes it
    std::optional<std::size_t> bloc;     // the second table's block
    std::string instantSecond;           // and its time
    bool memeInstant = true;             // whether the two times are the same number
};

std::string scriptFilm(const std::vector<Table>& tables, const std::vector<std::string>& noms)
{
    const Table& a = tables[0];
    std::string s = "set encoding utf8\n"
                    "set terminal gif animate delay " + std::to_string(delaiFilm) + " loop 0 size " +
                    std::to_string(largeurFilm) + "," + std::to_string(hauteur) + " font 'Sans,10'\n";
    std::vector<Image> images;
    std::vector<double> instants;
    {
        std::string lignes;
        const std::size_t n = std::min(imagesFilm, a.nt);
        for (std::size_t q = 0; q < n; ++q) {
            const std::size_t j = n == 1 ? 0 : static_cast<std::size_t>(static_cast<double>(q * (a.nt - 1)) / static_cast<double>(n - 1) + 0.5);
            if (q > 0)
                lignes += "\n\n";
            for (std::size_t i = 0; i < a.nx; ++i)
                lignes += a.xs[i] + " " + nombre(a.U[i * a.nt + j]) + "\n";
            images.push_back({a.ts[j], std::nullopt, {}, true});
            instants.push_back(a.t[j]);
        }
        bloc(s, "$f1", lignes);
    }
    s += parametres(a, "1");
    if (tables.size() == 2) {
        const Table& b = tables[1];
        std::string lignes;
        std::vector<std::optional<std::size_t>> blocs(b.nt);
        std::size_t nombreBlocs = 0;
        for (std::size_t k = 0; k < images.size(); ++k) {
            std::optional<std::size_t> meilleur;
            for (std::size_t j = 0; j < b.nt; ++j)
                if (b.t[j] <= instants[k] && (!meilleur || b.t[j] > b.t[*meilleur]))
                    meilleur = j;
            if (!meilleur)
                continue;
            if (!blocs[*meilleur]) {
                if (nombreBlocs > 0)
                    lignes += "\n\n";
                for (std::size_t i = 0; i < b.nx; ++i)
                    lignes += b.xs[i] + " " + nombre(b.U[i * b.nt + *meilleur]) + "\n";
                blocs[*meilleur] = nombreBlocs++;
            }
            images[k].bloc = blocs[*meilleur];
            images[k].instantSecond = b.ts[*meilleur];
            images[k].memeInstant = b.t[*meilleur] == instants[k];
        }
        bloc(s, "$f2", lignes);
        s += parametres(b, "2");
        s += "xmin = xmin1 < xmin2 ? xmin1 : xmin2; xmax = xmax1 > xmax2 ? xmax1 : xmax2\n"
             "umin = umin1 < umin2 ? umin1 : umin2; umax = umax1 > umax2 ? umax1 : umax2\n";
    } else {
        s += "xmin = xmin1; xmax = xmax1; umin = umin1; umax = umax1\n";
    }
    // A margin of 5 % above and below U, one of 1 around a constant U.
    s += "marge = umax > umin ? 0.05 * (umax - umin) : 1\n"
         "set xrange [xmin:xmax]\n"
         "set yrange [umin - marge:umax + marge]\n"
         "set xlabel 'x'\n"
         "set ylabel 'U'\n"
         "set grid\n"
         "set key horizontal tmargin center\n";
    // Each table by its file name in the key; by the whole path as given
    // where both have the same file name.
    std::string cle1 = nomDeFichier(noms[0]), cle2;
    if (noms.size() == 2) {
        cle2 = nomDeFichier(noms[1]);
        if (cle1 == cle2) {
            cle1 = noms[0];
            cle2 = noms[1];
        }
    }
    cle1 = guillemets(cle1);
    cle2 = guillemets(cle2);
    // With two tables the first is a wide light band and the second a
    // narrow dark line over it: where the profiles agree, both still show.
    const bool deux = noms.size() == 2;
    const std::string courbe1 = deux ? " using 1:2 with lines lw 6 lc rgb '#E69F00'" : " using 1:2 with lines lw 2 lc rgb '#0072B2'";
    const std::string courbe2 = " using 1:2 with lines lw 2 lc rgb '#0072B2'";
    for (std::size_t q = 0; q < images.size(); ++q) {
        const Image& im = images[q];
        s += "set title 't = " + im.instant + "'\n";
        s += "plot '$f1' index " + std::to_string(q) + courbe1 + " title '" + cle1 + "' noenhanced";
        if (im.bloc) {
            s += ", '$f2' index " + std::to_string(*im.bloc) + courbe2 + " title '" + cle2;
            if (!im.memeInstant)
                s += " (t = " + im.instantSecond + ")";
            s += "' noenhanced";
        }
        s += "\n";
    }
    return s;
}

// nom without its last ".dat", as the default names are made.
std::string sansDat(const std::string& nom)
{
    constexpr std::string_view dat = ".dat";
    if (nom.size() >= dat.size() && nom.compare(nom.size() - dat.size(), dat.size(), dat) == 0)
        return nom.substr(0, nom.size() - dat.size());
    return nom;
}

// The directory part of nom as written, its last slash included: "" for a
// name without one.
std::string dossierDe(const std::string& nom)
{
    const std::size_t barre = nom.rfind('/');
    return barre == std::string::npos ? std::string() : nom.substr(0, barre + 1);
}

int tracer(const Demande& d)
{
    std::vector<Table> tables;
    try {
        for (const std::string& nom : d.tables)
            tables.push_back(lireTableTrace(nom));
    } catch (const TableRefusee& r) {
        return echec(r.message);
    } catch (const std::bad_alloc&) {
        return echec(composer(texte::trace::memoireTable, {nomPourMessages(d.tables[tables.size()])}));
    }
    const bool deux = d.tables.size() == 2;
    std::string sortie = d.sortie;
    if (sortie.empty()) {
        const std::string& premier = d.tables[0];
        sortie = d.film     ? (deux ? dossierDe(premier) + "comparaison.gif" : sansDat(premier) + ".gif")
                 : d.exacte ? sansDat(premier) + "-exacte.png"
                 : deux     ? dossierDe(premier) + "comparaison.png"
                            : sansDat(premier) + ".png";
    }
    const std::string_view quoi = d.film ? texte::trace::quoiFilm : texte::trace::quoiImage;
    const auto faute = [&](std::string pourquoi) {
        return echec(composer(texte::trace::imageImpossible, {pourMessages(quoi), nomPourMessages(sortie), pourquoi}));
    };
    std::error_code ignore;
    if (fs::is_directory(sortie, ignore))
        return faute(pourMessages(texte::raison::estUnDossier));
    // The picture never takes the place of a table it draws, whatever name
    // leads to it (a link, another path).
    for (const std::string& nom : d.tables)
        if (fs::equivalent(sortie, nom, ignore))
            return faute(pourMessages(texte::trace::estUneTable));

    std::string script;
    try {
        script = d.film     ? scriptFilm(tables, d.tables)
                 : d.exacte ? scriptExacte(tables[0], d.tables[0])
                 : deux     ? scriptComparaison(tables[0], d.tables[0], tables[1], d.tables[1])
                            : scriptUneTable(tables[0], d.tables[0]);
    } catch (const std::bad_alloc&) {
        return echec(pourMessages(texte::raison::memoire));
    }
    tables.clear();
    const IssueImage issue = dessinerImage(script, d.film ? FormatImage::gif : FormatImage::png, sortie);
    const auto raison = [](int erreur) {
        return pourMessages(erreur != 0 ? raisonSysteme(erreur) : std::string(texte::trace::erreurSysteme));
    };
    switch (issue.etat) {
    case IssueImage::Etat::faite:
        break;
    case IssueImage::Etat::gnuplotEchoue: {
        // gnuplot's lines as it wrote them, without the last line end.
        std::string lignes = issue.messages;
        while (!lignes.empty() && lignes.back() == '\n')
            lignes.pop_back();
        return echec(composer(texte::trace::gnuplotEchoue, {lignes}));
    }
    case IssueImage::Etat::gnuplotIntrouvable:
        return echec(pourMessages(texte::trace::gnuplotIntrouvable));
    case IssueImage::Etat::gnuplotNonLance:
        return echec(composer(texte::trace::gnuplotNonLance, {raison(issue.erreur)}));
    case IssueImage::Etat::gnuplotIndisponible:
        return echec(pourMessages(texte::trace::gnuplotIndisponible));
    case IssueImage::Etat::incomplete:
        return echec(pourMessages(d.film ? texte::trace::filmIncomplet : texte::trace::imageIncomplete));
    case IssueImage::Etat::creation:
    case IssueImage::Etat::ecriture:
    case IssueImage::Etat::remplacement:
        return faute(raison(issue.erreur));
    }
    const std::string ligne =
        composer(d.film ? texte::trace::filmCree : texte::imageCreee, {nomPourMessages(sortie)}) + "\n";
    if (std::fwrite(ligne.data(), 1, ligne.size(), stdout) != ligne.size() || std::fflush(stdout) != 0)
        return echec(pourMessages(texte::ecritureSortieImpossible));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The messages begin with the name it is started under, as the usage
    // does; without the suffix that makes a program of a file on Windows.
    std::string invoque = argc > 0 && argv[0][0] != '\0' ? fs::path(argv[0]).filename().string()
                                                         : std::string(texte::trace::nomProgramme);
    if (constexpr std::string_view exe = ".exe";
        invoque.size() > exe.size() && invoque.compare(invoque.size() - exe.size(), exe.size(), exe) == 0)
        invoque.resize(invoque.size() - exe.size());
    nommerProgramme(invoque);
    configurerConsole();
    // A closed output is an ordinary write error; an interrupt ends gnuplot,
    // removes an unfinished picture and says so in one line.
    const GardeSignaux signaux;
    preparerInterruption([](EtatTable, std::string_view signal) {
        return ligneMessage(prefixeErreur(), composer(texte::interrompuSansTable, {signal}));
    });
    const Lecture l = lire(argc, argv);
    switch (l.quoi) {
    case Lecture::Quoi::faute:
        return refuser(l.faute);
    case Lecture::Quoi::aide:
    case Lecture::Quoi::version: {
        const std::string texte =
            l.quoi == Lecture::Quoi::aide
                ? pourMessages(texte::remplir(
                      texte::trace::aide,
                      {invoque, invoque, invoque, invoque, std::to_string(largeurSeule), std::to_string(hauteur),
                       std::to_string(largeurComparaison), std::to_string(hauteur), std::to_string(centile),
                       std::to_string(largeurFilm), std::to_string(hauteur), std::to_string(imagesFilm),
                       std::to_string(largeurSeule), std::to_string(hauteur), std::to_string(centile)}) +
                  "\n\n" + texteFinAide() + "\n")
                : pourMessages(texteVersion(texte::trace::nomProgramme) + "\n");
        if (std::fwrite(texte.data(), 1, texte.size(), stdout) != texte.size() || std::fflush(stdout) != 0)
            return echec(pourMessages(texte::ecritureSortieImpossible));
        return 0;
    }
    case Lecture::Quoi::demande:
        break;
    }
    return tracer(l.demande);
}
