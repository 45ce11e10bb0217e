// The console dialogue and the command line around it.

#include "dialogue.h"

#include "console.h"
#include "conventions.h"
#include "echec.h"
#include "lecture.h"
#include "signaux.h"
#include "table.h"
#include "remplir.h"
#include "textes_commun.h"
#include "textes_resolution.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void banniere()
{
    afficher(texte::etoiles);
    afficher(texte::titre);
    afficher(texte::etoilesSuivies);
    std::string auteurs(texte::enteteAuteurs);
    for (std::size_t i = 0; i < std::size(texte::auteurs); ++i) {
        if (i != 0)
            auteurs += texte::separateurAuteurs;
        auteurs += texte::auteurs[i];
    }
    afficher(auteurs);
    afficher(texte::soulignement);
    afficher(texte::sujet);
    afficher(texte::probleme);
    afficher(texte::soulignement);
}

// The methods listed for a message: "1 (analytique) ou 2 (numérique)".
std::string enListe(const std::vector<std::string>& elements)
{
    std::string liste;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i != 0)
            liste += i + 1 == elements.size() ? texte::listeOu : texte::listeEntre;
        liste += elements[i];
    }
    return liste;
}

// The answers of one dialogue, as they are read and checked: their values
// for the programs, their texts for the messages.
class Entretien {
public:
    Entretien(std::istream& entree, bool terminal, std::span<const ReglageSchema> schema)
        : lecteur_(entree), terminal_(terminal), reglagesLus_(reglagesDuProgramme(schema)), reglages_(schema)
    {
    }

    // Reads the values that the command line gives, each whole, in the
    // dialogue's order: the choice, then each question's, then each
    // setting's, which its own values bound. Returns the choice, if given.
    std::optional<int> lireOptions(const LigneCommande& ligne)
    {
        std::optional<int> choix;
        if (ligne.methode)
            choix = lireOption<int>(ligne.methode->texte, texte::quoiMethode, ligne.methode->option, choix_);
        for (const Question& q : questions) {
            if (const auto& v = ligne.reponses[q.donnee]) {
                if (q.nature == Nature::entier)
                    valeurs_[q.donnee] = lireOption<int>(v->texte, q.quoi, v->option, reponses_[q.donnee]);
                else
                    valeurs_[q.donnee] = lireOption<double>(v->texte, q.quoi, v->option, reponses_[q.donnee]);
            }
        }
        for (const OptionReglage& r : reglagesLus_) {
            const auto& v = ligne.reglages[r.reglage];
            if (!v)
                continue;
            Reponse lue;
            ValeurReglage valeur;
            switch (r.genre) {
            case Genre::mots:
                reglages_[r.reglage] = static_cast<int>(lireMotOption(v->texte, r.quoi, v->option, r.mots, lue));
                continue;
            case Genre::entier:
                valeur = lireOption<int>(v->texte, r.quoi, v->option, lue);
                break;
            case Genre::reel:
                valeur = lireOption<double>(v->texte, r.quoi, v->option, lue);
                break;
            }
            if (!valeurPermise(r, valeur))
                throw lecteur_.refus(texteHorsLimites(r), {&lue});
            reglages_[r.reglage] = valeur;
        }
        return choix;
    }

    // The choice of the method, asked by the menu of table.
    int demanderChoix(std::span<const Methode> table)
    {
        int choix = 0;
        interroger(
            [&] {
                afficher(texte::questionMethode);
                for (const Methode& m : table)
                    afficher(m.menu);
            },
            [&] { choix = lecteur_.lireEntier(texte::quoiMethode); });
        return choix;
    }

    // The answer to q, unless the command line gave it. At a terminal the
    // domain of methode (if the choice is one) checks the answers known with
    // it.
    void obtenir(const Question& q, const Methode* methode)
    {
        if (valeurs_.connue(q.donnee))
            return;
        interroger([&] { afficher(q.demande); },
                   [&] {
                       if (q.nature == Nature::entier)
                           valeurs_[q.donnee] = lecteur_.lireEntier(q.quoi);
                       else
                           valeurs_[q.donnee] = lecteur_.lireReel(q.quoi);
                       reponses_[q.donnee] = lecteur_.derniere();
                       if (terminal_ && methode)
                           controler(*methode);
                   });
    }

