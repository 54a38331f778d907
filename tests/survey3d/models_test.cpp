// The profile and tube readers: file layouts they accept, the survey frame they normalise into,
// the point limit, and hostile files that must never reach outside the tables.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/language.h"
#include "survey3d/models.h"
#include "survey3d/reduction.h"
#include "survey3d/view.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"

namespace {

// A survey box of 0..200 m east, 0..50 m up, 0..100 m north: centre (100, 25, 50), absmax 100.
void setSurvey() {
    // Zeroing the location point keeps the models where the file puts them. Tests that want a
    // shift set gaussmp themselves after SetUp.
    const double hi[3] = {200, 50, 100}, lo[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        max[k] = hi[k];
        min[k] = lo[k];
        gaussmp[k] = 0;
    }
    // absmax is half the largest extent: the east span 0..200 m gives 100. Model coordinates are
    // divided by it.
    absmax = 100;
}

// A negative absmax stands for "no survey read", as a missing sheet leaves it. The readers then
// build the box from the model's own points.
void setNoSurvey() {
    absmax = -1.0;
    for (int k = 0; k < 3; ++k) gaussmp[k] = 0;
}

class Models : public ::testing::Test {
protected:
    // The tables and counters are globals shared by every test. Each test therefore starts from
    // empty models, legs on, English messages (sprache 1) and the fixed survey box.
    void SetUp() override {
        tripoints = 0;
        tubepoints = 0;
        tubelinepointsstart = 0;
        messzug = true;
        sprache = 1;
        setSurvey();
    }
    // TearDown leaves sprache at 0, the German messages.
    void TearDown() override { sprache = 0; }

    // Writes profile.vtk into the temporary cave folder and returns that folder, which is the
    // argument the readers take.
    std::string profile(const std::string& body) {
        writeFile(dir / "profile.vtk", body);
        return dir.path();
    }
    std::string tube(const std::string& body) {
        writeFile(dir / "tube.vtk", body);
        return dir.path();
    }

    TempDir dir;
    ScopedRecordingDialoge ui;
};

// Gives n point lines with distinct east values, used to reach the point limit without writing
// files by hand.
std::string pointLines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::to_string(i) + " 0 0\n";
    return s;
}

// A legacy VTK ASCII header. Other tests use bare point lines, so both layouts are covered.
const char* kHeader = "# vtk DataFile Version 3.0\nvtk output\nASCII\nDATASET POLYDATA\n";

// The last name is taken after whichever separator comes last, and that separator joins it. A
// trailing separator is not doubled, and a bare name is joined with "/".
TEST(SecondProfileName, IsTheDirectorysLastNameInsideIt) {
    const struct {
        const char* dir;
        const char* expected;
    } cases[] = {
        {"/home/x/caves/Blue", "/home/x/caves/Blue/Blue-profile.vtk"},
        {"C:\\caves\\Blue", "C:\\caves\\Blue\\Blue-profile.vtk"},
        {"/x/caves\\Blue", "/x/caves\\Blue\\Blue-profile.vtk"},
        {"/x/caves/Blue/", "/x/caves/Blue/Blue-profile.vtk"},
        {"Blue", "Blue/Blue-profile.vtk"},
    };
    for (const auto& c : cases) EXPECT_EQ(secondProfileName(c.dir), c.expected) << c.dir;
}

// The fallback file holds one point and the strip record "1 0", so both the result and tripoints
// are 1.
TEST_F(Models, ProfileUnderTheCavesOwnNameIsReadWhenProfileVtkIsMissing) {
    const std::string cave = dir / "Blue";
    std::filesystem::create_directory(cave);
    writeFile(cave + "/Blue-profile.vtk", "100 0 0\nTRIANGLE_STRIPS 1 2\n1 0\n");
    EXPECT_EQ(readTriangles(cave), 1);
    EXPECT_EQ(tripoints, 1);
}

// A missing model is silent. It resets only its own point count: tubelinepointsstart keeps its 5,
// and no message is shown.
TEST_F(Models, MissingFilesLeaveNoModel) {
    tripoints = 7;
    tubelinepointsstart = 5;
    EXPECT_EQ(readTriangles(dir.path()), -1);
    EXPECT_EQ(tripoints, 0);
    EXPECT_EQ(tubelinepointsstart, 5);
    tubepoints = 3;
    EXPECT_EQ(readTubes(dir.path()), -1);
    EXPECT_EQ(tubepoints, 0);
    EXPECT_TRUE(ui.shown.empty());
}

