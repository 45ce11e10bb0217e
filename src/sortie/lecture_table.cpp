#include "lecture_table.h"

#include "champs.h"
#include "fichier.h"
#include "memoire.h"
#include "raisons.h"
#include "remplir.h"
#include "textes_commun.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <exception>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace {

[[noreturn]] void echecSysteme(int erreur)
{
    throw LectureImpossible{erreur, raisonSysteme(erreur)};
}

// What a stream is read by at a time.
constexpr std::size_t blocFlux = std::size_t{1} << 16;

} // namespace

// ---- The bytes of the file ----------------------------------------------------------

// The file's bytes at any position, read by several threads at once: a
// regular file of known size where it lies (pread), anything else read into
// memory first, within the bound of a line and the memory check.
class SourceTable {
public:
    // The bytes of a text.
    explicit SourceTable(std::string texte) : contenu_(std::move(texte)), taille_(contenu_.size()) {}

    // The bytes of the file chemin; a stream's awaited as contexte says.
    static std::shared_ptr<const SourceTable> fichier(const std::string& chemin, const ContexteLecture& contexte)
    {
        auto source = std::make_shared<SourceTable>(std::string());
        source->ouvrir(chemin, contexte);
        return source;
    }

    SourceTable(const SourceTable&) = delete;
    SourceTable& operator=(const SourceTable&) = delete;

    std::uint64_t taille() const { return taille_; }

    // Up to n bytes from position into destination; fewer only at the end.
    std::size_t lire(std::uint64_t position, char* destination, std::size_t n) const
    {
        if (position >= taille_)
            return 0;
        n = static_cast<std::size_t>(std::min<std::uint64_t>(n, taille_ - position));
        if (fichier_) {
            try {
                return fichier_->lireA(position, destination, n);
            } catch (const EchecFichierLu& e) {
                echecSysteme(e.erreur);
            }
        }
        std::memcpy(destination, contenu_.data() + position, n);
        return n;
    }

private:
    void ouvrir(const std::string& chemin, const ContexteLecture& contexte)
    {
        try {
            fichier_ = std::make_unique<FichierLu>(chemin);
            if (const auto taille = fichier_->taille()) {
                taille_ = *taille;
                return;
            }
            // A pipe, a device, or a file whose size the system does not
            // tell (those of /proc): its bytes as they come, the caller
            // told of every wait that ends with nothing to read.
            lireFlux([this, &contexte](char* bloc, std::size_t n) { return fichier_->lire(bloc, n, attenteFlux, contexte.attente); });
            fichier_.reset();
        } catch (const EchecFichierLu& e) {
            echecSysteme(e.erreur);
        }
    }

    // The stream's bytes into contenu_, up to its end, or up to the first
    // line longer than the bound (its first longueurMaxLigne + 1 bytes kept,
    // enough for the lines to tell of it). Each growth asked of the memory
    // check: an endless stream of short lines ends there.
    template <typename Lire>
    void lireFlux(const Lire& lire)
    {
        std::size_t debutLigne = 0; // of the last line, in contenu_
        for (;;) {
            if (contenu_.size() + blocFlux > contenu_.capacity()) {
                const std::size_t voulu = std::max(2 * contenu_.capacity(), contenu_.size() + blocFlux);
                const bool reserve = allouerSiAccessible({static_cast<double>(voulu)}, [&] {
                                         contenu_.reserve(voulu);
                                         return true;
                                     }).has_value();
                if (!reserve)
                    throw MemoireTableLue{static_cast<std::uint64_t>(std::count(contenu_.begin(), contenu_.end(), '\n'))};
            }
            const std::size_t avant = contenu_.size();
            contenu_.resize(avant + blocFlux);
            const std::size_t lu = lire(contenu_.data() + avant, blocFlux);
            contenu_.resize(avant + lu);
            if (lu == 0)
                break;
            const std::size_t fl = std::string_view(contenu_.data() + avant, lu).rfind('\n');
            if (fl != std::string_view::npos)
                debutLigne = avant + fl + 1;
            if (contenu_.size() - debutLigne > longueurMaxLigne) {
                contenu_.resize(debutLigne + longueurMaxLigne + 1);
                break;
            }
        }
        contenu_.shrink_to_fit();
        taille_ = contenu_.size();
    }

