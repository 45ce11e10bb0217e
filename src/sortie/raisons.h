// The reason of a system error, as the messages give it: in French for the
// errors a run can meet while it creates and writes its table, or while a
// table is read back, the C library's own text for any other.
#pragma once

#include <string>

// The reason for the errno value erreur (non-zero), Latin-1 like every text
// of the messages, without a capital or a final full stop: "plus de place
// sur le disque" for ENOSPC.
std::string raisonSysteme(int erreur);
