// Frames drawn offscreen through OSMesa and read back: where the projection puts the box, the
// arrow and the models, what each switch removes, and lists that point outside the tables.
#include <gtest/gtest.h>

#include <GL/osmesa.h>
#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "survey3d/models.h"
#include "survey3d/reduction.h"
#include "survey3d/render.h"
#include "survey3d/view.h"

namespace {

class Render : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
        ASSERT_NE(context_, nullptr);
        resize(200, 200);
        resetView();
        lighting = 0;
        kasten = messzug = huelle = tubes = true;
        lines = 0;
        tripoints = tubepoints = tubelinepointsstart = 0;
        init_gl();
    }
    void TearDown() override { OSMesaDestroyContext(context_); }

    // What the canvas's size handler does: a new drawing area and its viewport.
    void resize(int w, int h) {
        width_ = w;
        height_ = h;
        buffer_.assign(static_cast<size_t>(w) * h * 4, 0);
        ASSERT_TRUE(OSMesaMakeCurrent(context_, buffer_.data(), GL_UNSIGNED_BYTE, w, h));
        fsbreite = w;
        fshoehe = h;
        setViewport(w, h);
    }

    // Lit pixels of one frame, row 0 at the bottom.
    std::vector<bool> frame() {
        draw_surface();
        std::vector<unsigned char> rgba(static_cast<size_t>(width_) * height_ * 4);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<bool> lit(static_cast<size_t>(width_) * height_);
        for (size_t i = 0; i < lit.size(); ++i) {
            lit[i] = rgba[4 * i] != 0 || rgba[4 * i + 1] != 0 || rgba[4 * i + 2] != 0;
        }
        return lit;
    }

    // Some pixel lit within one pixel of the column and row.
    bool litNear(const std::vector<bool>& lit, double col, double row) const {
        const int c = static_cast<int>(std::lround(col)), r = static_cast<int>(std::lround(row));
        for (int y = r - 1; y <= r + 1; ++y) {
            for (int x = c - 1; x <= c + 1; ++x) {
                if (x >= 0 && y >= 0 && x < width_ && y < height_ && lit[y * width_ + x]) return true;
            }
        }
        return false;
    }

    // Pixel position of a scene point in the unturned view (eye at z = 4) at the current zoom and pan.
    struct Pixel {
        double col, row;
    };
    Pixel project(double x, double y, double z) const {
        const double aspect = static_cast<double>(width_) / height_;
        const double distance = 4 - z;
        const double ndcX = (zoom * x / distance - verschx) / aspect;
        const double ndcY = zoom * y / distance - verschy;
        return {(ndcX + 1) / 2 * width_, (ndcY + 1) / 2 * height_};
    }
    bool litAt(const std::vector<bool>& lit, double x, double y, double z) const {
        const Pixel p = project(x, y, z);
        return litNear(lit, p.col - 0.5, p.row - 0.5);
    }

    static int count(const std::vector<bool>& lit) {
        int n = 0;
        for (bool b : lit) n += b;
        return n;
    }

    OSMesaContext context_ = nullptr;
    std::vector<unsigned char> buffer_;
    int width_ = 0, height_ = 0;
};

void setPoint(int i, double x, double y, double z) {
    tri[i][0] = x;
    tri[i][1] = y;
    tri[i][2] = z;
}

// One leg left below the middle, a square profile right below it, a tube across above it: apart
// on screen and inside the box's lines.
void sceneOfEveryKind() {
    lines = 1;
    von[0][0] = -0.6; von[0][1] = -0.5; von[0][2] = 0;
    nach[0][0] = -0.2; nach[0][1] = -0.5; nach[0][2] = 0;
    setPoint(0, 0.2, -0.6, 0);
    setPoint(1, 0.6, -0.6, 0);
    setPoint(2, 0.2, -0.2, 0);
    setPoint(3, 0.6, -0.2, 0);
    tripoints = 4;
    const int list[] = {4, 0, 1, 2, 3, 0, 2, 0, 1, 0};
    for (int i = 0; i < 10; ++i) trip[i] = list[i];
    tubelinepointsstart = 6;
    setPoint(4, -0.5, 0.3, 0);
    setPoint(5, 0.5, 0.3, 0);
    tubepoints = 6;
    durchmesser[0] = durchmesser[1] = 0.1f;
}

