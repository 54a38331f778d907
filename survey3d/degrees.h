// Sine and cosine of an angle in degrees, as the survey reduction turns a shot into coordinates.
#pragma once

// Exact at every multiple of 90 degrees (a vertical shot has no horizontal part, a shot due east
// no northing), and the same bits on every build: the standard library's sine and cosine differ
// between C runtimes in their last bits, and a figure printed from them would too. Within two
// units in the last place of the true value elsewhere; not-a-number for an infinite angle.
double sinDegrees(double degrees);
double cosDegrees(double degrees);
