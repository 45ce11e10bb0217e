#include "lecture_table.h"

#include "champs.h"
#include "plateforme.h"
#include "remplir.h"
#include "textes_commun.h"
#include "unite_flottante.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <new>
#include <optional>
#include <string_view>

#if RESOLUTION_POSIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// ---- The system's reasons ---------------------------------------------------------

// The reasons a file cannot be read, in French as every message of the
// program (the catalogue's); another error gets the C library's text.
std::string raisonLecture(int erreur)
{
    switch (erreur) {
    case ENOENT:
        return std::string(texte::raison::aucunFichier);
    case EACCES:
        return std::string(texte::raison::permissionRefusee);
    case EISDIR:
        return std::string(texte::raison::estUnDossier);
    case ENOTDIR:
        return std::string(texte::raison::cheminSansDossier);
#ifdef ELOOP
    case ELOOP:
        return std::string(texte::raison::tropDeNiveauxDeLiens);
#endif
    case ENAMETOOLONG:
        return std::string(texte::raison::nomTropLong);
    case EMFILE:
        return std::string(texte::raison::tropDeFichiers);
    case ENFILE:
        return std::string(texte::raison::tropDeFichiersSysteme);
    case ENOMEM:
        return std::string(texte::raison::memoire);
    case EIO:
        return std::string(texte::raison::entreeSortie);
    default:
        return std::strerror(erreur);
    }
}

[[noreturn]] void echecSysteme(int erreur)
{
    throw ErreurLecture{erreur, raisonLecture(erreur)};
}

// ---- The bytes of the file ----------------------------------------------------------

// The file's bytes at any position, read by several threads at once: a
// regular file where it lies (pread), anything else (a pipe, a device) read
// whole first.
class Source {
public:
    explicit Source(const std::string& chemin)
    {
#if RESOLUTION_POSIX
        do
            fd_ = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
        while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0)
            echecSysteme(errno);
        struct stat etat;
        if (::fstat(fd_, &etat) != 0) {
            const int e = errno;
            ::close(fd_);
            echecSysteme(e);
        }
        if (S_ISDIR(etat.st_mode)) {
            ::close(fd_);
            echecSysteme(EISDIR);
        }
        if (S_ISREG(etat.st_mode)) {
            taille_ = static_cast<std::uint64_t>(etat.st_size);
            return;
        }
        char bloc[1 << 16];
        for (;;) {
            const ssize_t lu = ::read(fd_, bloc, sizeof bloc);
            if (lu < 0 && errno == EINTR)
                continue;
            if (lu < 0) {
                const int e = errno;
                ::close(fd_);
                echecSysteme(e);
            }
            if (lu == 0)
                break;
            contenu_.append(bloc, static_cast<std::size_t>(lu));
        }
        ::close(fd_);
        fd_ = -1;
#else
        std::ifstream f(chemin, std::ios::binary);
        if (!f)
            echecSysteme(errno != 0 ? errno : ENOENT);
        contenu_.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        if (f.bad())
            echecSysteme(EIO);
#endif
        taille_ = contenu_.size();
    }

    ~Source()
    {
#if RESOLUTION_POSIX
        if (fd_ >= 0)
            ::close(fd_);
#endif
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    std::uint64_t taille() const { return taille_; }

    // Up to n bytes from position into destination; fewer only at the end.
    std::size_t lire(std::uint64_t position, char* destination, std::size_t n) const
    {
        if (position >= taille_)
            return 0;
        n = static_cast<std::size_t>(std::min<std::uint64_t>(n, taille_ - position));
#if RESOLUTION_POSIX
        if (fd_ >= 0) {
            std::size_t fait = 0;
            while (fait < n) {
                const ssize_t lu = ::pread(fd_, destination + fait, n - fait, static_cast<off_t>(position + fait));
                if (lu < 0 && errno == EINTR)
                    continue;
                if (lu < 0)
                    echecSysteme(errno);
                if (lu == 0)
                    break; // shorter than it was
                fait += static_cast<std::size_t>(lu);
            }
            return fait;
        }
#endif
        std::memcpy(destination, contenu_.data() + position, n);
        return n;
    }

private:
    int fd_ = -1;
    std::string contenu_;
    std::uint64_t taille_ = 0;
};

