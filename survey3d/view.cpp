// The view settings with their start values, and the keys and mouse drags that change them.
#include "survey3d/view.h"

#include <cmath>
#include <cstdio>

#include "app/dialoge.h"
#include "app/language.h"
#include "survey3d/reduction.h"

double zoom = 0;
double verschx = 0;
double verschy = 0;
float xrot = 0;
float yrot = 0;
int lighting = 0;
bool fullscreen = false;
bool smooth = true;
bool messzug = true;
bool huelle = true;
bool kasten = true;
bool tubes = true;
bool doubleBuffer = true;
bool surveyDrawable = true;
int fsbreite = 0;
int fshoehe = 0;

float last_x = 0;
float last_y = 0;
int dragging = 0;

namespace {

constexpr double kPi = 3.141592653589793;

// Adding or subtracting 360 one step at a time never ends for an angle as large as a drag at a
// zoom near 0 produces (1e15 - 360 == 1e15 in float), so take the remainder instead. An angle that
// is no longer a number starts again at 0.
void intoRange(float& angle) {
    if (!std::isfinite(angle)) {
        angle = 0;
        return;
    }
    angle = std::fmod(angle, 360.0f);
    if (angle < 0) angle += 360.0f;
    if (angle >= 360.0f) angle = 0;  // a tiny negative angle plus 360 rounds to 360
}

}  // namespace

void resetView() {
    xrot = 0;
    yrot = 0;
    zoom = 2.5;
    verschx = 0;
    verschy = 0;
}

void anglesIntoRange() {
    intoRange(xrot);
    intoRange(yrot);
}

KeyEffect viewKey(int keyCode) {
    anglesIntoRange();
    KeyEffect e;
    e.repaint = true;
    switch (keyCode) {
    case kKeyEscape: e.quit = true; break;
    case 'B': case 'K': case 'b': case 'k': kasten = !kasten; break;
    case 'C': case 'T': case 'c': case 't': zoom += 0.1; e.initGl = true; break;
    case 'D': case 'd': tubes = !tubes; break;
    case 'F': case 'f': fullscreen = !fullscreen; e.fullscreen = true; break;
    case 'L': case 'l':
        lighting = lighting >= 2 ? 0 : lighting + 1;
        e.lights = true;
        break;
    case 'M': case 'm': messzug = !messzug; break;
    case 'P': case 'p': huelle = !huelle; break;
    case 'R': case 'r': resetView(); e.initGl = true; break;
    case 'S': case 's': smooth = !smooth; e.shading = true; break;
    case 'W': case 'w': zoom -= 0.1; e.initGl = true; break;
    case 'X': xrot -= 1; break;
    case 'x': xrot += 1; break;
    case 'Y': yrot -= 1; break;
    case 'y': yrot += 1; break;
    case kKeyLeft: verschx += 0.01; e.initGl = true; break;
    case kKeyRight: verschx -= 0.01; e.initGl = true; break;
    case kKeyUp: verschy -= 0.01; e.initGl = true; break;
    case kKeyDown: verschy += 0.01; e.initGl = true; break;
    default:
        e.repaint = false;
        e.info = true;
        break;
    }
    return e;
}

MouseEffect viewMouse(bool leftHeld, bool rightHeld, bool middlePressed, float x, float y) {
    MouseEffect effect = MouseEffect::Nothing;
    if (leftHeld) {
        if (dragging == 0) {
            dragging = 1;
        } else {
            anglesIntoRange();
            yrot = static_cast<float>(yrot + std::cos(xrot * kPi / 180) * (x - last_x) / zoom);
            xrot = static_cast<float>(xrot + (y - last_y) / zoom);
            effect = MouseEffect::Repaint;
        }
        last_x = x;
        last_y = y;
    } else if (rightHeld) {
        if (dragging == 0) {
            dragging = 1;
        } else {
            verschx = verschx + (x - last_x) / -500.0;
            verschy = verschy + (y - last_y) / 500.0;
            effect = MouseEffect::PanRepaint;
        }
        last_x = x;
        last_y = y;
    } else if (middlePressed) {
        effect = MouseEffect::Info;
    } else {
        dragging = 0;
    }
    return effect;
}

std::string dreiDHilfeText() {
    const char* extents = sprachtext(
        "East-West Dimension = %0.2f m\nNorth-South Dimension = %0.2f m\nVertical Dimension = "
        "%0.2f m\nSum of Survey: %0.2f m\nSurvey Lines: %d\n--------------------\n\n",
        "Ost-West Ausdehnung = %0.2f m\nNord-S\xc3\xbc" "d Ausdehnung = %0.2f m\n"
        "Vertikalausdehnung = %0.2f m\nGanglaenge: %0.2f m\nMesszuege: %d\n"
        "--------------------\n\n");
    // A sheet without shots and no model leave the box at its start values: no extent at all.
    const bool empty = boxIsEmpty();
    const double ew = empty ? 0 : max[0] - min[0];
    const double ns = empty ? 0 : max[2] - min[2];
    const double vertical = empty ? 0 : max[1] - min[1];
    // A box of huge values would not fit a fixed buffer: size it from the formatted length.
    const int n = std::snprintf(nullptr, 0, extents, ew, ns, vertical, ganglaenge, lines);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::snprintf(&text[0], text.size() + 1, extents, ew, ns, vertical, ganglaenge, lines);
    text += sprachtext(
        "C = Closer/Zoom in\nW = Wider/Zoom out\nR = Reset\n\nM = Measure Line on/off\n"
        "D = Diameter on/off\nP = Profile on/off\n\n",
        "T = Tele\nW = Weitwinkel\nR = Reset/Anfangsposition\n\nM = Messzug an/aus\n"
        "D = Durchmesser an/aus\nP = Profile an/aus\n\n");
    text += sprachtext(
        "B = Box on/off\nS = Smoothing on/off\nL = switch Lights\nF = Fullscreen\nEsc = Quit 3D\n\n",
        "K = Kasten an/aus\nS = Smoothing an/aus\nL = Licht umschalten\nF = Fullscreen\n"
        "Esc = 3D beenden\n\n");
    text += sprachtext(
        "Arrow Keys = Move\n(SHIFT) Y = Rotate Y-Axis\n(SHIFT) X = Rotate X-Axis\n\n",
        "Pfeiltasten = verschieben\n(SHIFT) Y = Dreh um Y-Achse\n(SHIFT) X = Dreh um X-Achse\n\n");
    text += sprachtext("Mouse L. = Rotate\nMouse R. = Move\n\n",
                       "Maus L. = drehen\nMaus R. = verschieben\n\n");
    return text;
}

void drei_d_hilfe() { dialoge().meldung("Info:", dreiDHilfeText()); }
