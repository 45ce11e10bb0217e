/*
 * Measures how the scheme's error falls as its steps are halved, and renders the outcome as text
 * columns or gnuplot scripts. A level starts as a grid from maillageNiveau; calculerNiveau fills a
 * table on it and measures that table, and extrapoler then combines the kept values of two
 * successive levels into further errors of the coarser one. Errors are measured by one template,
 * ecarts, which takes values and reference as functions of (i, j), so a table, a flat vector and a
 * formula are treated alike. No state is held between calls: the caller carries each ErreursNiveau
 * and hands over the level before when a line needs its orders. Extrapolating needs the values
 * that calculerNiveau stores only when given a vector for them.
 */
#include "etude_convergence.h"

#include "console.h"
#include "domaine.h"
#include "format.h"
#include "precision.h"
#include "reglages_schema.h"
#include "solution_exacte.h"
#include "solution_semi_discrete.h"
#include "remplir.h"
#include "textes_convergence.h"

#include <cmath>
#include <cstdio>

Schema schemaCompare(Schema schema, const SchemaCompare& compare)
{
    // The scheme arrives by value, so the caller's own is untouched and can serve as the base for
    // each compared scheme in turn.
    schema.theta = compare.theta;
    schema.demarrage = compare.demarrage;
    schema.gradation = compare.gradation;
    return schema;
}

double pasTNiveau(const Etude& e, int k)
{
    // ldexp changes only the binary exponent, so no rounding creeps in from level to level: 0.0625
    // at k = 3 gives exactly 0.0078125. A step that is not refined is the same at every k.
    return e.raffiner == Raffinement::espace ? e.pasT : std::ldexp(e.pasT, -k);
}

double pasXNiveau(const Etude& e, int k)
{
    return e.raffiner == Raffinement::temps ? e.pasX : std::ldexp(e.pasX, -k);
}

namespace {

// The errors of values v(i, j) on a grid against reference(i, j).
template <typename Valeur, typename Reference>
Ecarts ecarts(const Maillage& grille, const Valeur& v, const Reference& reference)
{
    const std::size_t noeuds = grille.x.points;
    const std::size_t niveaux = grille.t.points;
    Ecarts r;
    double sommeCarres = 0;
    for (std::size_t j = 0; j < niveaux; ++j) {
        // The worst error is kept per time level, so that the last level's can be told apart from
        // the maximum over the whole grid.
        double pire = 0;
        for (std::size_t i = 0; i < noeuds; ++i) {
            const double ecart = std::fabs(v(i, j) - reference(i, j));
            sommeCarres += ecart * ecart;
            pire = std::fmax(pire, ecart);
        }
        r.maximale = std::fmax(r.maximale, pire);
        // Written as j + 1 == niveaux because the counts are unsigned: niveaux - 1 would wrap on
        // an empty grid.
        if (j + 1 == niveaux)
            r.finale = pire;
    }
    // Each count is converted before the product, which therefore cannot overflow an integer on a
    // very fine grid.
    r.quadratique = std::sqrt(sommeCarres / (static_cast<double>(noeuds) * static_cast<double>(niveaux)));
    return r;
}

// The space-discrete problem's solution on the grid, from the level's
// initial values, level j at [j (n + 1) + i].
ValeursNiveau semiDiscrete(const Maillage& grille, const std::vector<double>& initial)
{
    // Built once for the grid, then evaluated at each instant; appending the levels in order of j
    // is what gives the layout that mesurer and extrapoler index.
    const SolutionSemiDiscrete s(grille.x.pas, initial);
    ValeursNiveau v;
    v.reserve(grille.x.points * grille.t.points);
    for (std::size_t j = 0; j < grille.t.points; ++j) {
        const std::vector<double> niveau = s.valeurs(grille.t.point(j));
        v.insert(v.end(), niveau.begin(), niveau.end());
    }
    return v;
}

// The errors of a filled table, level by level: the levels are stored one
// after the other, and the true solution's time factors belong to a level.
template <typename Table>
void mesurer(const Table& U, const Maillage& grille, ErreursNiveau& r, bool enTemps, ValeursNiveau* valeurs)
{
    const SolutionExacteGrille exacte(grille.x.noeuds(), grille.t.noeuds());
    const auto u = [&](std::size_t i, std::size_t j) { return U.valeur(i, j); };
    const Ecarts e = ecarts(grille, u, [&](std::size_t i, std::size_t j) { return exacte.valeur(i, j); });
    r.maximale = e.maximale;
    r.quadratique = e.quadratique;
    r.finale = e.finale;
    const std::size_t noeuds = grille.x.points;
    if (enTemps) {
        // The reference starts from the table's own initial values and uses the same space step,
        // so the two share their space discretisation and what differs is due to the time
        // stepping.
        const ValeursNiveau s = semiDiscrete(grille, U.initial);
        r.enTemps = ecarts(grille, u, [&](std::size_t i, std::size_t j) { return s[j * noeuds + i]; });
    }
    if (valeurs != nullptr) {
        // The table belongs to the caller's full expression and is gone once the level is
        // measured; this copy is what remains for extrapoler. Resizing lets the same vector be
        // passed again for a grid of another size.
        valeurs->resize(noeuds * grille.t.points);
        for (std::size_t j = 0; j < grille.t.points; ++j)
            for (std::size_t i = 0; i < noeuds; ++i)
                (*valeurs)[j * noeuds + i] = U.valeur(i, j);
    }
}

std::string erreur(double v)
{
    char texte[32];
    // The longest result, with a sign and a three-digit exponent, takes 14 characters, well within
    // the buffer.
    std::snprintf(texte, sizeof texte, "%.6e", v);
    return texte;
}

std::string ordre(double avant, double maintenant)
{
    char texte[32];
    // An error going from 4e-3 to 1e-3 gives log2(4) = 2.000, second order. An error that grows
    // gives a negative order.
    std::snprintf(texte, sizeof texte, "%.3f", std::log2(avant / maintenant));
    return texte;
}

} // namespace