// ---- Lines --------------------------------------------------------------------------

// The longest line read: a record is some thirty bytes.
constexpr std::size_t longueurMaxLigne = std::size_t{1} << 20;
// What is read at a time; the rest of a thread's buffer, room for a long
// line, is never touched by a table's short ones.
constexpr std::size_t tailleLecture = std::size_t{1} << 18;

struct LigneTropLongue {};

// The lines that begin in [debut, fin) of the source, in order, each without
// its LF: a line belongs to the piece of its first byte.
class Lignes {
public:
    Lignes(const Source& source, std::uint64_t debut, std::uint64_t fin)
        : source_(source), fin_(fin), tampon_(new char[tailleLecture + longueurMaxLigne]), base_(debut)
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
                debutLigne_ = static_cast<std::size_t>(f - tampon_.get()) + 1;
                return true;
            }
            if (fini_) {
                if (debutLigne_ == finTampon_)
                    return false;
                ligne = std::string_view(d, finTampon_ - debutLigne_);
                debutLigne_ = finTampon_;
                return true;
            }
            // The start of the line to the front, then more after it: up to
            // the end of the piece, or a little past it for its last line.
            const std::size_t reste = finTampon_ - debutLigne_;
            if (reste >= longueurMaxLigne)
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

    const Source& source_;
    std::uint64_t fin_;
    std::unique_ptr<char[]> tampon_;
    std::uint64_t base_;        // the file position of tampon_[0]
    std::size_t debutLigne_ = 0; // the next line's first byte in tampon_
    std::size_t finTampon_ = 0;
    bool fini_ = false;         // the source has no byte past finTampon_
    bool vide_ = false;
};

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
std::size_t champs(std::string_view ligne, std::string_view (&c)[3])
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

// A fault of the file at a line (numbered from 1).
struct Faute {
    std::uint64_t ligne;
    std::string raison;
};

std::string texteFaute(const Faute& f)
{
    return texte::remplir(texte::ligneFautive, {std::to_string(f.ligne), f.raison});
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

std::string autreAbscisse(std::string_view lu, std::string_view attendu, std::size_t nt)
{
    return texte::remplir(texte::autreAbscisse, {texte::apercu(lu), texte::apercu(attendu), std::to_string(nt)});
}

// ---- The first abscissa: the times of the grid ------------------------------------------

struct Instants {
    std::vector<double> valeurs;
    std::vector<std::string> textes;
};

// The times of the first run of one x, read from the start of the file.
Instants premiereAbscisse(const Source& source)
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
            const std::size_t n = champs(ligne, c);
            if (n == 0)
                continue;
            if (n != 3)
                throw PasUneTable{texteFaute({numero, champsAttendus(n)})};
            double x, t;
            if (!champNombre(c[0], x))
                throw PasUneTable{texteFaute({numero, pasUnNombre(c[0])})};
            if (x0 && !memesBits(x, *x0))
                break;
            if (!champNombre(c[1], t))
                throw PasUneTable{texteFaute({numero, pasUnNombre(c[1])})};
            x0 = x;
            instants.valeurs.push_back(t);
            instants.textes.emplace_back(c[1]);
        }
    } catch (const LigneTropLongue&) {
        throw PasUneTable{texteFaute({numero + 1, tropLongue()})};
    }
    return instants;
}

// ---- The pieces --------------------------------------------------------------------------

struct Morceau {
    std::uint64_t debut, fin; // bytes
    // First pass: its lines and its records.
    std::uint64_t lignes = 0, enregistrements = 0;
    // Second pass: the records read, and, where the piece begins inside the
    // run of an x, that x and the line of its first record.
    std::uint64_t lus = 0;
    std::optional<double> xDebut;
    std::string texteDebut, texteFin; // the x of its first and last records
    std::uint64_t ligneDebut = 0;
    std::uint64_t derniereLigne = 0; // of its last record
    std::optional<Faute> faute;
    std::exception_ptr erreur;
};

// Lines checked for an annulation at a time, and counted as a unit.
constexpr std::uint64_t lignesParUnite = 1 << 14;

