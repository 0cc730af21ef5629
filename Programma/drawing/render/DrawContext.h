#pragma once

#include "drawing/render/DrawSettings.h"
#include "drawing/render/DrawingResources.h"

#include "platform/ColorRef.h"
#include "platform/gui/CDC.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>

class CHatchPattern;
class CLineType;
class CSymbol;
class CSymbolTileCache;
class CTextStyle;
class CTLXCurve;
class CTLXLayer;
class CTLXLayers;
class CTransform2D;

// The block reference whose contents are being drawn: its colour, line type,
// line weight and layer, which the contents' by-block values take.
struct CBlockContext
{
    int16_t color = 7;
    int16_t lineType = -3;
    int16_t lineWeight = 0;
    const CTLXLayer* layer = nullptr;
    bool inside = false;
};

// The one object every 2D drawing routine paints through. Its owner gives
// it the view's settings and the drawing's resources, calls Begin, draws,
// and calls End, which puts back what Begin and the drawing changed on the
// device context. In between it keeps the state of the paint: the pen,
// brush and font last selected, the resolved colour and line type, the
// layer table and text style in use, the pen overrides and the block being
// drawn.
class CDrawContext
{
public:
    CDrawContext();
    virtual ~CDrawContext();
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    // --- Settings and resources, set by the owner ----------------------

    const CDrawSettings& Settings() const { return m_settings; }
    CDrawSettings& ChangeSettings() { return m_settings; }
    const CDrawingResources& Resources() const { return m_resources; }
    CDrawingResources& ChangeResources() { return m_resources; }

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
    bool IsPrinting() const { return m_settings.printing || m_settings.printPreview; }
    // The settings' pixel density on screen; 1 on paper or for a density
    // that is no number above 1.
    double ScreenDensity() const;

    // --- State of the paint --------------------------------------------

    // The layer table of the collection being drawn (Begin clears it).
    const CTLXLayers* GetLayers() const { return m_layers; }
    void SetLayers(const CTLXLayers* layers) { m_layers = layers; }
    // The text style that characters and styled transforms use.
    const CTextStyle* GetTextStyle() const { return m_textStyle; }
    void SetTextStyle(const CTextStyle* style) { m_textStyle = style; }
    // Pen overrides, which parts of a paint change and put back: every pen
    // dotted and cosmetic; a width in pixels for every pen (-1 none); by-layer
    // colours resolved to the override colour, which is also the pattern
    // colour.
    bool AreDottedPens() const { return m_dottedPens; }
    void SetDottedPens(bool dotted) { m_dottedPens = dotted; }
    int GetForcedLineWidth() const { return m_forcedLineWidth; }
    void SetForcedLineWidth(int width) { m_forcedLineWidth = width; }
    bool IsOverrideByLayer() const { return m_overrideByLayer; }
    void SetOverrideByLayer(bool on) { m_overrideByLayer = on; }
    COLORREF GetOverrideColor() const { return m_overrideColor; }
    void SetOverrideColor(COLORREF color) { m_overrideColor = color; }
    // Set by Begin to the outermost level.
    const CBlockContext& GetBlockContext() const { return m_block; }
    void SetBlockContext(const CBlockContext& block) { m_block = block; }
    // External references being drawn.
    int GetXRefNesting() const { return m_xrefNesting; }
    void SetXRefNesting(int nesting) { m_xrefNesting = nesting; }
    // Whether the collection drawing still draws the current print area
    // after its entities (the owner asks for it before the paint).
    bool IsPrintAreaRequested() const { return m_printAreaRequested; }
    void SetPrintAreaRequested(bool requested) { m_printAreaRequested = requested; }
    // The curves of a toolpath being drawn.
    bool IsToolpathMode() const { return m_toolpathMode; }
    void SetToolpathMode(bool on) { m_toolpathMode = on; }
    // From the background colour, at Begin: a dark background draws in white
    // and rubber-bands in the inverse of the background.
    void UpdateContrastColours();
    bool IsDarkBackground() const { return m_darkBackground; }
    // Whether contrasting colours on the background are light.
    static bool IsDark(COLORREF background);
    COLORREF GetContrastColor() const { return m_contrastColor; }
    COLORREF GetRubberBandColor() const { return m_rubberBandColor; }
    // The CAM option "CAM Material block color" as Begin found it.
    COLORREF GetMaterialColor() const { return m_materialColor; }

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

    // --- World transforms ----------------------------------------------

    // The view's own transform: identity, or the rotation about its centre.
    void ApplyWorldTransform();
    // Text of the current text style written at (0, 0) lands on (x, y),
    // turned by the angle (radians).
    void SetTextStyleTransform(double x, double y, double angle);
    void SetTextTransform(double x, double y, const CTransform2D& transform);

private:
    // The transform, moved up by the device top, onto the surface.
    void ApplyToSurface(CTransform2D transform) const;
    void SelectSolidBrush(COLORREF color, COLORREF& slotColor);
    void SelectFont();

    CDrawSettings m_settings;
    CDrawingResources m_resources;

    const CTLXLayers* m_layers = nullptr;
    const CTextStyle* m_textStyle = nullptr;
    bool m_dottedPens = false;
    int m_forcedLineWidth = -1;
    bool m_overrideByLayer = false;
    COLORREF m_overrideColor = 0;
    CBlockContext m_block;
    int m_xrefNesting = 0;
    bool m_printAreaRequested = false;
    bool m_toolpathMode = false;
    bool m_darkBackground = false;
    COLORREF m_contrastColor = 0;
    COLORREF m_rubberBandColor = RgbColor(255, 255, 255);
    COLORREF m_materialColor = 0;

    bool m_active = false;
    int m_savedDC = 0;
    double m_previousLeastPenWidth = 0.0;
    bool m_leastPenWidthRaised = false;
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
