// Scrap fitting and the drawing pass of the Therion import: which stations a scrap matches,
// the fit row it stores, and the line, area and label records written with it.
#include "therion/import.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_files.h"

namespace {

struct Station {
    std::string name;
    double east, north, up, developed;  // cm
};

// A small survey: a and b 500 cm apart in plan, b and c in the extended section.
const std::vector<Station> kStations = {
    {"a", 100, 200, 0, 0},          {"b", 400, 600, -300, 400},     {"c", 400, 600, 100, 400},
    {"1@main", 0, 0, 0, 0},         {"2@main", 0, 1000, 0, 1000},   {"1", 50, 0, 0, 0},
    {"2", 50, 200, 0, 200},
    {"1@in.out", 0, 0, 0, 0},       {"2@in.out", 0, 3000, 0, 3000}, {"2@out", 0, 4000, 0, 4000},
    {"1@x.main", 0, 0, 0, 0},       {"2@x.main", 0, 5000, 0, 5000},
};

struct Outcome {
    int rows;
    std::vector<ScrapFit> fits;
    std::string plan;  // what the drawing pass writes
};

Outcome run(const std::string& text, const std::vector<Station>& stations = kStations) {
    const int n = static_cast<int>(stations.size());
    std::unique_ptr<StationRow[]> rows(new StationRow[n]());
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        const Station& s = stations[i];
        rows[i][0] = s.east, rows[i][1] = s.north, rows[i][2] = s.up, rows[i][3] = s.developed;
        rows[i][6] = 1;  // stale flags from an earlier run must not count
        names.push_back(s.name);
    }
    Outcome out;
    FILE* work = streamOf(text);
    out.rows = getStationNames(rows.get(), names.data(), n, out.fits, work);
    FILE* plan = std::tmpfile();
    drawingPass(work, plan, out.fits.data(), out.rows);
    std::fclose(work);
    out.plan.resize(static_cast<size_t>(std::ftell(plan)));
    std::rewind(plan);
    out.plan.resize(std::fread(out.plan.data(), 1, out.plan.size(), plan));
    std::fclose(plan);
    return out;
}

const std::string kPlanScrap =
    "scrap s1 -projection plan -scale [0 0 1 0 0 0 1 0 m]\n"
    "point 10 10 station -name a\n"
    "point 10 60 station -name b\n"
    "line wall -id w1\n10 10\n10 60\nendline\n"
    "endscrap\n";

TEST(ScrapFit, CarriesPaOntoSaAndPbOntoSb) {
    const Outcome o = run(kPlanScrap);
    ASSERT_EQ(o.rows, 1);
    const ScrapFit& f = o.fits[0];
    EXPECT_EQ(f.etage, 0);
    EXPECT_DOUBLE_EQ(f.sa[0], 100);
    EXPECT_DOUBLE_EQ(f.sa[1], 200);
    EXPECT_DOUBLE_EQ(f.sb[0], 400);
    EXPECT_DOUBLE_EQ(f.sb[1], 600);
    EXPECT_DOUBLE_EQ(f.pa[0], 10);
    EXPECT_DOUBLE_EQ(f.pb[1], 60);
    EXPECT_EQ(o.plan,
              "\ntextout mp 0 100 200 \"a\"\ntextout mp 0 400 600 \"b\"\nml 2 0 {100 200} {400 600} ");
}

TEST(ScrapFit, ExtendedScrapUsesDevelopedDistanceAndHeight) {
    const Outcome o = run(
        "scrap e1 -projection extended\n"
        "point 0 0 station -name a\npoint 40 -30 station -name b\npoint 40 10 station -name c\n"
        "line wall\n0 0\n40 -30\nendline\nendscrap\n");
    ASSERT_EQ(o.rows, 1);
    EXPECT_EQ(o.fits[0].etage, 100);
    // a to b is the farthest pair: 500 against 400 for a to c
    EXPECT_DOUBLE_EQ(o.fits[0].sb[0], 400);
    EXPECT_DOUBLE_EQ(o.fits[0].sb[1], -300);
    EXPECT_EQ(o.plan,
              "\ntextout mp 100 0 0 \"a\"\ntextout mp 100 400 -300 \"b\"\ntextout mp 100 400 100 "
              "\"c\"\nml 2 100 {0 0} {400 -300} ");
}

