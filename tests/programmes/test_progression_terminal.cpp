// The progress line on a pseudo-terminal (Linux): redrawn by its thread,
// then erased.

#include "progression.h"

#include "support/terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

// On a terminal: redrawn lines, then erased; terminer is final.
TEST(Progression, SurUnTerminal)
{
    const Canal terminal = ouvrirCanal(true);
    const int maitre = terminal.parent, esclave = terminal.enfant;
    std::string recu;
    auto lire = [&](int attenteMs) {
        pollfd f{maitre, POLLIN, 0};
        if (poll(&f, 1, attenteMs) > 0) {
            char tampon[256];
            const ssize_t n = read(maitre, tampon, sizeof tampon);
            if (n > 0)
                recu.append(tampon, static_cast<std::size_t>(n));
        }
    };
    {
        Progression p(200, esclave, {std::chrono::milliseconds(0), std::chrono::milliseconds(0),
                                     std::chrono::milliseconds(5)});
        EXPECT_TRUE(p.active());
        p.avancer(100);
        for (int essai = 0; essai < 600 && recu.find(" 50 %") == std::string::npos; ++essai)
            lire(100);
        EXPECT_NE(recu.find("\r 50 % - reste ~"), std::string::npos) << recu;
        p.terminer();
        EXPECT_FALSE(p.active());
        p.terminer();
    }
    lire(100);
    while (true) {
        const auto avant = recu.size();
        lire(50);
        if (recu.size() == avant)
            break;
    }
    // The last thing written: the longest line covered by blanks.
    const std::string effacement = "\r" + std::string(std::string(" 50 % - reste ~0 s").size(), ' ') + "\r";
    ASSERT_GE(recu.size(), effacement.size());
    EXPECT_EQ(recu.substr(recu.size() - effacement.size()), effacement) << recu;
    close(esclave);
    close(maitre);
}

} // namespace