void compter(const Source& source, Morceau& m, const Annulation& annulation)
{
    Lignes lignes(source, m.debut, m.fin);
    std::string_view ligne;
    try {
        while (lignes.suivante(ligne)) {
            ++m.lignes;
            if (std::any_of(ligne.begin(), ligne.end(), [](char c) { return !blanc(c); }))
                ++m.enregistrements;
            if (m.lignes % lignesParUnite == 0) {
                uniteFaite(annulation);
                if (annulation.demandee())
                    throw Annule{};
            }
        }
    } catch (const LigneTropLongue&) {
        m.faute = Faute{m.lignes + 1, tropLongue()};
    }
}

// What the second pass of every piece shares.
struct Grille {
    const Instants& instants;
    std::size_t nt;
    double* U;
    std::vector<double>& x;
};

// The records of the piece into their places; ligne0 and r0: the lines and
// records of the pieces before it.
void lireMorceau(const Source& source, Morceau& m, std::uint64_t ligne0, std::uint64_t r0, const Grille& g,
                 const Annulation& annulation)
{
    Lignes lignes(source, m.debut, m.fin);
    std::string_view ligne;
    std::uint64_t numero = ligne0;
    std::uint64_t r = r0;
    std::size_t j = static_cast<std::size_t>(r0 % g.nt);
    std::string texteX; // the x of the run, as the last record wrote it
    double x = 0;
    bool xConnu = false;
    auto faute = [&](std::string raison) { m.faute = Faute{numero, std::move(raison)}; };
    try {
        while (lignes.suivante(ligne)) {
            ++numero;
            if ((numero - ligne0) % lignesParUnite == 0) {
                uniteFaite(annulation);
                if (annulation.demandee())
                    throw Annule{};
            }
            std::string_view c[3];
            const std::size_t n = champs(ligne, c);
            if (n == 0)
                continue;
            if (n != 3)
                return faute(champsAttendus(n));
            if (r - r0 >= m.enregistrements)
                throw PasUneTable{std::string(texte::tableChangee)};
            // x: the run's, or a new one at its first time.
            if (!xConnu || j == 0 || !memeTexte(c[0], texteX)) {
                double v;
                if (!champNombre(c[0], v))
                    return faute(pasUnNombre(c[0]));
                if (j == 0) {
                    g.x[static_cast<std::size_t>(r / g.nt)] = v;
                } else if (!xConnu) {
                    m.xDebut = v;
                    m.texteDebut.assign(c[0]);
                    m.ligneDebut = numero;
                } else if (!memesBits(v, x)) {
                    return faute(autreAbscisse(c[0], texteX, g.nt));
                }
                x = v;
                xConnu = true;
                texteX.assign(c[0]);
            }
            // t: the grid's j-th time.
            if (!memeTexte(c[1], g.instants.textes[j])) {
                double v;
                if (!champNombre(c[1], v))
                    return faute(pasUnNombre(c[1]));
                if (!memesBits(v, g.instants.valeurs[j]))
                    return faute(texte::remplir(texte::autreInstant, {texte::apercu(c[1]), texte::apercu(g.instants.textes[j])}));
            }
            double u;
            if (!champNombre(c[2], u))
                return faute(pasUnNombre(c[2]));
            g.U[r] = u;
            m.derniereLigne = numero;
            ++r;
            if (++j == g.nt)
                j = 0;
        }
    } catch (const LigneTropLongue&) {
        return faute(tropLongue());
    }
    m.lus = r - r0;
    m.texteFin = texteX;
}

// Runs tache on every piece, with fils threads; what a piece throws is kept
// in it, and the first piece's rethrown once all are done.
template <typename Tache>
void surChaqueMorceau(std::vector<Morceau>& morceaux, unsigned fils, const Tache& tache)
{
    executerSousUniteProgramme(morceaux.size(), fils, [&](std::size_t k) {
        try {
            tache(k);
        } catch (...) {
            morceaux[k].erreur = std::current_exception();
        }
    });
    for (const Morceau& m : morceaux)
        if (m.erreur)
            std::rethrow_exception(m.erreur);
}

