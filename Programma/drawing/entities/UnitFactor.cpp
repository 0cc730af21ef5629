#include "drawing/entities/UnitFactor.h"

double g_CurrentUnitFactor = 1.0;
