// The runs of the whole program that the dialogue runs, the replacement of
// the tables and the faults share: the dialogue's texts as a piped run
// shows them, and one run on answers piped in, both old tables in place,
// with what it left.
#pragma once

#include "support/echecs.h"
#include "support/textes_dialogue.h"

#include <memory>
#include <string>
#include <string_view>

// The dialogue up to the dispatch, then each method's.
inline const std::string dialogue = attendu::banniere + attendu::menu + attendu::questionPasT + attendu::questionPasX;
inline const std::string brancheAnalytique = attendu::enteteAnalytique + attendu::questionDimension;
inline const std::string brancheNumerique = attendu::questionT + attendu::enteteNumerique;
inline const std::string confirmeAnalytique = attendu::confirmation("analytique.dat");
inline const std::string confirmeNumerique = attendu::confirmation("numerique.dat");

struct Resultat {
    // Where the run took place, kept for the checks of its tables.
    std::unique_ptr<Dossier> dossier = std::make_unique<Dossier>();
    Execution e;
    bool analytique = false, numerique = false;
    std::string tableAnalytique, tableNumerique;
};

// The program on entree in a scratch directory of its own, both old tables
// put there first unless preRemplir is false; checks that it left no
// hidden file behind.
Resultat lancer(std::string_view entree, bool preRemplir = true);

// The numeric table a run on entree writes.
std::string numeriqueDe(const char* entree);
