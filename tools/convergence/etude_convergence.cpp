#include "etude_convergence.h"

#include "console.h"
#include "domaine.h"
#include "methodes.h"
#include "precision.h"
#include "solution_exacte.h"
#include "remplir.h"
#include "textes_convergence.h"

#include <charconv>
#include <cmath>
#include <cstdio>

double pasTNiveau(const Etude& e, int k)
{
    return e.raffiner == Raffinement::espace ? e.pasT : std::ldexp(e.pasT, -k);
}

double pasXNiveau(const Etude& e, int k)
{
    return e.raffiner == Raffinement::temps ? e.pasX : std::ldexp(e.pasX, -k);
}

namespace {

// The errors of a filled table, level by level: the levels are stored one
// after the other, and the true solution's time factors belong to a level.
template <typename Table>
void mesurer(const Table& U, double pasX, double pasT, ErreursNiveau& r)
{
    const auto noeuds = static_cast<std::size_t>(U.n) + 1;
    const auto niveaux = static_cast<std::size_t>(U.m) + 1;
    std::vector<double> x(noeuds), t(niveaux);
    for (std::size_t i = 0; i < noeuds; ++i)
        x[i] = pointGrille(i, pasX);
    for (std::size_t j = 0; j < niveaux; ++j)
        t[j] = pointGrille(j, pasT);
    const SolutionExacteGrille exacte(x, t);
    double sommeCarres = 0;
    for (std::size_t j = 0; j < niveaux; ++j) {
        double pire = 0;
        for (std::size_t i = 0; i < noeuds; ++i) {
            const double ecart = std::fabs(U.valeur(i, j) - exacte.valeur(i, j));
            sommeCarres += ecart * ecart;
            pire = std::fmax(pire, ecart);
        }
        r.maximale = std::fmax(r.maximale, pire);
        if (j + 1 == niveaux)
            r.finale = pire;
    }
    r.quadratique = std::sqrt(sommeCarres / static_cast<double>(r.enregistrements));
}

// The shortest text that reads back as v.
std::string exacte(double v)
{
    char texte[32];
    return std::string(texte, std::to_chars(texte, texte + sizeof texte, v).ptr);
}

std::string erreur(double v)
{
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.6e", v);
    return texte;
}

std::string ordre(double avant, double maintenant)
{
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.3f", std::log2(avant / maintenant));
    return texte;
}

} // namespace

ErreursNiveau calculerNiveau(double pasX, double pasT, double T, Precision precision)
{
    ErreursNiveau r;
    r.pasT = pasT;
    r.pasX = pasX;
    r.n = static_cast<int>(compte(1, pasX));
    r.m = static_cast<int>(compte(T, pasT));
    r.enregistrements = (static_cast<std::uint64_t>(r.n) + 1) * (static_cast<std::uint64_t>(r.m) + 1);
    if (precision == Precision::simple)
        mesurer(schemaNumerique(pasX, pasT, r.n, r.m), pasX, pasT, r);
    else
        mesurer(schemaNumeriqueDouble(pasX, pasT, r.n, r.m), pasX, pasT, r);
    return r;
}

double octetsNiveau(double pasX, double pasT, double T, Precision precision)
{
    const double noeuds = static_cast<double>(compte(1, pasX)) + 1, niveaux = static_cast<double>(compte(T, pasT)) + 1;
    const double table = precision == Precision::simple ? tailleTableNumerique(static_cast<int>(noeuds - 1), static_cast<int>(niveaux - 1))
                                                        : tailleTableNumeriqueDouble(static_cast<int>(noeuds - 1), static_cast<int>(niveaux - 1));
    // Per abscissa: x, e^(-x/2) and up to termesSerieMax sines; per
    // instant: t, its form and up to termesSerieMax coefficients.
    const double facteurs = (noeuds + niveaux) * (termesSerieMax + 4) * sizeof(double);
    return table + facteurs;
}

std::string enTeteEtude()
{
    return "# pasT pasX enregistrements erreur_max erreur_rms erreur_max_finale ordre_max ordre_rms "
           "ordre_max_finale\n";
}

std::string ligneEtude(const ErreursNiveau& n, const ErreursNiveau* p)
{
    std::string l = exacte(n.pasT) + " " + exacte(n.pasX) + " " + std::to_string(n.enregistrements) + " " +
                    erreur(n.maximale) + " " + erreur(n.quadratique) + " " + erreur(n.finale);
    if (p == nullptr)
        return l + " - - -\n";
    return l + " " + ordre(p->maximale, n.maximale) + " " + ordre(p->quadratique, n.quadratique) + " " +
           ordre(p->finale, n.finale) + "\n";
}

std::optional<FauteEtude> verifierEtude(const Etude& e)
{
    // The signs and the space step's upper bound at the coarsest level; the
    // counts, largest at the finest.
    for (const int k : {0, e.niveaux - 1}) {
        try {
            verifierNumerique(pasXNiveau(e, k), pasTNiveau(e, k), e.T, longueurDomaine);
        } catch (const HorsDomaine& h) {
            return FauteEtude{k, h.what()};
        }
    }
    return std::nullopt;
}

std::string scriptImage(const Etude& e, const std::vector<ErreursNiveau>& niveaux)
{
    const bool espace = e.raffiner != Raffinement::temps;
    const std::string_view pas = e.raffiner == Raffinement::lesDeux ? texte::convergence::axePasLesDeux
                                 : espace                           ? texte::convergence::axePasEspace
                                                                    : texte::convergence::axePasTemps;
    // pngcairo takes the texts as UTF-8; "set encoding utf8" would ask the
    // locale, and warn in the C locale.
    const auto cite = [](std::string_view latin1) { return std::string(1, '"').append(latin1VersUtf8(latin1)) + '"'; };
    const std::string titre = texte::remplir(
        texte::convergence::titreImage, {e.precision == Precision::simple ? "simple" : "double", exacte(e.T)});
    std::string s = "set terminal pngcairo size 900,600 font 'Sans,10'\n"
                    "set logscale xy\n"
                    "set format y '%.0e'\n"
                    "set grid\n"
                    "set key top left\n"
                    "set xlabel " + cite(pas) + "\n"
                    "set ylabel " + cite(texte::convergence::axeEcart) + "\n"
                    "set title " + cite(titre) + "\n"
                    "$niveaux << EOD\n";
    for (const ErreursNiveau& n : niveaux)
        s += exacte(espace ? n.pasX : n.pasT) + " " + erreur(n.maximale) + " " + erreur(n.quadratique) + " " +
             erreur(n.finale) + "\n";
    const ErreursNiveau& premier = niveaux.front();
    const double h = espace ? premier.pasX : premier.pasT;
    s += "EOD\n"
         "plot $niveaux using 1:2 with linespoints pt 7 title " + cite(texte::convergence::courbeMaximal) + ", \\\n"
         "     $niveaux using 1:3 with linespoints pt 5 title " + cite(texte::convergence::courbeQuadratique) + ", \\\n"
         "     $niveaux using 1:4 with linespoints pt 9 title " + cite(texte::convergence::courbeFinal) + ", \\\n"
         "     " + erreur(premier.finale / (h * h)) + " * x**2 with lines dashtype 2 lc 'black' title " +
         cite(texte::convergence::courbePente) + "\n";
    return s;
}
