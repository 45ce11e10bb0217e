// The progress line: its text, when it shows, its counter shared by
// threads, and (POSIX) nothing of it on a pipe; on a pseudo-terminal, see
// test_progression_terminal.cpp.

#include "plateforme.h"
#include "progression.h"
#include "resolution.h"
#include "support/fichiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#if RESOLUTION_POSIX
#include <unistd.h>
#endif

namespace {

TEST(LigneProgression, Texte)
{
    const struct {
        std::uint64_t fait, total;
        double ecoule;
        const char* ligne;
    } cas[] = {
        {0, 100, 0.7, "  0 % - reste ~? s"},
        {1, 100, 0.5, "  1 % - reste ~50 s"},
        {50, 100, 2.0, " 50 % - reste ~2 s"},
        {50, 100, 2.2, " 50 % - reste ~3 s"}, // rounded up
        {999, 1000, 10.0, " 99 % - reste ~1 s"}, // truncated percentage
        {2, 3, 1.0, " 66 % - reste ~1 s"},
        {1, 1000, 0.5, "  0 % - reste ~9 min"}, // 499.5 s
        {1, 100, 1.01, "  1 % - reste ~2 min"}, // exactly 100 s
        {100, 100, 5.0, "100 % - reste ~0 s"},
        {150, 100, 5.0, "100 % - reste ~0 s"},
        {1ull << 40, 1ull << 41, 3.0, " 50 % - reste ~3 s"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ligneProgression(c.fait, c.total, c.ecoule), c.ligne) << c.fait << "/" << c.total;
}

TEST(LigneProgression, Visibilite)
{
    const ReglagesProgression r; // 0.5 s of delay, 0.5 s left at least
    const struct {
        std::uint64_t fait, total;
        double ecoule;
        bool visible;
    } cas[] = {
        {0, 100, 0.4, false},  // too early
        {0, 100, 0.5, true},   // nothing done yet after the delay
        {10, 100, 0.6, true},  // 5.4 s left
        {50, 100, 0.6, true},  // 0.6 s left
        {90, 100, 0.6, false}, // about to end: 0.07 s left
        {55, 100, 0.4, false},
        {100, 100, 3.0, false}, // done
        {0, 0, 3.0, false},     // no work
    };
    for (const auto& c : cas)
        EXPECT_EQ(progressionVisible(c.fait, c.total, c.ecoule, r), c.visible) << c.fait << " " << c.ecoule;
}

// Counted from several threads at once, nothing lost.
TEST(Progression, CompteurPartage)
{
    Progression p(0, -1, {});
    EXPECT_FALSE(p.active());
    std::vector<std::thread> fils;
    for (int k = 0; k < 4; ++k)
        fils.emplace_back([&p, k] {
            for (int i = 0; i < 100000; ++i)
                p.avancer(static_cast<std::uint64_t>(k) + 1);
        });
    for (auto& f : fils)
        f.join();
    EXPECT_EQ(p.fait(), 100000u * (1 + 2 + 3 + 4));
}

// What an observer of the progress is told (the page's bar): (0, total) as
// a computation starts, then the units done, up to the total at the end.
std::vector<std::pair<std::uint64_t, std::uint64_t>> vus;

void noter(std::uint64_t fait, std::uint64_t total) noexcept
{
    vus.emplace_back(fait, total);
}

TEST(Progression, Observateur)
{
    vus.clear();
    observerProgression(&noter);
    {
        Progression p(10, -1, {});
        p.avancer(3);
        p.avancer(7);
    }
    const decltype(vus) attendus = {{0, 10}, {3, 10}, {10, 10}};
    EXPECT_EQ(vus, attendus);

    // The whole program of the scheme: its counts reach its total, the bar
    // its end, once the table is written.
    // The whole programs, of the scheme and of the series: their counts
    // reach their totals, the bar its end, once the table is written.
    const Dossier dossier;
    const auto verifier = [](const char* cas) {
        ASSERT_GE(vus.size(), 2u) << cas;
        EXPECT_EQ(vus.front().first, 0u) << cas;
        EXPECT_EQ(vus.back().first, vus.back().second) << cas;
        EXPECT_TRUE(std::is_sorted(vus.begin(), vus.end())) << cas;
    };
    for (const auto& [pasX, pasT, T] : {std::tuple{0.125, 0.01, 1.0}, std::tuple{0.001, 0.001, 0.05}}) {
        vus.clear();
        startNumerique(pasX, pasT, T, 1, dossier.nom("numerique.dat"));
        verifier("numerique");
    }
    vus.clear();
    startAnalytique(0.02, 0.01, 50, dossier.nom("analytique.dat"));
    verifier("analytique");

    observerProgression(nullptr);
    vus.clear();
    {
        Progression p(10, -1, {});
        p.avancer(10);
    }
    EXPECT_TRUE(vus.empty());
}

#if RESOLUTION_POSIX
// On a pipe: no thread, not a byte.
TEST(Progression, RienSurUnTube)
{
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    {
        Progression p(100, tube[1], {std::chrono::milliseconds(0), std::chrono::milliseconds(0),
                                     std::chrono::milliseconds(1)});
        EXPECT_FALSE(p.active());
        p.avancer(50);
    }
    close(tube[1]);
    char c;
    EXPECT_EQ(read(tube[0], &c, 1), 0);
    close(tube[0]);
}
#endif

} // namespace
