// Draws the 3D scene with the fixed-function pipeline. The model lists are walked through
// forEachCell, which keeps every index inside the tables.
#include "survey3d/render.h"

#include <cmath>

#include <GL/gl.h>

#include "survey3d/models.h"
#include "survey3d/reduction.h"
#include "survey3d/view.h"

// Directional lights in view space, one row per lighting value; in rows 0 and 1 light 1 shines
// from the side opposite light 0.
const float light0pos[3][4] = {{0, 40, 0, 0}, {0, 0, 20, 0}, {-20, 5, -20, 0}};
const float light1pos[3][4] = {{0, -40, 0, 0}, {0, 0, -20, 0}, {20, 20, -20, 0}};

namespace {

constexpr double kPi = 3.141592653589793;
// Third corner for a leg's normal: a line has no face, so its normal comes from the plane through
// both ends and this fixed point.
const double kLegNormalPoint[3] = {0.8, 0.5, 0.2};

// Any lighting value outside 0 .. 2 falls back to row 0, so the three-row tables are never indexed
// out of range.
int lightRow() { return lighting >= 0 && lighting <= 2 ? lighting : 0; }

// Edges of the cube -1..1 that the scaled survey fills: the strip outlines the z = 1 face, crosses
// to z = -1 and outlines that face, and the lines add the three remaining connecting edges.
void drawBox() {
    glLineWidth(2);
    glNormal3f(0.8f, 0.5f, 0.2f);
    glBegin(GL_LINE_STRIP);
    glVertex3f(-1, 1, 1);
    glVertex3f(1, 1, 1);
    glVertex3f(1, -1, 1);
    glVertex3f(-1, -1, 1);
    glVertex3f(-1, 1, 1);
    glVertex3f(-1, 1, -1);
    glVertex3f(1, 1, -1);
    glVertex3f(1, -1, -1);
    glVertex3f(-1, -1, -1);
    glVertex3f(-1, 1, -1);
    glEnd();
    glBegin(GL_LINES);
    glVertex3f(-1, -1, 1);
    glVertex3f(-1, -1, -1);
    glVertex3f(1, -1, 1);
    glVertex3f(1, -1, -1);
    glVertex3f(1, 1, 1);
    glVertex3f(1, 1, -1);
    glEnd();
    // North arrow on the top face; its tip points to -z, north, since north is stored negated.
    glBegin(GL_LINE_LOOP);
    glVertex3f(0, 1, -0.5f);
    glVertex3f(0.4f, 1, 0.5f);
    glVertex3f(0, 1, 0.3f);
    glVertex3f(-0.4f, 1, 0.5f);
    glEnd();
}

void drawLegs() {
    glLineWidth(4);
    // Clamped so that a lines value beyond the table never reads past von and nach.
    const int n = lines < kMaxRows ? lines : kMaxRows;
    for (int i = 0; i < n; ++i) {
        normalisieren(von[i], nach[i], kLegNormalPoint);
        glBegin(GL_LINES);
        glVertex3dv(von[i]);
        glVertex3dv(nach[i]);
        glEnd();
    }
}

void drawProfiles() {
    forEachCell(0, tripoints, [](const int* v, int d) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int i = 0; i < d; ++i) {
            // The first two vertices borrow the strip's last points.
            const double* p = tri[v[i]];
            // The indices wrap around the strip: with d = 4, vertex 0 takes v[3] and v[2], vertex
            // 1 takes v[0] and v[3].
            const double* p1 = tri[v[(i - 1 + d) % d]];
            const double* p2 = tri[v[(i - 2 + 2 * d) % d]];
            // A triangle strip flips its winding with every vertex, so the two neighbours swap on
            // odd vertices to keep the normals on one side.
            if (i % 2 == 0) {
                normalisieren(p, p2, p1);
            } else {
                normalisieren(p, p1, p2);
            }
            glVertex3dv(p);
        }
        glEnd();
    });
}

void drawTubes() {
    // Tube indices count from the tube file's first point, so they are checked against the tube's
    // point count and shifted by tripoints into tri, while durchmesser takes them unshifted: with
    // tripoints 300, index 5 reads tri[305] and durchmesser[5].
    forEachCell(tubelinepointsstart, tubepoints - tripoints, [](const int* w, int n) {
        for (int j = 0; j + 1 < n; ++j) {
            const double* a = tri[tripoints + w[j]];
            const double* b = tri[tripoints + w[j + 1]];
            zylinder(a[0], a[1], a[2], durchmesser[w[j]] / 2, b[0], b[1], b[2],
                     durchmesser[w[j + 1]] / 2);
        }
    });
}

bool profilesLoaded() { return tripoints > 0 && tripoints <= kMaxModelPoints; }
// readTubes leaves tubepoints equal to tripoints when no tube was read, which fails the middle
// test.
bool tubesLoaded() {
    return tripoints >= 0 && tubepoints > tripoints && tubepoints <= kMaxModelPoints;
}

}  // namespace

// OpenGL takes a light position through the modelview matrix current at the call.
void setLightPositions() {
    glLightfv(GL_LIGHT0, GL_POSITION, light0pos[lightRow()]);
    glLightfv(GL_LIGHT1, GL_POSITION, light1pos[lightRow()]);
}

