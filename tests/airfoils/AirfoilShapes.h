#pragma once

#include "airfoils/Profilo.h"

#include <string>

// The NACA sections of tests/data/airfoil-shapes: their file text and the
// airfoil read from it in percent of the chord (the leading edge shared).
std::string ShapeText(const char* name);
CProfilo ShapeAirfoil(const char* name);

// Distance of (x, y), unit chord, from the four-digit section's surface.
double DistanceToNaca(double x, double y, double m, double p, double t);
// Height of the section's point of smallest x, unit chord.
double NacaNoseHeight(double m, double p, double t);
