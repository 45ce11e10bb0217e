// The file of a result table, replaced whole or not at all.
//
// The table is written into the file of its name through an Emplacement
// (systeme/emplacement.h): into a new file of the same directory, put in
// place by a rename once terminer has closed it, so that until then the
// previous file of that name is untouched, and a failure, or an interruption
// (see signaux.h), leaves it so; into a device or a pipe (/dev/null, a FIFO)
// directly, as the text comes.
//
// Everything that can fail before the text is written fails in the
// constructor: a name that cannot be replaced (a directory, a table without
// write permission, a read-only file system), a directory where no file
// can be created, and a table that cannot fit, by its smallest size, in the
// space left or under the file size limit. Every failure throws Echec
// naming the file and the system's reason.
//
// The name "-" is standard output: the table is written there as the text
// comes, and terminer flushes it. So is a name of standard output's own
// stream, such as /dev/stdout (see versSortieStandard).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Emplacement;

// The table's name for standard output ("./-" names a file).
inline constexpr std::string_view nomSortieStandard = "-";

// Whether the table named nom goes to standard output: nomSortieStandard,
// or a name of standard output's own stream (/dev/stdout, /dev/fd/1, a
// descriptor open on the same file: see Emplacement::nommeSortieStandard),
// which is written into as "-" is, the confirmation going beside it.
bool versSortieStandard(std::string_view nom);

// The least a table will take: its bytes, line feeds counted as one; where
// the platform's line end is CR LF, the table adds one byte to each of
// finsDeLigne.
struct TailleMinimale {
    std::uint64_t octets = 0;
    std::uint64_t finsDeLigne = 0;
};

class TableResultat {
public:
    explicit TableResultat(std::string nom, TailleMinimale taille = {});
    ~TableResultat();
    TableResultat(const TableResultat&) = delete;
    TableResultat& operator=(const TableResultat&) = delete;

    const std::string& nom() const { return nom_; }
    // Whether the table goes to standard output.
    bool surSortieStandard() const { return emplacement_ == nullptr; }

    // Appends texte to the file.
    void ecrireTexte(std::string_view texte);
    // Writes out the buffer, closes the file and puts it in place: once it
    // returns, every reader of the name finds the whole table.
    void terminer();

private:
    void vider();
    [[noreturn]] void echecEcriture();

    std::string nom_;
    std::vector<char> tampon_;
    std::size_t rempli_ = 0;
    std::unique_ptr<Emplacement> emplacement_;
    std::FILE* fichier_ = nullptr;
};