    // Whether the command line gives every answer that m needs.
    bool toutDonne(const Methode& m) const
    {
        for (const Question& q : questions) {
            if (demande(m, q.donnee) && !valeurs_.connue(q.donnee))
                return false;
        }
        return true;
    }

    // The domain of m on the answers known: its HorsDomaine becomes the
    // failure of the answers it is about, each quoted as it was read.
    void controler(const Methode& m) const
    {
        try {
            m.verifier(valeurs_, reglages_);
        } catch (const HorsDomaine& e) {
            std::vector<const Reponse*> lues;
            for (const Donnee d : e.donnees)
                lues.push_back(&reponses_[d]);
            throw lecteur_.refus(e.what(), lues);
        }
    }

    // The refusal of a choice of method given on the command line.
    EchecReponse refusChoix(std::string_view message) const { return lecteur_.refus(message, {&choix_}); }

    // The warning for text left after the last answer on its line, if the
    // input was read at all.
    void avertirDuReste()
    {
        if (!lu_)
            return;
        const std::string reste = lecteur_.resteDeLaLigne();
        if (!reste.empty())
            ecrireSurErreur(avertissementReste(lecteur_.derniere(), reste));
    }

    const Valeurs& valeurs() const { return valeurs_; }
    const Reglages& reglages() const { return reglages_; }
    std::span<const OptionReglage> options() const { return reglagesLus_; }

private:
    // Asks with poser and reads with lire until lire succeeds. At a terminal
    // every failure but the end of the input is reported, the rest of its
    // line dropped, and the question asked again.
    template <typename Poser, typename Lire>
    void interroger(const Poser& poser, const Lire& lire)
    {
        lu_ = true;
        for (;;) {
            poser();
            try {
                lire();
                return;
            } catch (const EchecReponse& e) {
                if (!terminal_ || e.finDeLEntree)
                    throw;
                signalerErreurEncodee(e.what());
                lecteur_.ignorerLigne();
            }
        }
    }

    LecteurReponses lecteur_;
    bool terminal_;
    bool lu_ = false;
    Valeurs valeurs_;
    ParDonnee<Reponse> reponses_; // the texts read for the values
    std::vector<OptionReglage> reglagesLus_; // the settings, in the order they are read
    Reglages reglages_;
    Reponse choix_;               // the choice given on the command line
};

// A value given for a question that m does not ask, or for a setting that
// it does not take: the option, and the methods of table that ask or take
// it (those for which servi holds).
void refuserAutreMethode(std::span<const Methode> table, std::span<const OptionReglage> reglages, const Methode& m,
                         const LigneCommande& ligne)
{
    const auto refuser = [&](std::string_view option, const auto& servi) {
        std::vector<std::string> numeros;
        for (const Methode& autre : table) {
            if (servi(autre))
                numeros.push_back(std::to_string(autre.numero));
        }
        throw EchecLigneCommande(texte::remplir(texte::optionAutreMethode, {option, enListe(numeros)}));
    };
    for (const Question& q : questions) {
        if (ligne.reponses[q.donnee] && !demande(m, q.donnee))
            refuser(q.option, [&](const Methode& autre) { return demande(autre, q.donnee); });
    }
    for (const OptionReglage& r : reglages) {
        if (ligne.reglages[r.reglage] && !prend(m, r.reglage))
            refuser(r.option, [&](const Methode& autre) { return prend(autre, r.reglage); });
    }
}

// The refusal of a choice that is no method of table.
std::string methodeInconnue(std::span<const Methode> table)
{
    std::vector<std::string> methodes;
    for (const Methode& m : table)
        methodes.push_back(texte::remplir(texte::methodeListee, {std::to_string(m.numero), m.nom}));
    return texte::remplir(texte::methodeInconnue, {enListe(methodes)});
}

} // namespace

