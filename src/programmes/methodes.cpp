// The table of the methods: for each, what the dialogue shows and asks,
// its domain and its two programs.

#include "methodes.h"

#include "domaines.h"
#include "resolution.h"
#include "textes_resolution.h"

#include <algorithm>

std::optional<double> Valeurs::reel(Donnee d) const
{
    if (!connue(d))
        return std::nullopt;
    return std::get<double>((*this)[d]);
}

std::optional<int> Valeurs::entier(Donnee d) const
{
    if (!connue(d))
        return std::nullopt;
    return std::get<int>((*this)[d]);
}

// ---- The methods ------------------------------------------------------------------

namespace {

// Method 1, the series: its steps are free; its table with any number of
// digits.
constexpr Donnee questionsAnalytique[] = {Donnee::dimension};
constexpr Reglage reglagesAnalytique[] = {Reglage::chiffres};

void domaineAnalytique(const Valeurs& v, const Reglages&)
{
    verifierAnalytique(v.entier(Donnee::dimension));
}

template <auto start>
void analytique(const Valeurs& v, const Reglages& r, std::string_view nom)
{
    start(*v.reel(Donnee::pasX), *v.reel(Donnee::pasT), *v.entier(Donnee::dimension), nom, r.chiffres());
}

// Method 2, the scheme, on [0, L], in single precision (the program's) or
// double precision, its table with any number of digits, on the program's
// truncated grid or on the grid that ends at L and at T.
constexpr Donnee questionsNumerique[] = {Donnee::T};
constexpr Reglage reglagesNumerique[] = {Reglage::chiffres};

void domaineNumerique(const Valeurs& v, const Reglages& r)
{
    verifierNumerique(v.reel(Donnee::pasX), v.reel(Donnee::pasT), v.reel(Donnee::T), longueurDomaine, r.comptage());
}

template <auto start>
void numerique(const Valeurs& v, const Reglages& r, std::string_view nom)
{
    start(*v.reel(Donnee::pasX), *v.reel(Donnee::pasT), *v.reel(Donnee::T), longueurDomaine, nom, r.schema(),
          r.chiffres(), r.comptage());
}

constexpr Methode table[] = {
    {
        .numero = 1,
        .menu = texte::menuAnalytique,
        .nom = texte::nomAnalytique,
        .entete = texte::enteteAnalytique,
        .placeEntete = Entete::avantQuestions,
        .nomTable = nomTableAnalytique,
        .questions = questionsAnalytique,
        .reglages = reglagesAnalytique,
        .verifier = domaineAnalytique,
        .rapide = analytique<startAnalytique>,
        .reference = analytique<startAnalytiqueReference>,
    },
    {
        .numero = 2,
        .menu = texte::menuNumerique,
        .nom = texte::nomNumerique,
        .entete = texte::enteteNumerique,
        .placeEntete = Entete::apresQuestions,
        .nomTable = nomTableNumerique,
        .questions = questionsNumerique,
        .reglages = reglagesNumerique,
        .reglagesDuSchema = true,
        .verifier = domaineNumerique,
        .rapide = numerique<startNumerique>,
        .reference = numerique<startNumeriqueReference>,
    },
};

// ---- What the tables must be --------------------------------------------------------

constexpr bool questionsDansLOrdre()
{
    for (std::size_t i = 0; i < nombreQuestions; ++i) {
        if (static_cast<std::size_t>(questions[i].donnee) != i)
            return false;
    }
    return true;
}
static_assert(questionsDansLOrdre(), "questions[] follows the order of Donnee");

// The program's own settings in the order of their keys, each coherent as
// the scheme's are (its default among its values, the words' place being
// the value).
constexpr bool reglagesCoherents()
{
    for (std::size_t i = 0; i < nombreReglagesPropres; ++i) {
        const OptionReglage& r = reglagesPropres[i];
        if (static_cast<std::size_t>(r.reglage) != i || duSchema(r.reglage))
            return false;
        if (!reglageCoherent(r))
            return false;
        for (const ReglageSchema& s : reglagesSchema) {
            if (s.option == r.option)
                return false;
        }
    }
    return true;
}
static_assert(reglagesCoherents(), "the program's own settings in the order of their keys, coherent, none the scheme's");

// The menu line of a method begins with its number: "1 - ...".
constexpr bool menuDeSonNumero(const Methode& m)
{
    char chiffres[12] = {};
    std::size_t n = 0;
    for (int reste = m.numero; reste > 0; reste /= 10)
        chiffres[n++] = static_cast<char>('0' + reste % 10);
    if (m.numero <= 0 || m.menu.size() < n + 3)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (m.menu[i] != chiffres[n - 1 - i])
            return false;
    }
    return m.menu.substr(n, 3) == " - ";
}

// The numbers are all different, each menu line begins with its own, and
// no method asks a common question again or one of its own twice.
constexpr bool tableCoherente()
{
    for (std::size_t i = 0; i < std::size(table); ++i) {
        if (!menuDeSonNumero(table[i]))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (table[j].numero == table[i].numero)
                return false;
        }
        const std::span<const Donnee> q = table[i].questions;
        for (std::size_t k = 0; k < q.size(); ++k) {
            for (const Donnee c : questionsCommunes) {
                if (q[k] == c)
                    return false;
            }
            for (std::size_t l = 0; l < k; ++l) {
                if (q[l] == q[k])
                    return false;
            }
        }
    }
    return true;
}
static_assert(tableCoherente(), "the table of the methods is coherent");

} // namespace

std::vector<OptionReglage> reglagesDuProgramme(std::span<const ReglageSchema> schema)
{
    std::vector<OptionReglage> tous;
    for (std::size_t i = 0; i < schema.size(); ++i)
        tous.push_back(optionDuSchema(schema[i], i));
    tous.insert(tous.end(), std::begin(reglagesPropres), std::end(reglagesPropres));
    return tous;
}

Reglages::Reglages(std::span<const ReglageSchema> schema) : schema_(schema)
{
    for (const OptionReglage& r : reglagesPropres)
        (*this)[r.reglage] = r.parDefaut;
    for (std::size_t i = 0; i < schema.size(); ++i)
        (*this)[reglageDuSchema(i)] = schema[i].parDefaut;
}

std::vector<ValeurReglage> Reglages::valeursSchema() const
{
    std::vector<ValeurReglage> valeurs;
    for (std::size_t i = 0; i < schema_.size(); ++i)
        valeurs.push_back((*this)[reglageDuSchema(i)]);
    return valeurs;
}

std::span<const Methode> methodes()
{
    return table;
}

const Methode* methodeNumero(std::span<const Methode> liste, int numero)
{
    for (const Methode& m : liste) {
        if (m.numero == numero)
            return &m;
    }
    return nullptr;
}

bool prend(const Methode& m, Reglage r)
{
    return (m.reglagesDuSchema && duSchema(r)) || std::find(m.reglages.begin(), m.reglages.end(), r) != m.reglages.end();
}

bool demande(const Methode& m, Donnee d)
{
    return std::find(std::begin(questionsCommunes), std::end(questionsCommunes), d) != std::end(questionsCommunes) ||
           std::find(m.questions.begin(), m.questions.end(), d) != m.questions.end();
}
