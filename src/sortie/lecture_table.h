// A table file read back: the one reader of what enregistrement.h writes,
// under every program that reads a table (resolution-compare, comparer_tables,
// the Python module, resolution-plot).
//
// A table is lines of three fields x, t, U separated by blanks (spaces,
// tabs; a CR before the LF is a blank, as the Windows build writes it), the
// lines with no field ignored (the empty line after each record). A field is
// a number when champNombre (champs.h) reads it whole: inf and nan are
// numbers. A line of more than longueurMaxLigne bytes makes the file not a
// table at that line, whatever follows.
//
// The file is read in pieces, on as many threads as the caller gives: a
// regular file where it lies (pread), twice (its lines counted, then its
// records read into their places), so that the memory it takes is that of
// the records and a buffer a piece. Anything else (a pipe, a device, a file
// of /proc that stats as size 0) is read as a stream into memory, each
// growth asked of the memory check first (memoire.h): a line over the bound
// stops it at that line, an endless stream of records at the memory.
//
// Two views of the same records. As a table (lireTable), each record is
// kept compact: the index of its x text and of its t text among the
// distinct texts of the table (in the order they first appear), and U as
// read; the texts of a record are had again from the file when a report
// quotes them (champs, Parcours). As a grid (lireGrille), U alone goes into
// its place, x and t checked against the first abscissa's as they are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The longest line read: a record is some thirty bytes.
inline constexpr std::size_t longueurMaxLigne = std::size_t{1} << 20;

// Runs tache(0) ... tache(nombre - 1), on threads or not, and returns once
// all are done; tache does not throw.
using RepartitionLecture = std::function<void(std::size_t nombre, const std::function<void(std::size_t)>& tache)>;

// How the reader spreads its pieces, and how it is stopped.
struct ContexteLecture {
    // Empty: the pieces one after the other on the calling thread.
    RepartitionLecture repartir;
    // The threads repartir runs: the pieces are a few a thread.
    unsigned fils = 1;
    // Called on the reading threads every so many lines; what it throws ends
    // the reading and is rethrown to the caller (an interruption).
    std::function<void()> etape;
    // Called every attenteFlux milliseconds while a stream (a pipe, a
    // device) has no byte to give; what it throws ends the reading as
    // etape's does. Empty: the reading waits for the stream.
    std::function<void()> attente;
};

// The longest wait on a stream between two calls of ContexteLecture::attente.
inline constexpr int attenteFlux = 20;

// The file cannot be read: the system's error number and its reason in
// French (raisonSysteme, Latin-1).
struct LectureImpossible {
    int erreur;
    std::string raison;
};

// The file is not a table: "ligne N : why" (Latin-1), without the file's
// name (see texte::pasUneTable).
struct PasUneTable {
    std::string raison;
};

// The memory for the records cannot be had (the memory check said no): how
// many records were counted, or read so far from a stream. The caller words
// the failure.
struct MemoireTableLue {
    std::uint64_t enregistrements;
};

class SourceTable;

// The texts of one record as written, and its line (from 1).
struct ChampsEnregistrement {
    std::uint64_t ligne = 0;
    std::string_view x, t, U;
};

class TableLue {
public:
    TableLue();
    ~TableLue();
    TableLue(TableLue&&) noexcept;
    TableLue& operator=(TableLue&&) noexcept;

    std::size_t enregistrements() const { return nombre_; }
    // Record i: the indices of its x and t texts, its U.
    std::uint32_t x(std::size_t i) const { return x_[i]; }
    std::uint32_t t(std::size_t i) const { return t_[i]; }
    double U(std::size_t i) const { return U_[i]; }

    // The distinct texts of x and of t, in the order they first appear, and
    // their values.
    const std::vector<std::string>& abscisses() const { return abscisses_; }
    const std::vector<std::string>& instants() const { return instants_; }
    const std::vector<double>& valeursAbscisses() const { return valeursAbscisses_; }
    const std::vector<double>& valeursInstants() const { return valeursInstants_; }

    // Record i's texts, read again from the file (the returned views live
    // in texte). Throws LectureImpossible, or PasUneTable when the file no
    // longer holds it.
    ChampsEnregistrement champs(std::size_t i, std::string& texte) const;

    // Every record's texts again, in order, from the file.
    class Parcours {
    public:
        explicit Parcours(const TableLue& table);
        ~Parcours();
        Parcours(Parcours&&) noexcept;
        // The next record's texts (valid until the next call), or false at
        // the end. Throws as champs does.
        bool suivant(ChampsEnregistrement& champs);

    private:
        friend class TableLue;
        struct Etat;
        std::unique_ptr<Etat> etat_;
    };
    Parcours parcours() const { return Parcours(*this); }

    // Where a record's line begins, and the lines before it: one every so
    // many records, where champs starts reading again.
    struct Repere {
        std::uint64_t enregistrement, position, lignesAvant;
    };


private:
    friend TableLue lireSource(std::shared_ptr<const SourceTable>, const ContexteLecture&);
    friend class Parcours;
    std::shared_ptr<const SourceTable> source_;
    std::vector<Repere> reperes_;
    std::size_t nombre_ = 0;
    std::unique_ptr<std::uint32_t[]> x_, t_;
    std::unique_ptr<double[]> U_;
    std::vector<std::string> abscisses_, instants_;
    std::vector<double> valeursAbscisses_, valeursInstants_;
};

// The table in the file chemin (a name as the system takes it). Throws
// LectureImpossible, PasUneTable, MemoireTableLue, and what contexte.etape
// throws.
TableLue lireTable(const std::string& chemin, const ContexteLecture& contexte = {});
// The same from a text in memory (the bytes a file would hold).
TableLue lireTexteTable(std::string texte, const ContexteLecture& contexte = {});

// A table read as a grid, x outer and t inner, as both methods write it: the
// first run of records of one x gives the times, and every x after it has
// the same times in the same order (the same doubles), each run of one x
// holding them all once. U(x[i], t[j]) at U[i t.size() + j]. A table with no
// record gives no x, no t.
struct GrilleLue {
    std::vector<double> x, t;
    std::unique_ptr<double[]> U;
};

// The table in the file chemin, or in texte, read as a grid: the same
// fields and records as lireTable, the first fault by its line, a record's
// or the grid's (the first record that breaks it). Throws as lireTable.
GrilleLue lireGrille(const std::string& chemin, const ContexteLecture& contexte = {});
GrilleLue lireTexteGrille(std::string texte, const ContexteLecture& contexte = {});
