// What the fuzz targets collect of the program's output streams.
#pragma once

#include <cstddef>
#include <ios>
#include <streambuf>
#include <string>

// Collects what is written to the stream it is the buffer of.
class SortieMemoire : public std::streambuf {
public:
    std::string texte;

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            texte += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        texte.append(s, static_cast<std::size_t>(n));
        return n;
    }
};
