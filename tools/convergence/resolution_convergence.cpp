// resolution-convergence: how fast the scheme's error against the true
// solution falls as its steps are halved. One line a level on standard
// output, after a header naming the columns, blank-separated numbers that
// NumPy (genfromtxt with names=True) and gnuplot read; with --image, a
// log-log picture of the errors drawn by gnuplot.
//
// Status 0 once the study is written (and its picture); 1 when a level's
// table does not fit in memory, the picture cannot be made or standard
// output cannot be written; 2 for a wrong command line, told in one line
// and a line that points to --help. Messages in French, the catalogue's
// (textes_convergence.h), in the encoding of the locale (console.h).

#include "commande.h"
#include "console.h"
#include "conventions.h"
#include "domaines.h"
#include "etude_convergence.h"
#include "ligne_convergence.h"
#include "emplacement.h"
#include "format.h"
#include "lecture.h"
#include "memoire.h"
#include "raisons.h"
#include "signaux.h"
#include "solution_exacte.h"
#include "remplir.h"
#include "textes_commun.h"
#include "textes_convergence.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace {

// Writes texte, already in the encoding of its stream, and flushes it.
bool ecrire(std::FILE* flux, const std::string& texte)
{
    return std::fwrite(texte.data(), 1, texte.size(), flux) == texte.size() && std::fflush(flux) == 0;
}

// A failure, its message in the encoding of the messages already.
int echec(const std::string& message)
{
    signalerErreurEncodee(message);
    return 1;
}

// A wrong command line: its fault, then where to look.
int refuser(const std::string& message)
{
    signalerLigneCommandeEncodee(message);
    return 2;
}

// ---- The picture -------------------------------------------------------------

// The picture gnuplot's script draws, at nom, put in place as the program's tables
// are (emplacement.h): gnuplot writes it into the new file, which takes the
// name only once gnuplot has ended well; a failure, or an interruption,
// leaves an earlier file of that name as it was.
int dessiner(const std::string& script, const std::string& nom)
{
    const auto faute = [&](std::string_view pourquoi) {
        return echec(composer(texte::convergence::imageImpossible, {nomPourMessages(nom), pourMessages(pourquoi)}));
    };
    std::error_code ignore;
    if (std::filesystem::is_directory(nom, ignore))
        return faute(texte::raison::estUnDossier);
    const auto raison = [](int erreur) {
        return erreur != 0 ? raisonSysteme(erreur) : std::string(texte::convergence::erreurSysteme);
    };
    try {
        Emplacement emplacement(nom);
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
        const IssueCommande issue = executerProgramme("gnuplot", script, image);
        switch (issue.etat) {
        case IssueCommande::Etat::reussie:
            break;
        case IssueCommande::Etat::echouee:
            return faute(texte::convergence::gnuplotEchoue);
        case IssueCommande::Etat::introuvable:
            return faute(texte::convergence::gnuplotIntrouvable);
        case IssueCommande::Etat::impossible:
            return faute(texte::remplir(texte::convergence::gnuplotNonLance, {raison(issue.erreur)}));
        case IssueCommande::Etat::indisponible:
            return faute(texte::convergence::gnuplotIndisponible);
        }
        // A file gnuplot left empty holds no picture (a device or a pipe
        // tells nothing of what went through it).
        if (!emplacement.direct() && (std::fseek(image, 0, SEEK_END) != 0 || std::ftell(image) <= 0))
            return faute(texte::convergence::imageVide);
        emplacement.mettreEnPlace(image);
    } catch (const EchecEmplacement& e) {
        return faute(raison(e.erreur));
    }
    return 0;
}

