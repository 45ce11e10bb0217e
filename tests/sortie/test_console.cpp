// The console's text: Latin-1 to UTF-8, the bytes left alone until a
// terminal is found, and the quotation of the user's bytes in a message.

#include "console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Console, Latin1VersUtf8)
{
    const struct {
        std::string latin1, utf8;
    } cas[] = {
        {"", ""},
        {"Resultat cree dans le fichier numerique.dat", "Resultat cree dans le fichier numerique.dat"},
        {"\t \n\x7F", "\t \n\x7F"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"m\xE9thode", "m\xC3\xA9thode"},
        {"\xEAtre \xE9gal \xE0 1", "\xC3\xAAtre \xC3\xA9gal \xC3\xA0 1"},
        {"\xB7", "\xC2\xB7"},
        {"\x80\x9F\xA0\xBF\xC0\xFF", "\xC2\x80\xC2\x9F\xC2\xA0\xC2\xBF\xC3\x80\xC3\xBF"},
        {"\xE9\xE9", "\xC3\xA9\xC3\xA9"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(latin1VersUtf8(c.latin1), c.utf8) << c.latin1;
}

// Before configurerConsole (a program driven in-process, the tests) both
// streams get the Latin-1 bytes.
TEST(Console, OctetsInchangesParDefaut)
{
    EXPECT_FALSE(sortieEnUtf8());
    EXPECT_FALSE(messagesEnUtf8());
    EXPECT_EQ(pourMessages("m\xE9thode"), "m\xE9thode");
}

TEST(Console, Citations)
{
    const struct {
        std::string octets, citation;
    } cas[] = {
        {"", "\"\""},
        {"0,01", "\"0,01\""},
        {std::string("a\0\t\x7F" "b", 5), "\"a???b\""},
        {"\x80\x9F\xA0\xE9", "\"??\xA0\xE9\""},
        {std::string(24, '7'), "\"" + std::string(24, '7') + "\""},
        {std::string(25, '7'), "\"" + std::string(24, '7') + "...\""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(citation(c.octets), c.citation) << c.octets;
}

} // namespace