Maillage maillageNiveau(const Etude& e, int k)
{
    return maillageDuSchema(maillageSchema(pasXNiveau(e, k), pasTNiveau(e, k), longueurDomaine, e.T, e.comptage),
                            e.schema);
}

ErreursNiveau calculerNiveau(const Maillage& grille, const Schema& schema, bool enTemps, ValeursNiveau* valeurs,
                             const std::function<void()>& apresPas)
{
    ErreursNiveau r;
    // The steps recorded are the grid's, which may differ from those asked for when the grid was
    // adjusted to end at its bounds.
    r.pasT = grille.t.pas;
    r.pasX = grille.x.pas;
    r.n = grille.n();
    r.m = grille.m();
    // Widened before multiplying, so the count of points does not wrap where std::size_t has 32
    // bits.
    r.enregistrements = static_cast<std::uint64_t>(grille.x.points) * grille.t.points;
    // The precision is a run-time setting but the table's type a compile-time one: this is where
    // one becomes the other. The table is a temporary that lives until mesurer returns, so two
    // levels' tables are never held at once here.
    if (schema.precision == Precision::simple)
        mesurer(calculerSchema<float>(schema, grille, apresPas), grille, r, enTemps, valeurs);
    else
        mesurer(calculerSchema<double>(schema, grille, apresPas), grille, r, enTemps, valeurs);
    return r;
}

void extrapoler(const Etude& e, const Maillage& grossiere, const ValeursNiveau& U, const Maillage& fine,
                const ValeursNiveau& V, ErreursNiveau& r)
{
    // How many fine nodes make one coarse step along each axis: 2 where the step was halved, 1
    // where it was kept.
    const std::size_t fx = e.raffiner == Raffinement::temps ? 1 : 2;
    const std::size_t ft = e.raffiner == Raffinement::espace ? 1 : 2;
    const std::size_t noeuds = grossiere.x.points, noeudsFins = fine.x.points;
    const auto w = [&](std::size_t i, std::size_t j) {
        // With an error of c h^2 on the coarse level and c h^2 / 4 on the fine one, 4 V - U leaves
        // 3 u and the h^2 terms cancel. The fine index skips whole levels first: with both steps
        // halved, 5 coarse and 9 fine nodes, coarse (3, 1) is fine (6, 2), at 2 * 9 + 6 = 24. The
        // fine grid must therefore reach twice the coarse indices on each refined axis.
        return (4 * V[j * ft * noeudsFins + i * fx] - U[j * noeuds + i]) / 3;
    };
    const SolutionExacteGrille exacte(grossiere.x.noeuds(), grossiere.t.noeuds());
    r.extrapolee = ecarts(grossiere, w, [&](std::size_t i, std::size_t j) { return exacte.valeur(i, j); });
    if (tempsSeul(e)) {
        // Level 0 is stored first, so the first noeuds values of U are the initial ones.
        const std::vector<double> initial(U.begin(), U.begin() + static_cast<std::ptrdiff_t>(noeuds));
        const ValeursNiveau s = semiDiscrete(grossiere, initial);
        r.extrapoleeEnTemps = ecarts(grossiere, w, [&](std::size_t i, std::size_t j) { return s[j * noeuds + i]; });
    }
}

