#include "lecture.h"

#include "console.h"

#include <limits>
#include <sstream>
#include <string>

namespace {

// The blanks of the formatted extraction (the classic locale's).
bool blanc(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

namespace {

// Where the text of an answer comes from, when it is the end of a run of
// characters that an earlier answer began: " (ce qui reste de "2.0" apres
// le choix de la methode)".
std::string origine(const Reponse& r, std::string_view suite)
{
    if (!r.option.empty())
        return composer(texte::origineOption, {pourMessages(r.option)});
    if (r.precedente.empty())
        return {};
    return composer(texte::origineReste, {citation(r.jeton + std::string(suite)), pourMessages(r.precedente)});
}

} // namespace

// ---- The reads ------------------------------------------------------------------

LecteurReponses::Temoin::int_type LecteurReponses::Temoin::underflow()
{
    return source_->sgetc();
}

LecteurReponses::Temoin::int_type LecteurReponses::Temoin::uflow()
{
    const int_type c = source_->sbumpc();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        pris += traits_type::to_char_type(c);
        apresBlanc = blanc(c);
    }
    return c;
}

LecteurReponses::LecteurReponses(std::istream& entree, std::string provenance, bool entiere)
    : temoin_(entree.rdbuf()), flux_(&temoin_), provenance_(std::move(provenance)), entiere_(entiere)
{
    flux_.imbue(entree.getloc());
    // Whatever the input flushed before a read (the dialogue's text) it
    // still flushes.
    flux_.tie(entree.tie());
}

namespace {

// Whether texte is a whole decimal number as the extraction of a double
// takes one: a sign, digits with at most one point, an exponent with digits.
bool nombreComplet(std::string_view texte)
{
    std::size_t i = 0;
    const auto chiffres = [&] {
        const std::size_t debut = i;
        while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9')
            ++i;
        return i - debut;
    };
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-'))
        ++i;
    std::size_t mantisse = chiffres();
    if (i < texte.size() && texte[i] == '.') {
        ++i;
        mantisse += chiffres();
    }
    if (mantisse == 0)
        return false;
    if (i < texte.size() && (texte[i] == 'e' || texte[i] == 'E')) {
        ++i;
        if (i < texte.size() && (texte[i] == '+' || texte[i] == '-'))
            ++i;
        if (chiffres() == 0)
            return false;
    }
    return i == texte.size();
}

// Whether the digits of texte before its exponent are not all zero.
bool mantisseNonNulle(std::string_view texte)
{
    for (const char c : texte) {
        if (c == 'e' || c == 'E')
            return false;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

} // namespace

template <typename Nombre>
Nombre LecteurReponses::lire(std::string_view quoi, std::string_view attendu)
{
    const bool colle = !temoin_.apresBlanc && !derniere_.quoi.empty();
    temoin_.pris.clear();
    Nombre valeur{};
    // A whole value begins with its number: the extraction would skip blanks.
    const bool debutNombre = !entiere_ || (flux_.peek() != std::char_traits<char>::eof() && !blanc(flux_.peek()));
    if (debutNombre)
        flux_ >> valeur;
    const bool extrait = debutNombre && !flux_.fail();

    Reponse r;
    r.quoi = quoi;
    const std::size_t blancs = temoin_.pris.find_first_not_of(" \t\n\v\f\r");
    r.texte = blancs == std::string::npos ? std::string() : temoin_.pris.substr(blancs);
    if (colle && (temoin_.pris.empty() || !blanc(static_cast<unsigned char>(temoin_.pris[0])))) {
        r.precedente = derniere_.quoi;
        r.jeton = derniere_.jeton + r.texte;
    } else {
        r.jeton = r.texte;
    }

    // A failed extraction stores 0, except for a number beyond the range of
    // its type, which stores the largest value of that sign. A decimal too
    // small for a double converts to zero, and on some C libraries fails:
    // either way its non-zero digits say it is no zero.
    const bool horsLimites = (!extrait && valeur != 0) ||
                             (valeur == 0 && nombreComplet(r.texte) && mantisseNonNulle(r.texte));
    // A number cut short by a comma would silently lose its decimals: that
    // is a failed read too.
    const bool toutPris = !entiere_ || flux_.peek() == std::char_traits<char>::eof();
    if (extrait && !horsLimites && flux_.peek() != ',' && toutPris) {
        derniere_ = std::move(r);
        return valeur;
    }

    // What follows on the line up to a blank (of a whole value, all of it),
    // so that the quotation is the answer as typed ("0,01", not ",01").
    flux_.clear();
    std::string suite;
    for (int c; suite.size() <= longueurCitee && (c = flux_.peek()) != std::char_traits<char>::eof() &&
                (entiere_ || !blanc(c));)
        suite += static_cast<char>(flux_.get());
    const bool fin = flux_.eof();
    const std::string vu = r.texte + suite;

    const std::string nomme = pourMessages(quoi);
    const std::string attente = pourMessages(attendu);
    const std::string provenance = pourMessages(provenance_);
    std::string message;
    EchecReponse::Faute faute = EchecReponse::Faute::illisible;
    if (horsLimites) {
        message = composer(texte::horsLimites, {nomme, attente, provenance, citation(vu), origine(r, suite)});
        faute = EchecReponse::Faute::horsLimites;
    } else if (fin && vu.empty() && !entiere_) {
        message = composer(texte::finEntree, {nomme});
        faute = EchecReponse::Faute::finEntree;
    } else {
        const std::string donne = !vu.empty() || entiere_
                                      ? composer(texte::illisibleDonne, {provenance, citation(vu), origine(r, suite)})
                                      : std::string();
        message = composer(texte::illisible, {nomme, attente, donne});
    }
    if (vu.find(',') != std::string::npos)
        message += pourMessages(texte::separateurDecimal);
    throw EchecReponse(message, fin, faute);
}

int LecteurReponses::lireEntier(std::string_view quoi)
{
    return lire<int>(quoi, texte::attenduEntier);
}

double LecteurReponses::lireReel(std::string_view quoi)
{
    return lire<double>(quoi, texte::attenduReel);
}

EchecReponse LecteurReponses::refus(std::string_view message, const std::vector<const Reponse*>& reponses) const
{
    std::string texteRefus = pourMessages(message);
    if (reponses.size() == 1) {
        texteRefus += composer(texte::reponseLue, {citation(reponses[0]->texte), origine(*reponses[0], "")});
    } else if (!reponses.empty()) {
        std::string liste;
        for (std::size_t i = 0; i < reponses.size(); ++i) {
            if (i != 0)
                liste += pourMessages(texte::listeEntre);
            liste += composer(texte::reponseListee, {citation(reponses[i]->texte), pourMessages(reponses[i]->quoi),
                                                     origine(*reponses[i], "")});
        }
        texteRefus += composer(texte::reponsesLues, {liste});
    }
    return EchecReponse(texteRefus, flux_.eof(), EchecReponse::Faute::refusee);
}

void LecteurReponses::ignorerLigne()
{
    flux_.clear();
    flux_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

std::string LecteurReponses::resteDeLaLigne()
{
    std::string reste;
    for (int c; reste.size() <= longueurCitee && (c = flux_.peek()) != std::char_traits<char>::eof() && c != '\n';) {
        flux_.get();
        if (!reste.empty() || !blanc(c))
            reste += static_cast<char>(c);
    }
    // Blanks at the end are no text, unless the text is cut there.
    if (reste.size() <= longueurCitee) {
        while (!reste.empty() && blanc(static_cast<unsigned char>(reste.back())))
            reste.pop_back();
    }
    return reste;
}

template <typename Nombre>
Nombre lireOption(std::string_view texte, std::string_view quoi, std::string_view option, Reponse& lue)
{
    std::istringstream entree{std::string(texte)};
    LecteurReponses lecteur(entree, texte::remplir(texte::provenanceOption, {option}), true);
    const Nombre valeur = lecteur.lireNombre<Nombre>(quoi);
    lue = lecteur.derniere();
    lue.option = option;
    return valeur;
}

template int lireOption<int>(std::string_view, std::string_view, std::string_view, Reponse&);
template double lireOption<double>(std::string_view, std::string_view, std::string_view, Reponse&);

std::size_t lireMotOption(std::string_view texte, std::string_view quoi, std::string_view option,
                          std::span<const std::string_view> mots, Reponse& lue)
{
    lue = Reponse{};
    lue.quoi = quoi;
    lue.texte = lue.jeton = texte;
    lue.option = option;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        if (texte == mots[i])
            return i;
    }
    // "simple ou double": the words listed as the methods are.
    std::string attendus;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        if (i != 0)
            attendus += i + 1 == mots.size() ? texte::listeOu : texte::listeEntre;
        attendus += mots[i];
    }
    const std::string donne = composer(
        texte::illisibleDonne, {pourMessages(texte::remplir(texte::provenanceOption, {option})), citation(texte), ""});
    throw EchecReponse(composer(texte::illisible, {pourMessages(quoi), pourMessages(attendus), donne}), false,
                       EchecReponse::Faute::illisible);
}

std::string avertissementReste(const Reponse& derniere, std::string_view reste)
{
    return ligneAvertissement(
        composer(texte::resteNonLu, {citation(reste), citation(derniere.texte), pourMessages(derniere.quoi)}));
}