    // The regular file read where it lies; none once a stream is read.
    std::unique_ptr<FichierLu> fichier_;
    std::string contenu_;
    std::uint64_t taille_ = 0;
};

namespace {

// ---- Lines --------------------------------------------------------------------------

// What is read at a time; the rest of a buffer, room for a long line, is
// never touched by a table's short ones.
constexpr std::size_t tailleLecture = std::size_t{1} << 18;

struct LigneTropLongue {};

// The lines that begin in [debut, fin) of the source, in order, each without
// its LF: a line belongs to the piece of its first byte.
class Lignes {
public:
    Lignes(const SourceTable& source, std::uint64_t debut, std::uint64_t fin)
        : source_(source), fin_(fin), tampon_(new char[tailleLecture + longueurMaxLigne + 1]), base_(debut)
    {
        if (debut > 0 && debut < source.taille()) {
            char avant = 0;
            if (source.lire(debut - 1, &avant, 1) == 1 && avant != '\n') {
                // The end of a line of the pieces before. One too long for
                // them to read leaves this piece without a line: the piece
                // where it begins tells of it.
                std::string_view partie;
                try {
                    brute(partie);
                } catch (const LigneTropLongue&) {
                    vide_ = true;
                }
            }
        }
    }

    bool suivante(std::string_view& ligne)
    {
        if (vide_ || base_ + debutLigne_ >= fin_)
            return false;
        return brute(ligne);
    }

    // The file position of the line suivante gave last.
    std::uint64_t position(std::string_view ligne) const
    {
        return base_ + static_cast<std::uint64_t>(ligne.data() - tampon_.get());
    }

private:
    bool brute(std::string_view& ligne)
    {
        for (;;) {
            const char* const d = tampon_.get() + debutLigne_;
            if (debutLigne_ < finTampon_ && *d == '\n') { // the empty line after each record
                ligne = std::string_view(d, 0);
                ++debutLigne_;
                return true;
            }
            if (const void* fl = std::memchr(d, '\n', finTampon_ - debutLigne_)) {
                const char* const f = static_cast<const char*>(fl);
                ligne = std::string_view(d, static_cast<std::size_t>(f - d));
                if (ligne.size() > longueurMaxLigne)
                    throw LigneTropLongue{};
                debutLigne_ = static_cast<std::size_t>(f - tampon_.get()) + 1;
                return true;
            }
            if (fini_) {
                if (debutLigne_ == finTampon_)
                    return false;
                ligne = std::string_view(d, finTampon_ - debutLigne_);
                if (ligne.size() > longueurMaxLigne)
                    throw LigneTropLongue{};
                debutLigne_ = finTampon_;
                return true;
            }
            // The start of the line to the front, then more after it: up to
            // the end of the piece, or a little past it for its last line.
            const std::size_t reste = finTampon_ - debutLigne_;
            if (reste > longueurMaxLigne)
                throw LigneTropLongue{};
            std::memmove(tampon_.get(), d, reste);
            base_ += debutLigne_;
            debutLigne_ = 0;
            finTampon_ = reste;
            const std::uint64_t lu = base_ + finTampon_;
            const std::size_t voulu =
                lu < fin_ ? static_cast<std::size_t>(std::min<std::uint64_t>(tailleLecture, fin_ - lu)) : 4096;
            const std::size_t obtenu = source_.lire(lu, tampon_.get() + finTampon_, voulu);
            finTampon_ += obtenu;
            fini_ = obtenu < voulu;
        }
    }

