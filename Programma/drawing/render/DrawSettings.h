#pragma once

#include "platform/ColorRef.h"
#include "platform/gui/CFont.h"

#include <cstdint>

class CDC;
class IDrawnEntities;
class IEntityGrips;
struct CBoundingBox;
struct CRect;
struct CViewTransform;

// No colour: the value of the colour overrides when they are off.
constexpr COLORREF kNoColor = 0xFFFFFFFFu;

// How a view paints: what its owner sets before a paint and the drawing
// routines only read. Pointers are borrowed.
struct CDrawSettings
{
    CDC* dc = nullptr;
    const CViewTransform* view = nullptr;
    const CBoundingBox* visibleBox = nullptr;  // entities outside are skipped; null: none
    // Of the visible box, only the entities the spatial index files in this
    // part are visited (a band of a page), with every one sized as a share
    // of the picture, which may reach the part from afar; null: the whole
    // visible box.
    const CBoundingBox* indexBox = nullptr;
    // The device column and row at the surface's top-left: the view's
    // transform and clip are those of the whole picture, of which the
    // surface is a part.
    int32_t deviceLeft = 0;
    int32_t deviceTop = 0;
    // The whole picture's columns and rows, which what is sized as a share
    // of the surface measures; 0: the surface's own.
    int32_t deviceColumns = 0;
    int32_t deviceRows = 0;
    const CRect* clipRect = nullptr;           // intersected with the clip at Begin
    COLORREF backgroundColor = RgbColor(255, 255, 255);
    bool printing = false;
    bool printPreview = false;

    // Overrides of every entity's own values.
    COLORREF forcedColor = kNoColor;
    int16_t forcedLineType = -1;
    bool skipLayerTest = false;
    bool applyLineWeights = true;              // false: every entity's pen is the thinnest
    // Device pixels per screen pixel of the surface: what is sized in
    // screen pixels (hairlines, grips, the widest screen line) grows by it.
    double pixelDensity = 1.0;

    // Switches read by entity drawing.
    bool drawInfiniteLines = true;
    bool drawSelection = true;                 // false: selected entities look like the others
    bool inverseOutlines = false;              // grip outlines white instead of black
    COLORREF textGripColor = RgbColor(0, 255, 0);
    CFont gripLabelFont;
    bool showPoints = true;
    bool showStartPoints = false;              // CAM: start points and directions
    bool showVertices = false;
    bool showBridges = false;
    bool floodFill = true;                     // pattern-path fills
    bool fillRegions = true;
    double minRegionFillArea = 0.0;            // square pixels; smaller regions are not filled
    bool pathTexts = true;
    bool showTexts = true;                     // else texts draw their frame
    double minTextPixels = 3.0;                // smaller texts draw their frame
    bool markSelectedTexts = true;             // checkerboard through selected glyphs
    int32_t currentPrintAreaId = 0;
    COLORREF regionFillColor = RgbColor(0, 255, 0);

    // The view's rotation through the device's world transform.
    bool rotationOn = false;
    double rotationAngle = 0.0;                // radians
    double rotationCentreX = 0.0;              // device units
    double rotationCentreY = 0.0;

    // The view's interaction: the grip lists of entities whose grips are
    // shown, and the listener told of every drawn entity.
    const IEntityGrips* grips = nullptr;
    IDrawnEntities* drawn = nullptr;
};
