// The reference texts: their lines, the padding of their comments, and the example as a sheet.
#include "sheet/kommandos_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "survey3d/line_reader.h"
#include "survey3d/sheet_format.h"
#include "tests/support/temp_files.h"

namespace {

// Splits at each '\n': inner blank lines become empty strings, and a final '\n' adds no empty
// element. The text must end in '\n', which the test asserts before calling.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Characters, not bytes: the texts are UTF-8.
size_t characters(const std::string& s) {
    // Counts every byte that is not a continuation byte (10xxxxxx), so each UTF-8 character counts
    // once: one two-byte letter plus four ASCII letters gives 5.
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// `sprache` picks the language (1 gives the English texts, 0 the German) and `beispiel` the kind
// (0 the command overview, 1 the example); `lines` is the expected line count.
struct TextCase {
    int sprache;
    int beispiel;
    size_t lines;
    std::vector<std::string> padded;  // beginnings of the lines whose "#" must be in column 30
    std::string firstLine;
};

// The line that closes each text: "#" and 75 underscores, 76 characters in all.
const std::string kClosing = "#" + std::string(75, '_');

TEST(KommandosText, LinesBannersAndPadding) {
    const TextCase cases[] = {
        {1,
         0,
         27,
         {"Command: forewards", "Command: backwards", "Command: equipment sunto",
          "Command: equipment normal"},
         "#" + std::string(34, '_') + "COMMANDS" + std::string(33, '_')},
        {0,
         0,
         27,
         {"Kommando: vormessung", "Kommando: rueckmessung", "Kommando: messung sunto",
          "Kommando: messung normal"},
         "#" + std::string(34, '_') + "KOMMANDOS" + std::string(32, '_')},
        {1,
         1,
         31,
         {"PosFormat: UTM 32T", "Locationpoint: 1", "Command: forewards",
          "Command: equipment sunto"},
         "#" + std::string(34, '_') + "EXAMPLE" + std::string(34, '_')},
        {0,
         1,
         31,
         {"PosFormat: Gauss Kr\xC3\xBCger", "Einmesspunkt: 1", "Kommando: vormessung",
          "Kommando: messung sunto"},
         "#" + std::string(34, '_') + "BEISPIEL" + std::string(34, '_')},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE("sprache " + std::to_string(c.sprache) + " kind " +
                     std::to_string(c.beispiel));
        const char* text = kommandosText(c.sprache, c.beispiel);
        ASSERT_NE(text, nullptr);
        const std::string t = text;
        // linesOf needs the final line feed, so the test stops here if it is missing.
        ASSERT_EQ(t.back(), '\n');
        const std::vector<std::string> lines = linesOf(t);
        EXPECT_EQ(lines.size(), c.lines);
        // The commands overview has its banner as line 7, the example as line 1.
        EXPECT_EQ(lines[c.beispiel == 0 ? 6 : 0], c.firstLine);
        // The closing line is the last of 27 in the overview but the 30th of 31 in the example.
        // The example's last line is empty, as the final check for "\n\n" confirms.
        EXPECT_EQ(lines[c.beispiel == 0 ? 26 : 29], kClosing);
        // Each listed beginning must start at least one line. In every line it starts, the '#'
        // must stand after exactly 29 characters, in column 30, with only blanks between the
        // beginning and the '#'. Counting characters lets a German line with a two-byte letter
        // pass.
        for (const std::string& begin : c.padded) {
            bool found = false;
            for (const std::string& line : lines) {
                if (line.compare(0, begin.size(), begin) != 0) continue;
                found = true;
                const size_t hash = line.find('#');
                ASSERT_NE(hash, std::string::npos) << line;
                EXPECT_EQ(characters(line.substr(0, hash)), 29u) << line;
                EXPECT_EQ(line.find_first_not_of(' ', begin.size()), hash) << line;
            }
            EXPECT_TRUE(found) << begin;
        }
    }
    // The English example ends with a blank line: its last two bytes are both line feeds.
    EXPECT_EQ(std::string(kommandosText(1, 1)).substr(std::strlen(kommandosText(1, 1)) - 2),
              "\n\n");
}

// Both languages list the cover page keys 1 to 9 except 7. Each must start a line, hence the
// leading "\n", and all use the same German key name.
TEST(KommandosText, CoverPageKeysWithoutSeven) {
    for (int sprache : {0, 1}) {
        const std::string t = kommandosText(sprache, 0);
        for (int key = 1; key <= 9; ++key) {
            const std::string k = "\nDeckblattangabe" + std::to_string(key) + ": (";
            EXPECT_EQ(t.find(k) != std::string::npos, key != 7) << sprache << " " << key;
        }
    }
}

// Only 0 and 1 are valid for either argument; anything else gives nullptr.
TEST(KommandosText, NoneForOtherFlagsAndKinds) {
    EXPECT_EQ(kommandosText(2, 0), nullptr);
    EXPECT_EQ(kommandosText(-1, 1), nullptr);
    EXPECT_EQ(kommandosText(0, 2), nullptr);
    EXPECT_EQ(kommandosText(1, -1), nullptr);
}

// The example is fed to the sheet reader as a file. readlinefromfile returns -1 at the end, and
// interpretSheetLine fills `shot` and reports SheetLine::Shot for each shot line, updating `state`
// from header and command lines.
TEST(KommandosText, ExampleReadsAsASheetOfSixShots) {
    for (int sprache : {0, 1}) {
        FILE* f = streamOf(kommandosText(sprache, 1));
        SheetState state;
        Shot shot;
        char line[kLineBuffer];
        std::vector<std::string> shots;
        while (readlinefromfile(f, line) != -1) {
            if (interpretSheetLine(line, state, shot) == SheetLine::Shot) {
                shots.push_back(shot.von + "-" + shot.nach);
            }
        }
        std::fclose(f);
        EXPECT_EQ(shots, (std::vector<std::string>{"1-2", "2-3", "3-4", "4-5", "5-x6", "x6-x7"}))
            << sprache;
        // After the last line, the state holds the measuring method, location point and altitude
        // that the example sets.
        EXPECT_EQ(state.messmethode, Messmethode::Normal);
        EXPECT_EQ(state.einmesspunkt, "1");
        EXPECT_EQ(state.hoehe, 2000);
    }
}

}  // namespace
