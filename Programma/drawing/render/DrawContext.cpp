/*
 * Turns the colour, line type and weight codes of entities into pens, and text styles into fonts,
 * on one device context, and builds the world transforms that drawing goes through. Begin records
 * the device's state and End unwinds it; drawing belongs between the two. Resolution leaves
 * results behind: ResolveColor keeps the palette index and SelectLineType the line type, and
 * GetEntityLineWidth reads both, so they must run before it for the same entity. SetPen compares a
 * request with the last pen after applying the overrides, so the remembered values must match what
 * the device really holds.
 */
#include "drawing/render/DrawContext.h"

#include "drawing/render/SymbolTile.h"

#include "drawing/styles/ColorPalette.h"
#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/LineType.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/styles/LineWeightTable.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/TextStyle.h"

#include "core/Globals.h"
#include "core/StringMapFile.h"
#include "core/Tolerances.h"
#include "core/Transform2D.h"
#include "core/ViewTransform.h"
#include "core/gui/ApplyToDC.h"
#include "platform/gui/CRect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

COLORREF g_CamMaterialBlockColor = 0;

namespace {

constexpr int kScreenWidthCap = 20;          // pixels
// Bounds what a very high density can do: together with the width cap, a line on screen is at most
// 160 pixels wide.
constexpr double kMostDensity = 8.0;
constexpr double kTallestFontPixels = 10000.0;

}  // namespace

CDrawContext::CDrawContext() = default;

// Defined here, where CSymbolTileCache is complete; the header merely declares it, and the
// unique_ptr needs the full type to delete it.
CDrawContext::~CDrawContext() = default;

CSymbolTileCache& CDrawContext::GetSymbolTiles()
{
    // Made on first use and kept across End, so later paints with this context find the tiles
    // again.
    if (!m_symbolTiles)
        m_symbolTiles = std::make_unique<CSymbolTileCache>();
    return *m_symbolTiles;
}

// --- Bracketing --------------------------------------------------------------

int CDrawContext::Begin()
{
    CDC* dc = m_settings.dc;
    // Brackets do not nest. A second Begin answers 0 and changes nothing, but End would still
    // close the outer one, so call End only after a Begin that answered 1.
    if (m_active || !dc)
        return 0;
    m_active = true;
    // Must precede SetBackgroundColors below, which is given the dark flag worked out here.
    UpdateContrastColours();
    if (!m_resources.palette)
        m_resources.palette = &g_ColorTable;
    dc->SetBkColor(m_settings.backgroundColor);
    dc->SetBkMode(TRANSPARENT);
    // GDI accepts world transforms in the advanced mode only.
    dc->SetGraphicsMode(GM_ADVANCED);
    m_layers = nullptr;
    m_hasFont = false;
    m_penStyle = PS_SOLID;
    m_penWidth = 0;
    m_penColor = 0;
    // Matches the three values just stored, so a first request for a black solid hairline needs no
    // new pen. The device's former pen is kept for End.
    m_previousPen = dc->SelectObject(CPen(PS_SOLID, 0, 0));
    m_penReplaced = true;
    m_brushColor = m_fillBrushColor = kNoColor;
    m_resources.palette->SetBackgroundColors(m_darkBackground);
    m_materialColor = g_CamMaterialBlockColor;
    // The line-weight setting is about the screen: a printout keeps weights.
    if (m_resources.lineWeights && !m_resources.lineWeights->GetApplyOnScreen() && !IsPrinting())
        m_forcedLineWidth = 0;
    m_currentLineType = nullptr;
    m_resolvedColorIndex = 0;
    m_block = CBlockContext();
    // Taken before the clip and the world transform are set, so that restoring it removes both.
    m_savedDC = dc->SaveDC();
    m_previousLeastPenWidth = dc->GetLeastPenWidth();
    // Raised only above what the device already has: with density 2 and a least width of 1 it
    // becomes 2, while density 1 leaves it alone. The flag tells End whether there is anything to
    // undo.
    m_leastPenWidthRaised = ScreenDensity() > m_previousLeastPenWidth && ScreenDensity() > 1.0;
    if (m_leastPenWidthRaised)
        dc->SetLeastPenWidth(ScreenDensity());
    // Done before the view's transform is set, because GDI takes the rectangle in logical
    // coordinates and a rotation would turn it.
    if (const CRect* clip = m_settings.clipRect)
        dc->IntersectClipRect(clip->left, clip->top, clip->right, clip->bottom);
    ApplyWorldTransform();
    return 1;
}

