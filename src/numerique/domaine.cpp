// The rules of the programs' domains.

#include "domaine.h"

#include "Resolution_numerique.h"
#include "remplir.h"
#include "textes_commun.h"

#include <charconv>
#include <climits>

namespace {

// The shortest text that reads back as v: "0.5".
std::string enTexte(double v)
{
    char texte[32];
    const auto fin = std::to_chars(texte, texte + sizeof texte, v).ptr;
    return std::string(texte, fin);
}

} // namespace

std::string horsDomainePasT(double pasT)
{
    if (!(pasT > 0))
        return std::string(texte::pasTNonPositif);
    return {};
}

std::string horsDomainePasX(double pasX, double L)
{
    if (!(pasX > 0))
        return std::string(texte::pasXNonPositif);
    const long long n = compte(L, pasX);
    if (n < 0)
        return texte::remplir(texte::pasXTropPetit, {std::to_string(INT_MAX)});
    if (n < intervallesMin)
        return texte::remplir(texte::pasXTropGrand, {std::to_string(intervallesMin), enTexte(L / intervallesMin)});
    return {};
}

std::string horsDomaineT(double T, double pasT)
{
    if (!(T >= 0))
        return std::string(texte::TNegatif);
    if (pasT > 0 && compte(T, pasT) < 0)
        return texte::remplir(texte::pasTTropPetit, {std::to_string(INT_MAX)});
    return {};
}

std::string horsDomaineDimension(int DIMENSION)
{
    if (DIMENSION < dimensionMin)
        return texte::remplir(texte::dimensionTropPetite, {std::to_string(dimensionMin)});
    return {};
}

// ---- The domains of the programs ------------------------------------------------

namespace {

void refuserSi(std::vector<Donnee> donnees, const std::string& message)
{
    if (!message.empty())
        throw HorsDomaine(std::move(donnees), message);
}

} // namespace

void verifierAnalytique(std::optional<int> DIMENSION)
{
    if (DIMENSION)
        refuserSi({Donnee::dimension}, horsDomaineDimension(*DIMENSION));
}

void verifierNumerique(std::optional<double> pasX, std::optional<double> pasT, std::optional<double> T, double L)
{
    // The signs of the three values first, then the counts: a run with
    // several faults is told of the same one as ever.
    if (pasX && !(*pasX > 0))
        refuserSi({Donnee::pasX}, horsDomainePasX(*pasX, L));
    if (pasT)
        refuserSi({Donnee::pasT}, horsDomainePasT(*pasT));
    if (T && !(*T >= 0))
        refuserSi({Donnee::T}, horsDomaineT(*T, pasT.value_or(0)));
    if (pasX)
        refuserSi({Donnee::pasX}, horsDomainePasX(*pasX, L));
    if (pasT && T)
        refuserSi({Donnee::pasT, Donnee::T}, horsDomaineT(*T, *pasT));
}
