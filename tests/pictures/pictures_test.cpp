// The compiled-in XPM pictures: each header against the size, colour count and characters a
// pixel the windows rely on, every pixel row against the palette, and what each picture must show.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "pictures/button_3d_XPM.xpm"
#include "pictures/button_area_XPM.xpm"
#include "pictures/button_ende_XPM.xpm"
#include "pictures/button_exit_XPM.xpm"
#include "pictures/button_gebiet_XPM.xpm"
#include "pictures/button_map_XPM.xpm"
#include "pictures/button_messblatt_XPM.xpm"
#include "pictures/button_neu_XPM.xpm"
#include "pictures/button_new_XPM.xpm"
#include "pictures/button_plan_XPM.xpm"
#include "pictures/button_survey_XPM.xpm"
#include "pictures/dreid_xpm.xpm"
#include "pictures/english_flag_XPM.xpm"
#include "pictures/german_flag_XPM.xpm"
#include "pictures/messblatt_xpm.xpm"
#include "pictures/speolineFrm_WxStaticBitmap8_XPM.xpm"
#include "pictures/speoline_xpm.xpm"

namespace {

// Expected header values for one compiled-in XPM. entries is taken from the array itself, so
// decode can check it against the header.
struct Picture {
    const char* name;
    const char* const* data;
    size_t entries;  // strings in the array: header, palette and rows
    int width, height, colours, charsPerPixel;
};

// #n gives the name used for lookup and traces. std::size works only on the array itself, not on a
// pointer to it.
#define PICTURE(n, w, h, c, cpp) Picture{#n, n, std::size(n), w, h, c, cpp}

// Built once on first use and shared by every test.
const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = {
        PICTURE(speolineFrm_WxStaticBitmap8_XPM, 300, 374, 678, 2),
        PICTURE(speoline_xpm, 48, 48, 221, 2),
        PICTURE(button_map_XPM, 130, 48, 106, 2),
        PICTURE(button_plan_XPM, 130, 48, 73, 2),
        PICTURE(button_area_XPM, 130, 48, 105, 2),
        PICTURE(button_gebiet_XPM, 130, 48, 110, 2),
        PICTURE(button_survey_XPM, 100, 48, 145, 2),
        PICTURE(button_messblatt_XPM, 100, 48, 142, 2),
        PICTURE(button_new_XPM, 100, 48, 107, 2),
        PICTURE(button_neu_XPM, 100, 48, 73, 2),
        PICTURE(button_3d_XPM, 100, 48, 76, 2),
        PICTURE(button_exit_XPM, 100, 48, 44, 1),
        PICTURE(button_ende_XPM, 100, 48, 75, 2),
        PICTURE(german_flag_XPM, 37, 19, 3, 1),
        PICTURE(english_flag_XPM, 37, 19, 4, 1),
        PICTURE(messblatt_xpm, 32, 32, 75, 1),
        PICTURE(dreid_xpm, 32, 32, 112, 2),
    };
    return all;
}

// An unknown name throws, so a misspelt picture fails its test loudly instead of checking the
// wrong data.
const Picture& picture(const std::string& name) {
    for (const Picture& p : pictures())
        if (name == p.name) return p;
    throw std::invalid_argument(name);
}

// A picture read the way the toolkit reads XPM data; `error` names the first thing wrong.
struct Decoded {
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    std::map<std::string, std::string> colourOf;  // key -> "#RRGGBB" or "None"
    std::vector<std::string> pixels;              // colour of each pixel, row by row
    std::string error;

