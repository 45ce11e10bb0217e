/*
 * Converts Latin-1 text to UTF-8 where needed and writes it to the standard streams as dialogue,
 * messages or error lines. The choice rests on state set by configurerConsole; until it runs, text
 * goes out unconverted and dialogue goes to standard output. Dialogue follows one encoding flag,
 * messages the other. Names and quoted input are never converted, only stripped of control bytes.
 * Error and warning lines join a stored program prefix to a message and are flushed to standard
 * error.
 */
#include "console.h"

#include "echec.h"
#include "localisation.h"
#include "terminal.h"
#include "remplir.h"
#include "textes_commun.h"

#include <iostream>
#include <limits>
#include <sstream>
#include <string>

namespace {

// Set once by configurerConsole, read by every output.
bool sortieUtf8 = false;
bool messagesUtf8 = false;
std::ostream* sortieDialogue = &std::cout;

// The program's name and the prefixes made of it, composed once, when it
// is named: the line of a failure without memory takes its prefix as it is.
struct Nom {
    std::string programme;
    std::string erreur, attention;

    explicit Nom(std::string_view nom)
        : programme(nom), erreur(texte::remplir(texte::prefixeErreur, {nom})),
          attention(texte::remplir(texte::prefixeAttention, {nom}))
    {
    }
};
Nom& nomDuProgramme()
{
    // Built on the first call, so a prefix exists even if nommerProgramme is never called.
    static Nom n(texte::nomProgramme);
    return n;
}

} // namespace

void configurerConsole(bool dialogueSurErreur)
{
    sortieDialogue = dialogueSurErreur ? &std::cerr : &std::cout;
    const bool utf8 = localeEnUtf8();
    // Dialogue is converted only if its own stream is a terminal: redirected, it keeps its Latin-1
    // bytes. Messages follow the locale alone.
    sortieUtf8 = estUnTerminal(dialogueSurErreur ? FluxStandard::erreurs : FluxStandard::sortie) && utf8;
    messagesUtf8 = utf8;
}

void nommerProgramme(std::string_view programme)
{
    // Replaces the name and both prefixes together; a view from programmeNomme taken earlier must
    // not be used after this.
    nomDuProgramme() = Nom(programme);
}

std::string_view programmeNomme()
{
    return nomDuProgramme().programme;
}

const std::string& prefixeErreur()
{
    return nomDuProgramme().erreur;
}

const std::string& prefixeAttention()
{
    return nomDuProgramme().attention;
}

bool sortieEnUtf8()
{
    return sortieUtf8;
}

bool messagesEnUtf8()
{
    return messagesUtf8;
}

bool entreeTerminal()
{
    return estUnTerminal(FluxStandard::entree);
}

namespace {

// The UTF-8 sequence of the Latin-1 byte octet, in sequence: its length.
std::size_t versUtf8(unsigned char octet, char sequence[2])
{
    if (octet < 0x80) {
        sequence[0] = static_cast<char>(octet);
        return 1;
    }
    // A Latin-1 byte is its own code point, so two bytes suffice: 0xE9 gives 0xC3 (0xC0 | 3) then
    // 0xA9 (0x80 | 0x29).
    sequence[0] = static_cast<char>(0xC0 | (octet >> 6));
    sequence[1] = static_cast<char>(0x80 | (octet & 0x3F));
    return 2;
}

} // namespace

std::string latin1VersUtf8(std::string_view texte)
{
    std::string r;
    r.reserve(texte.size() + texte.size() / 8);
    char sequence[2];
    for (const char c : texte)
        r.append(sequence, versUtf8(static_cast<unsigned char>(c), sequence));
    return r;
}

std::string pourMessages(std::string_view texte)
{
    return messagesUtf8 ? latin1VersUtf8(texte) : std::string(texte);
}

// The bytes keep the encoding they came in, and the length is unchanged: only control bytes become
// '?'.
std::string nomPourMessages(std::string_view nom)
{
    std::string r(nom);
    for (char& c : r) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet < 0x20 || octet == 0x7F)
            c = '?';
    }
    return r;
}

std::string pourMessages(const Echec& e)
{
    // Only the text around the name is converted; the name, from debutNom up to finNom, is passed
    // through as given. Equal offsets leave the middle part empty.
    const std::string_view message = e.what();
    return pourMessages(message.substr(0, e.debutNom)) +
           nomPourMessages(message.substr(e.debutNom, e.finNom - e.debutNom)) + pourMessages(message.substr(e.finNom));
}