// A text with one closed scrap, and the level of the row that it must store.
struct FitCase {
    const char* name;
    std::string text;
    int etage;
};

void expectFitLevels(const std::vector<FitCase>& cases) {
    for (const FitCase& c : cases) {
        const Outcome o = run(c.text);
        ASSERT_EQ(o.rows, 1) << c.name;
        EXPECT_EQ(o.fits[0].etage, c.etage) << c.name;
    }
}

std::string scrapOf(const std::string& points) { return "scrap s\n" + points + "endscrap\n"; }

// Which scraps are fitted.
TEST(ScrapFit, UnusablePairsAreNotFitted) {
    std::vector<FitCase> cases = {
        {"two_stations", "point 0 0 station -name a\npoint 0 5 station -name b\n", 0},
        {"one_station", "point 0 0 station -name a\npoint 0 5 station -name nobody\n", -1},
        {"none", "", -1},
        {"one_survey_position", "point 0 0 station -name b\npoint 0 5 station -name c\n", -1},
        {"one_scrap_position", "point 3 3 station -name a\npoint 3 3 station -name b\n", -1},
        {"named_twice_keeps_the_later",
         "point 3 3 station -name a\npoint 3 3 station -name b\npoint 3 4 station -name b\n", 0},
        {"name_option_not_after_station",
         "point 0 0 station -name a\npoint 0 5 station -align r -name b\n", -1},
        {"glued_name_option", "point 0 0 station -name a\npoint 0 5 station-name b\n", -1},
        {"case_of_names_matters", "point 0 0 station -name a\npoint 0 5 station -name B\n", -1},
    };
    for (FitCase& c : cases) c.text = scrapOf(c.text);
    expectFitLevels(cases);
}

// Unfitted scraps: lines and areas left out, labels kept at level -1 with the transform of the
// last fitted scrap.
TEST(DrawingPass, UnfittedScrapKeepsOnlyItsLabels) {
    const Outcome o = run(kPlanScrap +
                          "scrap s2\npoint 10 10 station -name a\npoint 10 60 station -name a@x\n"
                          "line wall\n1 2\n3 4\nendline\nline rock-border\n5 6\nendline\nendscrap\n");
    ASSERT_EQ(o.rows, 2);
    EXPECT_EQ(o.fits[1].etage, -1);
    EXPECT_EQ(o.plan.substr(o.plan.find("{400 600} ") + 10),
              "\ntextout mp -1 100 200 \"a\"\ntextout mp -1 400 600 \"a\"");
}

// A scrap's station is named as Therion names it: relative to the surveys open around the scrap.
TEST(ScrapFit, SurveyPathDecidesTheMatch) {
    const std::string pair =
        "scrap s\npoint 0 0 station -name 1\npoint 0 9 station -name 2\nendscrap\n";
    struct Case {
        const char* name;
        std::string text;
        double northOfB;  // of the fitted pair's station B; 0 when the scrap is not fitted
    } cases[] = {
        {"inside_survey_main", "survey main\n" + pair + "endsurvey\n", 1000},
        {"outside_any_survey", pair, 200},
        {"survey_ended", "survey main\nendsurvey\n" + pair, 200},
        {"nested_surveys", "survey out\nsurvey in -title \"x\"\n" + pair, 3000},
        {"outer_survey_after_the_inner_ends",
         "survey out\nsurvey in\nendsurvey\nscrap s\npoint 0 0 station -name 1@in\n"
         "point 0 9 station -name 2\nendscrap\n",
         4000},
        {"reference_into_a_survey_completed",
         "survey main\nscrap s\npoint 0 0 station -name 1@x\npoint 0 9 station -name 2@x\n"
         "endscrap\n",
         5000},
        {"full_name_inside_a_survey_matches_nothing",
         "survey main\nscrap s\npoint 0 0 station -name 1@main\npoint 0 9 station -name "
         "2@main\nendscrap\n",
         0},
        {"survey_in_a_station_name_or_a_label",
         "scrap s\npoint 0 0 station -name 1\npoint 5 5 station -name surveyor\n"
         "point 3 3 label -text \"continue survey\"\npoint 0 9 station -name 2\nendscrap\n",
         200},
        {"survey_in_a_title", "survey main -title \"survey x\"\n" + pair, 1000},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.text);
        ASSERT_EQ(o.rows, 1) << c.name;
        EXPECT_EQ(o.fits[0].etage, c.northOfB > 0 ? 0 : -1) << c.name;
        if (c.northOfB > 0) {
            EXPECT_DOUBLE_EQ(o.fits[0].sb[1], c.northOfB) << c.name;
        }
    }
}

