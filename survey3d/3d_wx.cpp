// The 3D window: reads the cave when it opens, paints it through the renderer and hands keys and
// mouse events to the view settings.
#include "survey3d/3d_wx.h"

#include <wx/dcclient.h>
#include <wx/icon.h>
#include <wx/toplevel.h>

#include "app/language.h"
#include "app/wxtext_wx.h"
#include "survey3d/models.h"
#include "survey3d/reduction.h"
#include "survey3d/render.h"
#include "survey3d/view.h"

#include "pictures/dreid_xpm.xpm"

wxBEGIN_EVENT_TABLE(TestGLCanvas, wxGLCanvas)
    EVT_SIZE(TestGLCanvas::OnSize)
    EVT_PAINT(TestGLCanvas::OnPaint)
    EVT_CHAR(TestGLCanvas::OnChar)
    EVT_MOUSE_EVENTS(TestGLCanvas::OnMouseEvent)
    EVT_ERASE_BACKGROUND(TestGLCanvas::OnEraseBackground)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(dreiDFrame, wxFrame)
    EVT_MENU(wxID_EXIT, dreiDFrame::OnExit)
wxEND_EVENT_TABLE()

TestGLCanvas::TestGLCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name,
                           const int* attribList)
    : wxGLCanvas(parent, id, attribList, pos, size, style | wxFULL_REPAINT_ON_RESIZE, name) {
    // Each canvas gets its own context; nothing is made current here, since that waits for
    // makeCurrent once the window is on screen.
    context_ = std::make_unique<wxGLContext>(this);
    parent->Show();
}

bool TestGLCanvas::makeCurrent() {
    if (!context_ || !IsShownOnScreen()) return false;
    if (!SetCurrent(*context_)) return false;
    // initialised_ is never reset, so the viewport from the client size and init_gl run only on
    // the first successful call for context_.
    if (!initialised_) {
        initialised_ = true;
        const wxSize s = GetClientSize();
        setViewport(s.GetWidth(), s.GetHeight());
        init_gl();
    }
    return true;
}

void TestGLCanvas::OnPaint(wxPaintEvent&) {
    // The paint DC is built before anything else, even when the context cannot be made current and
    // nothing is drawn, as wxWidgets paint handlers require.
    wxPaintDC dc(this);
    if (!makeCurrent()) return;
    draw_surface();
    SwapBuffers();
}

void TestGLCanvas::OnSize(wxSizeEvent& event) {
    event.Skip();  // the toolkit's canvas resizes its own drawable
    const wxSize s = GetClientSize();
    // The shared size is stored even when the context cannot be made current; the viewport then
    // waits for the first makeCurrent, which reads the client size itself.
    fsbreite = s.GetWidth();
    fshoehe = s.GetHeight();
    if (makeCurrent()) setViewport(fsbreite, fshoehe);
}

// Handled and left empty, so the toolkit erases nothing before a paint.
void TestGLCanvas::OnEraseBackground(wxEraseEvent&) {}

void TestGLCanvas::OnChar(wxKeyEvent& event) {
    const KeyEffect e = viewKey(event.GetKeyCode());
    if (e.info) {
        // The help key is acted on alone and skipped on, so the event still travels to other
        // handlers.
        drei_d_hilfe();
        event.Skip();
        return;
    }
    // The key changes the GL state of its own window's context.
    const bool current = makeCurrent();
    // Quit, fullscreen and repaint do not need the context; light, shading and init_gl changes are
    // made only while it is current.
    if (e.quit) quitWindow();
    if (e.fullscreen) setFullscreen(fullscreen);
    if (current && e.lights) setLightPositions();
    if (current && e.shading) setShadeModel();
    if (current && e.initGl) init_gl();
    if (e.repaint) Refresh(false);
}

void TestGLCanvas::OnMouseEvent(wxMouseEvent& event) {
    const MouseEffect e = viewMouse(event.LeftIsDown(), event.RightIsDown(), event.MiddleDown(),
                                    static_cast<float>(event.GetX()),
                                    static_cast<float>(event.GetY()));
    switch (e) {
    case MouseEffect::Nothing: break;
    case MouseEffect::Repaint: Refresh(false); break;
    // A pan runs init_gl again on a current context before the repaint is requested.
    case MouseEffect::PanRepaint:
        if (makeCurrent()) init_gl();
        Refresh(false);
        break;
    case MouseEffect::Info: drei_d_hilfe(); break;
    }
}

void TestGLCanvas::quitWindow() {
    if (wxWindow* top = wxGetTopLevelParent(this)) top->Destroy();
}

// Returns true whether or not a top-level window was found.
bool TestGLCanvas::setFullscreen(bool on) {
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this))) {
        top->ShowFullScreen(on, wxFULLSCREEN_ALL);
    }
    return true;
}

dreiDFrame::dreiDFrame(wxWindow* parent, const wxString& dir)
    : wxFrame(parent, wxID_ANY, dir, wxDefaultPosition, wxSize(600, 600), wxDEFAULT_FRAME_STYLE,
              "frame") {
    SetIcon(wxIcon(dreid_xpm));
    // The list ends at its last 0; without double buffering the entry before it is also 0 and ends
    // the list there.
    int glattribute[] = {WX_GL_RGBA, WX_GL_MIN_RED, 1, WX_GL_MIN_GREEN, 1, WX_GL_MIN_BLUE, 1,
                         WX_GL_DEPTH_SIZE, 1, doubleBuffer ? WX_GL_DOUBLEBUFFER : 0, 0};
    canvas3d = new TestGLCanvas(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                "TestGLCanvas", glattribute);
    Maximize();
    // The size is read after Maximize, so the shared width and height start from the maximized
    // client area.
    const wxSize client = GetClientSize();
    fsbreite = client.GetWidth();
    fshoehe = client.GetHeight();
    Show();

    readlanguage();  // the window's texts follow the stored choice

    canvas3d->SetFocus();
    canvas3d->makeCurrent();

    const std::string cave = bytesFromWx(dir);
    // surveyDrawable is set when readGauss gives a result of 0 or more.
    surveyDrawable = readGauss(cave, nullptr, 1) >= 0;
    readTriangles(cave);
    // tubes is switched on when tripoints, read after readTriangles, is not positive.
    tubes = tripoints <= 0;
    readTubes(cave);
    resetView();

    Update();
    // init_gl runs again once the cave is read and the view reset, provided the context can be
    // made current.
    if (canvas3d->makeCurrent()) init_gl();
}

void dreiDFrame::OnExit(wxCommandEvent&) { Destroy(); }