// The study of one scheme: its memory checked, its warnings, then its
// header and a line a level on standard output. 0, or the failure's status.
int etudier(const Etude& e, std::vector<ErreursNiveau>& niveaux)
{
    std::vector<Maillage> grilles;
    for (int k = 0; k < e.niveaux; ++k)
        grilles.push_back(maillageNiveau(e, k));

    // Memory that cannot be had is refused before anything is computed:
    // beyond the machine's, the system might grant it and end the process
    // as the pages are touched.
    for (int k = 0; k < e.niveaux; ++k) {
        const OctetsNiveau octets = octetsNiveau(grilles[k], e.schema);
        // The extrapolation keeps a level's values and the next's as doubles.
        const double valeurs = e.richardson ? 2 * tailleValeursSchema(grilles[k]) : 0;
        if (!memoireAccessible({octets.table.niveaux, octets.table.initial, octets.facteurs, valeurs}))
            return echec(composer(texte::convergence::memoireNiveauMio,
                                  {std::to_string(k + 1),
                                   std::to_string(static_cast<long long>(octets.total() / (1 << 20)))}));
    }

    // Grids that miss x = 1 or t = T (truncated ones): every level that
    // does.
    for (int k = 0; k < e.niveaux; ++k) {
        const Maillage& g = grilles[k];
        if (g.x.courte())
            signalerAvertissement(composer(texte::convergence::espaceTronque,
                             {std::to_string(k + 1), texteCourt(g.x.pas), texteCourt(g.x.dernier())}));
        if (g.t.courte())
            signalerAvertissement(composer(texte::convergence::tempsTronque, {std::to_string(k + 1), texteCourt(g.t.pas),
                                                                texteCourt(g.t.dernier()), texteCourt(g.t.fin)}));
        for (const std::string& ligne : avertissementsStabilite(e.schema, g))
            signalerAvertissement(composer(texte::convergence::auNiveau, {std::to_string(k + 1), ligne}));
    }

    const auto sortieImpossible = [] { return echec(pourMessages(texte::ecritureSortieImpossible)); };
    if (!ecrire(stdout, enTeteEtude(e)))
        return sortieImpossible();
    // With the extrapolation, a level's line waits for the next level,
    // whose values it takes; the values of the level before are kept.
    ValeursNiveau precedentes, valeurs;
    const auto ligne = [&](std::size_t k) {
        return ecrire(stdout, ligneEtude(niveaux[k], k == 0 ? nullptr : &niveaux[k - 1], e));
    };
    for (int k = 0; k < e.niveaux; ++k) {
        const Maillage& g = grilles[k];
        try {
            niveaux.push_back(calculerNiveau(g, e.schema, tempsSeul(e), e.richardson ? &valeurs : nullptr));
            if (e.richardson && k > 0)
                extrapoler(e, grilles[k - 1], precedentes, g, valeurs, niveaux[niveaux.size() - 2]);
        } catch (const std::bad_alloc&) {
            return echec(composer(texte::convergence::memoireNiveauValeurs,
                                  {std::to_string(k + 1), std::to_string(g.x.points), std::to_string(g.t.points)}));
        } catch (const std::length_error&) {
            return echec(composer(texte::convergence::memoireNiveau, {std::to_string(k + 1)}));
        }
        if (!e.richardson) {
            if (!ligne(static_cast<std::size_t>(k)))
                return sortieImpossible();
        } else {
            if (k > 0 && !ligne(static_cast<std::size_t>(k - 1)))
                return sortieImpossible();
            std::swap(precedentes, valeurs);
        }
    }
    if (e.richardson && !ligne(niveaux.size() - 1))
        return sortieImpossible();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    nommerProgramme(texte::convergence::nomProgramme);
    configurerConsole();
    // A closed output is an ordinary write error; an interrupt removes an
    // unfinished picture and says so in one line.
    const GardeSignaux signaux;
    preparerInterruption([](EtatTable, std::string_view signal) {
        return ligneMessage(prefixeErreur(), composer(texte::interrompuSansTable, {signal}));
    });
    const Lecture lecture = lireLigneConvergence(argc, argv);
    if (!lecture.demande)
        return refuser(lecture.faute);
    const Demande& d = *lecture.demande;
    if (d.aide || d.version) {
        const std::string texte =
            pourMessages(d.aide ? texte::remplir(texte::convergence::aide, {texte::outils::optionsAbregees}) + "\n\n" +
                                      texteFinAide()
                                : texteVersion(texte::convergence::nomProgramme)) +
            "\n";
        return ecrire(stdout, texte) ? 0 : echec(pourMessages(texte::ecritureSortieImpossible));
    }
    const Etude& e = d.etude;
    if (const auto faute = verifierEtude(e))
        return refuser(composer(texte::convergence::niveauHorsDomaine,
                                {std::to_string(faute->niveau + 1), texteCourt(pasTNiveau(e, faute->niveau)),
                                 texteCourt(pasXNiveau(e, faute->niveau)), texteCourt(e.T),
                                 pourMessages(texteFaute(faute->faute))}));
    if (const auto p = pasNonDiviseur(e)) {
        std::string proches = texteCourt(p->plusPetit);
        if (p->plusGrand > 0)
            proches = composer(texte::convergence::ouBien, {proches, texteCourt(p->plusGrand)});
        return refuser(composer(p->donnee == Donnee::pasX ? texte::convergence::pasEspaceNonDiviseur
                                                          : texte::convergence::pasTempsNonDiviseur,
                                {texteCourt(p->pas), texteCourt(p->fin), proches}));
    }
    // Several schemes: one block each, after the line that names it, the
    // blocks apart by two blank lines (gnuplot's index).
    if (!d.schemas.empty()) {
        std::vector<std::vector<ErreursNiveau>> etudes;
        for (std::size_t i = 0; i < d.schemas.size(); ++i) {
            Etude une = e;
            une.schema = schemaCompare(e.schema, *d.schemas[i]);
            const std::string tete = (i == 0 ? "" : "\n\n") + std::string("# schema ") + std::string(d.schemas[i]->mot) + "\n";
            if (!ecrire(stdout, tete))
                return echec(pourMessages(texte::ecritureSortieImpossible));
            etudes.emplace_back();
            if (const int statut = etudier(une, etudes.back()); statut != 0)
                return statut;
        }
        if (d.image)
            return dessiner(scriptImageSchemas(e, d.schemas, etudes), *d.image);
        return 0;
    }
    std::vector<ErreursNiveau> niveaux;
    if (const int statut = etudier(e, niveaux); statut != 0)
        return statut;
    if (d.image)
        return dessiner(scriptImage(e, niveaux), *d.image);
    return 0;
}
