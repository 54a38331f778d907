// The Therion centreline text that the survey reader writes into an open stream: fixture sheets
// with their expected text, byte for byte, and the splitting of names into survey parts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/language.h"
#include "survey3d/centreline.h"
#include "survey3d/reduction.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"

namespace {

const std::string kFixtures = std::string(SPEOLINE_SOURCE_DIR) + "/tests/survey3d/fixtures/";

// Reads `sheet` from a fresh cave directory into a stream and returns what was written.
std::string therionText(const std::string& sheet, int& result) {
    TempDir cave;
    writeFile(cave / "daten.txt", sheet);
    FILE* out = std::tmpfile();
    result = readGauss(cave.path(), out, 0);
    return contentsOf(out);
}

struct TextCase {
    const char* name;
    size_t messages;  // boxes shown (the one on the missing method)
};

const TextCase kTextCases[] = {
    {"plain_names", 0},        // backward and normal-method shots, CR LF, no survey parts
    {"survey_parts", 0},       // blocks, equates, a returning part, a name with two at signs
    {"shot_after_equate", 0},  // plain shots after an equate go to the survey speoline2therion
    {"nested_parts", 0},       // dotted survey paths become nested blocks, one per survey
    {"no_method", 1},          // the first line as sunto, a later method command counts after it
    {"located", 0},            // the header's coordinates fix the first station, in its survey
};

TEST(CentrelineText, FixturesGiveTheirExpectedText) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        ScopedRecordingDialoge ui;
        int result = 0;
        const std::string actual =
            therionText(readFile(kFixtures + c.name + ".daten.txt"), result);
        const std::string expected = readFile(kFixtures + c.name + ".expected.th");
        EXPECT_EQ(1, result);
        EXPECT_EQ(c.messages, ui.shown.size());
        if (actual != expected) writeFile(std::string(c.name) + ".actual.th", actual);
        EXPECT_EQ(expected, actual);
    }
}

TEST(CentrelineText, TableHoldsNamesAndMeasurementsWithoutCoordinates) {
    ScopedRecordingDialoge ui;
    von[0][0] = 42;
    int result = 0;
    therionText("Kommando: messung sunto\nP Q 3 4 5\nQ R 6 7 8\n", result);
    EXPECT_EQ(2, lines);
    EXPECT_EQ("Q", vonNR[1]);
    EXPECT_EQ(8, nach[1][2]);
    EXPECT_EQ(42, von[0][0]);
    EXPECT_EQ(0, ganglaenge);
}

TEST(CentrelineText, MissingSheetWritesNothing) {
    TempDir cave;
    FILE* out = std::tmpfile();
    EXPECT_EQ(-1, readGauss(cave / "nowhere", out, 0));
    EXPECT_EQ(0, std::ftell(out));
    std::fclose(out);
}

TEST(CentrelineText, FiveThousandthLineEndsTheTextWithoutClosingLines) {
    std::string sheet = "Kommando: messung sunto\n";
    for (int i = 0; i < 5000; ++i) sheet += "a b 1 0 0\n";
    const int saved = sprache;
    sprache = 1;
    ScopedRecordingDialoge ui;
    int result = 0;
    const std::string text = therionText(sheet, result);
    sprache = saved;
    EXPECT_EQ(-1, result);
    ASSERT_EQ(1u, ui.shown.size());
    EXPECT_EQ("Too many survey points!!!", ui.shown[0].text);
    EXPECT_EQ(5000u * std::string("\ta\tb\t0.0\t0.0\t1.00\n").size(), text.size());
}

TEST(Endung, SplitsAtTheLastAtSign) {
    struct Case {
        const char* name;
        const char* station;
        const char* survey;
        int result;
    };
    const Case cases[] = {
        {"p1", "p1", "", 0},
        {"p1@main", "p1", "main", 4},
        {"a@b@side", "a@b", "side", 4},
        {"p1@", "p1", "", 0},
        {"@s", "", "s", 1},
    };
    for (const Case& c : cases) {
        std::string station = "old", survey = "old";
        EXPECT_EQ(c.result, endung(c.name, station, survey)) << c.name;
        EXPECT_EQ(c.station, station) << c.name;
        EXPECT_EQ(c.survey, survey) << c.name;
    }
}

}  // namespace