// A model that is no regular file would block the reader (a pipe without a writer) or feed it
// without end (a device). It gets a message and is then passed over like a missing file: the
// profile is still looked for under the cave's own name.
TEST_F(Models, ModelThatIsNoFileIsRefusedWithAMessage) {
    const std::string cave = dir / "Blue";
    std::filesystem::create_directory(cave);
    const std::string profileVtk = cave + "/profile.vtk";
    const std::string tubeVtk = cave + "/tube.vtk";
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
    } kinds[] = {
#ifndef _WIN32
        {"a pipe", [](const std::string& p) { ASSERT_EQ(0, mkfifo(p.c_str(), 0600)); }},
        {"a link to /dev/zero", [](const std::string& p) { ASSERT_EQ(0, symlink("/dev/zero", p.c_str())); }},
        {"a link to /dev/urandom",
         [](const std::string& p) { ASSERT_EQ(0, symlink("/dev/urandom", p.c_str())); }},
#endif
        {"a folder", [](const std::string& p) { ASSERT_TRUE(std::filesystem::create_directory(p)); }},
    };
    // Each kind is made at both profile.vtk and tube.vtk, so every pass expects exactly two
    // messages, profile first.
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        // Removing the fallback first means neither reader finds a readable profile in the first
        // half of the pass.
        std::filesystem::remove(cave + "/Blue-profile.vtk");
        for (const std::string& p : {profileVtk, tubeVtk}) {
            std::filesystem::remove(p);
            kind.make(p);
        }
        ui.shown.clear();
        tripoints = 5;
        EXPECT_EQ(readTriangles(cave), -1);
        EXPECT_EQ(tripoints, 0);
        tubepoints = 3;
        EXPECT_EQ(readTubes(cave), -1);
        EXPECT_EQ(tubepoints, 0);
        ASSERT_EQ(ui.shown.size(), 2u);
        for (int m = 0; m < 2; ++m) {
            EXPECT_EQ(ui.shown[m].caption, "Message");
            EXPECT_EQ(ui.shown[m].text, "Not read: " + (m == 0 ? profileVtk : tubeVtk) +
                                            " is a folder, a device or a pipe, not a file.");
        }

        // Once the fallback exists, the profile is read from it, yet the refused profile.vtk still
        // reports its single message.
        ui.shown.clear();
        writeFile(cave + "/Blue-profile.vtk", "100 0 0\nTRIANGLE_STRIPS 1 2\n1 0\n");
        EXPECT_EQ(readTriangles(cave), 1);
        EXPECT_EQ(tripoints, 1);
        EXPECT_EQ(ui.texts(), std::vector<std::string>{"Not read: " + profileVtk +
                                                       " is a folder, a device or a pipe, not a file."});
    }
#ifdef _WIN32
    // On Windows only the folder kind ran, and the skip records that.
    GTEST_SKIP() << "the folder passed; Windows has no FIFOs, and symbolic links need special "
                    "rights there: a pipe and links to devices not run";
#endif
}

// 64 << 20 is 67,108,864 bytes, so the file is one byte over the limit and is refused before any
// line is read.
TEST_F(Models, ModelLargerThanAnyModelIsRefusedWithAMessage) {
    sprache = 0;
    profile("0 0 0\nTRIANGLE_STRIPS\n");
    std::filesystem::resize_file(dir / "profile.vtk", (64 << 20) + 1);  // sparse: costs no disk
    EXPECT_EQ(readTriangles(dir.path()), -1);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Nicht gelesen: " + dir / "profile.vtk" +
                                                   " ist groesser als 64 MB."});
}

// Worked through the first point: 20000 cm east is 200 m, plus 10 gives 210, minus the centre 100
// gives 110, divided by 100 gives 1.1. Up is 50 m minus 25 over 100, which is 0.25. North is 100 m
// minus 50 over 100, negated to -0.5. The lower-case keyword is accepted.
TEST_F(Models, ProfilePointsGoIntoTheSurveyFrameAndTheStripsIntoTheList) {
    gaussmp[0] = 10;  // the location point moves the model by 10 m east
    // x east, y north, z up in cm; the second point line holds two points, only the first counts.
    const std::string cave = profile(std::string(kHeader) + "POINTS 3 float\n"
                                     "20000 10000 5000\n"
                                     "10000 5000 2500 0 0 0\n"
                                     "0 0 0 # a comment\n"
                                     "triangle_strips 1 4\n"
                                     "3 0 1 2\n");
    ASSERT_EQ(readTriangles(cave), 1);
    ASSERT_EQ(tripoints, 3);
    const double expected[3][3] = {{1.1, 0.25, -0.5}, {0.1, 0, 0}, {-0.9, -0.25, 0.5}};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(tri[i][k], expected[i][k], 1e-12) << i << k;
    }
    // The strip record "3 0 1 2" fills trip[0..3] and a closing 0 sits in trip[4]. The tube list
    // therefore starts at 5.
    EXPECT_EQ(trip[0], 3);
    EXPECT_EQ(trip[3], 2);
    EXPECT_EQ(trip[4], 0);
    EXPECT_EQ(tubelinepointsstart, 5);
    EXPECT_TRUE(messzug);
}

