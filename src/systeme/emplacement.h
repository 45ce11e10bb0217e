// Where a table file goes, and how it takes its name: replaced whole or not
// at all.
//
// Where the name is a regular file, or nothing yet, the text is written into
// a new file of the same directory, without a name where the system allows
// it (Linux's O_TMPFILE), else under a hidden one (".numerique.dat.resolution-…");
// mettreEnPlace closes it and only then puts it in place by a rename. Until
// that rename the previous file of that name is untouched, and a failure,
// or an interruption (see signaux.h), leaves it so and removes the new file.
// A name that is a symbolic link stays one: its target is replaced. A name
// that is a device or a pipe (/dev/null, a FIFO; NUL, CON on Windows) is
// written into directly, as the text comes. So is a name of one of this
// process's open descriptors (POSIX: /dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N): the stream itself, as it was opened (appending where it
// appends), never the file it leads to, which no rename may replace.
//
// On a POSIX system a run killed between giving its complete file a hidden
// name and renaming it leaves that name behind, which ends with the file's
// own inode number; the next placement of the same name removes such files,
// and no file whose name says another number (a user's), nor one a run
// under way holds (each run holds its file's lock until the file is in
// place). On Windows the new file is marked for deletion until it is
// complete: the system removes it when the process ends, however it ends.
//
// Each step declares to signaux.h what an interruption would find (the
// table's EtatTable) and makes it one step for the handler. Nothing here
// composes a message: a failure throws EchecEmplacement, the step and the
// system's error code, which the caller words.
//
// One implementation a platform: emplacement_posix.cpp,
// emplacement_windows.cpp; what they share in emplacement.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A step of the placement that failed, and the C library's error code for
// it (errno's value; 0 when the system gave none).
struct EchecEmplacement {
    enum class Etape {
        creation,     // the name cannot take a new file, or the file cannot be created
        ecriture,     // the complete file cannot be written out and closed
        remplacement, // it cannot be put in place under the name
    };
    Etape etape;
    int erreur;
};

class Emplacement {
public:
    // Follows nom to the file it designates and checks that it can be
    // replaced: what the table's permissions, the file system or the
    // directory refuse would only show at the rename. Creates nothing.
    // Throws EchecEmplacement (creation).
    explicit Emplacement(const std::string& nom);
    // Removes the new file unless it is in place, and declares then that no
    // table is in the making. A table put in place stays declared so (see
    // signaux.h), to the end of the run.
    ~Emplacement();
    Emplacement(const Emplacement&) = delete;
    Emplacement& operator=(const Emplacement&) = delete;

    // Whether the name is a device, a pipe or an open descriptor, written
    // into directly: then nothing is put in place, and nothing needs room of
    // its own.
    bool direct() const noexcept { return direct_; }

    // Whether nom names standard output's own stream: descriptor 1, or a
    // descriptor open on the same file (POSIX; never on Windows), as
    // /dev/stdout does. Creates nothing, throws nothing: a name that cannot
    // be followed is no such name.
    static bool nommeSortieStandard(const std::string& nom);

    // The bytes a new file of the directory can take, as its owner (root
    // may take the blocks kept back from the other users); nothing where the
    // system does not tell. Not for a direct name.
    std::optional<std::uint64_t> placeLibre() const;

    // The largest file this process may write (POSIX: RLIMIT_FSIZE, ulimit
    // -f); nothing where there is no such limit (Windows).
    static std::optional<std::uint64_t> tailleMaximale();

    // The bytes a text of octets bytes, finsDeLigne of them line feeds,
    // takes once written into the stream of ouvrir: where that stream is a
    // text stream whose line end is CR LF (Windows), each line feed takes
    // one byte more. Saturated at the largest value.
    static std::uint64_t tailleEcrite(std::uint64_t octets, std::uint64_t finsDeLigne) noexcept;

    // The stream the text is written into: the device itself where direct,
    // else the new file, created now. Throws EchecEmplacement (creation).
    std::FILE* ouvrir();

    // Closes fichier (the stream of ouvrir, nullptr once this returns or
    // throws) and puts the new file in place: once it returns, every reader
    // of the name finds the whole text. Throws EchecEmplacement (ecriture
    // when the stream cannot be closed, remplacement when the file cannot
    // take the name; the new file is removed then).
    void mettreEnPlace(std::FILE*& fichier);

private:
    // What each platform keeps of the name and of the new file.
    struct Etat;

    // The new file created, its stream returned: ouvrir where not direct.
    std::FILE* creer();
    // The device, the pipe or the descriptor's stream: ouvrir where direct.
    std::FILE* ouvrirDirect();
    // The new file closed and put in place: mettreEnPlace where not direct.
    void remplacer(std::FILE* fichier);

public:
    // The hidden names: "." + the file's own name + "." + marqueCache + a
    // part of at most longueurPartieMax letters or digits, the file's own
    // inode number in base 36 (POSIX, the name a killed run can leave:
    // emplacement_posix.cpp), else six of lettresSuffixe, tried afresh up to
    // essaisNoms times when another run took a name first. The file's own
    // name is cut where the file system's longest name leaves no room for
    // the rest.
    static constexpr std::string_view marqueCache = "resolution-";
    static constexpr std::size_t longueurPartieMax = 13; // 2^64 in base 36

private:
    static constexpr std::string_view lettresSuffixe =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr std::size_t longueurSuffixe = 6;
    static constexpr int essaisNoms = 100;
    // Six letters or digits, different from one call to the next and from
    // one process to another.
    static std::string suffixeAleatoire();
    // The process's identifier, which suffixeAleatoire mixes in.
    static std::uint64_t identifiantProcessus() noexcept;

    std::string nom_;
    bool direct_ = false;
    std::unique_ptr<Etat> etat_;
};
