#pragma once

#include "platform/ColorRef.h"
#include "platform/gui/CDC.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>

struct CBoundingBox;
class CColorPalette;
class CHatchPattern;
class CHatchPatternTable;
class CLineType;
class CLineTypeTable;
class CLineWeightTable;
class CSymbol;
class CSymbolLibrary;
class CSymbolTileCache;
class CTextStyle;
class CTLXCurve;
class CTLXCurves;
class CTLXLayer;
class CTLXLayers;
class CTransform2D;
class IDrawnEntities;
class IEntityGrips;
struct CViewTransform;

// No colour: the value of the colour overrides when they are off.
constexpr COLORREF kNoColor = 0xFFFFFFFFu;

// The one object every 2D drawing routine paints through: the device
// context, the view transform from world to device, the tables that
// resolve an entity's colour, line type and line weight, the pen, brush and
// font last selected, and the world rotation of the whole view. The owner
// sets the fields, calls Begin, draws, and calls End, which puts back what
// Begin and the drawing changed on the device context. Tables are borrowed.
class CDrawContext
{
public:
    CDrawContext();
    virtual ~CDrawContext();
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    // --- Bracketing ----------------------------------------------------

    // 1, or 0 when already active or without a device context.
    int Begin();
    void End();
    bool IsActive() const { return m_active; }

    // --- Property resolution -------------------------------------------

    // The RGB colour of the entity; keeps the resolved index.
    COLORREF ResolveColor(const CTLXCurve& entity);
    int GetResolvedColorIndex() const { return m_resolvedColorIndex; }
    // -3 means none (continuous).
    int16_t ResolveLineTypeIndex(const CTLXCurve& entity) const;
    // -3 keeps the current line type and answers null.
    CLineType* SetCurrentLineType(int16_t index);
    CLineType* SelectLineType(const CTLXCurve& entity);
    CLineType* GetCurrentLineType() const { return m_currentLineType; }
    CHatchPattern* SetCurrentHatchPattern(int16_t index);
    CHatchPattern* GetCurrentHatchPattern() const { return m_currentHatchPattern; }
    // Pixels.
    int GetEntityLineWidth(const CTLXCurve& entity);
    // Hundredths of a millimetre to pixels, at most 20 unless printing.
    int LineWeightToPixels(int16_t weight) const;
    double ToDeviceLength(double length) const;
    bool IsPrinting() const { return m_printing || m_printPreview; }

    // --- Pens, brushes, fonts ------------------------------------------

    // A new pen only when style, width or colour differ from the last one.
    void SetPen(int32_t style, int32_t width, COLORREF color);
    void SelectEntityPen(const CTLXCurve& entity);
    // The device's pen was changed behind the context (a state restored):
    // the next SetPen makes its pen whatever it asks for.
    void MarkPenStale() { m_penStyle = -1; }
    int32_t GetPenStyle() const { return m_penStyle; }
    int32_t GetPenWidth() const { return m_penWidth; }
    COLORREF GetPenColor() const { return m_penColor; }
    // Two solid-brush slots, each reselected without change for its colour.
    void SetBrush(COLORREF color);
    void SelectBrushColor(COLORREF color);
    // The style's font at the view's scale; 0 (nothing changed) when it
    // would be taller than 10000 pixels.
    int SelectTextFont(const CTextStyle& style);
    void SetFontUnderline(bool underline);
    const LOGFONT& GetFontDescription() const { return m_fontDescription; }
    // From the drawing's symbols, else the program's archive.
    CSymbol* FindSymbol(const char* name) const;
    // Symbol tiles of hatches rendered while this context draws, so that
    // regions hatched alike render each tile once.
    CSymbolTileCache& GetSymbolTiles();
    void UpdateContrastColours();

    // --- World transforms ----------------------------------------------

    // The view's own transform: identity, or the rotation about its centre.
    void ApplyWorldTransform();
    // Text of the current text style written at (0, 0) lands on (x, y),
    // turned by the angle (radians).
    void SetTextStyleTransform(double x, double y, double angle);
    void SetTextTransform(double x, double y, const CTransform2D& transform);

    // --- Fields set by the owner ---------------------------------------

