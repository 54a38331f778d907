// A main window in a temporary program directory, with helpers to click and to choose.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>

#include "app/language.h"
#include "app/speolineFrm_wx.h"
#include "app/startup.h"
#include "app/wxtext_wx.h"
#include "tests/app/app_test_support.h"
#include "tests/gui/gui_support.h"
#include "tests/support/temp_files.h"

// Fixture that gives each test a TempDir holding a new "programme" folder, points the program
// directory at that TempDir with a trailing slash, and resets sprache to 0.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdir returns non-zero if the folder already exists, so each test must start from a
        // fresh TempDir.
        ASSERT_EQ(::mkdir((dir / "programme").c_str(), 0755), 0);
        ASSERT_TRUE(setProgramDirectory(programDir()));
        sprache = 0;
        // Windows already open before the test are listed here so that TearDown and
        // newWindowTitles pass over them.
        for (wxWindow* w : wxTopLevelWindows) before_.push_back(w);
    }
    void TearDown() override {
        // Flushing first lets closes that the test queued finish, so the loop below does not pick
        // up windows that are already on their way out.
        flushEvents();
        for (wxWindow* w : wxTopLevelWindows) {
            // Children (the choosers, 3D windows) go with their parent.
            if (std::find(before_.begin(), before_.end(), w) == before_.end() && !w->GetParent() &&
                !w->IsBeingDeleted())
                w->Destroy();
        }
        // wx deletes destroyed top-level windows at idle time, so this second flush runs those
        // deletions before the program directory and sprache are reset for the next test.
        flushEvents();
        setProgramDirectory("");
        sprache = 0;
    }

    // Ends in a slash because callers compare it with chooser paths that have a slash added.
    std::string programDir() const { return dir.path() + "/"; }
    void makeDir(const std::string& relative) {
        ASSERT_EQ(::mkdir((dir / relative).c_str(), 0755), 0) << relative;
    }

    // sprache is set before the frame is built because the labels come out according to it: the
    // tests expect English for flag 1 and German for 0, 2 and -1.
    speolineFrm* open(int flag = 0) {
        sprache = flag;
        // The id 1 passed here is what the layout test reads back; the title passed in is not the
        // one shown, since the tests expect "speoline 1.5.1".
        frame = new speolineFrm(nullptr, 1, "speoline", wxDefaultPosition, wxDefaultSize,
                                kMainWindowStyle);
        frame->Show();
        flushEvents();
        return frame;
    }

    // Compares pointers against the live top-level list without dereferencing frame, so it is
    // still sound after the frame has been deleted.
    bool frameAlive() const { return isTopLevel(frame); }
    static bool isTopLevel(const wxWindow* w) {
        for (wxWindow* t : wxTopLevelWindows) {
            if (t == w) return true;
        }
        return false;
    }

    // The event carries the button as its object and starts at the button's own handler, so it
    // travels up to the frame as a real click would. A failed ASSERT only returns from click, and
    // the test then carries on.
    void click(int id) {
        wxWindow* button = frame->FindWindow(id);
        ASSERT_NE(button, nullptr) << "button " << id;
        wxCommandEvent ev(wxEVT_BUTTON, id);
        ev.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(ev);
        flushEvents();
    }
    // Menu commands have no window of their own, so the event goes straight to the frame's handler
    // with no event object.
    void menu(int id) {
        wxCommandEvent ev(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(ev);
        flushEvents();
    }

    // Top-level windows that came up during the test and are still there, by title.
    std::vector<std::string> newWindowTitles() const {
        // Pre-existing windows, the frame, windows being deleted and dialogs are all skipped, so
        // only other frames the test opened are listed.
        std::vector<std::string> titles;
        for (wxWindow* w : wxTopLevelWindows) {
            if (w != frame && std::find(before_.begin(), before_.end(), w) == before_.end() &&
                !w->IsBeingDeleted() && !dynamic_cast<wxDialog*>(w))
                titles.push_back(bytesFromWx(w->GetLabel()));
        }
        return titles;
    }

    TempDir dir;
    speolineFrm* frame = nullptr;

private:
    std::vector<wxWindow*> before_;
};
