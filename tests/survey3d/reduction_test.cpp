// The survey reader in raw and 3D mode: anchor, the order in which stations are placed, method and
// direction, the location point, the scaling, the limits and the messages.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "app/language.h"
#include "survey3d/reduction.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"

namespace {

constexpr int kRaw = 0;
constexpr int k3D = 1;
const char* const kSunto = "Kommando: messung sunto\n";

class Reduction : public ::testing::Test {
protected:
    void SetUp() override { savedSprache_ = sprache; }
    void TearDown() override { sprache = savedSprache_; }

    int read(const std::string& sheet, int normieren) {
        writeFile(cave_ / "daten.txt", sheet);
        return readGauss(cave_.path(), nullptr, normieren);
    }

    static void expectPoint(const double* p, double east, double up, double north) {
        EXPECT_NEAR(east, p[0], 1e-9);
        EXPECT_NEAR(up, p[1], 1e-9);
        EXPECT_NEAR(north, p[2], 1e-9);
    }

    TempDir cave_;
    ScopedRecordingDialoge ui_;
    int savedSprache_ = 0;
};

TEST_F(Reduction, HeaderAnchorsTheFirstStation) {
    struct Case {
        const char* header;
        double east, up, north;
    };
    const Case cases[] = {
        {"Rechtswert: 4500000\nHochwert: 5200000\nHoehe: 2000\n", 0, 2000, 0},
        {"Easting: 4512345.5\nNorthing: -5200001\nAltitude: -150000\n", 12345.5, -50000, -1},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        ASSERT_EQ(1, read(std::string(kSunto) + "P Q 0 0 0\n" + c.header, kRaw));
        expectPoint(von[0], c.east, c.up, c.north);
    }
}

TEST_F(Reduction, ShotFormulas) {
    ASSERT_EQ(3, read(std::string(kSunto) + "P Q 10 0 90\nQ R 4 90 0\nR S 2 -30 180\n", kRaw));
    expectPoint(nach[0], 10, 0, 0);
    expectPoint(nach[1], 10, 4, 0);
    expectPoint(nach[2], 10, 4 - 1, -std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(16, ganglaenge);
}

TEST_F(Reduction, ShotsAlongTheAxesAndVerticalShotsGiveExactCoordinates) {
    // Bearings at multiples of 90 degrees, vertical shots of any bearing, a shot placed backwards
    // from its to-station: nothing of a sine's last bits, and no zero with a sign.
    ASSERT_EQ(8, read(std::string(kSunto) +
                          "A B 10 0 90\nB C 10 0 180\nC D 10 0 270\nD E 10 0 360\n"
                          "E F 5 90 123\nF G 5 -90 270\nH G 2.5 0 -90\nH I 7 -90 45.5\n",
                      kRaw));
    const double points[8][2][3] = {
        {{0, 0, 0}, {10, 0, 0}},   {{10, 0, 0}, {10, 0, -10}}, {{10, 0, -10}, {0, 0, -10}},
        {{0, 0, -10}, {0, 0, 0}},  {{0, 0, 0}, {0, 5, 0}},     {{0, 5, 0}, {0, 0, 0}},
        {{2.5, 0, 0}, {0, 0, 0}},  {{2.5, 0, 0}, {2.5, -7, 0}},
    };
    for (int i = 0; i < 8; ++i) {
        for (int k = 0; k < 3; ++k) {
            for (int end = 0; end < 2; ++end) {
                const double v = end == 0 ? von[i][k] : nach[i][k];
                const double expected = points[i][end][k];
                EXPECT_TRUE(v == expected && std::signbit(v) == std::signbit(expected))
                    << "row " << i << (end == 0 ? " from" : " to") << " axis " << k << ": " << v;
            }
        }
    }
}

TEST_F(Reduction, PlacesEachRowFromItsFirstNeighbour) {
    // (P, Q), (R, S), (Q, R): (Q, R) from Q in the first pass, (R, S) from R in the second.
    ASSERT_EQ(3, read(std::string(kSunto) + "P Q 10 0 90\nR S 5 0 0\nQ R 3 0 0\n", kRaw));
    expectPoint(von[2], 10, 0, 0);
    expectPoint(von[1], 10, 0, 3);
    expectPoint(nach[1], 10, 0, 8);

    // (X, P) has only its to-station placed: X is P minus the shot.
    ASSERT_EQ(2, read(std::string(kSunto) + "P Q 10 0 90\nX P 4 0 0\n", kRaw));
    expectPoint(nach[1], 0, 0, 0);
    expectPoint(von[1], 0, 0, -4);
    EXPECT_DOUBLE_EQ(14, ganglaenge);

    // (Q, R) before (P, R): R comes from Q; (P, R) is placed from P and keeps its own R.
    ASSERT_EQ(3, read(std::string(kSunto) + "P Q 10 0 90\nQ R 5 0 0\nP R 2 0 0\n", kRaw));
    expectPoint(nach[1], 10, 0, 5);
    expectPoint(von[2], 0, 0, 0);
    expectPoint(nach[2], 0, 0, 2);

    // A to-station reached from the to-station of a placed row (case d).
    ASSERT_EQ(2, read(std::string(kSunto) + "P Q 10 0 90\nX Q 1 0 180\n", kRaw));
    expectPoint(von[1], 10, 0, 1);
}

TEST_F(Reduction, MethodAndDirectionAdjustTheShot) {
    ASSERT_EQ(1, read(std::string(kSunto) + "Kommando: rueckmessung\nP Q 10 5 270\n", kRaw));
    const double back[3] = {nach[0][0], nach[0][1], nach[0][2]};
    ASSERT_EQ(1, read(std::string(kSunto) + "P Q 10 -5 450\n", kRaw));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(back[k], nach[0][k]);

    ASSERT_EQ(2, read("Kommando: messung normal\nP Q 10 90 0\nQ R 3 0 0\n", kRaw));
    expectPoint(nach[0], 0, 0, 10);
    expectPoint(nach[1], 0, -3, 10);
}

TEST_F(Reduction, MissingMethodWarnsOncePerReadAndTakesSunto) {
    sprache = 1;
    ASSERT_EQ(3, read("P Q 10 90 0\nQ R 1 0 0\nKommando: messung normal\nR S 1 90 0\n", kRaw));
    ASSERT_EQ(1u, ui_.shown.size());
    EXPECT_EQ("Message", ui_.shown[0].caption);
    EXPECT_EQ("There is no information about the method of measurement in daten.txt!\n\n"
              "Commando: equipment normal\nor\nCommand: equipment sunto\n\nWe use SUNTO",
              ui_.shown[0].text);
    expectPoint(nach[0], 0, 10, 0);  // read as sunto: straight up
    expectPoint(nach[2], 0, 10, 2);  // after the command: normal

    sprache = 0;
    ASSERT_EQ(1, read("P Q 1 0 0\n", kRaw));
    ASSERT_EQ(2u, ui_.shown.size());
    EXPECT_EQ("Angabe zur Messmethode fehlt in daten.txt!\n\nKommando: messung haengezeug\n"
              "oder\nKommando: messung sunto\n\nWir nehmen SUNTO",
              ui_.shown[1].text);
}

TEST_F(Reduction, SecondNetworkFailsIn3DAndIsDroppedRaw) {
    const std::string sheet = std::string(kSunto) + "P Q 10 0 90\nQ R 5 0 0\nA B 1 0 0\nB C 1 0 0\n";
    sprache = 1;
    EXPECT_EQ(-1, read(sheet, k3D));
    ASSERT_EQ(1u, ui_.shown.size());
    EXPECT_EQ("Undefined survey point in data line 3 from:A to:B", ui_.shown[0].text);
    EXPECT_EQ(4, lines);
    EXPECT_EQ("A", vonNR[2]);
    // The box of the rows before the first unplaced one, in metres.
    EXPECT_DOUBLE_EQ(10, max[0]);
    EXPECT_DOUBLE_EQ(5, max[2]);

    sprache = 0;
    EXPECT_EQ(-1, read(sheet, k3D));
    EXPECT_EQ("Undefinierter Messpunkt in Datenzeile 3 von:A nach:B", ui_.shown[1].text);

    EXPECT_EQ(4, read(sheet, kRaw));
    EXPECT_EQ(2u, ui_.shown.size());
    EXPECT_EQ("Q", vonNR[1]);
    for (int r : {2, 3}) {
        EXPECT_EQ("", vonNR[r]);
        EXPECT_EQ("", nachNR[r]);
    }
    EXPECT_DOUBLE_EQ(15, ganglaenge);
}

// A splay ends at "-", which is no station: no row is placed from the end of another splay, so R
// waits for the shot from Q, and a splay from a station nothing else reaches stays unplaced.
TEST_F(Reduction, SplayEndsPlaceNothing) {
    const std::string sheet =
        std::string(kSunto) + "P Q 10 0 90\nP - 2 0 0\nR - 3 0 0\nQ R 4 0 0\nX - 1 0 0\n";
    ASSERT_EQ(5, read(sheet, kRaw));
    expectPoint(von[2], 10, 0, 4);
    expectPoint(nach[2], 10, 0, 7);
    EXPECT_EQ("", vonNR[4]);
    EXPECT_EQ("", nachNR[4]);
    EXPECT_DOUBLE_EQ(19, ganglaenge);

    sprache = 1;
    EXPECT_EQ(-1, read(sheet, k3D));
    ASSERT_EQ(1u, ui_.shown.size());
    EXPECT_EQ("Undefined survey point in data line 5 from:X to:-", ui_.shown[0].text);
}

TEST_F(Reduction, NamesCompareWithCase) {
    EXPECT_EQ(-1, read(std::string(kSunto) + "P Q 1 0 0\nq R 1 0 0\n", k3D));
    EXPECT_EQ(2, read(std::string(kSunto) + "P Q 1 0 0\nq R 1 0 0\n", kRaw));
    EXPECT_EQ("", vonNR[1]);
}

TEST_F(Reduction, ScalesIntoTheCubeWithNorthNegated) {
    ASSERT_EQ(2, read(std::string(kSunto) + "Hoehe: 100\nP Q 10 0 0\nQ R 4 0 90\n", k3D));
    EXPECT_DOUBLE_EQ(5, absmax);
    EXPECT_DOUBLE_EQ(10, max[2]);
    EXPECT_DOUBLE_EQ(0, min[2]);
    EXPECT_DOUBLE_EQ(100, max[1]);
    expectPoint(von[0], -2.0 / 5, 0, 1);
    expectPoint(nach[0], -2.0 / 5, 0, -1);
    expectPoint(nach[1], 2.0 / 5, 0, -1);
}

TEST_F(Reduction, CoincidingPointsScaleToTheCentre) {
    ASSERT_EQ(2, read(std::string(kSunto) + "P Q 0 0 0\nQ R 0 10 10\n", k3D));
    EXPECT_EQ(1.0, absmax);
    for (const double* p : {von[0], nach[0], von[1], nach[1]}) expectPoint(p, 0, 0, 0);
}

TEST_F(Reduction, SheetWithoutDataLines) {
    gaussmp[0] = 3;
    EXPECT_EQ(0, read(std::string(kSunto) + "Name: empty\n", kRaw));
    EXPECT_EQ(0, lines);
    EXPECT_EQ(0, gaussmp[0]);
    EXPECT_EQ(0, read("", k3D));
    EXPECT_EQ(9999999, absmax);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(-9999999, max[k]);
        EXPECT_EQ(9999999, min[k]);
    }
    EXPECT_EQ(0, ganglaenge);
    EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Reduction, MissingSheetChangesOnlyAbsmax) {
    ASSERT_EQ(1, read(std::string(kSunto) + "P Q 7 0 0\n", k3D));
    const double length = ganglaenge;
    const double up = max[1];
    EXPECT_EQ(-1, readGauss(cave_ / "missing", nullptr, k3D));
    EXPECT_EQ(-1.0, absmax);
    EXPECT_EQ(1, lines);
    EXPECT_EQ(length, ganglaenge);
    EXPECT_EQ(up, max[1]);
    EXPECT_EQ("P", vonNR[0]);
}

// A sheet that is no regular file would block the read (a pipe without a writer) or feed it
// without end (a device): it is refused with a message, in every mode, and the table is left
// as for a missing sheet.
TEST_F(Reduction, SheetThatIsNoFileIsRefusedWithAMessage) {
    const std::string sheet = cave_ / "daten.txt";
    const struct {
        const char* what;
        std::function<void()> make;
    } kinds[] = {
#ifndef _WIN32
        {"a pipe", [&] { ASSERT_EQ(0, mkfifo(sheet.c_str(), 0600)); }},
        {"a link to /dev/zero", [&] { ASSERT_EQ(0, symlink("/dev/zero", sheet.c_str())); }},
        {"a link to /dev/urandom", [&] { ASSERT_EQ(0, symlink("/dev/urandom", sheet.c_str())); }},
#endif
        {"a folder", [&] { ASSERT_TRUE(std::filesystem::create_directory(sheet)); }},
    };
    sprache = 1;
    for (const auto& kind : kinds) {
        for (int mode : {kRaw, k3D, 2}) {
            SCOPED_TRACE(std::string(kind.what) + ", mode " + std::to_string(mode));
            ASSERT_EQ(1, read(std::string(kSunto) + "P Q 7 0 0\n", k3D));
            const double length = ganglaenge;
            std::filesystem::remove(sheet);
            kind.make();
            ui_.shown.clear();
            FILE* therion = mode == 2 ? std::tmpfile() : nullptr;
            EXPECT_EQ(-1, readGauss(cave_.path(), therion, mode == 2 ? 0 : mode));
            if (therion != nullptr) {
                EXPECT_EQ("", contentsOf(therion));
            }
            EXPECT_EQ(-1.0, absmax);
            EXPECT_EQ(1, lines);
            EXPECT_EQ(length, ganglaenge);
            EXPECT_EQ("P", vonNR[0]);
            ASSERT_EQ(1u, ui_.shown.size());
            EXPECT_EQ("Message", ui_.shown[0].caption);
            EXPECT_EQ("Not read: " + sheet + " is a folder, a device or a pipe, not a file.",
                      ui_.shown[0].text);
            std::filesystem::remove(sheet);
        }
    }
#ifdef _WIN32
    GTEST_SKIP() << "the folder passed; Windows has no FIFOs, and symbolic links need special "
                    "rights there: a pipe and links to devices not run";
#endif
}

TEST_F(Reduction, SheetLargerThanAnySurveyIsRefusedWithAMessage) {
    const std::string sheet = cave_ / "daten.txt";
    writeFile(sheet, std::string(kSunto) + "P Q 7 0 0\n");
    std::filesystem::resize_file(sheet, (64 << 20) + 1);  // sparse: costs no disk
    sprache = 0;
    EXPECT_EQ(-1, readGauss(cave_.path(), nullptr, k3D));
    EXPECT_EQ(-1.0, absmax);
    ASSERT_EQ(1u, ui_.shown.size());
    EXPECT_EQ("Nicht gelesen: " + sheet + " ist groesser als 64 MB.", ui_.shown[0].text);

    ui_.shown.clear();
    std::filesystem::resize_file(sheet, 64 << 20);
    EXPECT_EQ(1, readGauss(cave_.path(), nullptr, k3D));
    EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Reduction, RowLimit) {
    std::string sheet = kSunto;
    for (int i = 0; i < 4999; ++i) sheet += "P Q 1 0 0\n";
    ASSERT_EQ(4999, read(sheet, k3D));
    EXPECT_TRUE(ui_.shown.empty());

    sheet += "R S 2 0 0\n";
    sprache = 0;
    EXPECT_EQ(-1, read(sheet, kRaw));
    EXPECT_EQ(4999, lines);
    ASSERT_EQ(1u, ui_.shown.size());
    EXPECT_EQ("Zu viele Messpunkte!!!", ui_.shown[0].text);
    EXPECT_EQ("R", vonNR[4999]);
    EXPECT_EQ(2, nach[4999][0]);
    EXPECT_EQ(0, ganglaenge);
}

TEST_F(Reduction, LocationPoint) {
    // Shots of 1 m east; X is the to-station of row 3 (4 m east). Row 7's from-station x names the
    // location point too (without regard to case) but is placed from its to-station, at 6 m.
    const std::string head = "s0 s1 1 0 90\ns1 s2 1 0 90\ns2 s3 1 0 90\ns3 X 1 0 90\n"
                             "X s5 1 0 90\ns5 s6 1 0 90\ns6 s7 1 0 90\n";
    const std::string twice = head + "x s7 1 0 90\n";
    const std::string once = head + "s7 s8 1 0 90\n";
    struct Case {
        std::string sheet;
        double east;
    };
    const Case cases[] = {
        {"Einmesspunkt: X\n" + twice, 6},             // from-station of row 7 wins
        {"Locationpoint: X ; note\n" + once, 4},      // only the to-station of row 3
        {once + "Gaussmesspunkt: X\n", 0},            // a key after the data lines finds nothing
        {"Einmesspunkt: s0\n" + once, 0},             // row 0 alone names it
        {"Einmesspunkt: Z\n" + once + "Z Y 1 0 0\n", 0},  // only an unplaced row names it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        gaussmp[0] = 99;
        ASSERT_LE(8, read(std::string(kSunto) + c.sheet, kRaw));
        EXPECT_NEAR(c.east, gaussmp[0], 1e-9);
        EXPECT_NEAR(0, gaussmp[1], 1e-9);
        EXPECT_NEAR(0, gaussmp[2], 1e-9);
    }
}

TEST_F(Reduction, LongStationNamesAreKeptWhole) {
    const std::string a(600, 'a');
    const std::string b(390, 'b');
    sprache = 1;
    EXPECT_EQ(-1, read(std::string(kSunto) + "P Q 1 0 0\n" + a + " " + b + " 1 0 0\n", k3D));
    ASSERT_EQ(1u, ui_.shown.size());
    EXPECT_EQ("Undefined survey point in data line 2 from:" + a + " to:" + b, ui_.shown[0].text);
}

}  // namespace
