// A progress line for long computations, on standard error.
//
// The computation counts its units of work done with avancer, from any
// thread, at the cost of one relaxed atomic addition. When standard error is
// a terminal, a background thread redraws a single line "NN % - reste ~M s"
// a few times a second with a carriage return, once the work has run for a
// moment and still has a while to go; terminer (or the destructor) stops it
// and erases the line. When standard error is not a terminal (and on
// Windows, see terminal.h) nothing is written and no thread runs. Nothing
// of it touches standard output.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct ReglagesProgression {
    // Nothing is shown before the work has run this long...
    std::chrono::milliseconds delai{500};
    // ...nor when what is left is estimated shorter than this.
    std::chrono::milliseconds resteMinimal{500};
    // Time between two redraws.
    std::chrono::milliseconds periode{200};
};

// The line for fait units done out of total after ecoule seconds, without
// the carriage return: the percentage (truncated) and the time left
// estimated from the mean rate so far, rounded up ("~? s" while nothing is
// done, minutes from 100 s on).
std::string ligneProgression(std::uint64_t fait, std::uint64_t total, double ecoule);

// Whether the line is to be shown at that point, by the rules of reglages.
bool progressionVisible(std::uint64_t fait, std::uint64_t total, double ecoule,
                        const ReglagesProgression& reglages);

// Where the progress of every computation goes besides the terminal's
// line: a front end that has no terminal (the page in the browser, whose
// bar the worker's messages move) installs one. It is called with
// (0, total) as the work starts, then with the units done each time some
// are counted, on the thread that counts them (several at once where
// several threads count); it must be quick, and it cannot throw. nullptr
// (the default) installs none.
using ObservateurProgression = void (*)(std::uint64_t fait, std::uint64_t total) noexcept;
void observerProgression(ObservateurProgression observateur) noexcept;

class Progression {
public:
    // total units of work; the line goes to standard error.
    explicit Progression(std::uint64_t total);
    // The same on the file descriptor descripteur, with other settings.
    Progression(std::uint64_t total, int descripteur, ReglagesProgression reglages);
    ~Progression();
    Progression(const Progression&) = delete;
    Progression& operator=(const Progression&) = delete;

    // Counts unites more units done. Safe from several threads at once.
    void avancer(std::uint64_t unites = 1) noexcept
    {
        const std::uint64_t fait = fait_.fetch_add(unites, std::memory_order_relaxed) + unites;
        if (observateur_ != nullptr) [[unlikely]]
            observateur_(fait, total_);
    }

    // Stops the redraws and erases the line if one was shown. Call it before
    // writing anything else to the console; the destructor calls it too.
    void terminer() noexcept;

    // Units counted so far.
    std::uint64_t fait() const noexcept { return fait_.load(std::memory_order_relaxed); }

    // Whether a redraw thread runs (standard error is a terminal).
    bool active() const noexcept { return fil_.joinable(); }

private:
    void boucle();
    void ecrire(const std::string& texte) noexcept;

    const std::uint64_t total_;
    const int descripteur_;
    const ReglagesProgression reglages_;
    const ObservateurProgression observateur_;
    std::atomic<std::uint64_t> fait_{0};
    std::size_t largeurAffichee_ = 0;
    bool arret_ = false;
    std::mutex verrou_;
    std::condition_variable reveil_;
    std::thread fil_;
};