// Without a survey, the points 0 and 400 m east give a 0..400 box with absmax 200. East becomes
// (0-200)/200 = -1 and (400-200)/200 = 1. The legs switch goes off.
TEST_F(Models, WithoutSurveyTheProfileFillsTheBoxAndTheLegsGoOff) {
    setNoSurvey();
    const std::string cave = profile("0 0 0\n40000 1000 2000\nTRIANGLE_STRIPS\n");
    ASSERT_EQ(readTriangles(cave), 1);
    EXPECT_DOUBLE_EQ(absmax, 200);
    EXPECT_DOUBLE_EQ(max[0], 400);
    EXPECT_DOUBLE_EQ(min[2], 0);
    EXPECT_DOUBLE_EQ(tri[0][0], -1);
    EXPECT_DOUBLE_EQ(tri[1][0], 1);
    EXPECT_DOUBLE_EQ(tri[1][1], (20 - 10) / 200.0);
    EXPECT_DOUBLE_EQ(tri[1][2], -(10 - 5) / 200.0);
    EXPECT_FALSE(messzug);
}

TEST_F(Models, WithoutSurveyAndProfileTheTubeMakesTheBox) {
    setNoSurvey();
    const std::string cave = tube("0 0 0\n0 0 1000\nLINES 1 3\n2 0 1\nLOOKUP_TABLE default\n100 300\n");
    ASSERT_EQ(readTubes(cave), 1);
    EXPECT_DOUBLE_EQ(absmax, 5);
    EXPECT_FLOAT_EQ(durchmesser[0], 0.2f);
    EXPECT_FLOAT_EQ(durchmesser[1], 0.6f);
    EXPECT_FALSE(messzug);
}

// A sheet without a single shot gives the survey no box: the models make it, as when there is no
// sheet, and the Info box tells their extents. The legs switch stays: the sheet was read.
TEST_F(Models, SheetWithoutShotsLeavesTheBoxToTheModels) {
    // The empty sheet returns 0 rows. The profile then sets the box: 400 m east, 10 m north, 20 m
    // up.
    writeFile(dir / "daten.txt", "Name: empty\n");
    ASSERT_EQ(readGauss(dir.path(), nullptr, 1), 0);
    ASSERT_EQ(readTriangles(profile("0 0 0\n40000 1000 2000\nTRIANGLE_STRIPS\n")), 1);
    EXPECT_DOUBLE_EQ(absmax, 200);
    EXPECT_DOUBLE_EQ(tri[0][0], -1);
    EXPECT_DOUBLE_EQ(tri[1][0], 1);
    // Tube points follow the profile's two points in tri. Index 3 is the tube's 200 m point, at
    // the centre of the 0..400 box.
    ASSERT_EQ(readTubes(tube("0 0 0\n20000 0 0\nLINES\n2 0 1\n")), 1);
    EXPECT_DOUBLE_EQ(tri[3][0], 0);  // into the profile's box, as without a sheet
    EXPECT_TRUE(messzug);
    EXPECT_EQ(dreiDHilfeText().rfind("East-West Dimension = 400.00 m\nNorth-South Dimension = "
                                     "10.00 m\nVertical Dimension = 20.00 m\n", 0), 0u);

    // With no profile, the tube alone spans 0..200 m, giving absmax 100. Its second point, now at
    // index 1, lands at (200-100)/100 = 1.
    std::filesystem::remove(dir / "profile.vtk");
    ASSERT_EQ(readGauss(dir.path(), nullptr, 1), 0);
    ASSERT_EQ(readTriangles(dir.path()), -1);
    ASSERT_EQ(readTubes(dir.path()), 1);
    EXPECT_DOUBLE_EQ(absmax, 100);
    EXPECT_DOUBLE_EQ(tri[1][0], 1);

    // With neither model, the Info box reports zero extents and no survey.
    std::filesystem::remove(dir / "tube.vtk");
    ASSERT_EQ(readGauss(dir.path(), nullptr, 1), 0);
    ASSERT_EQ(readTriangles(dir.path()), -1);
    ASSERT_EQ(readTubes(dir.path()), -1);
    EXPECT_EQ(dreiDHilfeText().rfind("East-West Dimension = 0.00 m\nNorth-South Dimension = "
                                     "0.00 m\nVertical Dimension = 0.00 m\nSum of Survey: 0.00 m\n"
                                     "Survey Lines: 0\n", 0), 0u);
    EXPECT_TRUE(ui.shown.empty());
}