void dialogue(std::istream& entree, const Programmes& programmes, bool terminal, const LigneCommande& ligne)
{
    const std::span<const Methode> table = programmes.table;
    Entretien e(entree, terminal, programmes.schema);

    // The values given first, each read whole, in the dialogue's order.
    const std::optional<int> choixDonne = e.lireOptions(ligne);
    // Once the method is known, what the command line gives is checked
    // before any question.
    const auto methodeConnue = [&](int choix) {
        const Methode* m = methodeNumero(table, choix);
        if (m) {
            refuserAutreMethode(table, e.options(), *m, ligne);
            e.controler(*m);
        }
        return m;
    };
    const Methode* methode = nullptr;
    if (choixDonne) {
        if (!methodeNumero(table, *choixDonne))
            throw e.refusChoix(methodeInconnue(table));
        methode = methodeConnue(*choixDonne);
    }
    // Nothing to ask: no text of the dialogue.
    const bool muet = methode && e.toutDonne(*methode);
    if (!muet)
        banniere();
    if (!choixDonne)
        methode = methodeConnue(e.demanderChoix(table));
    // The common questions, whatever the choice; the method's domain checks
    // them as they come, with what the command line gives.
    for (const Donnee d : questionsCommunes)
        e.obtenir(question(d), methode);
    if (!methode) {
        e.avertirDuReste();
        afficher(texte::choixIncorrect);
        return;
    }

    // The method's own questions, its heading before or after them. At a
    // terminal the answers have passed their checks already; otherwise the
    // program's own checks, in its order, once all are read, so that a
    // refusal can quote the answers. Then the warning, for a run that goes
    // on.
    const auto entete = [&](Entete place) {
        if (!muet && methode->placeEntete == place)
            afficher(methode->entete);
    };
    entete(Entete::avantQuestions);
    for (const Donnee d : methode->questions)
        e.obtenir(question(d), methode);
    entete(Entete::apresQuestions);
    e.controler(*methode);
    e.avertirDuReste();
    (methode->*programmes.voie)(e.valeurs(), e.reglages(), ligne.sortie ? *ligne.sortie : methode->nomTable);
}

namespace {

// The interruption before a table is named: none was touched.
std::string interruptionAvantTable(EtatTable, std::string_view signal)
{
    return ligneInterruption(signal, pourMessages(texte::interrompuAvantTable));
}

} // namespace

int programme(int argc, const char* const argv[], std::istream& entree, const Programmes& programmes)
{
    nommerProgramme(texte::nomProgramme);
    configurerConsole();
    // Interruptions and write failures, as the programs report them; until
    // a program names its table, an interruption has changed none.
    const GardeSignaux signaux;
    preparerInterruption(interruptionAvantTable);
    try {
        const LigneCommande ligne = lireLigneCommande(argc, argv, reglagesDuProgramme(programmes.schema));
        switch (ligne.action) {
        case Action::aide:
            afficherMessage(std::string(texte::usage) + "\n\n" + texteFinAide());
            return 0;
        case Action::version:
            afficherMessage(texteVersion(texte::nomProgramme));
            return 0;
        case Action::dialogue:
            break;
        }
        // Standard output holds the table: the dialogue goes beside it.
        if (ligne.sortie && versSortieStandard(*ligne.sortie))
            configurerConsole(true);
        dialogue(entree, programmes, &entree == &std::cin && entreeTerminal(), ligne);
        return 0;
    } catch (const EchecLigneCommande& e) {
        signalerLigneCommande(e);
        return 2;
    } catch (const EchecReponse& e) {
        // Quotes the answers as typed: in the encoding of the messages already.
        signalerErreurEncodee(e.what());
        return 1;
    } catch (const Echec& e) {
        signalerErreur(e);
        return 1;
    } catch (const std::bad_alloc&) {
        // Nothing more can be allocated.
        signalerErreurSansAllouer(texte::memoireInsuffisante);
        return 1;
    }
}
