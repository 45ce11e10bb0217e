// What the placements of every platform share: the device written into
// directly, and the hidden names.

#include "emplacement.h"

#include "signaux.h"

#include <cerrno>
#include <chrono>

std::FILE* Emplacement::ouvrir()
{
    if (!direct_)
        return creer();
    std::FILE* f = ouvrirDirect();
    ChangementTable changement;
    changement.directe();
    return f;
}

void Emplacement::mettreEnPlace(std::FILE*& fichier)
{
    std::FILE* f = fichier;
    fichier = nullptr;
    if (!direct_) {
        remplacer(f);
        return;
    }
    errno = 0;
    if (std::fclose(f) != 0)
        throw EchecEmplacement{EchecEmplacement::Etape::ecriture, errno};
    ChangementTable changement;
    changement.enPlace();
}

// The exclusive creation, not these letters, makes a name the run's own.
std::string Emplacement::suffixeAleatoire()
{
    static std::uint64_t graine = static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ (identifiantProcessus() << 40));
    // splitmix64: successive seeds give unrelated values.
    std::uint64_t z = (graine += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    std::string s(longueurSuffixe, ' ');
    for (char& c : s) {
        c = lettresSuffixe[z % lettresSuffixe.size()];
        z /= lettresSuffixe.size();
    }
    return s;
}