void CDrawContext::End()
{
    // Makes a repeated End, or one after a failed Begin, do nothing.
    if (!m_active)
        return;
    m_active = false;
    // SaveDC answers 0 on failure, and then there is no state to restore.
    if (m_savedDC != 0)
        m_settings.dc->RestoreDC(m_savedDC);
    m_savedDC = 0;
    if (m_leastPenWidthRaised)
        m_settings.dc->SetLeastPenWidth(m_previousLeastPenWidth);
    m_leastPenWidthRaised = false;
    // After the restore, which would bring back Begin's own pen.
    if (m_penReplaced)
        m_settings.dc->SelectObject(m_previousPen);
    m_penReplaced = false;
    m_currentLineType = nullptr;
    m_resolvedColorIndex = 0;
    // Forgets the font, so the next paint selects its own instead of trusting a match with this
    // one.
    if (m_hasFont)
        m_fontDescription = LOGFONT();
    m_hasFont = false;
}

// --- Property resolution -------------------------------------------------------

COLORREF CDrawContext::ResolveColor(const CTLXCurve& entity)
{
    int index = entity.GetColor();
    // By block. An entity of colour -2 inside a reference coloured -1 on a layer of colour 3 gets
    // 3; a reference that is itself -2 gives 7, as does the outermost level by its default.
    if (index == -2) {
        index = m_block.color;
        if (index == -2)
            index = 7;
        else if (index == -1)
            index = m_block.inside && m_block.layer ? m_block.layer->m_color : 7;
    } else if (index == -1) {
        // Returns ahead of the forced colour and leaves the resolved index as it was.
        if (m_overrideByLayer)
            return m_overrideColor;
        index = m_layers && entity.GetLayer() < m_layers->GetCount()
                    ? m_layers->GetLayer(entity.GetLayer()).m_color
                    : 7;
    }
    // Stored before the forced colour is considered, so by-colour widths still follow the entity's
    // own colour when everything is drawn in one.
    m_resolvedColorIndex = index;
    if (m_settings.forcedColor != kNoColor)
        return m_settings.forcedColor;
    return m_resources.palette ? m_resources.palette->GetColor(index) : 0;
}

int16_t CDrawContext::ResolveLineTypeIndex(const CTLXCurve& entity) const
{
    // -1 means nothing is forced; any other value replaces the entity's line type, including -3
    // for continuous.
    if (m_settings.forcedLineType != -1)
        return m_settings.forcedLineType;
    const int16_t own = entity.GetLineType();
    if (own >= 0)
        return own;
    if (own == -1)
        return m_layers && entity.GetLayer() < m_layers->GetCount()
                   ? m_layers->GetLayer(entity.GetLayer()).m_lineType
                   : int16_t(-3);
    if (own == -2) {
        // A by-block entity takes the reference's own line type, or that of the reference's layer
        // when the reference is by layer. Anything else ends as continuous.
        if (m_block.lineType >= 0)
            return m_block.lineType;
        if (m_block.lineType == -1 && m_block.inside && m_block.layer)
            return m_block.layer->m_lineType;
    }
    return -3;
}

CLineType* CDrawContext::SetCurrentLineType(int16_t index)
{
    if (index == -3)
        return nullptr;
    // Other negative indexes, or a missing table, do clear the current line type, unlike -3 above.
    m_currentLineType = index >= 0 && m_resources.lineTypes ? m_resources.lineTypes->GetAt(index) : nullptr;
    return m_currentLineType;
}

CLineType* CDrawContext::SelectLineType(const CTLXCurve& entity)
{
    return SetCurrentLineType(ResolveLineTypeIndex(entity));
}