// The first fault of the file, by its line, among those of the pieces.
void signalerPremiereFaute(const std::vector<std::optional<Faute>>& fautes)
{
    const Faute* premiere = nullptr;
    for (const auto& f : fautes)
        if (f && (premiere == nullptr || f->ligne < premiere->ligne))
            premiere = &*f;
    if (premiere != nullptr)
        throw PasUneTable{texteFaute(*premiere)};
}

} // namespace

TableLue lireTable(const std::string& chemin, const Annulation& annulation, unsigned fils)
{
    // from_chars rounds with the unit's arithmetic.
    const UniteFlottanteProgramme unite;
    const Source source(chemin);
    fils = std::max(1u, fils);
    const Instants instants = premiereAbscisse(source);
    TableLue table;
    if (instants.valeurs.empty())
        return table; // no record

    // The pieces: a few a thread, of a megabyte at least.
    const std::uint64_t taille = source.taille();
    const std::uint64_t nombre =
        std::clamp<std::uint64_t>(taille / (std::uint64_t{1} << 20), 1, std::uint64_t{4} * fils);
    std::vector<Morceau> morceaux(static_cast<std::size_t>(nombre));
    for (std::uint64_t k = 0; k < nombre; ++k)
        morceaux[k].debut = taille * k / nombre, morceaux[k].fin = taille * (k + 1) / nombre;

    surChaqueMorceau(morceaux, fils, [&](std::size_t k) { compter(source, morceaux[k], annulation); });
    std::vector<std::uint64_t> lignesAvant(morceaux.size()), enregistrementsAvant(morceaux.size());
    std::uint64_t lignes = 0, enregistrements = 0;
    for (std::size_t k = 0; k < morceaux.size(); ++k) {
        lignesAvant[k] = lignes;
        enregistrementsAvant[k] = enregistrements;
        if (morceaux[k].faute) {
            morceaux[k].faute->ligne += lignes;
            throw PasUneTable{texteFaute(*morceaux[k].faute)};
        }
        lignes += morceaux[k].lignes;
        enregistrements += morceaux[k].enregistrements;
    }

    const std::size_t nt = instants.valeurs.size();
    const std::uint64_t nx = (enregistrements + nt - 1) / nt;
    try {
        table.x.resize(static_cast<std::size_t>(nx));
        table.U.reset(new (std::nothrow) double[static_cast<std::size_t>(enregistrements)]);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    if (!table.U || table.x.size() != nx)
        throw MemoireInsuffisante(texte::remplir(texte::memoireTableLue, {std::to_string(enregistrements)}));
    table.t = instants.valeurs;

    const Grille grille{instants, nt, table.U.get(), table.x};
    surChaqueMorceau(morceaux, fils, [&](std::size_t k) {
        lireMorceau(source, morceaux[k], lignesAvant[k], enregistrementsAvant[k], grille, annulation);
    });
    std::vector<std::optional<Faute>> fautes;
    std::uint64_t derniereLigne = 0;
    const std::string* texteAvant = nullptr; // the x of the last record read so far
    for (std::size_t k = 0; k < morceaux.size(); ++k) {
        const Morceau& m = morceaux[k];
        // A piece that begins inside the run of an x goes on with that x.
        if (m.xDebut && texteAvant != nullptr &&
            !memesBits(*m.xDebut, table.x[static_cast<std::size_t>(enregistrementsAvant[k] / nt)]))
            fautes.push_back(Faute{m.ligneDebut, autreAbscisse(m.texteDebut, *texteAvant, nt)});
        fautes.push_back(m.faute);
        if (m.faute)
            break; // the pieces after it hold later lines only
        if (m.lus != m.enregistrements)
            throw PasUneTable{std::string(texte::tableChangee)};
        if (m.lus > 0) {
            derniereLigne = m.derniereLigne;
            texteAvant = &m.texteFin;
        }
    }
    signalerPremiereFaute(fautes);
    if (enregistrements % nt != 0)
        throw PasUneTable{texteFaute({derniereLigne, texte::remplir(texte::derniereAbscisseIncomplete,
                                                                    {std::to_string(enregistrements % nt),
                                                                     std::to_string(nt)})})};
    return table;
}