TEST_F(Render, StartViewPutsTheBoxAndNorthArrowWhereTheProjectionSays) {
    kasten = true;
    const std::vector<bool> lit = frame();
    // Front face, three units from the eye, spans five sixths of the height.
    EXPECT_TRUE(litNear(lit, 100, 200 * 11.0 / 12));
    EXPECT_TRUE(litNear(lit, 100, 200 * 1.0 / 12));
    EXPECT_TRUE(litNear(lit, 200 * 11.0 / 12, 100));
    EXPECT_TRUE(litNear(lit, 200 * 1.0 / 12, 100));
    // Back face, five units away, and an edge between them.
    EXPECT_TRUE(litAt(lit, 1, 0, -1));
    EXPECT_TRUE(litAt(lit, -0.5, -1, -1));
    EXPECT_TRUE(litAt(lit, -1, -1, 0));
    // North arrow on the top face, its tip to the north (-z, farther away, lower on screen).
    EXPECT_TRUE(litAt(lit, 0, 1, -0.5));
    EXPECT_TRUE(litAt(lit, 0.4, 1, 0.5));
    EXPECT_TRUE(litAt(lit, -0.4, 1, 0.5));
    EXPECT_TRUE(litAt(lit, 0, 1, 0.3));
    EXPECT_TRUE(litAt(lit, 0.2, 1, 0));
    // Inside and outside the box nothing else.
    EXPECT_FALSE(litNear(lit, 100, 100));
    EXPECT_FALSE(litNear(lit, 100, 165));
    EXPECT_FALSE(litNear(lit, 3, 3));
    EXPECT_FALSE(litNear(lit, 196, 100));
}

TEST_F(Render, EachSwitchRemovesExactlyItsOwnPixels) {
    sceneOfEveryKind();
    bool* switches[] = {&kasten, &messzug, &huelle, &tubes};
    const char* names[] = {"kasten", "messzug", "huelle", "tubes"};
    const std::vector<bool> all = frame();
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(names[s]);
        *switches[s] = false;
        const std::vector<bool> without = frame();
        for (int o = 0; o < 4; ++o) *switches[o] = (o == s);
        const std::vector<bool> only = frame();
        for (int o = 0; o < 4; ++o) *switches[o] = true;

        EXPECT_GT(count(only), 50);
        int mismatches = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i] != (without[i] || only[i]) || (without[i] && only[i])) ++mismatches;
        }
        EXPECT_EQ(mismatches, 0);
    }
    EXPECT_TRUE(litAt(all, -0.4, -0.5, 0));  // leg
    EXPECT_TRUE(litAt(all, 0.4, -0.4, 0));   // profile
    EXPECT_TRUE(litAt(all, 0, 0.3, 0));      // tube
}

TEST_F(Render, LegsOfAFailedSurveyReadAreNotDrawn) {
    sceneOfEveryKind();
    kasten = huelle = tubes = false;
    EXPECT_GT(count(frame()), 0);
    surveyDrawable = false;
    EXPECT_EQ(count(frame()), 0);
    surveyDrawable = true;
}

TEST_F(Render, TubesNeedTubePointsWhateverTheSwitch) {
    sceneOfEveryKind();
    kasten = messzug = huelle = false;
    tubepoints = tripoints;
    EXPECT_EQ(count(frame()), 0);
}

TEST_F(Render, ResizeChangesTheAspectAtTheNextPaint) {
    frame();
    resize(400, 200);
    const std::vector<bool> lit = frame();
    // The front face's right edge at x = 1: five sixths of the half-height, now half as wide.
    EXPECT_TRUE(litAt(lit, 1, 0, 1));
    EXPECT_TRUE(litNear(lit, 200 + 200.0 * 5 / 12, 100));
    EXPECT_FALSE(litNear(lit, 200 + 200.0 * 5 / 6, 100));
}

TEST_F(Render, ZoomAndPanTakeEffectThroughInitGl) {
    sceneOfEveryKind();
    kasten = huelle = tubes = false;
    const struct {
        double zoom, verschx, verschy;
    } cases[] = {{5, 0, 0}, {1.5, 0, 0}, {2.5, 0.4, 0}, {2.5, 0, -0.3}, {-2.5, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom + c.verschx * 10 + c.verschy * 100);
        resetView();
        const Pixel start = project(-0.4, -0.5, 0);
        zoom = c.zoom;
        verschx = c.verschx;
        verschy = c.verschy;
        init_gl();
        const std::vector<bool> lit = frame();
        EXPECT_TRUE(litAt(lit, -0.4, -0.5, 0));  // the leg's middle where it moved to
        EXPECT_FALSE(litNear(lit, start.col - 0.5, start.row - 0.5));
    }
}

// Lists whose counts and indices point outside the points or the table draw like the clean list:
// the bad records are left out and nothing outside the tables is read.
TEST_F(Render, BadRecordsAreLeftOut) {
    sceneOfEveryKind();
    kasten = messzug = false;
    const std::vector<bool> clean = frame();
    ASSERT_GT(count(clean), 100);

    const struct {
        const char* what;
        std::vector<int> list;
        int tubeStart;
    } cases[] = {
        {"strip index past the points", {4, 0, 1, 2, 3, 3, 0, 5000, 1, 0, 2, 0, 1, 0}, 10},
        {"negative strip index", {4, 0, 1, 2, 3, 3, -1, 0, 1, 0, 2, 0, 1, 0}, 10},
        {"negative count ends the strips", {4, 0, 1, 2, 3, -3, 0, 1, 2, 0, 1, 0}, 8},
        {"tube index past the tube points", {4, 0, 1, 2, 3, 0, 2, 0, 2, 2, 0, 1, 0}, 6},
        {"tube index far outside the table", {4, 0, 1, 2, 3, 0, 2, 0, 1, 2, 99999, 0, 0}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < c.list.size(); ++i) trip[i] = c.list[i];
        tubelinepointsstart = c.tubeStart;
        EXPECT_EQ(frame(), clean);
    }
}

