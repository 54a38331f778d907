// The view settings that steer every 3D window, and what a key or a mouse event does to them.
// GUI-free: the canvas calls these and carries out the returned effect on the toolkit and GL.
#pragma once

#include <string>

// One set for all 3D windows and the whole run.
extern double zoom;      // divisor of the frustum; 2.5 in every new window
extern double verschx;   // pan, frustum units
extern double verschy;
extern float xrot;       // tilt about the screen's horizontal axis, degrees
extern float yrot;       // turn about the cave's vertical axis, degrees
extern int lighting;     // row of the light position tables, 0 to 2
extern bool fullscreen;
extern bool smooth;      // smooth shading selected
extern bool messzug;     // survey legs shown
extern bool huelle;      // profiles shown
extern bool kasten;      // box shown
extern bool tubes;       // tubes shown
extern bool doubleBuffer;
// False after a survey read of a 3D window failed: the table then holds legs of an earlier cave,
// a mixture, or metres unscaled, none of which belongs in this box.
extern bool surveyDrawable;
extern int fsbreite;     // drawing-area width, pixels
extern int fshoehe;      // drawing-area height, pixels

// Mouse state shared by all windows: the last position (canvas pixels) and whether a drag runs.
extern float last_x;
extern float last_y;
extern int dragging;

// Key codes of the character event besides the letters.
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyLeft = 314;
inline constexpr int kKeyUp = 315;
inline constexpr int kKeyRight = 316;
inline constexpr int kKeyDown = 317;

// Angles, zoom and pan of a new window and of the key R; no switch changes.
void resetView();
// Brings xrot and yrot into 0 up to 360.
void anglesIntoRange();

// What the canvas has to do after a key changed the settings.
struct KeyEffect {
    bool quit = false;        // close the window
    bool fullscreen = false;  // switch the window to `fullscreen`
    bool lights = false;      // set the light positions to row `lighting`
    bool shading = false;     // set the shading model from `smooth`
    bool initGl = false;      // projection from zoom and pan (init_gl)
    bool repaint = false;     // Refresh(false)
    bool info = false;        // not a key of the table: Info box, pass the event on
};
KeyEffect viewKey(int keyCode);

enum class MouseEffect { Nothing, Repaint, PanRepaint, Info };
// One mouse event at canvas position (x, y): left drag turns, right drag pans (PanRepaint: run
// init_gl, then repaint), a middle press asks for the Info box.
MouseEffect viewMouse(bool leftHeld, bool rightHeld, bool middlePressed, float x, float y);

// The text of the Info box: the extents of the survey box, the length and the number of legs,
// then the key and mouse help, in the language of `sprache`.
std::string dreiDHilfeText();
// Shows that text in a box with the caption "Info:" through dialoge().
void drei_d_hilfe();