    const SourceTable& source_;
    std::uint64_t fin_;
    std::unique_ptr<char[]> tampon_;
    std::uint64_t base_;         // the file position of tampon_[0]
    std::size_t debutLigne_ = 0; // the next line's first byte in tampon_
    std::size_t finTampon_ = 0;
    bool fini_ = false;          // the source has no byte past finTampon_
    bool vide_ = false;
};

// ---- Fields -------------------------------------------------------------------------

// The blanks between the fields, looked up: a table of 10^7 records has
// 3 10^8 bytes to tell apart.
constexpr auto blancs = [] {
    std::array<bool, 256> b{};
    for (const unsigned char c : {' ', '\t', '\r', '\v', '\f'})
        b[c] = true;
    return b;
}();

bool blanc(char c)
{
    return blancs[static_cast<unsigned char>(c)];
}

// Splits a line into its fields; returns how many there are (only the first
// three are kept).
std::size_t decouper(std::string_view ligne, std::string_view (&c)[3])
{
    std::size_t n = 0;
    const char* p = ligne.data();
    const char* const fin = p + ligne.size();
    for (;;) {
        while (p < fin && blanc(*p))
            ++p;
        if (p == fin)
            return n;
        const char* const debut = p;
        while (p < fin && !blanc(*p))
            ++p;
        if (n < 3)
            c[n] = std::string_view(debut, static_cast<std::size_t>(p - debut));
        ++n;
    }
}

bool record(std::string_view ligne)
{
    return std::any_of(ligne.begin(), ligne.end(), [](char c) { return !blanc(c); });
}

// Two short texts alike, compared where they lie (a call to memcmp costs
// more than the dozen bytes of a number).
bool memeTexte(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool memesBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// ---- Faults -------------------------------------------------------------------------

// A fault of the file at a line (numbered from 1).
struct Faute {
    std::uint64_t ligne;
    std::string raison;
};

std::string texteFaute(std::uint64_t ligne, const std::string& raison)
{
    return texte::remplir(texte::ligneFautive, {std::to_string(ligne), raison});
}

std::string champsAttendus(std::size_t n)
{
    return texte::remplir(texte::champsAttendus, {std::to_string(n), n == 1 ? texte::champLu : texte::champsLus});
}

std::string pasUnNombre(std::string_view champ)
{
    return texte::remplir(texte::pasUnNombre, {texte::apercu(champ)});
}

std::string tropLongue()
{
    return texte::remplir(texte::ligneTropLongue, {std::to_string(longueurMaxLigne)});
}

[[noreturn]] void tableChangee()
{
    throw PasUneTable{std::string(texte::tableChangee)};
}

// ---- The distinct texts of a column ---------------------------------------------------

// The distinct texts of a column (x or t) and their indices. A text is
// checked to be a number once, when it is first seen: a table repeats each
// x and t many times.
class Colonne {
public:
    // The programs write the same x over a run of records, and within it
    // the t in the same order each time: the texts tried first are the
    // last one for an x, the one after it for a t (then the other), then
    // the first one, before the table of all texts.
    explicit Colonne(bool suivantDAbord) : suivantDAbord_(suivantDAbord) {}

    // The index of texte, or nothing when it is not a number.
    std::optional<std::uint32_t> indice(std::string_view texte)
    {
        const std::uint32_t premier = suivantDAbord_ ? dernier_ + 1 : dernier_;
        for (const std::uint32_t i : {premier, suivantDAbord_ ? dernier_ : dernier_ + 1, std::uint32_t{0}})
            if (i < vues_.size() && memeTexte(texte, vues_[i]))
                return dernier_ = i;
        const auto trouve = indices_.find(texte);
        if (trouve != indices_.end())
            return dernier_ = trouve->second;
        double v;
        if (!champNombre(texte, v))
            return std::nullopt;
        return dernier_ = nouveau(texte, v);
    }

    // The index of a text of another column, added when new.
    std::uint32_t ajouter(std::string_view texte, double valeur)
    {
        const auto trouve = indices_.find(texte);
        return trouve != indices_.end() ? trouve->second : nouveau(texte, valeur);
    }

    std::size_t taille() const { return vues_.size(); }
    std::string_view texte(std::size_t i) const { return vues_[i]; }
    double valeur(std::size_t i) const { return valeurs_[i]; }
    std::vector<std::string> textes() const { return {vues_.begin(), vues_.end()}; }
    std::vector<double> valeurs() && { return std::move(valeurs_); }

private:
    std::uint32_t nouveau(std::string_view texte, double valeur)
    {
        const auto i = static_cast<std::uint32_t>(vues_.size());
        // A deque's strings stay where they are: the views on them hold.
        const std::string_view vue = stock_.emplace_back(texte);
        vues_.push_back(vue);
        valeurs_.push_back(valeur);
        indices_.emplace(vue, i);
        return i;
    }

    bool suivantDAbord_;
    std::deque<std::string> stock_;
    std::vector<std::string_view> vues_;
    std::vector<double> valeurs_;
    std::unordered_map<std::string_view, std::uint32_t> indices_;
    std::uint32_t dernier_ = 0;
};

// ---- The pieces --------------------------------------------------------------------------

// Lines between two calls of the context's etape.
constexpr std::uint64_t lignesParEtape = 1 << 14;
// Records between two marks where champs may start reading again: a few
// hundred kilobytes of a table at the most.
constexpr std::uint64_t enregistrementsParRepere = 1 << 12;

struct Passe {
    std::uint64_t debut, fin;
    // First pass: its lines and its records.
    std::uint64_t lignes = 0, enregistrements = 0;
    // Second pass: the records read, the texts of its columns, the marks of
    // its records (their lines within the piece).
    std::uint64_t lus = 0;
    Colonne x{false}, t{true};
    std::vector<TableLue::Repere> reperes;
    // Read as a grid: where the piece begins inside the run of an x, that x
    // and the line of its first record; the x of its last record, its line.
    std::optional<double> xDebut, xFin;
    std::string texteDebut, texteFin;
    std::uint64_t ligneDebut = 0, derniereLigne = 0;
    std::optional<Faute> faute; // its first, the line within the piece
    std::exception_ptr erreur;
};

void compter(const SourceTable& source, Passe& m, const ContexteLecture& contexte)
{
    Lignes lignes(source, m.debut, m.fin);
    std::string_view ligne;
    try {
        while (lignes.suivante(ligne)) {
            ++m.lignes;
            if (record(ligne))
                ++m.enregistrements;
            if (contexte.etape && m.lignes % lignesParEtape == 0)
                contexte.etape();
        }
    } catch (const LigneTropLongue&) {
        m.faute = Faute{m.lignes + 1, tropLongue()};
    }
}

// Where the second pass puts the records; nothing to check the lines only.
struct Places {
    std::uint32_t* x = nullptr;
    std::uint32_t* t = nullptr;
    double* U = nullptr;
};

// The records of the piece in order, each's three fields given to
// enregistrement(champs, line within the piece, position of the line),
// which returns the reason of a fault to stop at, or nothing. The piece's
// first fault (a line too long, a count of fields, or enregistrement's) is
// kept in m.faute.
template <typename Enregistrement>
void parcourirMorceau(const SourceTable& source, Passe& m, const ContexteLecture& contexte,
                      const Enregistrement& enregistrement)
{
    Lignes lignes(source, m.debut, m.fin);
    std::string_view ligne;
    std::uint64_t numero = 0;
    try {
        while (lignes.suivante(ligne)) {
            ++numero;
            if (contexte.etape && numero % lignesParEtape == 0)
                contexte.etape();
            std::string_view c[3];
            const std::size_t n = decouper(ligne, c);
            if (n == 0)
                continue;
            if (n != 3) {
                m.faute = Faute{numero, champsAttendus(n)};
                return;
            }
            if (std::optional<std::string> raison = enregistrement(c, numero, lignes.position(ligne))) {
                m.faute = Faute{numero, std::move(*raison)};
                return;
            }
        }
    } catch (const LigneTropLongue&) {
        m.faute = Faute{numero + 1, tropLongue()}; // the line that has no end
    }
}

// The records of the piece, record r0 the first, the indices of their texts
// those of the piece's own columns.
void lireMorceau(const SourceTable& source, Passe& m, std::uint64_t r0, const Places& p,
                 const ContexteLecture& contexte)
{
    std::uint64_t r = r0;
    parcourirMorceau(source, m, contexte,
                     [&](const std::string_view (&c)[3], std::uint64_t numero,
                         std::uint64_t position) -> std::optional<std::string> {
                         const auto x = m.x.indice(c[0]);
                         if (!x)
                             return pasUnNombre(c[0]);
                         const auto t = m.t.indice(c[1]);
                         if (!t)
                             return pasUnNombre(c[1]);
                         double u;
                         if (!champNombre(c[2], u))
                             return pasUnNombre(c[2]);
                         if (p.U != nullptr) {
                             if (r - r0 >= m.enregistrements)
                                 tableChangee();
                             if ((r - r0) % enregistrementsParRepere == 0)
                                 m.reperes.push_back({r, position, numero - 1});
                             p.x[r] = *x;
                             p.t[r] = *t;
                             p.U[r] = u;
                         }
                         ++r;
                         return std::nullopt;
                     });
    m.lus = r - r0;
}

// Runs tache on every piece as the context spreads them; what a piece throws
// is kept in it, and the first piece's rethrown once all are done.
template <typename Tache>
void surChaqueMorceau(std::vector<Passe>& morceaux, const ContexteLecture& contexte, const Tache& tache)
{
    const auto garde = [&](std::size_t k) {
        try {
            tache(k);
        } catch (...) {
            morceaux[k].erreur = std::current_exception();
        }
    };
    if (contexte.repartir)
        contexte.repartir(morceaux.size(), garde);
    else
        for (std::size_t k = 0; k < morceaux.size(); ++k)
            garde(k);
    for (const Passe& m : morceaux)
        if (m.erreur)
            std::rethrow_exception(m.erreur);
}


// ---- Read as a grid ------------------------------------------------------------------

std::string autreAbscisse(std::string_view lu, std::string_view attendu, std::size_t nt)
{
    return texte::remplir(texte::autreAbscisse, {texte::apercu(lu), texte::apercu(attendu), std::to_string(nt)});
}

std::string autreInstant(std::string_view lu, std::string_view attendu)
{
    return texte::remplir(texte::autreInstant, {texte::apercu(lu), texte::apercu(attendu)});
}

struct Instants {
    std::vector<double> valeurs;
    std::vector<std::string> textes;
};

// The times of the first run of one x, read from the start of the source:
// the first lines of the file, whose fault is thrown as it is met.
Instants premiereAbscisse(const SourceTable& source)
{
    Instants instants;
    Lignes lignes(source, 0, source.taille());
    std::string_view ligne;
    std::uint64_t numero = 0;
    std::optional<double> x0;
    try {
        while (lignes.suivante(ligne)) {
            ++numero;
            std::string_view c[3];
            const std::size_t n = decouper(ligne, c);
            if (n == 0)
                continue;
            if (n != 3)
                throw PasUneTable{texteFaute(numero, champsAttendus(n))};
            double x, t;
            if (!champNombre(c[0], x))
                throw PasUneTable{texteFaute(numero, pasUnNombre(c[0]))};
            if (x0 && !memesBits(x, *x0))
                break;
            if (!champNombre(c[1], t))
                throw PasUneTable{texteFaute(numero, pasUnNombre(c[1]))};
            x0 = x;
            instants.valeurs.push_back(t);
            instants.textes.emplace_back(c[1]);
        }
    } catch (const LigneTropLongue&) {
        throw PasUneTable{texteFaute(numero + 1, tropLongue())};
    }
    return instants;
}

// What the pieces read as a grid share: the times, and where the values go
// (nothing to check the lines only).
struct Grille {
    const Instants& instants;
    std::size_t nt;
    double* U;
    double* x;
};

// The records of the piece as a grid, record r0 the first: the x of a run
// at its first time, the same x after it, the grid's j-th time at the j-th
// place of each run; U into its place.
void lireMorceauGrille(const SourceTable& source, Passe& m, std::uint64_t r0, const Grille& g,
                       const ContexteLecture& contexte)
{
    std::uint64_t r = r0;
    std::size_t j = static_cast<std::size_t>(r0 % g.nt);
    std::string texteX; // the x of the run, as the last record wrote it
    double x = 0;
    bool xConnu = false;
    parcourirMorceau(source, m, contexte,
                     [&](const std::string_view (&c)[3], std::uint64_t numero,
                         std::uint64_t) -> std::optional<std::string> {
                         if (g.U != nullptr && r - r0 >= m.enregistrements)
                             tableChangee();
                         // x: the run's, or a new one at its first time.
                         if (!xConnu || j == 0 || !memeTexte(c[0], texteX)) {
                             double v;
                             if (!champNombre(c[0], v))
                                 return pasUnNombre(c[0]);
                             if (j == 0) {
                                 if (g.x != nullptr)
                                     g.x[r / g.nt] = v;
                             } else if (!xConnu) {
                                 m.xDebut = v;
                                 m.texteDebut.assign(c[0]);
                                 m.ligneDebut = numero;
                             } else if (!memesBits(v, x)) {
                                 return autreAbscisse(c[0], texteX, g.nt);
                             }
                             x = v;
                             xConnu = true;
                             texteX.assign(c[0]);
                         }
                         // t: the grid's j-th time.
                         if (!memeTexte(c[1], g.instants.textes[j])) {
                             double v;
                             if (!champNombre(c[1], v))
                                 return pasUnNombre(c[1]);
                             if (!memesBits(v, g.instants.valeurs[j]))
                                 return autreInstant(c[1], g.instants.textes[j]);
                         }
                         double u;
                         if (!champNombre(c[2], u))
                             return pasUnNombre(c[2]);
                         if (g.U != nullptr)
                             g.U[r] = u;
                         m.derniereLigne = numero;
                         ++r;
                         if (++j == g.nt)
                             j = 0;
                         return std::nullopt;
                     });
    m.lus = r - r0;
    if (xConnu)
        m.xFin = x;
    m.texteFin = texteX;
}

// The pieces of the source, their lines and records counted.
struct Decoupage {
    std::vector<Passe> morceaux;
    // The lines and records of the pieces before each.
    std::vector<std::uint64_t> lignesAvant, enregistrementsAvant;
    std::uint64_t enregistrements = 0;
    // The first piece with a line too long; morceaux.size() when none.
    std::size_t faute = 0;
};

Decoupage decouperEtCompter(const SourceTable& source, const ContexteLecture& contexte)
{
    // The pieces: one a thread, of a megabyte at least. Each holds the
    // distinct texts it meets, every time of the grid for a piece of a few
    // abscissas: more pieces would be more copies of them.
    Decoupage d;
    const std::uint64_t taille = source.taille();
    const std::uint64_t nombre =
        std::clamp<std::uint64_t>(taille / (std::uint64_t{1} << 20), 1, std::max(1u, contexte.fils));
    auto& morceaux = d.morceaux;
    morceaux.resize(static_cast<std::size_t>(nombre));
    for (std::uint64_t k = 0; k < nombre; ++k)
        morceaux[k].debut = taille * k / nombre, morceaux[k].fin = taille * (k + 1) / nombre;

    surChaqueMorceau(morceaux, contexte, [&](std::size_t k) { compter(source, morceaux[k], contexte); });
    std::uint64_t lignes = 0;
    d.faute = morceaux.size();
    for (std::size_t k = 0; k < morceaux.size(); ++k) {
        d.lignesAvant.push_back(lignes);
        d.enregistrementsAvant.push_back(d.enregistrements);
        if (morceaux[k].faute) {
            d.faute = k;
            break;
        }
        lignes += morceaux[k].lignes;
        d.enregistrements += morceaux[k].enregistrements;
    }
    if (d.faute < morceaux.size()) {
        // A line too long: the lines before it read, for a fault that comes
        // first; nothing is kept.
        morceaux.resize(d.faute + 1);
    }
    return d;
}

} // namespace

TableLue lireSource(std::shared_ptr<const SourceTable> source, const ContexteLecture& contexte)
{
    Decoupage d = decouperEtCompter(*source, contexte);
    auto& morceaux = d.morceaux;
    const auto& lignesAvant = d.lignesAvant;
    const auto& enregistrementsAvant = d.enregistrementsAvant;
    const std::uint64_t enregistrements = d.enregistrements;
    TableLue table;
    Places places;
    if (d.faute == morceaux.size()) {
        const auto n = static_cast<std::size_t>(enregistrements);
        const double d = static_cast<double>(enregistrements);
        auto tableaux = allouerSiAccessible({4 * d, 4 * d, 8 * d}, [n] {
            return std::make_tuple(std::unique_ptr<std::uint32_t[]>(new std::uint32_t[n]),
                                   std::unique_ptr<std::uint32_t[]>(new std::uint32_t[n]),
                                   std::unique_ptr<double[]>(new double[n]));
        });
        if (!tableaux)
            throw MemoireTableLue{enregistrements};
        std::tie(table.x_, table.t_, table.U_) = std::move(*tableaux);
        table.nombre_ = n;
        places = {table.x_.get(), table.t_.get(), table.U_.get()};
    }
    surChaqueMorceau(morceaux, contexte, [&](std::size_t k) {
        lireMorceau(*source, morceaux[k], enregistrementsAvant[k], places, contexte);
    });
    for (std::size_t k = 0; k < morceaux.size(); ++k) {
        if (const auto& f = morceaux[k].faute)
            throw PasUneTable{texteFaute(lignesAvant[k] + f->ligne, f->raison)};
        if (morceaux[k].lus != morceaux[k].enregistrements)
            tableChangee();
        for (TableLue::Repere r : morceaux[k].reperes) {
            r.lignesAvant += lignesAvant[k];
            table.reperes_.push_back(r);
        }
    }

    // The columns of the pieces made one, in the order of the pieces: the
    // texts in the order they first appear in the file; then each piece's
    // indices made the table's.
    Colonne x{false}, t{true};
    std::vector<std::vector<std::uint32_t>> versX(morceaux.size()), versT(morceaux.size());
    for (std::size_t k = 0; k < morceaux.size(); ++k) {
        const Colonne &mx = morceaux[k].x, &mt = morceaux[k].t;
        for (std::size_t i = 0; i < mx.taille(); ++i)
            versX[k].push_back(x.ajouter(mx.texte(i), mx.valeur(i)));
        for (std::size_t i = 0; i < mt.taille(); ++i)
            versT[k].push_back(t.ajouter(mt.texte(i), mt.valeur(i)));
    }
    surChaqueMorceau(morceaux, contexte, [&](std::size_t k) {
        const auto identite = [](const std::vector<std::uint32_t>& v) {
            for (std::size_t i = 0; i < v.size(); ++i)
                if (v[i] != i)
                    return false;
            return true;
        };
        const bool memeX = identite(versX[k]), memeT = identite(versT[k]);
        const std::uint64_t debut = enregistrementsAvant[k];
        for (std::uint64_t r = debut; r < debut + morceaux[k].lus; ++r) {
            if (!memeX)
                places.x[r] = versX[k][places.x[r]];
            if (!memeT)
                places.t[r] = versT[k][places.t[r]];
        }
    });
    morceaux.clear();
    table.abscisses_ = x.textes();
    table.valeursAbscisses_ = std::move(x).valeurs();
    table.instants_ = t.textes();
    table.valeursInstants_ = std::move(t).valeurs();
    table.source_ = std::move(source);
    return table;
}

TableLue lireTable(const std::string& chemin, const ContexteLecture& contexte)
{
    return lireSource(SourceTable::fichier(chemin, contexte), contexte);
}

TableLue lireTexteTable(std::string texte, const ContexteLecture& contexte)
{
    return lireSource(std::make_shared<const SourceTable>(std::move(texte)), contexte);
}

TableLue::TableLue() = default;
TableLue::~TableLue() = default;
TableLue::TableLue(TableLue&&) noexcept = default;
TableLue& TableLue::operator=(TableLue&&) noexcept = default;

// ---- The texts again ------------------------------------------------------------------

struct TableLue::Parcours::Etat {
    Etat(const SourceTable& source, std::uint64_t debut, std::uint64_t ligne0)
        : lignes(source, debut, source.taille()), numero(ligne0)
    {
    }
    Lignes lignes;
    std::uint64_t numero;
};

TableLue::Parcours::Parcours(const TableLue& table)
    : etat_(table.source_ ? std::make_unique<Etat>(*table.source_, 0, 0) : nullptr)
{
}
TableLue::Parcours::~Parcours() = default;
TableLue::Parcours::Parcours(Parcours&&) noexcept = default;

bool TableLue::Parcours::suivant(ChampsEnregistrement& champs)
{
    if (!etat_)
        return false;
    std::string_view ligne;
    try {
        while (etat_->lignes.suivante(ligne)) {
            ++etat_->numero;
            std::string_view c[3];
            const std::size_t n = decouper(ligne, c);
            if (n == 0)
                continue;
            if (n != 3)
                tableChangee();
            champs = {etat_->numero, c[0], c[1], c[2]};
            return true;
        }
    } catch (const LigneTropLongue&) {
        tableChangee();
    }
    return false;
}

ChampsEnregistrement TableLue::champs(std::size_t i, std::string& texte) const
{
    // The last mark at or before the record, then the lines from there.
    const auto m = std::prev(std::upper_bound(reperes_.begin(), reperes_.end(), std::uint64_t{i},
                                              [](std::uint64_t r, const Repere& k) { return r < k.enregistrement; }));
    Parcours::Etat etat(*source_, m->position, m->lignesAvant);
    std::uint64_t r = m->enregistrement;
    std::string_view ligne;
    try {
        while (etat.lignes.suivante(ligne)) {
            ++etat.numero;
            if (!record(ligne))
                continue;
            if (r++ != i)
                continue;
            texte.assign(ligne);
            std::string_view c[3];
            if (decouper(texte, c) != 3)
                break;
            return {etat.numero, c[0], c[1], c[2]};
        }
    } catch (const LigneTropLongue&) {
    }
    tableChangee();
}

// ---- The grid ------------------------------------------------------------------------

namespace {

GrilleLue lireSourceGrille(const SourceTable& source, const ContexteLecture& contexte)
{
    GrilleLue grille;
    const Instants instants = premiereAbscisse(source);
    if (instants.valeurs.empty())
        return grille; // no record
    Decoupage d = decouperEtCompter(source, contexte);
    auto& morceaux = d.morceaux;
    const std::size_t nt = instants.valeurs.size();
    Grille g{instants, nt, nullptr, nullptr};
    if (d.faute == morceaux.size()) {
        const std::uint64_t n = d.enregistrements, nx = (n + nt - 1) / nt;
        const double dn = static_cast<double>(n), dx = static_cast<double>(nx);
        auto tableaux = allouerSiAccessible({8 * dn, 8 * dx}, [n, nx] {
            return std::make_pair(std::unique_ptr<double[]>(new double[static_cast<std::size_t>(n)]),
                                  std::vector<double>(static_cast<std::size_t>(nx)));
        });
        if (!tableaux)
            throw MemoireTableLue{n};
        grille.U = std::move(tableaux->first);
        grille.x = std::move(tableaux->second);
        g.U = grille.U.get();
        g.x = grille.x.data();
    }
    surChaqueMorceau(morceaux, contexte, [&](std::size_t k) {
        lireMorceauGrille(source, morceaux[k], d.enregistrementsAvant[k], g, contexte);
    });
    // The first fault by its line: a piece's own, or, for a piece that
    // begins inside the run of an x, another x than the run's.
    std::optional<Faute> premiere;
    const auto retenir = [&premiere](std::uint64_t ligne, const std::string& raison) {
        if (!premiere || ligne < premiere->ligne)
            premiere = Faute{ligne, raison};
    };
    std::uint64_t derniereLigne = 0;
    const Passe* avant = nullptr; // the last piece with a record so far
    for (std::size_t k = 0; k < morceaux.size(); ++k) {
        const Passe& m = morceaux[k];
        const std::uint64_t l0 = d.lignesAvant[k];
        if (m.xDebut && avant != nullptr && !memesBits(*m.xDebut, *avant->xFin))
            retenir(l0 + m.ligneDebut, autreAbscisse(m.texteDebut, avant->texteFin, nt));
        if (m.faute) {
            retenir(l0 + m.faute->ligne, m.faute->raison);
            break; // the pieces after it hold later lines only
        }
        if (g.U != nullptr && m.lus != m.enregistrements)
            tableChangee();
        if (m.lus > 0) {
            derniereLigne = l0 + m.derniereLigne;
            avant = &m;
        }
    }
    if (premiere)
        throw PasUneTable{texteFaute(premiere->ligne, premiere->raison)};
    if (d.enregistrements % nt != 0)
        throw PasUneTable{texteFaute(derniereLigne, texte::remplir(texte::derniereAbscisseIncomplete,
                                                                   {std::to_string(d.enregistrements % nt),
                                                                    std::to_string(nt)}))};
    grille.t = instants.valeurs;
    return grille;
}

} // namespace

GrilleLue lireGrille(const std::string& chemin, const ContexteLecture& contexte)
{
    return lireSourceGrille(*SourceTable::fichier(chemin, contexte), contexte);
}

GrilleLue lireTexteGrille(std::string texte, const ContexteLecture& contexte)
{
    return lireSourceGrille(SourceTable(std::move(texte)), contexte);
}
