// The locale the environment gives (LC_ALL, LC_CTYPE, LANG). One
// implementation a platform: localisation_posix.cpp,
// localisation_windows.cpp.
#pragma once

// Whether the environment's locale uses UTF-8 (its codeset, POSIX's
// nl_langinfo(CODESET)). The C library's own locale is left as it was.
// False on Windows, where the locale is not consulted: the console text
// stays Latin-1 there, which the Western European code pages agree with on
// every letter of the program's texts.
bool localeEnUtf8();
