#include "commande.h"

// No program of the system is run on Windows.
IssueCommande executerProgramme(const std::string&, std::string_view, std::FILE*)
{
    return {IssueCommande::Etat::indisponible};
}

ProduitCommande executerProgrammeCapture(const std::string&, std::string_view)
{
    return {{IssueCommande::Etat::indisponible}, {}, {}};
}