    CDC* m_pDC = nullptr;
    CViewTransform* m_pViewTransform = nullptr;
    const CBoundingBox* m_pVisibleBox = nullptr;  // entities outside are skipped; null: none
    const CRect* m_pClipRect = nullptr;           // intersected with the clip at Begin
    int m_drawInfiniteLines = 1;
    COLORREF m_backgroundColor = RgbColor(255, 255, 255);
    COLORREF m_rubberBandColor = RgbColor(255, 255, 255);
    COLORREF m_contrastColor = 0;
    int m_darkBackground = 0;
    int m_dottedPens = 0;                 // every pen dotted, width 0
    COLORREF m_forcedColor = kNoColor;
    int m_forcedLineWidth = -1;           // pixels
    int16_t m_forcedLineType = -1;
    double m_lineTypeScale = 1.0;
    double m_unitFactor = 1.0;            // millimetres per drawing unit
    double m_widthMagnification = 1.0;
    int m_printing = 0;
    int m_printPreview = 0;
    double m_drawingTolerance;            // drawing units
    COLORREF m_materialColor = 0;

    // Tables; null ones fall back as the resolution rules say.
    CSymbolLibrary* m_pSymbols = nullptr;
    CLineTypeTable* m_pLineTypes = nullptr;
    CHatchPatternTable* m_pHatchPatterns = nullptr;
    CColorPalette* m_pPalette = nullptr;
    CLineWeightTable* m_pLineWeights = nullptr;
    const CTLXLayers* m_pLayers = nullptr;      // set by the collection drawing
    const CTextStyle* m_pTextStyle = nullptr;  // current text style

    // Overrides and block context.
    int m_overrideByLayer = 0;            // by-layer colours take m_overrideColor
    COLORREF m_overrideColor = 0;         // also the pattern colour
    int16_t m_blockColor = 7;
    int16_t m_blockLineType = -3;
    int16_t m_blockLineWeight = 0;
    int m_insideBlock = 0;
    const CTLXLayer* m_pBlockLayer = nullptr;
    int m_skipLayerTest = 0;
    int m_xrefNesting = 0;                // external references being drawn
    const IEntityGrips* m_pGrips = nullptr;  // grip lists of entities whose grips are shown
    IDrawnEntities* m_pDrawn = nullptr;      // told of every drawn entity

    // Switches read by entity drawing.
    int m_inverseOutlines = 0;
    int m_drawSelection = 1;              // 0: selected entities look like the others
    COLORREF m_textGripColor = RgbColor(0, 255, 0);
    int m_showPoints = 1;
    int m_toolpathMode = 0;
    int m_showStartPoints = 0;            // CAM: start points and directions
    int m_showVertices = 0;
    int m_showBridges = 0;
    int m_floodFill = 1;                  // pattern-path fills
    int m_fillRegions = 1;
    double m_minRegionFillArea = 0.0;     // square pixels; smaller regions are not filled
    int m_pathTexts = 1;
    int m_showTexts = 1;                  // else texts draw their frame
    double m_minTextPixels = 3.0;         // smaller texts draw their frame
    int m_markSelectedTexts = 1;          // checkerboard through selected glyphs
    int m_drawPrintArea = 0;
    int32_t m_currentPrintAreaId = 0;
    COLORREF m_regionFillColor = RgbColor(0, 255, 0);
    CFont m_gripLabelFont;

    // The view's rotation through the device's world transform.
    int m_rotationOn = 0;
    double m_rotationAngle = 0.0;         // radians
    double m_rotationCentreX = 0.0;       // device units
    double m_rotationCentreY = 0.0;

private:
    void SelectSolidBrush(COLORREF color, COLORREF& slotColor);
    void SelectFont();

    bool m_active = false;
    int m_savedDC = 0;
    CPen m_previousPen;
    bool m_penReplaced = false;
    int32_t m_penStyle = -1;
    int32_t m_penWidth = -1;
    COLORREF m_penColor = kNoColor;
    COLORREF m_brushColor = kNoColor;
    COLORREF m_fillBrushColor = kNoColor;
    bool m_hasFont = false;
    LOGFONT m_fontDescription;
    CLineType* m_currentLineType = nullptr;
    CHatchPattern* m_currentHatchPattern = nullptr;
    int m_resolvedColorIndex = 0;
    std::unique_ptr<CSymbolTileCache> m_symbolTiles;
};

// The program-wide CAM option "CAM Material block color", copied at Begin.
extern COLORREF g_CamMaterialBlockColor;