// A model of one place has no extent to scale by: its points stay at the centre, finite, and so
// do the tube diameters.
TEST_F(Models, ModelOfOnePointWithoutSurveyStaysFinite) {
    // Two equal points have no extent, yet each coordinate is 0 and finite. The 50 cm diameter
    // comes out as 0.5, as if divided by 1.
    setNoSurvey();
    ASSERT_EQ(readTriangles(profile("500 700 900\n500 700 900\nTRIANGLE_STRIPS\n3 0 1 0\n")), 1);
    ASSERT_EQ(readTubes(tube("500 700 900\nLINES\n1 0\nLOOKUP_TABLE\n50\n")), 1);
    for (int i = 0; i < tubepoints; ++i) {
        for (int k = 0; k < 3; ++k) EXPECT_EQ(tri[i][k], 0) << i << k;
    }
    EXPECT_FLOAT_EQ(durchmesser[0], 0.5f);

    setNoSurvey();
    // Setting tripoints to 0 makes the tube start at index 0, as when no profile was read.
    tripoints = 0;
    ASSERT_EQ(readTubes(tube("100 100 100\nLINES\n1 0\nLOOKUP_TABLE\n50\n")), 1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(tri[0][k], 0) << k;
    EXPECT_TRUE(std::isfinite(absmax));
    EXPECT_FLOAT_EQ(durchmesser[0], 0.5f);
}

// The limit holds for the sum of both models: 9999 passes and 10000 is refused. So 6000 + 3999 is
// read, while 6000 + 4000 refuses the tube and leaves tubepoints at the profile's 6000.
TEST_F(Models, PointLimitCountsBothModels) {
    const struct {
        int profilePoints;
        int tubePoints;
        int profileResult;
        int tubeResult;
        int tripointsAfter;
        int tubepointsAfter;
    } cases[] = {
        {9999, 0, 1, 1, 9999, 9999},
        {10000, 0, -1, 1, 0, 0},
        {6000, 3999, 1, 1, 6000, 9999},
        {6000, 4000, 1, -1, 6000, 6000},
    };
    for (const auto& c : cases) {
        ui.shown.clear();
        profile(pointLines(c.profilePoints) + "TRIANGLE_STRIPS\n");
        tube(pointLines(c.tubePoints) + "LINES\n");
        EXPECT_EQ(readTriangles(dir.path()), c.profileResult) << c.profilePoints;
        EXPECT_EQ(readTubes(dir.path()), c.tubeResult) << c.tubePoints;
        EXPECT_EQ(tripoints, c.tripointsAfter);
        EXPECT_EQ(tubepoints, c.tubepointsAfter);
        // Each refused reader shows one message, and a reader that succeeds shows none.
        const size_t messages = (c.profileResult < 0) + (c.tubeResult < 0);
        ASSERT_EQ(ui.shown.size(), messages);
        for (const auto& m : ui.shown) {
            EXPECT_EQ(m.caption, "Message");
            EXPECT_EQ(m.text, "Too many Trianglepoints!!!");
        }
    }
}

// A profile with no TRIANGLE_STRIPS line still counts its points against the limit.
TEST_F(Models, TooManyPointsMessageInGerman) {
    sprache = 0;
    profile(pointLines(10000));
    EXPECT_EQ(readTriangles(dir.path()), -1);
    ASSERT_EQ(ui.texts().size(), 1u);
    EXPECT_EQ(ui.texts()[0], "Zu viele Trianglepoints!!!");
}

// The '#' ends the list mid-record: the partial record is kept, a 0 closes it at trip[3], and the
// second line is never read.
TEST_F(Models, HashAmongTheStripsEndsTheList) {
    profile("0 0 0\n1 0 0\n2 0 0\nTRIANGLE_STRIPS 1 4\n3 0 1 # 2\n3 0 1 2\n");
    ASSERT_EQ(readTriangles(dir.path()), 1);
    EXPECT_EQ(trip[0], 3);
    EXPECT_EQ(trip[2], 1);
    EXPECT_EQ(trip[3], 0);
    EXPECT_EQ(tubelinepointsstart, 4);
}

// Without LINES, every tube line is a point: three plus the profile's one gives four. The tube
// list is just its closing 0.
TEST_F(Models, TubeWithoutLinesIsAllPointsAndAnEmptyList) {
    profile("0 0 0\nTRIANGLE_STRIPS\n1 0\n");
    ASSERT_EQ(readTriangles(dir.path()), 1);
    tube("0 0 0\n100 0 0\n5 5 5\n");
    ASSERT_EQ(readTubes(dir.path()), 1);
    EXPECT_EQ(tubepoints, 4);
    EXPECT_EQ(trip[tubelinepointsstart], 0);
}

// Before LINES, any line of three or more numbers is taken as a point. "3 0 1 2" counts, and "1 0"
// does not.
TEST_F(Models, TubePointsAfterAnotherCellSectionTakeItsLongLinesAsPoints) {
    tube("VERTICES 2 4\n3 0 1 2\n1 0\n0 0 0\n100 0 0\nLINES 1 3\n2 0 1\n");
    ASSERT_EQ(readTubes(dir.path()), 1);
    EXPECT_EQ(tubepoints, 3);  // "3 0 1 2" and the two real points
    EXPECT_EQ(trip[tubelinepointsstart], 2);
}

// The tube list starts after the profile's list and its 0, at 5. Diameters are read across lines,
// and POINT_DATA or SCALARS lines may stand before LOOKUP_TABLE.
TEST_F(Models, TubeListAndDiametersFollowTheProfile) {
    profile("0 0 0\n1 0 0\n2 0 0\nTRIANGLE_STRIPS\n3 0 1 2\n");
    ASSERT_EQ(readTriangles(dir.path()), 1);
    tube("0 0 0\n0 0 100\n0 0 200\nLINES 1 4\n3 0 1 2\n"
         "POINT_DATA 3\nSCALARS d float\nLOOKUP_TABLE default\n100 200\n300 x 400\n");
    ASSERT_EQ(readTubes(dir.path()), 1);
    EXPECT_EQ(tubepoints, 6);
    EXPECT_EQ(tubelinepointsstart, 5);
    EXPECT_EQ(trip[5], 3);
    EXPECT_EQ(trip[8], 2);
    EXPECT_EQ(trip[9], 0);
    // tri[5] is the third tube point, 2 m up: (2-25)/100.
    EXPECT_DOUBLE_EQ(tri[5][1], (2 - 25) / 100.0);
    EXPECT_FLOAT_EQ(durchmesser[0], 0.01f);
    EXPECT_FLOAT_EQ(durchmesser[2], 0.03f);
}

// Files a careless or hostile tool could write. Whatever they hold, the readers stay inside the
// tables (the sanitizer build checks every access) and keep the lists closed.
TEST_F(Models, HostileFilesStayInsideTheTables) {
    // The 12000 entries run past the end of the list table, as the next test shows.
    std::string longList = "0 0 0\nTRIANGLE_STRIPS\n";
    for (int i = 0; i < 12000; ++i) longList += "7 ";
    std::string manyDiameters = "0 0 0\nLINES\n2 0 0\nLOOKUP_TABLE\n";
    for (int i = 0; i < 12000; ++i) manyDiameters += "1.5 ";
    const struct {
        const char* what;
        std::string profileBody;
        std::string tubeBody;
    } cases[] = {
        {"negative counts and indices", "0 0 0\nTRIANGLE_STRIPS\n-5 -1 99999\n",
         "0 0 0\nLINES\n-2147483648 -3\n"},
        {"indices past the points", "0 0 0\nTRIANGLE_STRIPS\n3 0 5000 9999\n",
         "0 0 0\nLINES\n2 0 77777\n"},
        {"strip list longer than the table", longList, "0 0 0\nLINES\n2 0 0\n"},
        {"no LINES, no LOOKUP_TABLE", "0 0 0\n", "0 0 0\n2 0 0\n"},
        {"more diameters than slots", "0 0 0\nTRIANGLE_STRIPS\n", manyDiameters},
        {"numbers that are not finite", "nan inf -inf\n1e400 0 0\nTRIANGLE_STRIPS\n",
         "0 0 0\nLINES\nLOOKUP_TABLE\nnan inf\n"},
        {"empty files", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setNoSurvey();
        profile(c.profileBody);
        tube(c.tubeBody);
        // Whatever the content, both readers report success. They keep the counts in range, and
        // the list start at least 1 for the closing 0.
        EXPECT_EQ(readTriangles(dir.path()), 1);
        EXPECT_EQ(readTubes(dir.path()), 1);
        EXPECT_GE(tripoints, 0);
        EXPECT_LE(tubepoints, kMaxModelPoints);
        EXPECT_GE(tubelinepointsstart, 1);
        EXPECT_LE(tubelinepointsstart, kModelSlots);
    }
}

// The list is cut at the table's end with a closing 0 in the last slot. No room is left for a tube
// list, but the tube's two points are still counted.
TEST_F(Models, ProfileListFillingTheTableLeavesTheTubeListEmpty) {
    std::string body = "0 0 0\nTRIANGLE_STRIPS\n";
    for (int i = 0; i < 12000; ++i) body += "1 ";
    profile(body);
    ASSERT_EQ(readTriangles(dir.path()), 1);
    EXPECT_EQ(trip[kModelSlots - 2], 1);
    EXPECT_EQ(trip[kModelSlots - 1], 0);
    EXPECT_EQ(tubelinepointsstart, kModelSlots);
    tube("0 0 0\n1 0 0\nLINES\n2 0 1\n");
    EXPECT_EQ(readTubes(dir.path()), 1);
    EXPECT_EQ(tubepoints, 3);
    EXPECT_EQ(trip[kModelSlots - 1], 0);
}

// An empty range (5,5) or a reversed one (6,2) leaves absmax and the box untouched.
TEST(MaxUndMinErmitteln, EmptyRangeChangesNothing) {
    absmax = 3;
    max[0] = 7;
    max_und_min_ermitteln(5, 5);
    max_und_min_ermitteln(6, 2);
    EXPECT_EQ(absmax, 3);
    EXPECT_EQ(max[0], 7);
}

}  // namespace

namespace {

// A record is a count followed by that many point indices, and a 0 count ends the list. For "two
// records", 2:{0,1} and 3:{2,1,0} are visited, then the 0 stops. With three points, index 3 is out
// of range, so its record is skipped.
TEST(ForEachCell, VisitsOnlyRecordsInsideTheTableAndThePoints) {
    const struct {
        const char* what;
        std::vector<int> list;
        int start;
        std::vector<std::vector<int>> visited;
    } cases[] = {
        {"two records", {2, 0, 1, 3, 2, 1, 0, 0}, 0, {{0, 1}, {2, 1, 0}}},
        {"from an offset", {9, 9, 1, 2, 0}, 2, {{2}}},
        {"index past the points skips the record", {2, 0, 3, 1, 1, 0}, 0, {{1}}},
        {"negative index skips the record", {1, -1, 1, 2, 0}, 0, {{2}}},
        {"negative count ends the list", {1, 0, -4, 1, 1, 0}, 0, {{0}}},
        {"start outside the table", {1, 0, 0}, kModelSlots, {}},
        {"negative start", {1, 0, 0}, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Zeroing the whole table first makes the slots after each case's list read as a closing
        // 0.
        std::fill(std::begin(trip), std::end(trip), 0);
        std::copy(c.list.begin(), c.list.end(), trip);
        std::vector<std::vector<int>> seen;
        forEachCell(c.start, 3, [&](const int* v, int n) { seen.emplace_back(v, v + n); });
        EXPECT_EQ(seen, c.visited);
    }
}

// A count of 2 at the third-last slot uses the last three slots exactly and is visited. A count of
// 3 would need a slot past the table, so nothing is visited.
TEST(ForEachCell, RecordRunningPastTheTableEndsTheList) {
    std::fill(std::begin(trip), std::end(trip), 0);
    trip[kModelSlots - 3] = 2;  // fits exactly, with no room for a closing 0
    trip[kModelSlots - 4] = 0;
    int records = 0;
    forEachCell(kModelSlots - 3, 3, [&](const int*, int) { ++records; });
    EXPECT_EQ(records, 1);
    trip[kModelSlots - 3] = 3;
    records = 0;
    forEachCell(kModelSlots - 3, 3, [&](const int*, int) { ++records; });
    EXPECT_EQ(records, 0);
}

}  // namespace