namespace {

void ecrireLigne(std::ostream& flux, const std::string& texte)
{
    // std::endl flushes, so a write that fails only when the buffer is emptied is seen by the test
    // below.
    flux << texte << std::endl;
    if (!flux)
        throw Echec(std::string(&flux == &std::cout ? texte::ecritureSortieImpossible
                                                    : texte::ecritureErreursImpossible));
}

std::string pourDialogue(std::string_view message)
{
    return sortieUtf8 ? latin1VersUtf8(message) : std::string(message);
}

} // namespace

void afficher(std::string_view message)
{
    ecrireLigne(*sortieDialogue, pourDialogue(message));
}

void afficher(std::string_view message, std::string_view nom)
{
    ecrireLigne(*sortieDialogue, pourDialogue(message) + nomPourMessages(nom));
}

void afficherMessage(std::string_view message)
{
    // Goes to standard output even when the dialogue has been moved to standard error, and in the
    // encoding of messages.
    ecrireLigne(std::cout, pourMessages(message));
}

void afficherMessageErreur(std::string_view message)
{
    ecrireLigne(std::cerr, pourMessages(message));
}

// ---- Quotations -----------------------------------------------------------------

namespace {

bool suiteUtf8(unsigned char octet)
{
    return (octet & 0xC0) == 0x80;
}

} // namespace

std::string citation(std::string_view octets)
{
    std::size_t longueur = octets.size();
    if (longueur > longueurCitee) {
        longueur = longueurCitee;
        // Backs up until the first byte left out starts a character: a cut between 0xC3 and 0xA9
        // drops both.
        while (messagesUtf8 && longueur > 0 && suiteUtf8(static_cast<unsigned char>(octets[longueur])))
            --longueur;
    }
    std::string r = "\"";
    for (std::size_t i = 0; i < longueur; ++i) {
        const auto octet = static_cast<unsigned char>(octets[i]);
        // Without UTF-8, 0x80 to 0x9F are control codes; in UTF-8 they are continuation bytes and
        // must stay.
        const bool controle = octet < 0x20 || octet == 0x7F || (!messagesUtf8 && octet >= 0x80 && octet < 0xA0);
        r += controle ? '?' : octets[i];
    }
    if (longueur < octets.size())
        r += "...";
    return r + '"';
}


// ---- Messages ---------------------------------------------------------------------

std::string composer(std::string_view modele, std::initializer_list<std::string_view> pieces)
{
    return texte::remplir(modele, pieces, [](std::string_view t) { return pourMessages(t); });
}

std::string ligneMessage(std::string_view prefixe, std::string_view message)
{
    // Only the prefix is converted here. The message must come already encoded: a second pass
    // would turn 0xC3 0xA9 into four bytes.
    return pourMessages(prefixe) + std::string(message) + "\n";
}

std::string ligneAvertissement(std::string_view message)
{
    return ligneMessage(prefixeAttention(), message);
}

std::string ligneInterruption(std::string_view signal, std::string_view etat)
{
    return ligneMessage(prefixeErreur(), composer(texte::interrompu, {signal, etat}));
}

void ecrireSurErreur(std::string_view texte)
{
    std::cerr << texte << std::flush;
}

void signalerErreur(const Echec& e)
{
    ecrireSurErreur(ligneMessage(prefixeErreur(), pourMessages(e)));
}

void signalerErreurEncodee(std::string_view message)
{
    ecrireSurErreur(ligneMessage(prefixeErreur(), message));
}

void signalerAvertissement(std::string_view message)
{
    ecrireSurErreur(ligneAvertissement(message));
}

void signalerErreurSansAllouer(std::string_view message) noexcept
{
    char ligne[256];
    std::size_t n = 0;
    const auto ajouter = [&](std::string_view t) {
        for (const char c : t) {
            char sequence[2];
            // Without UTF-8 the byte is copied as it is and the comma expression yields length 1.
            const std::size_t l =
                messagesUtf8 ? versUtf8(static_cast<unsigned char>(c), sequence) : (sequence[0] = c, 1);
            // Stops before a character that would not fit whole, so n never exceeds 255: at n =
            // 254 one more byte is accepted, a two-byte sequence is not.
            if (n + l >= sizeof ligne) // room for the line feed
                return;
            for (std::size_t i = 0; i < l; ++i)
                ligne[n++] = sequence[i];
        }
    };
    ajouter(nomDuProgramme().erreur);
    ajouter(message);
    ligne[n++] = '\n';
    std::cerr.write(ligne, static_cast<std::streamsize>(n)) << std::flush;
}
