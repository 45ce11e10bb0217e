// The signals of a run.
//
// An interruption (SIGINT, SIGTERM, SIGHUP; on Windows Ctrl-C and
// Ctrl-Break) removes the unfinished table file, erases the progress line,
// writes one line on standard error saying what became of the table, and
// ends the process by the same signal, so that shells, make and scripts see
// an interrupt. A closed output (SIGPIPE) or a file size limit (SIGXFSZ) no
// longer ends the process: the write fails, and that failure is reported as
// any other.
//
// A handler may not allocate and may call only async-signal-safe functions:
// every byte it writes and every name it removes is prepared beforehand, in
// the functions below, and it reads them through atomics.
//
// The same on every platform, but for the signals (see GardeSignaux); what
// each platform does for it is in signaux_posix.cpp, signaux_windows.cpp.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// What an interruption finds of the table being made, and so what its line
// says.
enum class EtatTable {
    aucune,     // no table begun: every file is as it was
    provisoire, // in a file of its own, not yet in place: removed, the previous table kept
    directe,    // written straight into a device or a pipe: what went there stays
    enPlace,    // complete under its name, from then to the end of the run
};

// While it lives: SIGPIPE and SIGXFSZ ignored; SIGINT, SIGTERM and SIGHUP
// caught (on Windows, which has no SIGPIPE nor SIGXFSZ and sends no
// SIGTERM: SIGINT and SIGBREAK, Ctrl-C and Ctrl-Break), except those already ignored when it starts (nohup, the
// background jobs of a shell), which stay ignored. Its end puts back the
// dispositions it found and follows no table any more. One at a time.
class GardeSignaux {
public:
    GardeSignaux();
    ~GardeSignaux();
    GardeSignaux(const GardeSignaux&) = delete;
    GardeSignaux& operator=(const GardeSignaux&) = delete;
};

// The line an interruption writes, for each state of the table and each
// signal, named as the system names it ("SIGINT"): the whole line, its line
// feed included, as standard error is to receive it. Composed here, in
// advance, for every case, at most once a table (the handler may be reading
// the set composed before); until it is first called the line is
// "resolution : interrompu par le signal SIGINT." in every state.
using TexteInterruption = std::function<std::string(EtatTable etat, std::string_view signal)>;
void preparerInterruption(const TexteInterruption& texte);

// ---- The table file tells what it does ------------------------------------------

// While it lives, the calling thread receives none of the caught signals,
// and an interruption taken on another thread waits for its end: what the
// table file does in between (create its file, put it in place, remove it)
// and the state it declares are one step for the handler. The state is the
// one found at the start until another is declared. One at a time, on the
// thread that makes the table; never one inside another.
class ChangementTable {
public:
    ChangementTable();
    ~ChangementTable();
    ChangementTable(const ChangementTable&) = delete;
    ChangementTable& operator=(const ChangementTable&) = delete;

    // The table goes into a file not yet in place (see emplacement.h): nom,
    // in the directory open as the descriptor dossier, is what an
    // interruption removes, at most 255 bytes. Without a name, a file the
    // system removes by itself when the process ends, however it ends
    // (Linux's files without a name, Windows's files marked for deletion).
    void provisoire(int dossier = -1, std::string_view nom = {}) noexcept;
    // The table goes straight into its file (a device, a pipe).
    void directe() noexcept;
    // The table is complete under its name.
    void enPlace() noexcept;
    // No table in the making any more.
    void aucune() noexcept;

private:
    int etat_;
    // The caught signals the thread received before, which it receives
    // again at the end (bit k for the k-th caught signal).
    unsigned recus_;
};

// ---- A program run for the table ----------------------------------------------------
//
// The program (commande.h) that makes what the table file receives: an
// interruption ends it (POSIX: SIGKILL) before writing its line, so that
// nothing of the run outlives it. 0: none.
void suivreProgramme(long identifiant) noexcept;

// The caught signals held back in the calling thread while it lives, then
// let in: a program started and followed (suivreProgramme) is one step for
// the handler, so that an interruption that comes as it starts still ends it.
class InterruptionsRetenues {
public:
    InterruptionsRetenues() noexcept;
    ~InterruptionsRetenues();
    InterruptionsRetenues(const InterruptionsRetenues&) = delete;
    InterruptionsRetenues& operator=(const InterruptionsRetenues&) = delete;

private:
    unsigned recus_;
};

// ---- The progress line ------------------------------------------------------------
//
// The thread that draws it does so only between commencerDessin, when it
// returns true, and finirDessin, given the width of the line now shown: an
// interruption waits for a drawing to end, erases that width, and no line
// is drawn after it. That thread must never run the handler itself
// (bloquerInterruptions), or the handler would wait for it.

bool commencerDessin() noexcept;
void finirDessin(std::size_t largeur) noexcept;
// The line was erased by its owner, outside any drawing.
void ligneEffacee() noexcept;

// Blocks the caught signals in the calling thread.
void bloquerInterruptions() noexcept;
