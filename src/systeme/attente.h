// A stream's bytes awaited in waits that end, so that a reader can look
// for an interruption between them: a pipe whose writer never writes nor
// closes holds no reader for ever. One implementation a platform:
// attente_posix.cpp, attente_windows.cpp.
#pragma once

// Whether a read of the system's descriptor would not block (it has bytes,
// its end or an error to give), once millisecondes have passed at most:
// false if it still would then.
bool lectureDisponible(int descripteur, int millisecondes);
