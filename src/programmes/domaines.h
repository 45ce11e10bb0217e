// The domains and the grids as the programs tell of them: a broken rule
// worded, the warnings of a grid that stops short. Worded here once, for
// every front end (the program, resolution-convergence, the Python module),
// in the catalogue's Latin-1.
#pragma once

#include "domaine.h"
#include "echec.h"
#include "format.h"
#include "maillage.h"
#include "Resolution_numerique.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The message of a broken rule, the catalogue's (textes_commun.h).
std::string texteFaute(const Faute& faute);

// A value outside a program's domain: the message and the answers it is
// about.
struct HorsDomaine : Echec {
    explicit HorsDomaine(const Faute& faute) : Echec(texteFaute(faute)), donnees(faute.donnees) {}
    HorsDomaine(std::vector<Donnee> d, const std::string& message) : Echec(message), donnees(std::move(d)) {}
    std::vector<Donnee> donnees;
};

// fauteAnalytique and fauteNumerique (domaine.h), the first rule broken
// thrown as HorsDomaine.
void verifierAnalytique(std::optional<int> DIMENSION);
void verifierNumerique(std::optional<double> pasX, std::optional<double> pasT, std::optional<double> T, double L,
                       Comptage comptage = Comptage::quotientTronque);

// The scheme's grid on [0, L] up to T, of that counting, once its domain is
// checked: throws HorsDomaine for the first rule broken.
Maillage maillageSchemaVerifie(double pasX, double pasT, double L, double T,
                               Comptage comptage = Comptage::quotientTronque);

// The warnings of a scheme's grid that stops short of L or of T, one
// sentence each (texte::espaceTronque, texte::tempsTronque), each number as
// a table of chiffres digits writes it: for an axis whose last node is not
// its end and is not written as it either (a quotient a little above a
// whole number truncates to a grid whose end the table writes as L or T).
// On a grid that ends at L and T (plusProche), the line of each step that
// does not divide its end, with the step taken in its place
// (texte::pasEspaceAjuste, texte::pasTempsAjuste), each step as the
// shortest text that reads back as it. Nothing for counts given, as the
// series' are.
std::vector<std::string> avertissementsGrille(const Maillage& grille, int chiffres = chiffresParDefaut);

// The warning of a scheme whose steps of weight theta below 1/2 pass their
// bound of r = pasT / pasX^2 on this grid (rapportStable,
// texte::schemaInstable): the run goes on, the table holds what the scheme
// gives. Nothing for a weight from 1/2 on, nor when every step is one of
// the start's half-steps.
std::vector<std::string> avertissementsStabilite(const Schema& schema, const Maillage& grille);

// The warning of the series' grid whose last abscissa is not L, as a table
// of chiffres digits writes it: beyond L (texte::serieAuDela) or short of
// it (texte::serieEnDeca). Nothing when it is written as L.
std::vector<std::string> avertissementsAbscissesSerie(const Maillage& grille, double L,
                                                      int chiffres = chiffresParDefaut);
