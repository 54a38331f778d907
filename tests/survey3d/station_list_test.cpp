// The station list built from a raw read (every station once, centimetre offsets from the first,
// developed distance) and the leg records of the plan file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "survey3d/reduction.h"
#include "survey3d/station_list.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"

namespace {

class StationList : public ::testing::Test {
protected:
    int list(const std::string& sheet) {
        writeFile(cave_ / "daten.txt", "Kommando: messung sunto\n" + sheet);
        return getGauss(cave_.path(), rows_.get(), names_.get());
    }

    std::string legs() {
        FILE* out = std::tmpfile();
        writevonnach(out);
        return contentsOf(out);
    }

    void expectRow(int n, const char* name, double east, double north, double up, double dist) {
        SCOPED_TRACE(name);
        EXPECT_EQ(name, names_[n]);
        EXPECT_NEAR(east, rows_[n][0], 1e-6);
        EXPECT_NEAR(north, rows_[n][1], 1e-6);
        EXPECT_NEAR(up, rows_[n][2], 1e-6);
        EXPECT_NEAR(dist, rows_[n][3], 1e-6);
    }

    TempDir cave_;
    ScopedRecordingDialoge ui_;
    std::unique_ptr<StationRow[]> rows_{new StationRow[kMaxStations]};
    std::unique_ptr<std::string[]> names_{new std::string[kMaxStations]};
};

TEST_F(StationList, SingleShot) {
    ASSERT_EQ(2, list("Hoehe: 500\nP Q 5 0 90\n"));
    expectRow(0, "P", 0, 0, 0, 0);
    expectRow(1, "Q", 500, 0, 0, 500);
    EXPECT_EQ("mp 0 100 P Q\n", legs());
}

TEST_F(StationList, ColumnsAreEastNorthUpAndVerticalShotsAddNoDistance) {
    ASSERT_EQ(3, list("P Q 3 90 0\nQ R 4 0 0\n"));
    expectRow(1, "Q", 0, 0, 300, 0);
    expectRow(2, "R", 0, 400, 300, 400);
}

TEST_F(StationList, StationsInTheOrderRowsListThem) {
    // (P, Q), (R, S), (Q, R): S comes before R and takes P as its previous station; R takes S.
    ASSERT_EQ(4, list("P Q 10 0 90\nR S 5 0 0\nQ R 3 0 0\n"));
    expectRow(1, "Q", 1000, 0, 0, 1000);
    expectRow(2, "S", 1000, 800, 0, std::sqrt(1000.0 * 1000 + 800 * 800));
    expectRow(3, "R", 1000, 300, 0, 500 + rows_[2][3]);
}

TEST_F(StationList, EqualNamesDashAndCase) {
    // (R, R) is placed in the second pass from (Q, R) but listed first: R once, at its to-point,
    // with P as previous station (R itself is not among the entries before it). "-" is not
    // listed but is a leg; p and P are two stations.
    ASSERT_EQ(4, list("P Q 10 0 90\nR R 2 0 0\nQ R 3 0 0\nQ - 1 0 0\nP p 3 0 0\n"));
    expectRow(1, "Q", 1000, 0, 0, 1000);
    expectRow(2, "R", 1000, 500, 0, std::sqrt(1000.0 * 1000 + 500 * 500));
    expectRow(3, "p", 0, 300, 0, 300);
    EXPECT_EQ("mp 0 100 P Q\nmp 0 100 R R\nmp 0 100 Q R\nmp 0 100 Q -\nmp 0 100 P p\n", legs());
}

TEST_F(StationList, UnplacedRowsListNothing) {
    ASSERT_EQ(2, list("P Q 1 0 0\nA B 1 0 0\n"));
    EXPECT_EQ("mp 0 100 P Q\n", legs());
}

TEST_F(StationList, NoDataLinesGiveOneEmptyEntry) {
    ASSERT_EQ(1, list("Name: none\n"));
    expectRow(0, "", 0, 0, 0, 0);
    EXPECT_EQ("", legs());
}

TEST_F(StationList, FailedReadListsNothingFromAnEarlierTable) {
    ASSERT_EQ(2, list("P Q 1 0 0\n"));
    EXPECT_EQ(1, getGauss(cave_ / "missing", rows_.get(), names_.get()));
    expectRow(0, "", 0, 0, 0, 0);

    std::string many;
    for (int i = 0; i < 5000; ++i) many += "a" + std::to_string(i) + " b" + std::to_string(i) + " 1 0 0\n";
    EXPECT_EQ(1, list(many));
    EXPECT_EQ("", names_[0]);
}

TEST_F(StationList, NeverMoreThanTheCallersRoom) {
    // 4999 shots from one station give 5000 stations: exactly the room there is.
    std::string star;
    for (int i = 1; i < 5000; ++i) star += "P s" + std::to_string(i) + " 1 0 0\n";
    EXPECT_EQ(5000, list(star));
    EXPECT_EQ("s4999", names_[4999]);
}

TEST(Pytagoras, Hypotenuse) {
    EXPECT_EQ(5, pytagoras(3, 4));
    EXPECT_EQ(5, pytagoras(-3, -4));
    EXPECT_EQ(0, pytagoras(0, 0));
}

}  // namespace

namespace {

TEST_F(StationList, LegRecordsEscapeNamesLikeTheStationRecords) {
    list("a[exec_x] b$y 5 0 90\n");
    EXPECT_EQ("mp 0 100 a\\[exec_x\\] b\\$y\n", legs());
}

}  // namespace
