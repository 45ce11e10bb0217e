// A picture checked complete: a PNG up to its IEND chunk, a GIF up to its
// trailer, and nothing after; every picture cut short is refused, at any
// byte, as a full disk leaves it.

#include "image_gnuplot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace {

// A PNG of one pixel: its signature, IHDR, IDAT and IEND (the CRCs are
// bytes like any other here).
std::string png()
{
    std::string s("\x89PNG\r\n\x1A\n", 8);
    const auto bloc = [&s](std::string_view type, const std::string& donnees) {
        const auto n = static_cast<std::uint32_t>(donnees.size());
        s += static_cast<char>(n >> 24);
        s += static_cast<char>(n >> 16);
        s += static_cast<char>(n >> 8);
        s += static_cast<char>(n);
        s.append(type).append(donnees).append("CRC!");
    };
    bloc("IHDR", std::string("\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 13));
    bloc("IDAT", std::string("\x78\x9C\x63\x60\x60\x60\0\0\0\x04\0\x01", 12));
    bloc("IEND", "");
    return s;
}

// A GIF of two frames: its header and screen with a colour table, a
// looping extension, then each frame's control extension and image, its
// trailer.
std::string gif()
{
    std::string s = "GIF89a";
    s += std::string("\2\0\2\0\x80\0\0", 7) + std::string("\0\0\0\xFF\xFF\xFF", 6);
    s += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0", 19);
    for (int k = 0; k < 2; ++k) {
        s += std::string("\x21\xF9\x04\x04\x05\0\0\0", 8);
        s += std::string("\x2C\0\0\0\0\2\0\2\0\0", 10);
        s += std::string("\x02\x02\x44\x01\0", 5);
    }
    s += '\x3B';
    return s;
}

TEST(ImageComplete, EntiereSeulement)
{
    for (const auto& [image, format, autre] :
         {std::tuple{png(), FormatImage::png, FormatImage::gif}, {gif(), FormatImage::gif, FormatImage::png}}) {
        EXPECT_TRUE(imageComplete(image, format));
        EXPECT_FALSE(imageComplete(image, autre));
        for (std::size_t n = 0; n < image.size(); ++n)
            EXPECT_FALSE(imageComplete(image.substr(0, n), format)) << n << " of " << image.size() << " bytes";
        EXPECT_FALSE(imageComplete(image + '\0', format));
    }
}

// Lengths that reach beyond the bytes, and blocks a GIF does not know.
TEST(ImageComplete, LongueursFausses)
{
    std::string p = png();
    p[8 + 3] = '\x7F'; // IHDR claims 127 bytes
    EXPECT_FALSE(imageComplete(p, FormatImage::png));
    // The last chunk is not IEND: the picture has no end.
    std::string sansFin = png();
    sansFin.replace(sansFin.size() - 8, 4, "IEXT");
    EXPECT_FALSE(imageComplete(sansFin, FormatImage::png));
    std::string g = gif();
    g[g.size() - 1] = '\x3A';
    EXPECT_FALSE(imageComplete(g, FormatImage::gif));
}

} // namespace