OctetsNiveau octetsNiveau(const Maillage& grille, const Schema& schema)
{
    // Reckoned in doubles, so that a huge grid gives a large figure instead of a wrapped one.
    const double noeuds = static_cast<double>(grille.x.points), niveaux = static_cast<double>(grille.t.points);
    // Per abscissa: x, e^(-x/2) and up to termesSerieMax sines; per
    // instant: t, its form and up to termesSerieMax coefficients.
    const double facteurs = (noeuds + niveaux) * (termesSerieMax + 4) * sizeof(double);
    return {schema.precision == Precision::simple ? tailleTableSchema<float>(grille) : tailleTableSchema<double>(grille),
            facteurs};
}

namespace {

// The blocks of columns beyond the first: each a suffix and the errors of
// a level it takes.
struct Bloc {
    const char* suffixe;
    // A pointer to member, so that one description reads the same block from this level and from
    // the level before.
    std::optional<Ecarts> ErreursNiveau::*ecarts;
};

// The order here is the order of the columns. The header and the lines both walk this list, which
// keeps names and values aligned; both must be given the same study.
std::vector<Bloc> blocs(const Etude& e)
{
    std::vector<Bloc> b;
    if (tempsSeul(e))
        b.push_back({"_temps", &ErreursNiveau::enTemps});
    if (e.richardson)
        b.push_back({"_richardson", &ErreursNiveau::extrapolee});
    if (e.richardson && tempsSeul(e))
        b.push_back({"_richardson_temps", &ErreursNiveau::extrapoleeEnTemps});
    return b;
}

} // namespace

std::string enTeteEtude(const Etude& e)
{
    std::string l = "# pasT pasX enregistrements erreur_max erreur_rms erreur_max_finale ordre_max ordre_rms "
                    "ordre_max_finale";
    for (const Bloc& b : blocs(e))
        for (const char* colonne :
             {"erreur_max", "erreur_rms", "erreur_max_finale", "ordre_max", "ordre_rms", "ordre_max_finale"}) {
            // Six names a block, in the order in which ligneEtude writes the values: three errors,
            // then their three orders.
            l += ' ';
            l += colonne;
            l += b.suffixe;
        }
    return l + "\n";
}

std::string ligneEtude(const ErreursNiveau& n, const ErreursNiveau* p, const Etude& e)
{
    // The first field goes in without champ, which puts a space before whatever it adds.
    std::string l = texteCourt(n.pasT);
    const auto champ = [&l](const std::string& v) {
        l += ' ';
        l += v;
    };
    const auto trois = [&](const Ecarts& c, const Ecarts* avant) {
        // A missing level before still fills its three columns, so every line has as many fields
        // as the header names.
        if (avant == nullptr) {
            l += " - - -";
            return;
        }
        champ(ordre(avant->maximale, c.maximale));
        champ(ordre(avant->quadratique, c.quadratique));
        champ(ordre(avant->finale, c.finale));
    };
    champ(texteCourt(n.pasX));
    champ(std::to_string(n.enregistrements));
    const Ecarts propres{n.maximale, n.quadratique, n.finale};
    champ(erreur(n.maximale));
    champ(erreur(n.quadratique));
    champ(erreur(n.finale));
    // The level's main errors are separate fields, not an Ecarts, so they are gathered here for
    // trois. The copy is a named variable because trois receives its address; when there is no
    // level before it is a mere filler and a null pointer is passed.
    const Ecarts avant = p == nullptr ? Ecarts{} : Ecarts{p->maximale, p->quadratique, p->finale};
    trois(propres, p == nullptr ? nullptr : &avant);
    for (const Bloc& b : blocs(e)) {
        const std::optional<Ecarts>& c = n.*b.ecarts;
        // The finest level, for one, has no finer one to be extrapolated with: its three errors
        // and three orders become six dashes.
        if (!c) {
            l += " - - - - - -";
            continue;
        }
        champ(erreur(c->maximale));
        champ(erreur(c->quadratique));
        champ(erreur(c->finale));
        const std::optional<Ecarts>* precedent = p == nullptr ? nullptr : &(p->*b.ecarts);
        // The level before may exist and still lack this block, so both are tested. The double
        // dereference goes through the pointer, then the optional, to the Ecarts itself.
        trois(*c, precedent != nullptr && *precedent ? &**precedent : nullptr);
    }
    return l + "\n";
}

