// The domains of the two programs: the rules they check before anything
// is touched.

#include "domaine.h"

#include "Resolution_numerique.h"

#include <climits>

namespace {

void refuserSi(std::vector<Donnee> donnees, const std::string& message)
{
    if (!message.empty())
        throw HorsDomaine(std::move(donnees), message);
}

} // namespace

std::string horsDomainePasT(double pasT)
{
    if (!(pasT > 0))
        return "le pas de temps doit \xEAtre un nombre strictement positif.";
    return {};
}

std::string horsDomainePasX(double pasX, double L)
{
    if (!(pasX > 0))
        return "le pas d'espace doit \xEAtre un nombre strictement positif.";
    const long long n = compte(L, pasX);
    if (n < 0)
        return "le pas d'espace est trop petit : le nombre d'intervalles d\xE9passe " + std::to_string(INT_MAX) + ".";
    if (n < 2)
        return "le pas d'espace doit donner au moins 2 intervalles : il doit \xEAtre au plus 0.5.";
    return {};
}

std::string horsDomaineT(double T, double pasT)
{
    if (!(T >= 0))
        return "T doit \xEAtre un nombre positif ou nul.";
    if (pasT > 0 && compte(T, pasT) < 0)
        return "le pas de temps est trop petit pour ce T : le nombre de pas d\xE9passe " + std::to_string(INT_MAX) +
               ".";
    return {};
}

std::string horsDomaineDimension(int DIMENSION)
{
    if (DIMENSION < 1)
        return "la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1.";
    return {};
}

void verifierAnalytique(int DIMENSION)
{
    refuserSi({Donnee::dimension}, horsDomaineDimension(DIMENSION));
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

