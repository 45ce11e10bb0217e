// A running program seen from outside (Linux, through /proc): the table
// file it has open, stopping it at a chosen moment of its run, and the
// processors it may use.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

// The file the process pid has open in the directory dossier (the table it
// is making, with or without a name), as its link under /proc/pid/fd; empty
// when there is none.
std::string fichierOuvertDans(pid_t pid, const std::filesystem::path& dossier);

// Where a run of the scheme is: its table file created and still empty
// (the steps being computed), or holding some of its records.
enum class Moment { calcul, ecriture };

// Waits for the program pid to reach moment in dossier and stops it there
// (SIGSTOP). Returns whether it is stopped at that moment; false if it
// ended first, or went past the moment before it could be stopped. With a
// table name, the moment counts only once the open file bears the hidden
// name a killed run of that table leaves (see nomLaisse), not while it is
// still being created (an unnamed file tried first, a random name).
bool arreterAu(pid_t pid, const std::filesystem::path& dossier, Moment moment, std::string_view table = {});

// Stops the process pid where it is (SIGSTOP). Returns whether it is
// stopped; false if it ended first.
bool arreter(pid_t pid);

// One of the processors the test may use, for a program run on it alone:
// its phases then last long enough to be caught, whatever the machine,
// while the test watches from the others. Tests running at once get
// different ones as far as there are.
int unProcesseur();
