// Keys and mouse drags on the view settings, and the Info box text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/language.h"
#include "survey3d/reduction.h"
#include "survey3d/view.h"
#include "tests/support/recording_dialoge.h"

namespace {

// Holds the view globals that viewKey and viewMouse change; current, kStart and every table row
// use aggregate order, so the field order must not change.
struct Settings {
    double zoom, verschx, verschy;
    float xrot, yrot;
    int lighting;
    bool fullscreen, smooth, messzug, huelle, kasten, tubes;
};

// Reads the globals in the same order as the Settings fields, so a reordered field would silently
// swap values.
Settings current() {
    return {zoom, verschx, verschy, xrot, yrot, lighting, fullscreen, smooth, messzug, huelle, kasten, tubes};
}

// Writes every global, so each case starts from the same view whatever an earlier case left
// behind.
void set(const Settings& s) {
    zoom = s.zoom;
    verschx = s.verschx;
    verschy = s.verschy;
    xrot = s.xrot;
    yrot = s.yrot;
    lighting = s.lighting;
    fullscreen = s.fullscreen;
    smooth = s.smooth;
    messzug = s.messzug;
    huelle = s.huelle;
    kasten = s.kasten;
    tubes = s.tubes;
}

// A turned, moved and zoomed view with every switch on.
const Settings kStart = {3.0, 0.2, -0.1, 30, 40, 1, false, true, true, true, true, true};

// Bit flags, so one case can expect several effects; each flag is checked against one KeyEffect
// field in EveryKeyOfTheTable.
enum Gl { None = 0, Init = 1, Lights = 2, Shading = 4, Quit = 8, Full = 16 };

// after is the whole expected view after pressing key on kStart, not just the fields the key
// changes.
struct KeyCase {
    int key;
    Settings after;
    int gl;  // what the canvas must do to GL and the window besides repainting
};

// Worked rows from kStart: 'C' and 't' raise zoom 3.0 to 3.1, 'W' lowers it to 2.9, and all three
// need GL init. 'X' lowers xrot 30 to 29 and 'x' raises it to 31. Left adds 0.01 to verschx. 'r'
// sets zoom 2.5 and pan and angles to 0 but keeps the switches. Escape changes nothing and only
// asks to quit.
const KeyCase kKeys[] = {
    {kKeyEscape, kStart, Quit},
    {'B', {3.0, 0.2, -0.1, 30, 40, 1, false, true, true, true, false, true}, None},
    {'k', {3.0, 0.2, -0.1, 30, 40, 1, false, true, true, true, false, true}, None},
    {'C', {3.1, 0.2, -0.1, 30, 40, 1, false, true, true, true, true, true}, Init},
    {'t', {3.1, 0.2, -0.1, 30, 40, 1, false, true, true, true, true, true}, Init},
    {'W', {2.9, 0.2, -0.1, 30, 40, 1, false, true, true, true, true, true}, Init},
    {'d', {3.0, 0.2, -0.1, 30, 40, 1, false, true, true, true, true, false}, None},
    {'F', {3.0, 0.2, -0.1, 30, 40, 1, true, true, true, true, true, true}, Full},
    {'L', {3.0, 0.2, -0.1, 30, 40, 2, false, true, true, true, true, true}, Lights},
    {'m', {3.0, 0.2, -0.1, 30, 40, 1, false, true, false, true, true, true}, None},
    {'P', {3.0, 0.2, -0.1, 30, 40, 1, false, true, true, false, true, true}, None},
    {'r', {2.5, 0, 0, 0, 0, 1, false, true, true, true, true, true}, Init},
    {'S', {3.0, 0.2, -0.1, 30, 40, 1, false, false, true, true, true, true}, Shading},
    {'X', {3.0, 0.2, -0.1, 29, 40, 1, false, true, true, true, true, true}, None},
    {'x', {3.0, 0.2, -0.1, 31, 40, 1, false, true, true, true, true, true}, None},
    {'Y', {3.0, 0.2, -0.1, 30, 39, 1, false, true, true, true, true, true}, None},
    {'y', {3.0, 0.2, -0.1, 30, 41, 1, false, true, true, true, true, true}, None},
    {kKeyLeft, {3.0, 0.21, -0.1, 30, 40, 1, false, true, true, true, true, true}, Init},
    {kKeyRight, {3.0, 0.19, -0.1, 30, 40, 1, false, true, true, true, true, true}, Init},
    {kKeyUp, {3.0, 0.2, -0.11, 30, 40, 1, false, true, true, true, true, true}, Init},
    {kKeyDown, {3.0, 0.2, -0.09, 30, 40, 1, false, true, true, true, true, true}, Init},
};

// Doubles are compared within 1e-12 because steps such as 3.0 + 0.1 are not exact; the float
// angles use gtest's few-ULP float comparison.
void expectSettings(const Settings& s) {
    EXPECT_NEAR(zoom, s.zoom, 1e-12);
    EXPECT_NEAR(verschx, s.verschx, 1e-12);
    EXPECT_NEAR(verschy, s.verschy, 1e-12);
    EXPECT_FLOAT_EQ(xrot, s.xrot);
    EXPECT_FLOAT_EQ(yrot, s.yrot);
    EXPECT_EQ(lighting, s.lighting);
    EXPECT_EQ(fullscreen, s.fullscreen);
    EXPECT_EQ(smooth, s.smooth);
    EXPECT_EQ(messzug, s.messzug);
    EXPECT_EQ(huelle, s.huelle);
    EXPECT_EQ(kasten, s.kasten);
    EXPECT_EQ(tubes, s.tubes);
}

TEST(ViewKey, EveryKeyOfTheTable) {
    for (const KeyCase& c : kKeys) {
        // Prints the key code with any failure, since the loop runs many keys in one test.
        SCOPED_TRACE(c.key);
        set(kStart);
        const KeyEffect e = viewKey(c.key);
        expectSettings(c.after);
        EXPECT_TRUE(e.repaint);
        EXPECT_FALSE(e.info);
        EXPECT_EQ(e.initGl, (c.gl & Init) != 0);
        EXPECT_EQ(e.lights, (c.gl & Lights) != 0);
        EXPECT_EQ(e.shading, (c.gl & Shading) != 0);
        EXPECT_EQ(e.quit, (c.gl & Quit) != 0);
        EXPECT_EQ(e.fullscreen, (c.gl & Full) != 0);
    }
}

TEST(ViewKey, OtherKeysAskForTheInfoBoxAndChangeNothing) {
    // Keys outside the table, including 13, 318 and 0, must ask for the Info box without a repaint
    // or any change.
    for (int key : {int('a'), int('Q'), int(' '), int('1'), 13, 318, 0}) {
        set(kStart);
        const KeyEffect e = viewKey(key);
        expectSettings(kStart);
        EXPECT_TRUE(e.info) << key;
        EXPECT_FALSE(e.repaint) << key;
    }
}

TEST(ViewKey, LightingCyclesThroughThreeRows) {
    set(kStart);
    lighting = 0;
    // Starting from 0, lighting goes 1, 2 and then wraps to 0.
    const int expected[] = {1, 2, 0, 1};
    for (int row : expected) {
        viewKey('l');
        EXPECT_EQ(lighting, row);
    }
}

// Each case sets xrot, presses one key and checks the result. 359 plus 'x' stays 360 until the
// next key brings it into range. -725 becomes 355 (-725 + 720 = -5, plus 360). Infinity and NaN
// come back as 0.
TEST(ViewKey, AnglesComeIntoRangeAtTheNextKey) {
    const struct {
        float xrot;
        int key;
        float after;
    } cases[] = {
        {359, 'x', 360},   // not brought back until the next key
        {360, 'm', 0},
        {-1, 'm', 359},
        {725, 'm', 5},
        {-725, 'm', 355},
        {1e15f, 'm', std::fmod(1e15f, 360.0f)},  // a drag at a zoom near 0: no endless loop
        {INFINITY, 'm', 0},
        {NAN, 'm', 0},
    };
    for (const auto& c : cases) {
        set(kStart);
        xrot = c.xrot;
        viewKey(c.key);
        EXPECT_FLOAT_EQ(xrot, c.after) << c.xrot;
        EXPECT_GE(xrot, 0);
        EXPECT_LE(xrot, 360);
    }
    set(kStart);
    // The smallest negative angle: adding 360 gives exactly 360 in float, so the result must still
    // end below 360.
    xrot = -1e-6f;  // plus 360 rounds to 360 in float
    viewKey('m');
    EXPECT_GE(xrot, 0);
    EXPECT_LT(xrot, 360);
}

TEST(ViewKey, ZoomHasNoLimit) {
    set(kStart);
    zoom = 2.5;
    // 25 steps of 0.1 from 2.5 should reach 0, but the rounding error leaves zoom just below 0,
    // which shows that nothing stops it at 0.
    for (int i = 0; i < 25; ++i) viewKey('w');
    EXPECT_LT(zoom, 0);
    EXPECT_GT(zoom, -1e-12);
}

class ViewMouse : public ::testing::Test {
protected:
    // Clears the drag state and sets zoom to 2, so the expected turns below are the mouse movement
    // halved.
    void SetUp() override {
        set(kStart);
        xrot = 0;
        yrot = 0;
        zoom = 2;
        dragging = 0;
        last_x = last_y = 0;
    }
};

// The first event only records the position. The second moves by 10 and 6, giving yrot cos(0) * 10
// / 2 = 5 and xrot 6 / 2 = 3. A repeat at the same position adds nothing.
TEST_F(ViewMouse, FirstLeftDragEventTurnsNothingTheNextTurns) {
    EXPECT_EQ(viewMouse(true, false, false, 100, 50), MouseEffect::Nothing);
    EXPECT_EQ(xrot, 0);
    EXPECT_EQ(yrot, 0);
    EXPECT_EQ(viewMouse(true, false, false, 110, 56), MouseEffect::Repaint);
    EXPECT_FLOAT_EQ(yrot, 5);  // cos(0) * 10 / 2
    EXPECT_FLOAT_EQ(xrot, 3);  // 6 / 2
    viewMouse(true, false, false, 110, 56);
    EXPECT_FLOAT_EQ(yrot, 5);
}

TEST_F(ViewMouse, HorizontalDragIsScaledByTheCosineOfTheTilt) {
    // xrot is brought to 60 before scaling, so yrot grows by cos 60 * 20 / 2 = 5.
    xrot = 420;  // brought to 60 first
    viewMouse(true, false, false, 0, 0);
    viewMouse(true, false, false, 20, 0);
    EXPECT_FLOAT_EQ(xrot, 60);
    EXPECT_NEAR(yrot, std::cos(60 * 3.141592653589793 / 180) * 20 / 2, 1e-5);
}

TEST_F(ViewMouse, RightDragPansWithTheMouse) {
    EXPECT_EQ(viewMouse(false, true, false, 10, 10), MouseEffect::Nothing);
    // A move of 50 and 25 pixels lowers verschx by 0.1 and raises verschy by 0.05, and does not
    // turn the view.
    EXPECT_EQ(viewMouse(false, true, false, 60, 35), MouseEffect::PanRepaint);
    EXPECT_NEAR(verschx, 0.2 - 0.1, 1e-12);
    EXPECT_NEAR(verschy, -0.1 + 0.05, 1e-12);
    EXPECT_EQ(xrot, 0);
}

TEST_F(ViewMouse, ReleaseEndsTheDrag) {
    viewMouse(true, false, false, 0, 0);
    viewMouse(true, false, false, 10, 0);
    // Releasing every button ends the drag, so the next left press is a first event again and
    // turns nothing.
    EXPECT_EQ(viewMouse(false, false, false, 500, 500), MouseEffect::Nothing);
    EXPECT_EQ(dragging, 0);
    const float turned = yrot;
    EXPECT_EQ(viewMouse(true, false, false, 900, 900), MouseEffect::Nothing);
    EXPECT_EQ(yrot, turned);
}

TEST_F(ViewMouse, MiddlePressShowsInfoAndChangesNothing) {
    const Settings before = current();
    dragging = 1;
    // A middle press returns Info and leaves both the settings and the dragging flag as they were.
    EXPECT_EQ(viewMouse(false, false, true, 5, 5), MouseEffect::Info);
    expectSettings(before);
    EXPECT_EQ(dragging, 1);
}

TEST(ResetView, RestoresAnglesZoomAndPanButNoSwitch) {
    set({0.3, 1, 2, 10, 20, 2, true, false, false, false, false, false});
    // Zoom goes back to 2.5 and pan and angles to 0, while lighting and all switches keep their
    // values.
    resetView();
    expectSettings({2.5, 0, 0, 0, 0, 2, true, false, false, false, false, false});
}

TEST(DreiDHilfe, ExtentsThenKeyHelpInTheChosenLanguage) {
    // Each extent is max minus min. Index 0 gives 100 east-west, index 2 gives 30 north-south and
    // index 1 gives 10 vertical. 123.456 prints with two decimals as 123.46.
    max[0] = 150; min[0] = 50;
    max[1] = 12.5; min[1] = 2.5;
    max[2] = 30; min[2] = 0;
    ganglaenge = 123.456;
    lines = 7;
    sprache = 1;
    ScopedRecordingDialoge ui;
    drei_d_hilfe();
    // The recorder collects each box drei_d_hilfe shows, so exactly one box with the caption
    // "Info:" is expected.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Info:");
    const std::string& en = ui.shown[0].text;
    EXPECT_EQ(en.rfind("East-West Dimension = 100.00 m\nNorth-South Dimension = 30.00 m\n"
                       "Vertical Dimension = 10.00 m\nSum of Survey: 123.46 m\nSurvey Lines: 7\n"
                       "--------------------\n\nC = Closer/Zoom in\n", 0), 0u);
    EXPECT_NE(en.find("\n\nB = Box on/off\n"), std::string::npos);
    const std::string mouse = "Mouse L. = Rotate\nMouse R. = Move\n\n";
    EXPECT_EQ(en.substr(en.size() - mouse.size()), mouse);

    // sprache 0 switches the same text to German; sprache 1 gave English.
    sprache = 0;
    const std::string de = dreiDHilfeText();
    EXPECT_EQ(de.rfind("Ost-West Ausdehnung = 100.00 m\nNord-S\xc3\xbc" "d Ausdehnung = 30.00 m\n"
                       "Vertikalausdehnung = 10.00 m\nGanglaenge: 123.46 m\nMesszuege: 7\n", 0), 0u);
    EXPECT_NE(de.find("Esc = 3D beenden\n\nPfeiltasten = verschieben\n"), std::string::npos);

    // Printed with two decimals, 1e300 has over 300 digits; the text must keep them all and still
    // go on to the end of the key help.
    max[0] = 1e300;  // formatted in full, whatever its length
    const std::string huge = dreiDHilfeText();
    const size_t end = huge.find(" m\nNord");
    ASSERT_NE(end, std::string::npos);
    EXPECT_GT(end, 300u);
    EXPECT_NE(huge.find("Maus R. = verschieben"), std::string::npos);
}

}  // namespace
