/*
 * Starts a resource set with the global drawing tolerance, read at construction.
 */
#include "drawing/render/DrawingResources.h"

#include "core/Globals.h"

CDrawingResources::CDrawingResources() : drawingTolerance(g_DrawingTolerance) {}