std::optional<FauteEtude> verifierEtude(const Etude& e)
{
    // The signs and the space step's upper bound at the coarsest level; the
    // counts, largest at the finest.
    for (const int k : {0, e.niveaux - 1}) {
        // The coarsest level is tried first, so its fault is the one reported when both ends have
        // one. With a single level the two are the same and it is merely checked twice.
        if (auto faute = fauteNumerique(pasXNiveau(e, k), pasTNiveau(e, k), e.T, longueurDomaine, e.comptage))
            return FauteEtude{k, std::move(*faute)};
    }
    return std::nullopt;
}

std::optional<PasNonDiviseur> pasNonDiviseur(const Etude& e)
{
    // Only this way of counting adjusts the step to land on the end; with the other there is no
    // adjusted step to report.
    if (e.comptage != Comptage::plusProche)
        return std::nullopt;
    const Maillage g = maillageNiveau(e, 0);
    // pasX comes first, so when neither step divides its end only pasX is reported. The pointers
    // refer to the local grid g, which outlives the loop.
    for (const auto& [donnee, axe] : {std::pair{Donnee::pasX, &g.x}, std::pair{Donnee::pasT, &g.t}}) {
        if (!axe->ajuste())
            continue;
        // The counts on either side of the quotient: the step of the
        // larger one is the smaller.
        const long long bas = compte(axe->fin, axe->pasDemande);
        // For an end of 0.5 and a step of 0.3, the quotient 1.67 lies between 1 and 2: the steps
        // offered are 0.25 and 0.5. A step longer than the end gives a count of 0, and the test
        // avoids dividing by it.
        return PasNonDiviseur{donnee, axe->pasDemande, axe->fin, axe->fin / static_cast<double>(bas + 1),
                              bas > 0 ? axe->fin / static_cast<double>(bas) : 0};
    }
    return std::nullopt;
}

namespace {

// The head of both pictures' scripts: the terminal, the axes, the title,
// its texts cited in UTF-8.
std::string citeUtf8(std::string_view latin1)
{
    // Nothing is escaped, so the text must hold no double quote, which would end gnuplot's string
    // early.
    return std::string(1, '"').append(latin1VersUtf8(latin1)) + '"';
}

std::string debutImage(const Etude& e, std::string_view titre)
{
    const bool espace = e.raffiner != Raffinement::temps;
    // The case of both steps has to be tested first, since espace is true for it as well.
    const std::string_view pas = e.raffiner == Raffinement::lesDeux ? texte::convergence::axePasLesDeux
                                 : espace                           ? texte::convergence::axePasEspace
                                                                    : texte::convergence::axePasTemps;
    // pngcairo takes the texts as UTF-8; "set encoding utf8" would ask the
    // locale, and warn in the C locale.
    return "set terminal pngcairo size 900,600 font 'Sans,10'\n"
           "set logscale xy\n"
           "set format y '%.0e'\n"
           "set grid\n"
           "set key top left\n"
           "set xlabel " + citeUtf8(pas) + "\n"
           "set ylabel " + citeUtf8(texte::convergence::axeEcart) + "\n"
           "set title " + citeUtf8(titre) + "\n";
}

} // namespace