TEST_F(Render, ListsRunningOffTheTableStop) {
    sceneOfEveryKind();
    kasten = messzug = false;
    tubelinepointsstart = kModelSlots - 3;
    trip[kModelSlots - 3] = 2;  // count fits, its indices fill the table; no closing 0 after them
    trip[kModelSlots - 2] = 0;
    trip[kModelSlots - 1] = 1;
    EXPECT_GT(count(frame()), 0);
    trip[kModelSlots - 3] = 50;  // runs past the table
    const int profileOnly = count(frame());
    tubes = false;
    EXPECT_EQ(count(frame()), profileOnly);
    tubes = true;
    tubelinepointsstart = kModelSlots;
    EXPECT_EQ(count(frame()), profileOnly);
    trip[0] = kModelSlots;  // a strip count past the table
    huelle = true;
    EXPECT_EQ(count(frame()), 0);
}

TEST_F(Render, TubeSegmentsPointFromStartToEnd) {
    kasten = messzug = huelle = false;
    const struct {
        const char* what;
        double a[3], b[3];
    } cases[] = {
        {"east", {-0.5, 0, 0}, {0.5, 0, 0}},
        {"west", {0.5, 0, 0}, {-0.5, 0, 0}},
        {"straight up", {0, -0.5, 0}, {0, 0.5, 0}},
        {"straight down", {0, 0.5, 0}, {0, -0.5, 0}},
        {"slanting towards the eye", {-0.4, -0.4, -0.3}, {0.4, 0.4, 0.3}},
        {"slanting away", {0.4, -0.4, 0.3}, {-0.4, 0.4, -0.3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setPoint(0, c.a[0], c.a[1], c.a[2]);
        setPoint(1, c.b[0], c.b[1], c.b[2]);
        tripoints = 0;
        tubepoints = 2;
        tubelinepointsstart = 0;
        trip[0] = 2; trip[1] = 0; trip[2] = 1; trip[3] = 0;
        durchmesser[0] = durchmesser[1] = 0.1f;
        const std::vector<bool> lit = frame();
        for (double f : {0.1, 0.5, 0.9}) {
            EXPECT_TRUE(litAt(lit, c.a[0] + f * (c.b[0] - c.a[0]), c.a[1] + f * (c.b[1] - c.a[1]),
                              c.a[2] + f * (c.b[2] - c.a[2])))
                << f;
        }
        // Nothing beyond its ends.
        EXPECT_FALSE(litAt(lit, c.a[0] + 1.3 * (c.b[0] - c.a[0]), c.a[1] + 1.3 * (c.b[1] - c.a[1]),
                           c.a[2] + 1.3 * (c.b[2] - c.a[2])));
    }
}

TEST_F(Render, NormalIsTheUnitNormalPlusTheFirstPoint) {
    const struct {
        double p0[3], p1[3], p2[3];
        double expected[3];
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{1, 1, 1}, {3, 1, 1}, {1, 5, 1}, {1, 1, 2}},
        {{2, 3, 4}, {3, 4, 5}, {4, 5, 6}, {2, 3, 4}},  // on one line: the first point
        {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        normalisieren(c.p0, c.p1, c.p2);
        float n[4];
        glGetFloatv(GL_CURRENT_NORMAL, n);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(n[k], c.expected[k], 1e-6) << k;
    }
}

TEST_F(Render, LightsAndMaterialHaveTheirValues) {
    const struct {
        GLenum light, what;
        float expected[4];
    } cases[] = {
        {GL_LIGHT0, GL_AMBIENT, {0.1f, 0.1f, 0.1f, 1}},
        {GL_LIGHT1, GL_DIFFUSE, {0.5f, 1, 1, 1}},
        {GL_LIGHT0, GL_POSITION, {0, 40, 0, 0}},  // directional: no translation moves it
        {GL_LIGHT1, GL_POSITION, {0, -40, 0, 0}},
    };
    for (const auto& c : cases) {
        float v[4];
        glGetLightfv(c.light, c.what, v);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(v[k], c.expected[k], 1e-5) << c.what << k;
    }
    float v[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, v);
    EXPECT_FLOAT_EQ(v[1], 0.28f);
    glGetMaterialfv(GL_BACK, GL_SHININESS, v);
    EXPECT_FLOAT_EQ(v[0], 60);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
}

}  // namespace
