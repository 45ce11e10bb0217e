// The command line of resolution-convergence: its own options (--pas-temps,
// --pas-espace, --temps-final, --niveaux, --raffiner, --image, --help,
// --version), and one option for each setting of the scheme, made from
// the table of the scheme's settings (reglages_schema.h): a setting added
// there is taken here, read as its kind says, without a line of this tool.
#pragma once

#include "etude_convergence.h"
#include "reglages_schema.h"

#include <optional>
#include <span>
#include <string>

struct Demande {
    Etude etude;
    // The values of the scheme's settings, in the order of their table:
    // what etude.schema is made from.
    std::vector<ValeurReglage> reglages;
    std::optional<std::string> image;
    // The schemes compared (--schemas), in order; none for the one study.
    std::vector<const SchemaCompare*> schemas;
    bool aide = false, version = false;
};

// The command line, or the message of its first fault (in the encoding of
// the messages).
struct Lecture {
    std::optional<Demande> demande;
    std::string faute;
};

// Reads argv[1] to argv[argc - 1], the scheme's settings those of table.
// Every argument in order; any unique prefix of an option's name stands
// for it, as in every program of the project.
Lecture lireLigneConvergence(int argc, const char* const argv[],
                             std::span<const ReglageSchema> table = reglagesSchema);
