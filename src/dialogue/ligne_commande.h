// The command line of the program: the options that answer the dialogue's
// questions and name its table, read left to right by getopt_long before
// anything else, as every program of the project reads its own (see
// LectureOptions in conventions.h: any unique prefix of a long option
// stands for it).
//
//   --methode N, and the option of each question (methodes.h: --pas-temps V,
//   --pas-espace V, --dimension N, --temps-final V): the answers, each as
//   "--option valeur" or "--option=valeur", the last one given standing;
//   the option of each setting (methodes.h: --precision P, --chiffres N),
//   given the same ways;
//   -o NOM, -oNOM, --sortie NOM, --sortie=NOM: the table's name, "-" for
//   standard output;
//   --: the end of the options (no operand follows);
//   --help, --version: alone.
//
// The options are made from the tables of the questions and of the
// settings: a question or a setting added there has its option here. The values are kept as given: reading them is
// the dialogue's (see dialogue.h), with the messages and statuses of its
// answers.
#pragma once

#include "conventions.h"
#include "echec.h"
#include "methodes.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the command line asks for.
enum class Action { dialogue, aide, version };

// A value given on the command line, and the option that gave it, in its
// long form ("--pas-temps") for the messages.
struct ValeurOption {
    std::string texte;
    std::string option;
};

struct LigneCommande {
    Action action = Action::dialogue;
    // The choice of the method (optionMethode).
    std::optional<ValeurOption> methode;
    // The answer to each question, given by its option.
    ParDonnee<std::optional<ValeurOption>> reponses;
    // The value of each setting, given by its option.
    ParReglage<std::optional<ValeurOption>> reglages;
    // The table's name, if given.
    std::optional<std::string> sortie;
};

// Reads argv[1] to argv[argc - 1]. Throws EchecLigneCommande (conventions.h)
// for the first argument that is wrong: an unknown or ambiguous option, an
// option without its value, an operand, an empty table name, --help or
// --version with anything else.
// reglages: the program's settings (reglagesDuProgramme), each an option.
LigneCommande lireLigneCommande(int argc, const char* const argv[],
                                std::span<const OptionReglage> reglages = ::reglages);
