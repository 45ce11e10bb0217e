/*
 * Turns broken domain rules into exceptions and the shape of a grid into warning sentences. A
 * check asks for the first fault and hands it to one helper, which throws a HorsDomaine whose
 * constructor comes back here for the wording. A checked grid is formed only once that step has
 * let the values through. The warning functions share no state: they return their sentences in a
 * fixed order, or an empty vector, and leave the printing to the caller.
 */
#include "domaines.h"

#include "remplir.h"
#include "textes_commun.h"

std::string texteFaute(const Faute& f)
{
    const std::string limite = std::to_string(f.limite);
    switch (f.regle) {
    case Regle::pasTNonPositif:
        return std::string(texte::pasTNonPositif);
    case Regle::pasXNonPositif:
        return std::string(texte::pasXNonPositif);
    case Regle::pasXTropPetit:
        return texte::remplir(texte::pasXTropPetit, {limite});
    case Regle::pasXTropGrand:
        return texte::remplir(texte::pasXTropGrand, {limite, texteCourt(f.pasMax)});
    case Regle::TNegatif:
        return std::string(texte::TNegatif);
    case Regle::pasTTropPetit:
        return texte::remplir(texte::pasTTropPetit, {limite});
    case Regle::dimensionTropPetite:
        return texte::remplir(texte::dimensionTropPetite, {limite});
    }
    // Reached only when f.regle is a value that no case names; the message is then empty. A new
    // rule needs its own case above.
    return {};
}

namespace {

void refuserSi(const std::optional<Faute>& faute)
{
    if (faute)
        throw HorsDomaine(*faute);
}

} // namespace

void verifierAnalytique(std::optional<int> DIMENSION)
{
    refuserSi(fauteAnalytique(DIMENSION));
}

void verifierNumerique(std::optional<double> pasX, std::optional<double> pasT, std::optional<double> T, double L,
                       Comptage comptage)
{
    refuserSi(fauteNumerique(pasX, pasT, T, L, comptage));
}

Maillage maillageSchemaVerifie(double pasX, double pasT, double L, double T, Comptage comptage)
{
    // The two calls take L and T in opposite orders: T before L here, L before T below. A double
    // converts silently to the optional, so a swap would still compile.
    verifierNumerique(pasX, pasT, T, L, comptage);
    return maillageSchema(pasX, pasT, L, T, comptage);
}

namespace {

// v as the table writes its numbers, with chiffres digits.
std::string commeLaTable(double v, int chiffres)
{
    // Sized for the largest number of digits, so one buffer serves whatever chiffres is up to
    // chiffresMax. What formaterReel returns marks the end of the text, so no terminator is
    // needed.
    char texte[tailleMaxReelChiffres(chiffresMax)];
    return std::string(texte, formaterReel(texte, v, chiffres));
}

} // namespace

std::vector<std::string> avertissementsGrille(const Maillage& g, int chiffres)
{
    std::vector<std::string> lignes;
    if (g.comptage == Comptage::donnes)
        return lignes;
    const auto texte = [chiffres](double v) { return commeLaTable(v, chiffres); };
    // The texts are formed only if the axis is short, and must then differ. At six digits, a last
    // node of 0.99999999 and an end of 1 round to the same text: no warning.
    const auto courte = [&](const Axe& a) { return a.courte() && texte(a.dernier()) != texte(a.fin); };
    if (courte(g.x))
        lignes.push_back(texte::remplir(texte::espaceTronque,
                                        {texte(g.x.pas), std::to_string(g.n()), texte(g.x.dernier()), texte(g.x.fin)}));
    if (courte(g.t))
        lignes.push_back(texte::remplir(texte::tempsTronque,
                                        {texte(g.t.pas), std::to_string(g.m()), texte(g.t.dernier()), texte(g.t.fin)}));
    // Steps go through texteCourt, not the table's digits: at four digits, a step of 0.3333 asked
    // for and 1/3 taken would look the same.
    if (g.x.ajuste())
        lignes.push_back(texte::remplir(texte::pasEspaceAjuste, {texteCourt(g.x.pasDemande), texteCourt(g.x.fin),
                                                                 texteCourt(g.x.pas), std::to_string(g.n())}));
    if (g.t.ajuste())
        lignes.push_back(texte::remplir(texte::pasTempsAjuste, {texteCourt(g.t.pasDemande), texteCourt(g.t.fin),
                                                                texteCourt(g.t.pas), std::to_string(g.m())}));
    return lignes;
}

std::vector<std::string> avertissementsStabilite(const Schema& schema, const Maillage& g)
{
    std::vector<std::string> lignes;
    const double borne = rapportStable(schema.theta);
    // The largest step: on a graded axis the last one.
    const double r = g.t.plusGrandPas() / (g.x.pas * g.x.pas);
    // Two half-steps make one step: a demarrage of 4 covers two, so a grid of 2 steps is passed
    // over and one of 3 is tested. An r equal to the bound gives no warning.
    if (g.m() > schema.demarrage / 2 && r > borne)
        lignes.push_back(texte::remplir(texte::schemaInstable, {texteCourt(schema.theta), texteCourt(r), texteCourt(borne)}));
    return lignes;
}

std::vector<std::string> avertissementsAbscissesSerie(const Maillage& g, double L, int chiffres)
{
    std::vector<std::string> lignes;
    const std::string dernier = commeLaTable(g.x.dernier(), chiffres), fin = commeLaTable(L, chiffres);
    if (g.x.points == 0 || dernier == fin)
        return lignes;
    // The texts differ here, so the two numbers do too: not beyond L means short of it.
    lignes.push_back(texte::remplir(g.x.dernier() > L ? texte::serieAuDela : texte::serieEnDeca,
                                    {std::to_string(g.t.points), commeLaTable(g.x.pas, chiffres), dernier, fin}));
    return lignes;
}
