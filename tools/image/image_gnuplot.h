// A picture drawn by gnuplot and put under its name as the tables are
// (emplacement.h): gnuplot reads its script from a pipe and writes the
// picture on its standard output, which is kept in memory; the picture is
// checked complete there before any byte of it reaches the name. gnuplot
// ends with status 0 when its own writes fail: only the bytes themselves
// tell a whole picture from a cut one.
//
// Shared by resolution-plot and resolution-convergence; each words the
// failures with its own texts.
#pragma once

#include <string>
#include <string_view>

enum class FormatImage { png, gif };

// Whether octets are one whole picture of that format and nothing after it:
// a PNG's signature, then chunks whose lengths hold, up to its IEND chunk;
// a GIF's header and screen, then its blocks, up to its trailer (0x3B).
bool imageComplete(std::string_view octets, FormatImage format);

// How a picture's drawing ended.
struct IssueImage {
    enum class Etat {
        faite,               // complete under its name
        gnuplotEchoue,       // gnuplot ended otherwise than with status 0
        gnuplotIntrouvable,  // no gnuplot on PATH
        gnuplotNonLance,     // gnuplot could not be started: erreur says why
        gnuplotIndisponible, // this platform runs no program
        incomplete,          // gnuplot ended well, but the picture is cut or missing
        creation,            // the name cannot take a new file: erreur says why
        ecriture,            // the picture cannot be written out: erreur says why
        remplacement,        // it cannot be put in place: erreur says why
    };
    Etat etat;
    int erreur = 0;       // errno's value, 0 when the system gave none
    std::string messages; // what gnuplot wrote on its standard error
};

// script run by gnuplot, the picture it writes on its standard output
// checked complete, then put in place under nom: until then an earlier file
// of that name is untouched, and a failure or an interruption (signaux.h:
// gnuplot is ended with the process) leaves it so.
IssueImage dessinerImage(std::string_view script, FormatImage format, const std::string& nom);
