/*
 * Holds one value for the whole program, starting at millimetres.
 */
#include "drawing/styles/UnitFactor.h"

double g_CurrentUnitFactor = 1.0;