CHatchPattern* CDrawContext::SetCurrentHatchPattern(int16_t index)
{
    // A negative index answers null but keeps the current pattern; a missing table clears it.
    if (index < 0)
        return nullptr;
    m_currentHatchPattern = m_resources.hatchPatterns ? m_resources.hatchPatterns->GetAt(index) : nullptr;
    return m_currentHatchPattern;
}

int CDrawContext::GetEntityLineWidth(const CTLXCurve& entity)
{
    // Order of precedence: a forced width, then the switch that turns weights off (0, a hairline),
    // then the entity's weight.
    if (m_forcedLineWidth != -1)
        return m_forcedLineWidth;
    if (!m_settings.applyLineWeights)
        return 0;
    int weight = entity.GetLineWeight();
    const CLineWeightTable* weights = m_resources.lineWeights;
    // The printing option replaces whatever weight the entity has, so this has to happen before
    // the switch.
    if (IsPrinting() && weights && weights->GetApplyColorWeightsWhenPrinting())
        weight = kWeightByColor;
    switch (weight) {
    case kWeightByColor:
        // Relies on ResolveColor having run for this entity; the index is otherwise that of an
        // earlier one.
        weight = weights ? weights->GetColorWeight(m_resolvedColorIndex) : 0;
        break;
    case kWeightByLineType:
        weight = weights && m_currentLineType ? weights->ToWeightUnits(m_currentLineType->m_weight, kWeightMillimetres)
                                              : 0;
        break;
    case kWeightDefault: weight = weights ? weights->GetDefaultWeight() : 0; break;
    case kWeightByBlock:
        // The reference's weight is followed one step, to its layer when it is by layer; by block
        // again gives 0.
        weight = m_block.lineWeight;
        if (weight == kWeightByBlock)
            weight = 0;
        else if (weight == kWeightByLayer)
            weight = m_block.inside && m_block.layer ? m_block.layer->m_lineWeight : 0;
        break;
    case kWeightByLayer:
        if (!m_layers)
            return 0;
        weight = entity.GetLayer() < m_layers->GetCount() ? m_layers->GetLayer(entity.GetLayer()).m_lineWeight : 0;
        break;
    default: break;
    }
    // A weight still negative here, such as a code taken from a layer, is not resolved further and
    // becomes 0.
    return LineWeightToPixels(int16_t(std::max(0, weight)));
}

double CDrawContext::ScreenDensity() const
{
    const double density = m_settings.pixelDensity;
    // 1.5 stays 1.5, 12 becomes 8, and 0.5 or a NaN becomes 1.
    return !IsPrinting() && std::isfinite(density) && density > 1.0 ? std::min(density, kMostDensity) : 1.0;
}

int CDrawContext::LineWeightToPixels(int16_t weight) const
{
    // A unit factor of zero would divide by zero below, so it gives a hairline.
    if (!m_settings.view || ExactlyEqual(m_resources.unitFactor, 0.0))
        return 0;
    // The weight is in hundredths of a millimetre: 25 with unit factor 1 and magnification 1 is a
    // drawing length of 0.25, which the view turns into pixels.
    const int pixels =
        m_settings.view->ToDeviceLengthX(weight * 0.01 / m_resources.unitFactor * m_resources.widthMagnification);
    // The cap grows with the density, 40 pixels at density 2, so thick lines keep their proportion
    // to the screen. Printing is not capped.
    const int cap = static_cast<int>(std::lround(kScreenWidthCap * ScreenDensity()));
    if (!IsPrinting() && pixels > cap)
        return cap;
    return pixels;
}

double CDrawContext::ToDeviceLength(double length) const
{
    // Applies the units and the magnification but not the view's scale. The unit factor must not
    // be zero.
    return length / m_resources.unitFactor * m_resources.widthMagnification;
}

// --- Pens, brushes, fonts --------------------------------------------------------

