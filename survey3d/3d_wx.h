// The 3D window of a cave: a frame with one OpenGL canvas that paints the scene and turns keys
// and mouse drags into changes of the shared view settings.
#pragma once

#include <memory>

#include <wx/frame.h>
#include <wx/glcanvas.h>

class TestGLCanvas : public wxGLCanvas {
public:
    TestGLCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style, const wxString& name, const int* attribList);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    void quitWindow();
    bool setFullscreen(bool on);

    // Makes this canvas's context current once the window is on screen (earlier the toolkit
    // asserts); runs init_gl on a context the first time. False while it cannot be made current.
    bool makeCurrent();

private:
    // wx 3.2 draws through a context of its own for every canvas.
    std::unique_ptr<wxGLContext> context_;
    bool initialised_ = false;  // init_gl has run on context_

    wxDECLARE_EVENT_TABLE();
};

class dreiDFrame : public wxFrame {
public:
    // Builds, shows and fills the 3D window of the cave directory `dir` (no trailing separator).
    // With a parent it closes with it; without one the program ends when it is closed.
    dreiDFrame(wxWindow* parent, const wxString& dir);

    TestGLCanvas* canvas3d = nullptr;

private:
    void OnExit(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
