// The 3D window under the virtual display: canvas and context wiring, the paint path to the
// screen, keys and mouse reaching the view settings, the Info box, and Esc closing the window.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <GL/gl.h>

#include <vector>

#include "app/language.h"
#include "survey3d/3d_wx.h"
#include "survey3d/models.h"
#include "survey3d/render.h"
#include "survey3d/view.h"
#include "tests/gui/gui_support.h"

namespace {

const char* kBlue = SPEOLINE_SOURCE_DIR "/tests/fixtures/caves/blue";

// Lit pixels of the canvas as the screen shows it.
int litPixelsOnScreen(wxWindow* canvas) {
    const wxRect r = canvas->GetScreenRect();
    wxBitmap bitmap(r.width, r.height);
    wxMemoryDC mem(bitmap);
    wxScreenDC screen;
    mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    mem.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    int lit = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            lit += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) > 0;
        }
    }
    return lit;
}

// Lit pixels of one frame drawn into the canvas's own context, read from the back buffer.
int litPixelsDrawn(TestGLCanvas* canvas) {
    if (!canvas->makeCurrent()) return -1;
    draw_surface();
    const wxSize s = canvas->GetClientSize();
    std::vector<unsigned char> rgba(static_cast<size_t>(s.x) * s.y * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int lit = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 0;
    return lit;
}

void waitForScreen(wxWindow* w) {
    for (int i = 0; i < 100 && !w->IsShownOnScreen(); ++i) {
        flushEvents();
        wxMilliSleep(10);
    }
    for (int i = 0; i < 5; ++i) {
        flushEvents();
        wxMilliSleep(20);
    }
}

void key(wxWindow* canvas, int code) {
    wxKeyEvent ev(wxEVT_CHAR);
    ev.m_keyCode = code;
    ev.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(ev);
}

void mouse(wxWindow* canvas, wxEventType type, int x, int y, bool left, bool right) {
    wxMouseEvent ev(type);
    ev.m_x = x;
    ev.m_y = y;
    ev.m_leftDown = left;
    ev.m_rightDown = right;
    ev.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(ev);
}

TEST(ThreeDWindow, OpensPaintsAndAnswersKeysAndMouse) {
    zoom = 7;
    xrot = 33;
    kasten = huelle = true;
    const size_t before = wxTopLevelWindows.GetCount();
    auto* frame = new dreiDFrame(nullptr, kBlue);
    ASSERT_NE(frame->canvas3d, nullptr);
    EXPECT_EQ(frame->canvas3d->GetParent(), frame);
    EXPECT_EQ(frame->GetTitle(), kBlue);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), before + 1);
    // A new window starts from the reset view and hides the tubes of a cave with a profile.
    EXPECT_EQ(zoom, 2.5);
    EXPECT_EQ(xrot, 0);
    EXPECT_GT(tripoints, 1000);
    EXPECT_GT(tubepoints, tripoints);
    EXPECT_FALSE(tubes);
    EXPECT_TRUE(surveyDrawable);

    waitForScreen(frame);
    const int withBoxAndProfile = litPixelsOnScreen(frame->canvas3d);
    EXPECT_GT(withBoxAndProfile, 1000);

    key(frame->canvas3d, 'p');
    key(frame->canvas3d, 'K');
    EXPECT_FALSE(huelle);
    EXPECT_FALSE(kasten);
    messzug = tubes = false;
    EXPECT_EQ(litPixelsDrawn(frame->canvas3d), 0);
    key(frame->canvas3d, 'd');
    EXPECT_GT(litPixelsDrawn(frame->canvas3d), 100);
    key(frame->canvas3d, 'd');
    key(frame->canvas3d, 'M');
    key(frame->canvas3d, 'P');
    key(frame->canvas3d, 'b');

    // The first drag event records the start, the second turns.
    mouse(frame->canvas3d, wxEVT_LEFT_DOWN, 100, 100, true, false);
    mouse(frame->canvas3d, wxEVT_MOTION, 150, 120, true, false);
    EXPECT_FLOAT_EQ(yrot, 20);
    EXPECT_FLOAT_EQ(xrot, 8);
    mouse(frame->canvas3d, wxEVT_LEFT_UP, 150, 120, false, false);

    {
        sprache = 1;
        DialogScript script;
        script.message().message();
        mouse(frame->canvas3d, wxEVT_MIDDLE_DOWN, 10, 10, false, false);
        key(frame->canvas3d, 'q');
        ASSERT_EQ(script.seen().size(), 2u);
        EXPECT_EQ(script.seen()[0].title, "Info:");
        EXPECT_EQ(script.seen()[1].message.rfind("East-West Dimension = ", 0), 0u);
        sprache = 0;
    }

    key(frame->canvas3d, kKeyEscape);
    flushEvents();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), before);
}

TEST(ThreeDWindow, CaveWithoutProfileTurnsTheTubesOn) {
    auto* frame = new dreiDFrame(nullptr, SPEOLINE_SOURCE_DIR "/tests/fixtures/caves");
    EXPECT_EQ(tripoints, 0);
    EXPECT_TRUE(tubes);
    frame->Destroy();
    flushEvents();
}

}  // namespace