std::string scriptImage(const Etude& e, const std::vector<ErreursNiveau>& niveaux)
{
    const bool espace = e.raffiner != Raffinement::temps;
    const auto cite = citeUtf8;
    // The word is looked up by the enumerator's value, so motsPrecision must keep the order of
    // Precision.
    const std::string_view precision = motsPrecision[static_cast<std::size_t>(e.schema.precision)];
    const Schema& sc = e.schema;
    // Exact comparisons are sound here: 0.5 and 1 have exact binary forms. Any other combination
    // gets the title that spells out the three settings.
    const bool crankNicolson = sc.theta == 0.5 && sc.demarrage == 0 && sc.gradation == 1;
    const std::string titre =
        crankNicolson ? texte::remplir(texte::convergence::titreImage, {precision, texteCourt(e.T)})
                      : texte::remplir(texte::convergence::titreImageTheta,
                                       {texteCourt(sc.theta), std::to_string(sc.demarrage), texteCourt(sc.gradation),
                                        precision, texteCourt(e.T)});
    // The figures travel inside the script as a gnuplot data block, so no separate data file is
    // needed.
    std::string s = debutImage(e, titre) + "$niveaux << EOD\n";
    for (const ErreursNiveau& n : niveaux)
        s += texteCourt(espace ? n.pasX : n.pasT) + " " + erreur(n.maximale) + " " + erreur(n.quadratique) + " " +
             erreur(n.finale) + "\n";
    // At least one level is required: front() on an empty vector is undefined.
    const ErreursNiveau& premier = niveaux.front();
    const double h = espace ? premier.pasX : premier.pasT;
    // The constant makes the slope line pass through the coarsest point: an error of 1e-3 at h =
    // 0.0625 gives 0.256, and 0.256 h^2 is 1e-3 again.
    s += "EOD\n"
         "plot $niveaux using 1:2 with linespoints pt 7 title " + cite(texte::convergence::courbeMaximal) + ", \\\n"
         "     $niveaux using 1:3 with linespoints pt 5 title " + cite(texte::convergence::courbeQuadratique) + ", \\\n"
         "     $niveaux using 1:4 with linespoints pt 9 title " + cite(texte::convergence::courbeFinal) + ", \\\n"
         "     " + erreur(premier.finale / (h * h)) + " * x**2 with lines dashtype 2 lc 'black' title " +
         cite(texte::convergence::courbePente) + "\n";
    return s;
}

std::string scriptImageSchemas(const Etude& e, const std::vector<const SchemaCompare*>& schemas,
                               const std::vector<std::vector<ErreursNiveau>>& etudes)
{
    const bool espace = e.raffiner != Raffinement::temps;
    const std::string titre = texte::remplir(texte::convergence::titreImageSchemas,
                                             {motsPrecision[static_cast<std::size_t>(e.schema.precision)], texteCourt(e.T)});
    std::string s = debutImage(e, titre);
    // The curves are gathered apart because the data blocks must all be written before the plot
    // command that names them.
    std::string courbes;
    // The two vectors run in parallel: schemas[k] names the study in etudes[k], and must exist for
    // each of them.
    for (std::size_t k = 0; k < etudes.size(); ++k) {
        const std::string bloc = "$schema" + std::to_string(k);
        s += bloc + " << EOD\n";
        for (const ErreursNiveau& n : etudes[k]) {
            // NaN holds the third column's place on a level without an extrapolation; gnuplot
            // leaves such a point out.
            s += texteCourt(espace ? n.pasX : n.pasT) + " " + erreur(n.finale) + " " +
                 (n.extrapolee ? erreur(n.extrapolee->finale) : std::string("NaN")) + "\n";
        }
        s += "EOD\n";
        const std::string nom = citeUtf8(schemas[k]->mot);
        // Each curve ends with a comma and a continuation, which is valid because the slope lines
        // always follow. The colour k + 1 is shared with the scheme's extrapolated curve, so the
        // two read as a pair.
        courbes += "     " + bloc + " using 1:2 with linespoints pt 7 lc " + std::to_string(k + 1) + " title " + nom +
                   ", \\\n";
        if (e.richardson)
            courbes += "     " + bloc + " using 1:3 with linespoints pt 6 dashtype 3 lc " + std::to_string(k + 1) +
                       " title " + citeUtf8(texte::remplir(texte::convergence::courbeExtrapolee, {schemas[k]->mot})) +
                       ", \\\n";
    }
    // The slope lines are anchored on the first scheme, so there must be a first study and it must
    // have a level.
    const ErreursNiveau& premier = etudes.front().front();
    const double h = espace ? premier.pasX : premier.pasT;
    std::string pentes;
    for (const int p : {1, 2, 4}) {
        // The separator goes before each line but the first, so that none trails after the last
        // and the plot command ends there.
        if (!pentes.empty())
            pentes += ", \\\n";
        // The three lines meet at x = h: for an error of 1e-3 at h = 0.0625 the constants are
        // 0.016, 0.256 and 65.536.
        pentes += "     " + erreur(premier.finale / std::pow(h, p)) + " * x**" + std::to_string(p) +
                  " with lines dashtype 2 lc 'black' title " +
                  citeUtf8(texte::remplir(texte::convergence::courbePentes, {std::to_string(p)}));
    }
    return s + "plot \\\n" + courbes + pentes + "\n";
}