void CDrawContext::SetPen(int32_t style, int32_t width, COLORREF color)
{
    // Dotting wins over a forced width and sets width 0, since plain GDI pens show dots only when
    // they are thin.
    if (m_dottedPens) {
        style = PS_DOT;
        width = 0;
    } else if (m_forcedLineWidth != -1) {
        width = m_forcedLineWidth;
    }
    // Compared after the overrides, so switching one on or off yields a new pen even for an
    // unchanged request.
    if (style == m_penStyle && width == m_penWidth && color == m_penColor)
        return;
    m_penStyle = style;
    m_penWidth = width;
    m_penColor = color;
    if (m_settings.dc)
        m_settings.dc->SelectObject(CPen(style, width, color));
}

void CDrawContext::SelectEntityPen(const CTLXCurve& entity)
{
    // Resolved in its own statement because GetEntityLineWidth reads the index it stores, and C++
    // does not fix the order in which arguments are evaluated.
    const COLORREF color = ResolveColor(entity);
    SetPen(PS_SOLID, GetEntityLineWidth(entity), color);
}

void CDrawContext::SelectSolidBrush(COLORREF color, COLORREF& slotColor)
{
    // The slot's old colour is not used to skip the selection: both slots share the device's one
    // brush, so the other may have replaced it since.
    slotColor = color;
    if (m_settings.dc)
        m_settings.dc->SelectObject(CBrush(color));
}

void CDrawContext::SetBrush(COLORREF color)
{
    SelectSolidBrush(color, m_brushColor);
}

void CDrawContext::SelectBrushColor(COLORREF color)
{
    SelectSolidBrush(color, m_fillBrushColor);
}

void CDrawContext::SelectFont()
{
    if (m_settings.dc)
        m_settings.dc->SelectObject(CFont(m_fontDescription));
    m_hasFont = true;
}

int CDrawContext::SelectTextFont(const CTextStyle& style)
{
    if (!m_settings.view)
        return 0;
    const double factor = g_FontSizeCorrections.GetFontSizeFactor(style.m_face);
    const double pixels = m_settings.view->ToDeviceLengthX(style.m_height * factor);
    // Written as a negated comparison so that a NaN height is refused too. Nothing has been
    // changed at this point.
    if (!(std::fabs(pixels) <= kTallestFontPixels))
        return 0;
    // A negative height asks GDI for the character height rather than the cell height. The
    // fraction is cut off: 12.7 pixels gives -12.
    const auto height = int32_t(-pixels);
    const uint8_t italic = style.m_fontStyle == kFontItalic || style.m_fontStyle == kFontBoldItalic;
    const int32_t weight = style.m_fontStyle == kFontBold || style.m_fontStyle == kFontBoldItalic ? 900 : 0;
    // Underlining is not compared, so a match keeps what SetFontUnderline last set; a newly built
    // description starts without it.
    if (m_hasFont && CString(m_fontDescription.lfFaceName).CompareNoCase(style.m_face) == 0 &&
        m_fontDescription.lfWeight == weight && m_fontDescription.lfHeight == height &&
        m_fontDescription.lfItalic == italic)
        return 1;
    m_fontDescription = LOGFONT();
    SetFaceName(m_fontDescription, style.m_face);
    m_fontDescription.lfItalic = italic;
    m_fontDescription.lfWeight = weight;
    m_fontDescription.lfHeight = height;
    m_fontDescription.lfCharSet = 1;
    SelectFont();
    return 1;
}

void CDrawContext::SetFontUnderline(bool underline)
{
    m_fontDescription.lfUnderline = underline ? 1 : 0;
    SelectFont();
}

CSymbol* CDrawContext::FindSymbol(const char* name) const
{
    // A name the drawing's symbols lack is still looked for in the program's library.
    if (m_resources.symbols)
        if (CSymbol* found = m_resources.symbols->FindByName(name))
            return found;
    return g_SymbolLibrary.FindByName(name);
}

bool CDrawContext::IsDark(COLORREF background)
{
    // The three channels add up to at most 765, so the limit is about half: grey 127 gives 381 and
    // is dark, grey 128 gives 384 and is light.
    return GetRValue(background) + GetGValue(background) + GetBValue(background) < 383;
}

