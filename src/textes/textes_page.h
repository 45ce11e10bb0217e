// The texts of the page in the browser's module (web/), Latin-1; the page
// shows the programs' own messages, these only where its module reads a
// table back for the pictures.
#pragma once

#include <string_view>

namespace texte::page {

// The table that cannot be read back: its name, the system's reason.
inline constexpr std::string_view lectureImpossible = "impossible de relire {} : {}.";

} // namespace texte::page
