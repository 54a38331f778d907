// The 3D scene in OpenGL 1.x immediate mode: box with north arrow, survey legs, profile strips and
// tubes, drawn from the survey table, the model tables and the view settings into the current
// context. Implemented in render_gl.cpp, the only file with GL calls.
#pragma once

// Light positions (w = 0: directional, fixed to the viewer), one row per `lighting` value.
extern const float light0pos[3][4];
extern const float light1pos[3][4];

// The whole state of the current context: clearing, depth test, lights, material, projection.
void init_gl();
// Lights, light model and material.
void InitMaterials();
// One frame into the current context; resets the projection when the drawing area changed size.
void draw_surface();
// Hands OpenGL the unit normal of the triangle p0 p1 p2 plus p0 (each three doubles).
void normalisieren(const double* p0, const double* p1, const double* p2);
// One tapered, four-sided, open tube segment from (x1, y1, z1) radius r1 to (x2, y2, z2) radius r2.
void zylinder(double x1, double y1, double z1, double r1, double x2, double y2, double z2, double r2);

// What the keys change in the current context: the light positions of row `lighting`, the
// shading model of `smooth`, the viewport of a drawing area.
void setLightPositions();
void setShadeModel();
void setViewport(int width, int height);
