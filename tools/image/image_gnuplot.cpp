#include "image_gnuplot.h"

#include "commande.h"
#include "emplacement.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

std::uint32_t grandBoutiste(std::string_view o, std::size_t i)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(o[i])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(o[i + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(o[i + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(o[i + 3]));
}

bool pngComplet(std::string_view o)
{
    constexpr std::string_view signature("\x89PNG\r\n\x1A\n", 8);
    if (o.substr(0, signature.size()) != signature)
        return false;
    // Each chunk: its data's length, its type, the data, a CRC.
    for (std::size_t i = signature.size(); o.size() - i >= 12;) {
        const std::uint64_t longueur = grandBoutiste(o, i);
        if (longueur > o.size() - i - 12)
            return false;
        const std::size_t fin = i + 12 + static_cast<std::size_t>(longueur);
        if (o.substr(i + 4, 4) == "IEND")
            return longueur == 0 && fin == o.size();
        i = fin;
    }
    return false;
}

bool gifComplet(std::string_view o)
{
    if (o.size() < 13 || (o.substr(0, 6) != "GIF89a" && o.substr(0, 6) != "GIF87a"))
        return false;
    const auto octet = [&o](std::size_t i) { return static_cast<unsigned char>(o[i]); };
    // The colour table that a packed byte announces: 3 x 2^(n + 1) bytes.
    const auto table = [&](std::size_t paquet) { return (octet(paquet) & 0x80) != 0 ? 3u << ((octet(paquet) & 7) + 1) : 0u; };
    std::size_t i = 13 + table(10);
    // Sub-blocks from i up to their empty one; false when they are cut.
    const auto sousBlocs = [&](std::size_t& j) {
        while (j < o.size()) {
            const std::size_t n = octet(j);
            ++j;
            if (n == 0)
                return true;
            j += n;
        }
        return false;
    };
    while (i < o.size()) {
        switch (octet(i)) {
        case 0x3B: // the trailer, last
            return i + 1 == o.size();
        case 0x21: // an extension: its label, then its sub-blocks
            i += 2;
            if (!sousBlocs(i))
                return false;
            break;
        case 0x2C: // an image: its descriptor, its colours, the LZW code size, its data
            if (o.size() - i < 11)
                return false;
            i += 10 + table(i + 9) + 1;
            if (!sousBlocs(i))
                return false;
            break;
        default:
            return false;
        }
    }
    return false;
}

} // namespace

bool imageComplete(std::string_view octets, FormatImage format)
{
    return format == FormatImage::png ? pngComplet(octets) : gifComplet(octets);
}

IssueImage dessinerImage(std::string_view script, FormatImage format, const std::string& nom)
{
    using Etat = IssueImage::Etat;
    const auto depuis = [](const EchecEmplacement& e) {
        const Etat etat = e.etape == EchecEmplacement::Etape::creation   ? Etat::creation
                          : e.etape == EchecEmplacement::Etape::ecriture ? Etat::ecriture
                                                                         : Etat::remplacement;
        return IssueImage{etat, e.erreur, {}};
    };
    try {
        // What the name refuses is known before gnuplot draws.
        Emplacement emplacement(nom);
        // gnuplot reads the commands of its standard input a byte at a time,
        // some ten times slower than a file for the datablocks of a large
        // table; the same pipe opened again by load is read through the C
        // library's buffer. The first line alone is read the slow way.
        std::string texte = "load '/dev/stdin'\n";
        texte.append(script);
        ProduitCommande produit = executerProgrammeCapture("gnuplot", texte);
        switch (produit.issue.etat) {
        case IssueCommande::Etat::reussie:
            break;
        case IssueCommande::Etat::echouee:
            return {Etat::gnuplotEchoue, 0, std::move(produit.erreurs)};
        case IssueCommande::Etat::introuvable:
            return {Etat::gnuplotIntrouvable, 0, {}};
        case IssueCommande::Etat::impossible:
            return {Etat::gnuplotNonLance, produit.issue.erreur, {}};
        case IssueCommande::Etat::indisponible:
            return {Etat::gnuplotIndisponible, 0, {}};
        }
        if (!imageComplete(produit.sortie, format))
            return {Etat::incomplete, 0, std::move(produit.erreurs)};
        std::FILE* image = emplacement.ouvrir();
        // Closed before the new file is removed, unless put in place.
        struct Fermeture {
            std::FILE*& f;
            ~Fermeture()
            {
                if (f != nullptr)
                    std::fclose(f);
            }
        } const fermeture{image};
        if (std::fwrite(produit.sortie.data(), 1, produit.sortie.size(), image) != produit.sortie.size() ||
            std::fflush(image) != 0)
            return {Etat::ecriture, errno, {}};
        emplacement.mettreEnPlace(image);
    } catch (const EchecEmplacement& e) {
        return depuis(e);
    }
    return {Etat::faite, 0, {}};
}
