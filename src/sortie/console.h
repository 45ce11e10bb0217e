// The console's text: the lines of the dialogue and the messages, each in
// the encoding chosen for its stream.
//
// Every text of the program is Latin-1 (é is the single byte 0xE9) and is
// followed by a line feed and a flush; where it goes, it is written in the
// encoding chosen for it (see configurerConsole).
#pragma once

#include "echec.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// Writes message, a line of the dialogue, a line feed and flushes the
// dialogue's stream: standard output, or standard error where standard
// output takes the table (see configurerConsole). Throws Echec when it
// cannot be written.
void afficher(std::string_view message);
// The same line ending with nom, the user's own bytes (a file name), which
// no conversion touches (see nomPourMessages).
void afficher(std::string_view message, std::string_view nom);

// Writes message, a text that is not the dialogue's (the help, the
// version), in the encoding of the messages, then a line feed and a flush.
// Throws Echec when standard output cannot be written.
void afficherMessage(std::string_view message);
// The same on standard error.
void afficherMessageErreur(std::string_view message);

// ---- Encodings ------------------------------------------------------------------
//
// The dialogue (banner, prompts, headings, confirmation) is written byte for
// byte, Latin-1, except on a terminal whose locale uses UTF-8: there each
// byte from 0x80 up becomes its two-byte UTF-8 sequence, so that é shows as
// é. Scripts compare the dialogue from pipes and files: its bytes there never
// change. The messages (help, version, errors, warnings) are read by people
// whatever the stream, so they follow the locale alone: UTF-8 where it says
// UTF-8, Latin-1 otherwise. The result tables never change.

// Decides, once: UTF-8 for the dialogue when its stream is a terminal and
// the locale (LC_CTYPE from the environment) uses UTF-8; UTF-8 for the
// messages when the locale does. Until it is called everything gets the
// Latin-1 bytes. The C locale is left as it was. On Windows both stay
// Latin-1, which the Western European code pages agree with on every letter
// of these texts. dialogueSurErreur: the dialogue goes to standard error,
// standard output being the table's.
void configurerConsole(bool dialogueSurErreur = false);

// Whether configurerConsole chose UTF-8 for the dialogue, for the messages.
bool sortieEnUtf8();
bool messagesEnUtf8();

// texte (Latin-1) as its UTF-8 sequence.
std::string latin1VersUtf8(std::string_view texte);

// texte (Latin-1) in the encoding of the messages.
std::string pourMessages(std::string_view texte);

// The user's own bytes named in a message or in the dialogue (a file name):
// as given, being in the user's encoding already, but for the control
// characters, shown as '?' so that the line stays one line.
std::string nomPourMessages(std::string_view nom);

// The message of e in the encoding of the messages, the name it holds as
// nomPourMessages gives it.
std::string pourMessages(const Echec& e);

// Whether standard input is a terminal: the answers are typed there, and a
// wrong one can be typed again.
bool entreeTerminal();

// The user's own bytes in a message, between double quotes. They are written
// as typed, being in the user's encoding already, except the control
// characters, and in a Latin-1 message the bytes 0x80 to 0x9F, shown as '?'
// so that the message stays one line of text; beyond 24 bytes the rest is
// cut (never inside a UTF-8 sequence of a UTF-8 message) and "..." says so.
std::string citation(std::string_view octets);

// The longest quotation of the user's bytes, before "...".
inline constexpr std::size_t longueurCitee = 24;

// ---- Messages ---------------------------------------------------------------------
//
// The texts are the catalogue's (src/textes/). A message on standard error is
// one line: the prefix of its kind, the program's name in it (prefixeErreur,
// prefixeAttention), the message, a line feed.

// Names the program whose messages these are, once, at its start, before
// any message: "resolution-compare" makes "resolution-compare : ..." of its
// failures. Until then the program is resolution (texte::nomProgramme).
void nommerProgramme(std::string_view nom);
// The name given, or resolution's.
std::string_view programmeNomme();

// The prefixes of a failure's line and of a warning's, Latin-1:
// "resolution : ", "resolution : attention : " (texte::prefixeErreur,
// texte::prefixeAttention, the program's name in their hole).
const std::string& prefixeErreur();
const std::string& prefixeAttention();

// modele (Latin-1, see texte::remplir) in the encoding of the messages,
// its holes filled with pieces that are in that encoding already (the
// user's bytes quoted, names, other messages).
std::string composer(std::string_view modele, std::initializer_list<std::string_view> pieces);

// The line of a message: prefixe, then message, which is in the encoding
// of the messages already, then a line feed.
std::string ligneMessage(std::string_view prefixe, std::string_view message);

// The line of a warning, for a run that goes on: prefixeAttention, then
// message, which is in the encoding of the messages already.
std::string ligneAvertissement(std::string_view message);

// The line an interruption by a signal writes (texte::interrompu): signal
// as the system names it ("SIGINT"), then etat, what became of the table,
// in the encoding of the messages already.
std::string ligneInterruption(std::string_view signal, std::string_view etat);

// These write on standard error and flush it. A failure to write there is
// not reported: nothing is left to report it on.
//
// texte, in the encoding of the messages already, as it is.
void ecrireSurErreur(std::string_view texte);
// The line of the failure e: its message in the encoding of the messages,
// the name it holds as nomPourMessages gives it.
void signalerErreur(const Echec& e);
// The line of a failure whose message is in the encoding of the messages
// already (it quotes the user's bytes).
void signalerErreurEncodee(std::string_view message);
// The line of a warning whose message is in the encoding of the messages
// already.
void signalerAvertissement(std::string_view message);
// The line of a failure when memory is short: message (Latin-1) converted
// and written without allocating anything.
void signalerErreurSansAllouer(std::string_view message) noexcept;
