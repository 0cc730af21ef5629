/*
 * Gives the entity options their starting values: readable mirrored texts, height 10.
 */
#include "drawing/entities/EntityOptions.h"

int g_ReverseTextOnMirror = 0;
double g_DefaultTextHeight = 10.0;
