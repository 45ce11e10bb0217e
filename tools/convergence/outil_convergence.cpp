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
#include "outil_convergence.h"

#include "console.h"
#include "conventions.h"
#include "domaines.h"
#include "etude_convergence.h"
#include "image_gnuplot.h"
#include "ligne_convergence.h"
#include "format.h"
#include "lecture.h"
#include "memoire.h"
#include "progression.h"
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

// Whether every error of the levels is 0: nothing then for log-log axes.
bool toutesNulles(const std::vector<ErreursNiveau>& niveaux)
{
    return std::none_of(niveaux.begin(), niveaux.end(), [](const ErreursNiveau& n) {
        return n.maximale > 0 || n.quadratique > 0 || n.finale > 0;
    });
}

// The picture gnuplot's script draws, at nom, drawn and put in place as
// every picture of the project is (image_gnuplot.h): checked complete
// before it takes the name; a failure, or an interruption, leaves an
// earlier file of that name as it was. Once in place, a line on standard
// error says so: standard output is the study's, which NumPy and gnuplot
// read. nulles: every error drawn is 0.
int dessiner(const std::string& script, bool nulles, const std::string& nom)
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
    // A log-log picture shows the errors above 0 only: with none, gnuplot
    // would fail in its own words.
    if (nulles)
        return faute(texte::convergence::erreursNulles);
    const IssueImage issue = dessinerImage(script, FormatImage::png, nom);
    switch (issue.etat) {
    case IssueImage::Etat::faite:
        break;
    case IssueImage::Etat::gnuplotEchoue:
        return faute(texte::convergence::gnuplotEchoue);
    case IssueImage::Etat::gnuplotIntrouvable:
        return faute(texte::convergence::gnuplotIntrouvable);
    case IssueImage::Etat::gnuplotNonLance:
        return faute(texte::remplir(texte::convergence::gnuplotNonLance, {raison(issue.erreur)}));
    case IssueImage::Etat::gnuplotIndisponible:
        return faute(texte::convergence::gnuplotIndisponible);
    case IssueImage::Etat::incomplete:
        return faute(texte::convergence::imageVide);
    case IssueImage::Etat::creation:
    case IssueImage::Etat::ecriture:
    case IssueImage::Etat::remplacement:
        return faute(raison(issue.erreur));
    }
    ecrireSurErreur(composer(texte::imageCreee, {nomPourMessages(nom)}) + "\n");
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
            signalerAvertissement(composer(texte::convergence::auNiveau, {std::to_string(k + 1), pourMessages(ligne)}));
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
            // A level's progress, on a terminal (and the page's bar), its
            // line erased before the level's own is written.
            Progression progression(static_cast<std::uint64_t>(g.m()));
            niveaux.push_back(calculerNiveau(g, e.schema, tempsSeul(e), e.richardson ? &valeurs : nullptr,
                                             [&] { progression.avancer(); }));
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

int executerConvergence(int argc, const char* const argv[])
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
            return dessiner(scriptImageSchemas(e, d.schemas, etudes),
                            std::all_of(etudes.begin(), etudes.end(), toutesNulles), *d.image);
        return 0;
    }
    std::vector<ErreursNiveau> niveaux;
    if (const int statut = etudier(e, niveaux); statut != 0)
        return statut;
    if (d.image)
        return dessiner(scriptImage(e, niveaux), toutesNulles(niveaux), *d.image);
    return 0;
}
