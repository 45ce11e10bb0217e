// Work spread over threads, results delivered in order.
//
// A job is cut into numbered pieces. Worker threads take the pieces in
// ascending order, each writes its piece's text into a buffer of its own, and
// the calling thread hands the finished texts to the consumer strictly in
// the order of the pieces. At most a few buffers per thread are alive at a
// time, so the memory does not grow with the job.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// The number of threads worth running: the processors this process may use
// (its affinity mask where the system has one), at least 1.
unsigned filsDisponibles();

// Writes the text of piece number morceau at debut and returns its end; at
// most tailleMaxMorceau characters. Called from worker threads, several
// pieces at once: it must only read shared data. What it throws stops the
// work and is rethrown to the caller.
using FormateurMorceau = std::function<char*(std::size_t morceau, char* debut)>;
// Receives the text of each piece, in order, on the calling thread.
using ConsommateurTexte = std::function<void(std::string_view texte)>;

// Produces pieces 0 ... nombreMorceaux - 1 with fils threads (1: everything
// on the calling thread) and passes their texts to consommer in order. An
// exception thrown by consommer stops the workers and is rethrown once they
// have ended.
void produireEnOrdre(std::size_t nombreMorceaux, std::size_t tailleMaxMorceau, unsigned fils,
                     const FormateurMorceau& formater, const ConsommateurTexte& consommer);

// The same work with its buffers had beforehand: made before the table
// file is, so that memory that cannot be had fails the run before anything
// is computed or created. The work itself then asks for no memory, its
// threads aside (fewer threads, or none, do it as well).
class ProductionEnOrdre {
public:
    ProductionEnOrdre(std::size_t nombreMorceaux, std::size_t tailleMaxMorceau, unsigned fils);
    ~ProductionEnOrdre();
    ProductionEnOrdre(const ProductionEnOrdre&) = delete;
    ProductionEnOrdre& operator=(const ProductionEnOrdre&) = delete;

    // As produireEnOrdre; once.
    void produire(const FormateurMorceau& formater, const ConsommateurTexte& consommer);

private:
    // One buffer of the ring: it holds piece number `morceau` once `pret`.
    struct Case {
        std::unique_ptr<char[]> texte;
        std::size_t longueur = 0;
        std::size_t morceau = 0;
        bool pret = false;
    };
    void produireSeul(const FormateurMorceau& formater, const ConsommateurTexte& consommer);

    std::size_t nombreMorceaux_;
    std::size_t tailleMaxMorceau_;
    unsigned fils_; // worker threads; 1: the calling thread alone
    std::vector<Case> cases_;
};

// Runs tache(0) ... tache(nombre - 1) on fils threads (1: on the calling
// thread), in no particular order, and returns once all are done. tache
// must not throw.
void executerEnParallele(std::size_t nombre, unsigned fils, const std::function<void(std::size_t)>& tache);

// executerEnParallele on fils threads, as the numerics take it (Repartition).
inline auto repartirSur(unsigned fils)
{
    return [fils](std::size_t nombre, const std::function<void(std::size_t)>& tache) {
        executerEnParallele(nombre, fils, tache);
    };
}
