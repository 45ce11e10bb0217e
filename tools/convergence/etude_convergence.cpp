#include "etude_convergence.h"

#include "console.h"
#include "domaine.h"
#include "format.h"
#include "precision.h"
#include "reglages_schema.h"
#include "solution_exacte.h"
#include "remplir.h"
#include "textes_convergence.h"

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
void mesurer(const Table& U, const Maillage& grille, ErreursNiveau& r)
{
    const std::size_t noeuds = grille.x.points;
    const std::size_t niveaux = grille.t.points;
    const SolutionExacteGrille exacte(grille.x.noeuds(), grille.t.noeuds());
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

Maillage maillageNiveau(const Etude& e, int k)
{
    return maillageDuSchema(maillageSchema(pasXNiveau(e, k), pasTNiveau(e, k), longueurDomaine, e.T, e.comptage),
                            e.schema);
}

ErreursNiveau calculerNiveau(const Maillage& grille, const Schema& schema)
{
    ErreursNiveau r;
    r.pasT = grille.t.pas;
    r.pasX = grille.x.pas;
    r.n = grille.n();
    r.m = grille.m();
    r.enregistrements = static_cast<std::uint64_t>(grille.x.points) * grille.t.points;
    if (schema.precision == Precision::simple)
        mesurer(calculerSchema<float>(schema, grille), grille, r);
    else
        mesurer(calculerSchema<double>(schema, grille), grille, r);
    return r;
}

OctetsNiveau octetsNiveau(const Maillage& grille, const Schema& schema)
{
    const double noeuds = static_cast<double>(grille.x.points), niveaux = static_cast<double>(grille.t.points);
    // Per abscissa: x, e^(-x/2) and up to termesSerieMax sines; per
    // instant: t, its form and up to termesSerieMax coefficients.
    const double facteurs = (noeuds + niveaux) * (termesSerieMax + 4) * sizeof(double);
    return {schema.precision == Precision::simple ? tailleTableSchema<float>(grille) : tailleTableSchema<double>(grille),
            facteurs};
}

std::string enTeteEtude()
{
    return "# pasT pasX enregistrements erreur_max erreur_rms erreur_max_finale ordre_max ordre_rms "
           "ordre_max_finale\n";
}

std::string ligneEtude(const ErreursNiveau& n, const ErreursNiveau* p)
{
    std::string l = texteCourt(n.pasT) + " " + texteCourt(n.pasX) + " " + std::to_string(n.enregistrements) + " " +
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
        if (auto faute = fauteNumerique(pasXNiveau(e, k), pasTNiveau(e, k), e.T, longueurDomaine, e.comptage))
            return FauteEtude{k, std::move(*faute)};
    }
    return std::nullopt;
}

std::optional<PasNonDiviseur> pasNonDiviseur(const Etude& e)
{
    if (e.comptage != Comptage::plusProche)
        return std::nullopt;
    const Maillage g = maillageNiveau(e, 0);
    for (const auto& [donnee, axe] : {std::pair{Donnee::pasX, &g.x}, std::pair{Donnee::pasT, &g.t}}) {
        if (!axe->ajuste())
            continue;
        // The counts on either side of the quotient: the step of the
        // larger one is the smaller.
        const long long bas = compte(axe->fin, axe->pasDemande);
        return PasNonDiviseur{donnee, axe->pasDemande, axe->fin, axe->fin / static_cast<double>(bas + 1),
                              bas > 0 ? axe->fin / static_cast<double>(bas) : 0};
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
        texte::convergence::titreImage, {motsPrecision[static_cast<std::size_t>(e.schema.precision)], texteCourt(e.T)});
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
        s += texteCourt(espace ? n.pasX : n.pasT) + " " + erreur(n.maximale) + " " + erreur(n.quadratique) + " " +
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