TEST(DrawingPass, RecordsAsWritten) {
    struct Case {
        const char* name;
        std::string text;
        std::string plan;
    } cases[] = {
        {"before_any_scrap_level_0_untransformed",
         "line wall\n1.4 -0.4\n2.6 3\nendline\npoint 7 8 station -name x@y\n",
         "\nml 2 0 {1 0} {3 3} \ntextout mp 0 7 8 \"x\""},
        {"curve_rows_give_eight_bezier_points",
         "line contour\n0 0\n1 7 6 9 11 2\n11 2 11 2 19 2\nendline\n",
         "\nml 10 0 {0 0} {1 2} {1 4} {3 6} {4 6} {6 6} {7 6} {9 4} {11 2} {11 2} {11 2} {11 2} "
         "{12 2} {13 2} {14 2} {16 2} {19 2} "},
        {"each_line_type",
         "line pit\n1 1\nendline\nline chimney\n2 2\nendline\nline pit-chimney\n3 3\nendline\n"
         "line rock-border -close on\n4 4\nendline\nLINE WALL\n5 5\nendline\n",
         "\nml 6 0 {1 1} \nml 5 0 {2 2} \nml 6 0 {3 3} \nmfill f_block 0 {4 4} \nml 2 0 {5 5} "},
        {"other_line_types_write_nothing", "line border\n1 1\n2 2\nendline\nline label\n3 3\n", ""},
        {"points_after_endline_write_nothing", "line wall\n1 1\nendline\n2 2\n", "\nml 2 0 {1 1} "},
        {"glued_name_option_is_no_label", "point 1 2 station-name a\npoint 1 2 station  -name b\n",
         "\ntextout mp 0 1 2 \"b\""},
        {"point_options_elsewhere_are_no_label",
         "point 1 2 station -align r -name a\npoint 1 2 label -text x\n", ""},
        {"label_text_that_the_drawing_program_would_run",
         "point 1 2 station -name [exec_rm]$x\"\n", "\ntextout mp 0 1 2 \"\\[exec_rm\\]\\$x\\\"\""},
        // no fit rows: every scrap is unfitted
        {"scrap_start_without_row", "scrap s\nline wall\n1 1\nendline\npoint 1 1 station -name a\n",
         "\ntextout mp -1 1 1 \"a\""},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.text).plan, c.plan) << c.name;
}

TEST(ScrapFit, LastScrapWithoutEndscrapIsNotFitted) {
    const std::string text = kPlanScrap +
                             "scrap s2\npoint 10 10 station -name a\npoint 10 60 station -name "
                             "b\nline wall\n1 1\nendline\n";
    const Outcome o = run(text);
    EXPECT_EQ(o.rows, 1);
    EXPECT_EQ(o.plan.find("ml 2 -1"), std::string::npos);
    EXPECT_EQ(o.plan.substr(o.plan.find("{400 600} ") + 10),
              "\ntextout mp -1 100 200 \"a\"\ntextout mp -1 400 600 \"b\"");
}

// The fit table grows with the map: a cave of many scraps loses none of its drawing.
TEST(ScrapFit, EveryScrapIsFitted) {
    constexpr int kScraps = 205;
    std::string text;
    for (int i = 0; i < kScraps; ++i) text += kPlanScrap;
    const Outcome o = run(text);
    ASSERT_EQ(o.rows, kScraps);
    EXPECT_EQ(o.fits[kScraps - 1].etage, 0);
    size_t walls = 0;
    for (size_t at = 0; (at = o.plan.find("ml 2 0", at)) != std::string::npos; ++at) ++walls;
    EXPECT_EQ(walls, static_cast<size_t>(kScraps));
}

}  // namespace