    // Row-major, with no bounds check: only call it after decode has returned with an empty error,
    // and with x below width and y below height.
    const std::string& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Accepts only "None" or '#' followed by exactly six hex digits. Colour names and other hex
// lengths are rejected, so every palette entry compares as one of these two forms.
bool isColourSpec(const std::string& s) {
    if (s == "None") return true;
    if (s.size() != 7 || s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// Checks the header, then the array length, then the palette, then each row, and stops at the
// first problem. On error the fields hold only what was read so far.
Decoded decode(const Picture& p) {
    Decoded d;
    char rest = 0;
    // The trailing %c catches anything after the four numbers. "37 19 3 1" yields 4, but "32 32 2
    // 1 0 0" yields 5 and is refused.
    if (std::sscanf(p.data[0], "%d %d %d %d %c", &d.width, &d.height, &d.colours,
                    &d.charsPerPixel, &rest) != 4) {
        d.error = std::string("header is not four numbers: ") + p.data[0];
        return d;
    }
    if (d.width <= 0 || d.height <= 0 || d.colours <= 0 || d.charsPerPixel <= 0) {
        d.error = "header has a value below one";
        return d;
    }
    // Must match exactly, which also keeps the loops below inside the array. The German flag needs
    // 1 + 3 + 19 = 23 strings.
    if (p.entries != size_t(1 + d.colours + d.height)) {
        d.error = "array holds " + std::to_string(p.entries) + " strings, header asks for " +
                  std::to_string(1 + d.colours + d.height);
        return d;
    }
    const size_t cpp = size_t(d.charsPerPixel);
    for (int i = 1; i <= d.colours; ++i) {
        const std::string line = p.data[i];
        // The key is the first charsPerPixel characters, and the rest must start with exactly " c
        // ". A line shorter than the key leaves an empty tail, which fails the check.
        const std::string key = line.substr(0, cpp);
        const std::string tail = line.size() > cpp ? line.substr(cpp) : "";
        if (key.size() != cpp || tail.rfind(" c ", 0) != 0 || !isColourSpec(tail.substr(3))) {
            d.error = "palette line " + std::to_string(i) + " is not \"<key> c <colour>\": " + line;
            return d;
        }
        // emplace returns false for a key already present, which flags the duplicate.
        if (!d.colourOf.emplace(key, tail.substr(3)).second) {
            d.error = "palette key \"" + key + "\" declared twice";
            return d;
        }
    }
    for (int y = 0; y < d.height; ++y) {
        const std::string row = p.data[1 + d.colours + y];
        // Each row must hold width times charsPerPixel characters: 260 for a 130-wide button at 2
        // characters per pixel.
        if (row.size() != size_t(d.width) * cpp) {
            d.error = "row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                      " characters, not " + std::to_string(size_t(d.width) * cpp);
            return d;
        }
        for (size_t x = 0; x < size_t(d.width); ++x) {
            // Each pixel's key is resolved at once, so pixels stores colour specs and tests
            // compare against "#000000" or "None", not against keys.
            const auto colour = d.colourOf.find(row.substr(x * cpp, cpp));
            if (colour == d.colourOf.end()) {
                d.error = "row " + std::to_string(y) + " column " + std::to_string(x) +
                          " uses undeclared key \"" + row.substr(x * cpp, cpp) + "\"";
                return d;
            }
            d.pixels.push_back(colour->second);
        }
    }
    return d;
}

// Distinct colour specs, not keys, so two keys with the same colour count once.
std::set<std::string> paletteColours(const Decoded& d) {
    std::set<std::string> out;
    for (const auto& entry : d.colourOf) out.insert(entry.second);
    return out;
}

TEST(Pictures, HeaderMatchesTheWindowsAndEveryRowUsesDeclaredColours) {
    for (const Picture& p : pictures()) {
        SCOPED_TRACE(p.name);
        const Decoded d = decode(p);
        ASSERT_EQ(d.error, "");
        EXPECT_EQ(d.width, p.width);
        EXPECT_EQ(d.height, p.height);
        EXPECT_EQ(d.colours, p.colours);
        EXPECT_EQ(d.charsPerPixel, p.charsPerPixel);
    }
}

TEST(Pictures, ButtonsAreTransparentOnlyAlongTheTopAndLeftEdges) {
    for (const Picture& p : pictures()) {
        // Only the arrays whose names start with "button_" are checked here.
        if (std::string(p.name).rfind("button_", 0) != 0) continue;
        SCOPED_TRACE(p.name);
        const Decoded d = decode(p);
        ASSERT_EQ(d.error, "");
        // Transparency must match the edge exactly. Pixel (0,5) must be "None", while (1,1) must
        // be opaque.
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                ASSERT_EQ(d.at(x, y) == "None", x == 0 || y == 0) << "pixel " << x << "," << y;
        // The word is black on the face: without it the button would be blank.
        EXPECT_TRUE(paletteColours(d).count("#000000"));
    }
}

// With a height of 19, rows 0, 9 and 18 sample the top, middle and bottom bands across the full
// width.
TEST(Pictures, GermanFlagIsBlackRedGoldTopToBottom) {
    const Decoded d = decode(picture("german_flag_XPM"));
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(paletteColours(d), (std::set<std::string>{"#000000", "#FF0000", "#FFFF00"}));
    for (int x = 0; x < d.width; ++x) {
        EXPECT_EQ(d.at(x, 0), "#000000");
        EXPECT_EQ(d.at(x, d.height / 2), "#FF0000");
        EXPECT_EQ(d.at(x, d.height - 1), "#FFFF00");
    }
}

// The palette must be exactly these four specs, and the middle samples fall at (18,0) and (0,9).
TEST(Pictures, EnglishFlagUsesTheUnionFlagColoursAndOneTransparent) {
    const Decoded d = decode(picture("english_flag_XPM"));
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(paletteColours(d),
              (std::set<std::string>{"#003399", "#FF0000", "#FFFFFF", "None"}));
    // The red cross runs through the middle both ways.
    EXPECT_EQ(d.at(d.width / 2, 0), "#FF0000");
    EXPECT_EQ(d.at(0, d.height / 2), "#FF0000");
}

// Opposite corners, (0,0) and (31,31), must both be transparent.
TEST(Pictures, ThreeDIconHasATransparentBackground) {
    const Decoded d = decode(picture("dreid_xpm"));
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.at(0, 0), "None");
    EXPECT_EQ(d.at(d.width - 1, d.height - 1), "None");
}

}  // namespace
