// Scrap fitting and the drawing pass of the Therion import: which stations a scrap matches,
// the fit row it stores, and the line, area and label records written with it.
#include "therion/import.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/language.h"
#include "tests/support/temp_files.h"
#include "tests/support/therion_run.h"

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

const std::string kJoins =
    "\n- joins of scraps, lines or points that are more than 0.5 m apart in \"gp\" or that it can "
    "not find (Therion bends them together), with the gap: ";

const std::string kUnknownStations =
    "\n- scrap stations that \"gp\" has no station for (Therion stops at one that no survey has), "
    "left out of the fit: ";

struct Outcome {
    int rows;
    std::vector<ScrapFit> fits;
    std::string plan;  // what the drawing pass writes
    ExchangeReport report;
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
    out.rows = getStationNames(rows.get(), names.data(), n, out.fits, work, out.report);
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

// How a scrap is fitted: not at all, onto one station with the scale of its -scale option (B
// is then one drawing unit along x from A), or onto its farthest pair of stations.
enum class Fit { None, OneStation, Pair };

// A text with one closed scrap, and the fit of the row that it must store.
struct FitCase {
    const char* name;
    std::string text;
    Fit fit;
};

void expectFits(const std::vector<FitCase>& cases) {
    for (const FitCase& c : cases) {
        const Outcome o = run(c.text);
        ASSERT_EQ(o.rows, 1) << c.name;
        const ScrapFit& f = o.fits[0];
        EXPECT_EQ(f.etage, c.fit == Fit::None ? -1 : 0) << c.name;
        if (c.fit == Fit::None) continue;
        const bool one = f.pb[0] == f.pa[0] + 1 && f.pb[1] == f.pa[1];
        EXPECT_EQ(one, c.fit == Fit::OneStation) << c.name;
    }
}

std::string scrapOf(const std::string& points) { return "scrap s\n" + points + "endscrap\n"; }

// Which scraps are fitted, and how; Therion reads a station point's options in any order.
TEST(ScrapFit, UnusablePairsAreNotFitted) {
    std::vector<FitCase> cases = {
        {"two_stations", "point 0 0 station -name a\npoint 0 5 station -name b\n", Fit::Pair},
        {"one_station", "point 0 0 station -name a\npoint 0 5 station -name nobody\n",
         Fit::OneStation},
        {"none", "", Fit::None},
        {"one_survey_position", "point 0 0 station -name b\npoint 0 5 station -name c\n",
         Fit::None},
        {"one_scrap_position", "point 3 3 station -name a\npoint 3 3 station -name b\n",
         Fit::None},
        {"named_twice_keeps_the_later",
         "point 3 3 station -name a\npoint 3 3 station -name b\npoint 3 4 station -name b\n",
         Fit::Pair},
        {"options_before_the_name",
         "point 0 0 station -subtype fixed -name a\npoint 0 5 station:painted -id p -name \"b\"\n",
         Fit::Pair},
        {"glued_name_option", "point 0 0 station -name a\npoint 0 5 station-name b\n",
         Fit::OneStation},
        {"case_of_names_matters", "point 0 0 station -name a\npoint 0 5 station -name B\n",
         Fit::OneStation},
    };
    for (FitCase& c : cases) c.text = scrapOf(c.text);
    expectFits(cases);
}

// Unfitted scraps: lines and areas left out, labels kept at level -1 with the transform of the
// last fitted scrap.
TEST(DrawingPass, UnfittedScrapKeepsOnlyItsLabels) {
    const Outcome o = run(kPlanScrap +
                          "scrap s2\npoint 10 10 station -name nobody\npoint 10 60 station -name a@x\n"
                          "line wall\n1 2\n3 4\nendline\nline rock-border\n5 6\nendline\nendscrap\n");
    ASSERT_EQ(o.rows, 2);
    EXPECT_EQ(o.fits[1].etage, -1);
    EXPECT_EQ(o.plan.substr(o.plan.find("{400 600} ") + 10),
              "\ntextout mp -1 100 200 \"nobody\"\ntextout mp -1 400 600 \"a\"");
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
        {"station_names_of_the_scrap",
         "survey main\nscrap s -station-names \"\" \"@x\"\npoint 0 0 station -name 1\n"
         "point 0 9 station -name 2\nendscrap\n",
         5000},
        {"quoted_references_behind_other_options",
         "survey main\nscrap s\npoint 0 0 station -subtype fixed -name \"1@x\"\n"
         "point 0 9 station:natural -id p -name 2@x\nendscrap\n",
         5000},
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

// Plan and extended scraps are fitted onto their levels; Therion's other projections have none
// in the plan, and they and the scraps that no station places are named in the message.
TEST(ScrapFit, ProjectionsAsTherionReadsThem) {
    const struct Case {
        const char* option;
        int etage;
    } cases[] = {
        {"", 0},
        {"-projection plan:upper", 0},
        {"-projection extended", 100},
        {"-projection [extended]", 100},
        {"-proj extended", 100},
        {"-projection extended:b", 100},
        {"-projection elevation", -1},
        {"-projection [elevation 30 deg]", -1},
        {"-projection none", -1},
    };
    for (const Case& c : cases) {
        const Outcome o = run("scrap s " + std::string(c.option) +
                              "\npoint 0 0 station -name a\npoint 0 40 station -name b\nendscrap\n");
        ASSERT_EQ(o.rows, 1) << c.option;
        EXPECT_EQ(o.fits[0].etage, c.etage) << c.option;
        EXPECT_EQ(o.report.empty(), c.etage != -1) << c.option;
    }
    const int language = sprache;
    sprache = 1;
    const Outcome o = run(
        "survey main\nscrap e1 -projection elevation\npoint 0 0 station -name 1\n"
        "point 0 9 station -name 2\nendscrap\nscrap x1 -projection none\nendscrap\n"
        "scrap n1\npoint 0 0 station -name nobody\nendscrap\nscrap p1\npoint 0 0 station -name 1\n"
        "point 0 9 station -name 2\nendscrap\nendsurvey\n");
    sprache = language;
    ASSERT_EQ(o.rows, 4);
    EXPECT_EQ(o.fits[3].etage, 0);
    EXPECT_EQ(o.report.text("Intro"),
              "Intro\n- scraps in a projection that the plan has no level for (elevation, none), "
              "left out of \"gp\": 2 (e1@main, x1@main)\n- scraps that no surveyed station places "
              "(none found, or all at one place), their lines and areas left out of \"gp\": 1 "
              "(n1@main)" +
                  kUnknownStations + "1 (n1@main: nobody@main)");
}

// One station places a scrap as Therion places it: with the scale and turn of its -scale option
// (a metre per drawing unit without one), mirrored first when the scrap is flipped, which also
// turns its lines round. Station a is at 100 200 (plan) and 0 0 (extended section).
TEST(DrawingPass, OneStationAndTheScalePlaceTheScrap) {
    const std::string drawing =
        "\npoint 10 10 station -name a\nline wall\n10 10\n110 10\n110 60\nendline\nendscrap\n";
    const struct Case {
        const char* options;
        const char* plan;
    } cases[] = {
        {"", "\ntextout mp 0 100 200 \"a\"\nml 2 0 {100 200} {10100 200} {10100 5200} "},
        {"-scale [0 0 100 0 0 0 0 10 m]",
         "\ntextout mp 0 100 200 \"a\"\nml 2 0 {100 200} {100 1200} {-400 1200} "},
        // Therion 6.1.6 takes [<number> <unit>] as that many metres, whatever the unit.
        {"-scale [2 cm]",
         "\ntextout mp 0 100 200 \"a\"\nml 2 0 {100 200} {20100 200} {20100 10200} "},
        {"-scale [0 0 1 0 0 0 2 0 cm]",
         "\ntextout mp 0 100 200 \"a\"\nml 2 0 {100 200} {300 200} {300 300} "},
        {"-scale [100 10 ft]", "\ntextout mp 0 100 200 \"a\"\nml 2 0 {100 200} {405 200} {405 352} "},
        {"-scale 0.1 -flip horizontal",
         "\ntextout mp 0 100 200 \"a\"\nml 2 0 {-900 700} {-900 200} {100 200} "},
        {"-flip vertical -scale [0 0 100 0 0 0 0 10 m]",
         "\ntextout mp 0 100 200 \"a\"\nml 2 0 {-400 -800} {100 -800} {100 200} "},
        {"-flip horizontal -scale [0 0 100 0 0 0 0 10 m]",
         "\ntextout mp 0 100 200 \"a\"\nml 2 0 {600 1200} {100 1200} {100 200} "},
        {"-projection extended -scale [0 0 100 0 0 0 0 10 m]",
         "\ntextout mp 100 0 0 \"a\"\nml 2 100 {0 0} {0 1000} {-500 1000} "},
        // The later of two options is the one in force.
        {"-scale 2 -scale [100 1 metric] -flip vertical -flip horizontal",
         "\ntextout mp 0 100 200 \"a\"\nml 2 0 {0 250} {0 200} {100 200} "},
    };
    for (const Case& c : cases) {
        const Outcome o = run("scrap s " + std::string(c.options) + drawing);
        EXPECT_EQ(o.plan, c.plan) << c.options;
        EXPECT_TRUE(o.report.empty()) << c.options;
    }
    // With two stations the scale has no say, but the mirror has.
    EXPECT_EQ(run("scrap s -flip horizontal -scale 3\npoint 10 10 station -name a\npoint 10 60 station "
                  "-name b\nline wall\n10 10\n20 10\nendline\nendscrap\n")
                  .plan,
              "\ntextout mp 0 100 200 \"a\"\ntextout mp 0 400 600 \"b\"\nml 2 0 {20 260} {100 200} ");
}

// Scrap options as Therion takes them. Where Therion stops with an error, the scrap is not
// fitted (with one station and a scale it can't read, today's wall would be 200 m long) and is
// named with the option; the options it takes say nothing. Each row is put to the real therion
// too, where it is installed.
TEST(ScrapFit, OptionsTherionRefusesLeaveTheScrapUnfitted) {
    const struct Case {
        const char* options;
        const char* refused;  // the option as the message names it; nullptr: Therion takes them
    } cases[] = {
        {"-scale [1 cm 2 m]", "-scale [1 cm 2 m]"},
        {"-scale [1 2]", "-scale [1 2]"},
        {"-scale [100 1 Cm]", "-scale [100 1 Cm]"},
        {"-scale [2 furlong]", "-scale [2 furlong]"},
        {"-scale -1", "-scale -1"},
        {"-scale [0 1 m]", "-scale [0 1 m]"},
        {"-scale [1 2 3 4 5 6 7]", "-scale [1 2 3 4 5 6 7]"},
        {"-scale [0 0 0 0 0 0 1 0 m]", "-scale [0 0 0 0 0 0 1 0 m]"},
        {"-scale [0 0 1 0 5 5 5 5]", "-scale [0 0 1 0 5 5 5 5]"},
        {"-scale 1e400", "-scale 1e400"},
        {"-title x -scale", "-scale"},
        {"-projection Plan", "-projection Plan"},
        {"-projection plan:", "-projection plan:"},
        {"-projection [plan 3]", "-projection [plan 3]"},
        {"-projection plan:a:b", "-projection plan:a:b"},
        {"-projection none:x", "-projection none:x"},
        {"-projection [elevation 360]", "-projection [elevation 360]"},
        {"-flip diagonal", "-flip diagonal"},
        {"-station-names x", "-station-names x"},
        {"-station-names x y z", "z"},
        {"-Scale 2", "-Scale"},
        {"-pro plan", "-pro"},
        {"-walls maybe", "-walls maybe"},
        {"-attr a", "-attr a"},
        {"-sketch s.png 0", "-sketch s.png 0"},
        {"-id x -attr a b -walls auto -title \"a b\" -author 2004 x -copyright 2004 \"x y\"", nullptr},
        {"-cs local -stations [a b] -sketch s.png 0 0 -flip none -proj plan:upper", nullptr},
        {"-scale [3 metric] -projection [plan] -station-names \"\" \"\"", nullptr},
        {"-projection [elevation:a 10 grad]", nullptr},
    };
    const std::string drawing =
        "\npoint 10 10 station -name a\nline wall\n10 10\n110 10\nendline\nendscrap\n";
    const int language = sprache;
    sprache = 1;
    const std::string therion = therionUnavailable();
    for (const Case& c : cases) {
        const std::string text = "scrap s " + std::string(c.options) + drawing;
        const Outcome o = run(text);
        ASSERT_EQ(o.rows, 1) << c.options;
        const bool elevation = std::string(c.options).find("elevation") != std::string::npos;
        if (c.refused != nullptr) {
            EXPECT_EQ(o.fits[0].etage, -1) << c.options;
            EXPECT_EQ(o.plan.find("ml 2"), std::string::npos) << c.options;
            EXPECT_EQ(o.report.text("Intro"),
                      "Intro\n- scrap options that Therion refuses (it stops with an error), the "
                      "scraps' lines and areas left out of \"gp\": 1 (s: " +
                          std::string(c.refused) + ")")
                << c.options;
        } else if (!elevation) {
            EXPECT_EQ(o.fits[0].etage, 0) << c.options;
            EXPECT_TRUE(o.report.empty()) << c.options;
        }
        if (!therion.empty()) continue;
        TempDir dir;
        writeFile(dir / "cave.th", "centreline\ndata normal from to length compass clino\n"
                                   "a b 5 0 0\nendcentreline\ninput map.th2\n");
        writeFile(dir / "map.th2", "encoding utf-8\n" + text);
        writeFile(dir / "peer.thconfig", "source cave.th\n");
        std::string output;
        EXPECT_EQ(runTherion(dir.path(), "peer.thconfig", output) != 0, c.refused != nullptr)
            << c.options << "\n" << output;
    }
    sprache = language;
}

// Therion bends each scrap onto all its stations; the fit onto two of them leaves the others
// where the drawing has them. More than 0.5 m off is named, with the largest offset.
TEST(ScrapFit, StationsTheFitLeavesOffAreNamed) {
    // p0 and p2 are the farthest pair; the scrap draws them true, one unit a centimetre.
    const std::vector<Station> triangle = {
        {"p0", 0, 0, 0, 0}, {"p1", 1000, 0, -100, 1000}, {"p2", 1000, 1000, 0, 2000},
        {"p3", 0, 900, 0, 3000}};
    const struct Case {
        const char* name;
        std::string scrap;
        const char* named;  // nullptr: nothing to say
    } cases[] = {
        {"one_metre_off", "point 1000 100 station -name p1\n", "s: 1.00 m at p1"},
        {"the_largest_offset",
         "point 1000 -60 station -name p1\npoint 0 980 station -name p3\n", "s: 0.80 m at p3"},
        {"within_half_a_metre", "point 1000 40 station -name p1\n", nullptr},
        {"half_a_metre", "point 1000 -50 station -name p1\n", nullptr},
        {"extended", "point 1000 -30 station -name p1\n", "e: 0.70 m at p1"},
    };
    const int language = sprache;
    sprache = 1;
    for (const Case& c : cases) {
        const bool extended = std::string(c.name) == "extended";
        const std::string text =
            extended ? "scrap e -projection extended\npoint 0 0 station -name p0\n"
                       "point 2000 0 station -name p2\n" + c.scrap + "endscrap\n"
                     : "scrap s\npoint 0 0 station -name p0\npoint 1000 1000 station -name p2\n" +
                           c.scrap + "endscrap\n";
        const Outcome o = run(text, triangle);
        ASSERT_EQ(o.rows, 1) << c.name;
        EXPECT_EQ(o.fits[0].etage, extended ? 100 : 0) << c.name;
        EXPECT_EQ(o.report.text("Intro"),
                  c.named == nullptr
                      ? ""
                      : "Intro\n- scraps fitted onto their two farthest stations with other "
                        "stations more than 0.5 m off (Therion bends the drawing onto every "
                        "station), the largest offset: 1 (" + std::string(c.named) + ")")
            << c.name;
    }
    sprache = language;
}

// What of Therion's map the plan file has no record for, or draws otherwise, is named: joins of
// scraps, lines and points, and the map objects of a drawn scrap, counted by their type. What
// Therion doesn't draw either (invisible, a section or extra point) says nothing; nor do the
// objects of a scrap that is left out as a whole.
TEST(ScrapFit, WhatThePlanDoesNotHoldIsCountedByType) {
    const int language = sprache;
    sprache = 1;
    const Outcome o = run(
        "survey main\n"
        "scrap s\npoint 0 0 station -name 1\npoint 0 9 station:fixed -name 2\n"
        "point 1 1 label -text x\npoint 2 2 label -text y\npoint 3 3 remark -text z\n"
        "point 4 4 water-drip\npoint 9 9 station-name\npoint 5 5 section -scrap x\n"
        "point 6 6 extra\npoint 7 7 dimensions -value [1 1]\n"
        "point 8 8 label -text h -visibility off\n"
        "line border -id b1\n0 0\n1 1\nendline\nline border:invisible\n0 0\n1 1\nendline\n"
        "line border -subtype invisible\n0 0\nendline\nline arrow\nvisibility off\n0 0\nendline\n"
        "line label -text t\n0 0\n1 1\nendline\nline wall:invisible\n0 0\nendline\n"
        "line pitch\n0 0\nendline\nline wall -id w1\n0 0\n1 1\nendline\n"
        "area water\nb1\nendarea\narea sand -id a1\nvisibility off\nb1\nendarea\n"
        "join w1:end w2@x\nendscrap\n"
        "scrap t\npoint 0 0 station -name nobody\npoint 1 1 label -text x\nendscrap\n"
        "join s t -count 2\nendsurvey\njoin s@main t@main\n");
    sprache = language;
    ASSERT_EQ(o.rows, 2);
    const std::string objects = "\n- map objects that \"gp\" does not hold, left out (";
    EXPECT_EQ(o.report.text("Intro"),
              "Intro" + objects + "point label): 2 (s@main, ...)" + objects + "point remark): 1 (s@main)" +
                  objects + "point water-drip): 1 (s@main)" + objects +
                  "point station-name): 1 (s@main)" + objects + "line border): 1 (s@main)" +
                  objects + "line label): 1 (s@main)" + objects + "area water): 1 (s@main)" +
                  "\n- scraps that no surveyed station places (none found, or all at one place), "
                  "their lines and areas left out of \"gp\": 1 (t@main)" + kUnknownStations +
                  "1 (t@main: nobody@main)" + kJoins +
                  "1 (w1@main:end w2@x.main)");
}

// Therion bends joined scraps, lines and points until they meet; where the plan draws them more
// than 0.5 m apart, the join is named with the gap. Scrap a has its walls end at 1000 +-100,
// scrap b begins its walls at 1000 +-`wide`; both a centimetre a unit, a1 and b1 on the north.
TEST(ScrapFit, JoinsThePlanDrawsApartAreNamed) {
    const std::vector<Station> line = {
        {"q0", 0, 0, 0, 0}, {"q1", 1000, 0, 0, 1000}, {"q2", 2000, 0, 0, 2000}};
    const struct Case {
        const char* join;
        int wide;
        const char* named;  // nullptr: nothing to say
    } cases[] = {
        {"join a b", 300, "a b: 2.00 m"},
        {"join a b", 140, nullptr},
        {"join a b -count 1", 300, "a b: 2.00 m"},
        {"join a1 b1", 300, "a1 b1: 2.00 m"},
        {"join a1:end b1:0", 250, "a1:end b1:0: 1.50 m"},
        {"join a1:end b1:m", 300, "a1:end b1:m: 2.00 m"},
        {"join a1:1 b2:0", 100, "a1:1 b2:0: 2.00 m"},
        {"join pa pb", 100, "pa pb: 2.00 m"},
        {"join a1:end b1:7", 100, "a1:end b1:7"},
        {"join a nobody", 100, "a nobody"},
        {"join a c", 300, nullptr},  // c is not drawn, and named as such
    };
    const int language = sprache;
    sprache = 1;
    for (const Case& c : cases) {
        const std::string w = std::to_string(c.wide);
        const Outcome o = run(
            "scrap a\npoint 0 0 station -name q0\npoint 1000 0 station -name q1\n"
            "point 1000 100 extra -id pa\n"
            "line wall -id a1\n0 100\n1000 100\nendline\nline wall -id a2\n0 -100\n1000 -100\n"
            "endline\nendscrap\n"
            "scrap b\npoint 1000 0 station -name q1\npoint 2000 0 station -name q2\n"
            "point 1000 300 extra -id pb\n"
            "line wall -id b1\n1000 " + w + "\nmark m\n2000 100\nendline\n"
            "line wall -id b2\n1000 -" + w + "\n2000 -100\nendline\nendscrap\n"
            "scrap c\npoint 0 0 station -name nobody\nline wall\n0 0\n1 1\nendline\nendscrap\n" +
                c.join + "\n",
            line);
        const std::string unfitted =
            "\n- scraps that no surveyed station places (none found, or all at one place), their "
            "lines and areas left out of \"gp\": 1 (c)" + kUnknownStations + "1 (c: nobody)";
        EXPECT_EQ(o.report.text("Intro"),
                  "Intro" + unfitted +
                      (c.named == nullptr ? "" : kJoins + "1 (" + std::string(c.named) + ")"))
            << c.join << " " << c.wide;
    }
    sprache = language;
}

// Therion stops at a map command or type in another case than its own and at a scrap station
// that no survey has; the import names them. Each row is put to the real therion too.
TEST(ScrapFit, MapTextTherionStopsAtIsNamed) {
    const std::string otherCase =
        "\n- map commands or types in a case that Therion does not take (it stops with an error): "
        "1 (";
    const struct Case {
        std::string map;
        std::string named;  // the report's line, "" for none
    } cases[] = {
        {"scrap s\npoint 0 0 station -name a\nline wall\n0 0\n1 1\nendline\nendscrap\n", ""},
        {"Scrap s\npoint 0 0 station -name a\nendscrap\n", otherCase + "Scrap s)"},
        {"scrap s\npoint 0 0 station -name a\nENDSCRAP\n", otherCase + "ENDSCRAP)"},
        {"scrap s\npoint 0 0 station -name a\nLINE wall\n0 0\n1 1\nendline\nendscrap\n",
         otherCase + "LINE wall)"},
        {"scrap s\npoint 0 0 station -name a\nline WALL\n0 0\n1 1\nendline\nendscrap\n",
         otherCase + "line WALL)"},
        {"scrap s\npoint 0 0 station -name a\nline wall\n0 0\n1 1\nENDLINE\nendscrap\n",
         otherCase + "ENDLINE)"},
        {"scrap s\npoint 0 0 station -name a\npoint 1 1 Station -name b\nendscrap\n",
         otherCase + "point 1 1 Station -name b)"},
        {"scrap s\npoint 0 0 station -name a\nPoint 1 1 label -text x\nendscrap\n",
         otherCase + "Point 1 1 label -text x)"},
        {"scrap s\npoint 0 0 station -name a\nendscrap\nJoin s s\n", otherCase + "Join s s)"},
        {"scrap s\npoint 0 0 station -name a\npoint 1 1 station -name typo\nendscrap\n",
         kUnknownStations + "1 (s: typo)"},
    };
    const int language = sprache;
    sprache = 1;
    const std::string therion = therionUnavailable();
    for (const Case& c : cases) {
        const Outcome o = run(c.map);
        EXPECT_EQ(o.report.text("Intro"), c.named.empty() ? "" : "Intro" + c.named) << c.map;
        if (!therion.empty()) continue;
        TempDir dir;
        writeFile(dir / "cave.th", "centreline\ndata normal from to length compass clino\n"
                                   "a b 5 0 0\nendcentreline\ninput map.th2\n");
        writeFile(dir / "map.th2", "encoding utf-8\n" + c.map);
        writeFile(dir / "peer.thconfig", "source cave.th\n");
        std::string output;
        EXPECT_EQ(runTherion(dir.path(), "peer.thconfig", output) != 0, !c.named.empty())
            << c.map << "\n" << output;
    }
    // Station names of a centreline are no map commands.
    EXPECT_TRUE(run("centreline\nPoint Line 5 0 0\nendcentreline\n").report.empty());
    sprache = language;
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
        {"point_options_before_the_name",
         "point 1 2 station -subtype fixed -name a\npoint 1 2 label -text x\n",
         "\ntextout mp 0 1 2 \"a\""},
        {"label_text_that_the_drawing_program_would_run",
         "point 1 2 station -name \"[exec_rm]$x\"\"\"\n",
         "\ntextout mp 0 1 2 \"\\[exec_rm\\]\\$x\\\"\""},
        // Therion starts a line whose first row is a curve row at that row's end point.
        {"first_row_a_curve_row",
         "point 1 2 station -name a\nline wall\n10 20 30 40 50 60\n70 80\nendline\n",
         "\ntextout mp 0 1 2 \"a\"\nml 2 0 {50 60} {70 80} "},
        // As Therion draws it, a closed line ends at its first point, in place of its last one;
        // then a reversed line runs the other way round.
        {"closed_line", "line wall -close on\n0 0\n10 0\n10 10\n0 10\nendline\n",
         "\nml 2 0 {0 0} {10 0} {10 10} {0 0} "},
        {"close_and_reverse_as_rows", "line pit\n0 0\nclose on\n10 0\nreverse on\n10 10\n5 5\nendline\n",
         "\nml 6 0 {0 0} {10 10} {10 0} {0 0} "},
        {"reversed_curve", "line wall -id w -reverse on\n0 0\n1 7 6 9 11 2\n19 2\nendline\n",
         "\nml 2 0 {19 2} {11 2} {9 4} {7 6} {6 6} {4 6} {3 6} {1 4} {1 2} {0 0} "},
        {"invisible_lines",
         "line wall -subtype invisible\n1 1\n2 2\nendline\nline wall:invisible\n3 3\nendline\n"
         "line pit -visibility off\n4 4\nendline\nline contour\nvisibility off\n5 5\nendline\n"
         "line wall:presumed\n6 6\nendline\n",
         "\nml 2 0 {6 6} "},
        // A subtype row changes the segments from the point before it on.
        {"invisible_segments",
         "line wall\n0 0\n10 0\nsubtype invisible\n20 0\n30 0\nsubtype bedrock\n40 0\n50 0\n"
         "endline\nline wall:invisible -reverse on\n0 0\n1 1\nsubtype sand\n2 2\nendline\n",
         "\nml 2 0 {0 0} {10 0} \nml 2 0 {30 0} {40 0} {50 0} \nml 2 0 {2 2} {1 1} "},
        {"rows_of_point_options", "line wall\n1 1\nsmooth off\n2 2\nl-size 20\naltitude 0\n3 3\nendline\n",
         "\nml 2 0 {1 1} {2 2} {3 3} "},
        {"area_of_border_lines", "line wall -id 10\n1 1\nendline\narea water\n10 20\n30 40\nendarea\n",
         "\nml 2 0 {1 1} "},
        // no fit rows: every scrap is unfitted
        {"scrap_start_without_row", "scrap s\nline wall\n1 1\nendline\npoint 1 1 station -name a\n",
         "\ntextout mp -1 1 1 \"a\""},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.text).plan, c.plan) << c.name;
}

// Therion reads nothing between "comment" and "endcomment": no scrap, station or line there.
TEST(DrawingPass, CommentBlocksAreNoDrawing) {
    const Outcome o = run(kPlanScrap +
                          "comment\nscrap s2\npoint 10 10 station -name a\npoint 10 60 station "
                          "-name c\nline wall\n1 2\n3 4\nendline\nendscrap\nendcomment\n"
                          "scrap s3\npoint 10 10 station -name a\ncomment\npoint 10 30 station "
                          "-name b\nendcomment\npoint 10 60 station -name b\ncomment\n"
                          "line wall\n5 6\n7 8\nendline\nendcomment\nendscrap\n");
    ASSERT_EQ(o.rows, 2);
    EXPECT_EQ(o.fits[1].etage, 0);
    EXPECT_DOUBLE_EQ(o.fits[1].pb[1], 60);
    EXPECT_EQ(o.plan.substr(o.plan.find("{400 600} ") + 10),
              "\ntextout mp 0 100 200 \"a\"\ntextout mp 0 400 600 \"b\"");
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