void CDrawContext::UpdateContrastColours()
{
    const COLORREF background = m_settings.backgroundColor;
    m_darkBackground = IsDark(background);
    if (m_darkBackground) {
        // The mask clears the top byte, which the inversion would set and which is not part of an
        // RGB colour.
        m_rubberBandColor = ~background & 0x00FFFFFFu;
        m_contrastColor = RgbColor(255, 255, 255);
    } else {
        m_rubberBandColor = background;
        m_contrastColor = 0;
    }
}

// --- World transforms ------------------------------------------------------------

void CDrawContext::ApplyToSurface(CTransform2D transform) const
{
    if (!m_settings.dc)
        return;
    // Applied after the rest of the transform, so it shifts final device positions: with a device
    // left of 100, a point at x 130 lands at 30 on the surface.
    if (m_settings.deviceLeft != 0 || m_settings.deviceTop != 0)
        transform.Translate(-double(m_settings.deviceLeft), -double(m_settings.deviceTop));
    ApplyToDC(transform, *m_settings.dc);
}

void CDrawContext::ApplyWorldTransform()
{
    CTransform2D transform;
    // Rotates about (0, 0) first and then moves that origin to the centre; the reverse order would
    // swing the centre itself round.
    if (m_settings.rotationOn) {
        transform.Rotate(m_settings.rotationAngle);
        transform.Translate(m_settings.rotationCentreX, m_settings.rotationCentreY);
    }
    ApplyToSurface(transform);
}

namespace {

// The device point of (x, y), turned back by the view's rotation so that the
// rotation about its centre lands it where the view shows it.
void PlaceTransform(CTransform2D& transform, double deviceX, double deviceY, bool rotate,
                    const CDrawSettings& settings)
{
    if (rotate) {
        transform.Translate(settings.rotationCentreX, settings.rotationCentreY);
        const double c = std::cos(-settings.rotationAngle);
        const double s = std::sin(-settings.rotationAngle);
        // Both results are computed before either coordinate is overwritten. At a quarter turn,
        // device point (10, 0) becomes (0, -10), which is then added to the centre.
        const double x = deviceX * c - deviceY * s;
        const double y = deviceY * c + deviceX * s;
        deviceX = x;
        deviceY = y;
    }
    transform.Translate(deviceX, deviceY);
}

}  // namespace

void CDrawContext::SetTextStyleTransform(double x, double y, double angle)
{
    const CViewTransform* view = m_settings.view;
    if (!m_textStyle || !view || !m_settings.dc)
        return;
    CTransform2D transform;
    const double width = m_textStyle->m_widthFactor;
    // Scale, mirroring and slant act about the text's own origin, so they have to be in the matrix
    // before the rotation and the move.
    transform.SetElement(0, 0, m_textStyle->m_backwards ? -width : width);
    transform.SetElement(1, 1, m_textStyle->m_upsideDown ? -1.0 : 1.0);
    transform.SetElement(0, 1, std::tan(double(m_textStyle->m_obliqueAngle)));
    // Text without a noticeable angle in an unrotated view skips the rotation and is simply moved
    // to its device point.
    const bool rotate = m_settings.rotationOn || std::fabs(angle) > kAngleTolRad;
    if (rotate)
        transform.Rotate(angle + m_settings.rotationAngle);
    PlaceTransform(transform, view->ToDeviceX(x), view->ToDeviceY(y), rotate, m_settings);
    ApplyToSurface(transform);
}

void CDrawContext::SetTextTransform(double x, double y, const CTransform2D& placement)
{
    const CViewTransform* view = m_settings.view;
    if (!view || !m_settings.dc)
        return;
    // Works on a copy. The view's rotation follows the placement, so any offset the placement
    // contains is turned with the view.
    CTransform2D transform = placement;
    if (m_settings.rotationOn)
        transform.Rotate(m_settings.rotationAngle);
    PlaceTransform(transform, view->ToDeviceX(x), view->ToDeviceY(y), m_settings.rotationOn, m_settings);
    ApplyToSurface(transform);
}
