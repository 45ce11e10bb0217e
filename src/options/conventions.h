// What every program of the project (resolution, resolution-compare,
// resolution-convergence, and the script resolution-plot in its own words)
// does alike on its command line: the options read by getopt_long (see
// LectureOptions), and
//
//   --version   the name and version, the copyright, the licence, no
//               warranty;
//   --help      the program's usage, then a blank line, where to report
//               problems and the home page, as the build is configured;
//   a wrong command line
//               the fault in one line, "<program> : <fault>", then a line
//               that points to --help; status 2.
//
// The texts are the catalogue's (textes_commun.h), Latin-1, without a final line
// feed: the program writes them in the encoding of the messages.
#pragma once

#include "echec.h"

#include <getopt.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "--version" of programme ("resolution-compare").
std::string texteVersion(std::string_view programme);

// The last lines of "--help", after a blank line.
std::string texteFinAide();

// The line after the fault of a command line: "Essayez « programme --help »
// pour plus d'informations."
std::string texteRenvoiAide(std::string_view programme);

// ---- The command line ------------------------------------------------------

// A command line the program cannot take: exit status 2, after its message
// and the line that points to --help. A message that quotes an argument
// names it by the user's bytes (see Echec).
struct EchecLigneCommande : Echec {
    using Echec::Echec;
};

// The arguments of a command line, read in order by getopt_long:
//   - the long options of longues (ended by an entry whose name is null),
//     each as its name in full or any prefix of it that no other name
//     begins with ("--pas-t" for "--pas-temps"), a value given as
//     "--option valeur" or "--option=valeur";
//   - the short options of courtes, in getopt's notation ("o:" for -o NOM
//     or -oNOM);
//   - the operands, where they come;
//   - "--", which ends the options: every argument after it is an operand.
// aide and version are the values of --help and --version, which stand
// alone: what follows --help as the first argument, or a --help after
// another argument, is one argument too many.
//
// getopt's state is the process's: one LectureOptions at a time, each
// starting it anew.
class LectureOptions {
public:
    // What an argument gives.
    struct Lue {
        int valeur;                // the option's val, or operande
        const char* texte;         // its value, or the operand; nullptr for an option without one
        std::string_view argument; // the argument that named it, as typed ("--pas-t=0.1", "-o")
    };
    // The valeur of an operand.
    static constexpr int operande = 1;

    LectureOptions(int argc, const char* const argv[], const option* longues, const char* courtes, int aide,
                   int version);
    LectureOptions(const LectureOptions&) = delete;
    LectureOptions& operator=(const LectureOptions&) = delete;

    // The next option or operand; nothing once every argument is read or
    // "--" is met. Throws EchecLigneCommande naming the argument at fault:
    //   option inconnue : ARG       no option has that name or begins so
    //   option ambigu\xEB : ARG (...) several options begin so, listed
    //   l'option --X attend une valeur.
    //   l'option --X ne prend pas de valeur.
    //   argument en trop : ARG      beside --help or --version
    std::optional<Lue> suivante();

    // The arguments after "--", once suivante has given nothing.
    std::vector<const char*> restants() const;

private:
    [[noreturn]] void refuser(std::string_view argument) const;

    std::vector<char*> arguments_;
    const option* longues_;
    std::string courtes_;
    int aide_, version_;
};

// A long option of a program: its name without "--", whether it takes a
// value (getopt's has_arg), what getopt_long returns for it, and the fewest
// letters its name may be shortened to (1: any prefix that no other name
// begins with).
struct OptionLongue {
    std::string nom;
    int argument;
    int valeur;
    std::size_t moindre = 1;
};

// The table getopt_long reads (LectureOptions's longues), made of options:
// each as its entry, in their order, then the prefixes the options of a
// least abbreviation above 1 leave to the others. A prefix of such an
// option shorter than its least that begins exactly one other name stands
// as that option's entry under the prefix, which getopt_long takes as a
// name in full: an option added beside older ones takes no abbreviation
// from them ("--t" stays --temps-final beside --theta, whose least is
// "--th"). A message that names the option names it in full.
class TableOptions {
public:
    explicit TableOptions(std::vector<OptionLongue> options);
    TableOptions(const TableOptions&) = delete;
    TableOptions& operator=(const TableOptions&) = delete;
    const option* longues() const { return table_.data(); }
    // The name of the option of valeur in full ("--temps-final"); empty
    // for none.
    std::string nomDe(int valeur) const;

private:
    std::vector<std::string> noms_;
    std::vector<option> table_;
};

// The refusal of an operand (or of an argument beside --help): "argument
// en trop : ARG".
EchecLigneCommande argumentEnTrop(std::string_view argument);

// A wrong command line on standard error: the fault, in the line of a
// failure of the program named (see nommerProgramme, console.h), then the
// line that points to its --help. The caller's exit status is 2.
void signalerLigneCommande(const Echec& e);
// The same for a fault whose message is in the encoding of the messages
// already (it quotes the user's bytes).
void signalerLigneCommandeEncodee(std::string_view message);