void setShadeModel() { glShadeModel(smooth ? GL_SMOOTH : GL_FLAT); }

void setViewport(int width, int height) { glViewport(0, 0, width, height); }

void InitMaterials() {
    static const float ambient[] = {0.1f, 0.1f, 0.1f, 1};
    static const float diffuse[] = {0.5f, 1, 1, 1};
    static const float modelAmbient[] = {1, 1, 1, 1};
    static const float twoSided[] = {0};
    static const float shininess[] = {60};
    static const float specular[] = {0.2f, 0.2f, 0.2f, 1};
    static const float materialDiffuse[] = {0.5f, 0.28f, 0.38f, 1};

    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, light0pos[lightRow()]);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_POSITION, light1pos[lightRow()]);
    glEnable(GL_LIGHT1);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    glLightModelfv(GL_LIGHT_MODEL_TWO_SIDE, twoSided);
    glEnable(GL_LIGHTING);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, materialDiffuse);
}

// A context's whole state is set here, so draw_surface can call it again whenever the drawing area
// changes size.
void init_gl() {
    glClearColor(0, 0, 0, 0);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    InitMaterials();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A drawing area of height 0 has no aspect; draw it as a square until it gets one.
    const float a = fshoehe > 0 ? static_cast<float>(fsbreite) / static_cast<float>(fshoehe) : 1.0f;
    // Half-width a keeps the aspect; verschx and verschy shift the window and zoom narrows it: 800
    // by 600, zoom 2, no shift gives -0.667 .. 0.667 by -0.5 .. 0.5.
    glFrustum((verschx - a) / zoom, (verschx + a) / zoom, (verschy - 1) / zoom,
              (verschy + 1) / zoom, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The cube then lies between z = -5 and -3, entirely past the near plane at 1.
    glTranslatef(0, 0, -4);
}

void draw_surface() {
    // Starting at -1, the first frame always sets up the context.
    static int oldfsbreite = -1;
    static int oldfshoehe = -1;
    if (fsbreite != oldfsbreite || fshoehe != oldfshoehe) {
        oldfsbreite = fsbreite;
        oldfshoehe = fshoehe;
        init_gl();
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glRotatef(yrot, 0, 1, 0);
    glRotatef(xrot, static_cast<float>(std::cos(yrot * kPi / 180)), 0,
              static_cast<float>(std::sin(yrot * kPi / 180)));
    if (kasten) drawBox();
    if (messzug && surveyDrawable) drawLegs();
    if (huelle && profilesLoaded()) drawProfiles();
    if (tubes && tubesLoaded()) drawTubes();
    glPopMatrix();
    glFlush();
}

// Cross product of p1 - p0 and p2 - p0: p0 at the origin, p1 (1, 0, 0) and p2 (0, 1, 0) give (0,
// 0, 1); a degenerate triangle keeps length 1 and passes p0.
void normalisieren(const double* p0, const double* p1, const double* p2) {
    const double ux = p1[0] - p0[0], uy = p1[1] - p0[1], uz = p1[2] - p0[2];
    const double wx = p2[0] - p0[0], wy = p2[1] - p0[1], wz = p2[2] - p0[2];
    const double n[3] = {uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx};
    double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len == 0) len = 1;
    const double v[3] = {n[0] / len + p0[0], n[1] / len + p0[1], n[2] / len + p0[2]};
    glNormal3dv(v);
}

void zylinder(double x1, double y1, double z1, double r1, double x2, double y2, double z2,
              double r2) {
    glPushMatrix();
    glTranslatef(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(z1));
    const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A segment of length 0 has no direction: it is drawn along the local z axis, flat.
    const double a = len > 0 ? std::asin(dy / len) : 0;
    const double c = std::cos(a) * len;
    // asin yields only -90 .. 90 degrees, so the clamp keeps rounding beyond ±1 from giving NaN
    // and the dz test below picks the back half.
    double s = c != 0 ? dx / c : 0;
    if (s > 1) s = 1;
    if (s < -1) s = -1;
    double b = std::asin(s);
    if (dz > 0) b = kPi - b;
    // The turn about y swings local z toward the segment: along +x, b is 90 degrees and the turn
    // of 270 about -y maps local z onto +x; the tilt by a about -x is applied first.
    glRotated(b * 180 / kPi + 180, 0, -1, 0);
    glRotated(a * 180 / kPi, -1, 0, 0);

    glBegin(GL_QUAD_STRIP);
    // Starts at the corner before t = 0 so the first normal has a predecessor; the fifth step at
    // 2π repeats the first corner and closes the four sides.
    double previous[3] = {r1 * std::sin(-kPi / 2), r1 * std::cos(-kPi / 2), 0};
    for (int k = 0; k <= 4; ++k) {
        const double t = k * 2 * kPi / 4;
        const double start[3] = {r1 * std::sin(t), r1 * std::cos(t), 0};
        const double end[3] = {r2 * std::sin(t), r2 * std::cos(t), len};
        normalisieren(previous, start, end);
        glVertex3dv(start);
        glVertex3dv(end);
        previous[0] = start[0];
        previous[1] = start[1];
        previous[2] = start[2];
    }
    glEnd();
    glPopMatrix();
}
