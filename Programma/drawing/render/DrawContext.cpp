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

#include <cmath>
#include <cstring>

COLORREF g_CamMaterialBlockColor = 0;

namespace {

constexpr int kScreenWidthCap = 20;          // pixels
constexpr double kTallestFontPixels = 10000.0;

}  // namespace

CDrawContext::CDrawContext() : m_drawingTolerance(g_DrawingTolerance) {}

CDrawContext::~CDrawContext() = default;

CSymbolTileCache& CDrawContext::GetSymbolTiles()
{
    if (!m_symbolTiles)
        m_symbolTiles = std::make_unique<CSymbolTileCache>();
    return *m_symbolTiles;
}

// --- Bracketing --------------------------------------------------------------

int CDrawContext::Begin()
{
    if (m_active || !m_pDC)
        return 0;
    m_active = true;
    UpdateContrastColours();
    if (!m_pPalette)
        m_pPalette = &g_ColorTable;
    m_pDC->SetBkColor(m_backgroundColor);
    m_pDC->SetBkMode(TRANSPARENT);
    m_pDC->SetGraphicsMode(GM_ADVANCED);
    m_pLayers = nullptr;
    m_hasFont = false;
    m_penStyle = PS_SOLID;
    m_penWidth = 0;
    m_penColor = 0;
    m_previousPen = m_pDC->SelectObject(CPen(PS_SOLID, 0, 0));
    m_penReplaced = true;
    m_brushColor = m_fillBrushColor = kNoColor;
    m_pPalette->SetBackgroundColors(m_darkBackground != 0);
    m_materialColor = g_CamMaterialBlockColor;
    // The line-weight setting is about the screen: a printout keeps weights.
    if (m_pLineWeights && !m_pLineWeights->GetApplyOnScreen() && !IsPrinting())
        m_forcedLineWidth = 0;
    m_currentLineType = nullptr;
    m_resolvedColorIndex = 0;
    m_blockColor = 7;
    m_blockLineType = -3;
    m_blockLineWeight = 0;
    m_insideBlock = 0;
    m_savedDC = m_pDC->SaveDC();
    if (m_pClipRect)
        m_pDC->IntersectClipRect(m_pClipRect->left, m_pClipRect->top, m_pClipRect->right,
                                 m_pClipRect->bottom);
    ApplyWorldTransform();
    return 1;
}

void CDrawContext::End()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_savedDC != 0)
        m_pDC->RestoreDC(m_savedDC);
    m_savedDC = 0;
    // After the restore, which would bring back Begin's own pen.
    if (m_penReplaced)
        m_pDC->SelectObject(m_previousPen);
    m_penReplaced = false;
    m_currentLineType = nullptr;
    m_resolvedColorIndex = 0;
    if (m_hasFont)
        m_fontDescription = LOGFONT();
    m_hasFont = false;
}

// --- Property resolution -------------------------------------------------------

COLORREF CDrawContext::ResolveColor(const CTLXCurve& entity)
{
    int index = entity.GetColor();
    if (index == -2) {
        index = m_blockColor;
        if (index == -2)
            index = 7;
        else if (index == -1)
            index = m_insideBlock && m_pBlockLayer ? m_pBlockLayer->m_color : 7;
    } else if (index == -1) {
        if (m_overrideByLayer)
            return m_overrideColor;
        index = m_pLayers && entity.GetLayer() < m_pLayers->GetCount()
                    ? m_pLayers->GetLayer(entity.GetLayer()).m_color
                    : 7;
    }
    m_resolvedColorIndex = index;
    if (m_forcedColor != kNoColor)
        return m_forcedColor;
    return m_pPalette ? m_pPalette->GetColor(index) : 0;
}

int16_t CDrawContext::ResolveLineTypeIndex(const CTLXCurve& entity) const
{
    if (m_forcedLineType != -1)
        return m_forcedLineType;
    const int16_t own = entity.GetLineType();
    if (own >= 0)
        return own;
    if (own == -1)
        return m_pLayers && entity.GetLayer() < m_pLayers->GetCount()
                   ? m_pLayers->GetLayer(entity.GetLayer()).m_lineType
                   : int16_t(-3);
    if (own == -2) {
        if (m_blockLineType >= 0)
            return m_blockLineType;
        if (m_blockLineType == -1 && m_insideBlock && m_pBlockLayer)
            return m_pBlockLayer->m_lineType;
    }
    return -3;
}

CLineType* CDrawContext::SetCurrentLineType(int16_t index)
{
    if (index == -3)
        return nullptr;
    m_currentLineType = index >= 0 && m_pLineTypes ? m_pLineTypes->GetAt(index) : nullptr;
    return m_currentLineType;
}

CLineType* CDrawContext::SelectLineType(const CTLXCurve& entity)
{
    return SetCurrentLineType(ResolveLineTypeIndex(entity));
}

CHatchPattern* CDrawContext::SetCurrentHatchPattern(int16_t index)
{
    if (index < 0)
        return nullptr;
    m_currentHatchPattern = m_pHatchPatterns ? m_pHatchPatterns->GetAt(index) : nullptr;
    return m_currentHatchPattern;
}

int CDrawContext::GetEntityLineWidth(const CTLXCurve& entity)
{
    if (m_forcedLineWidth != -1)
        return m_forcedLineWidth;
    int weight = entity.GetLineWeight();
    if (IsPrinting() && m_pLineWeights && m_pLineWeights->GetApplyColorWeightsWhenPrinting())
        weight = kWeightByColor;
    switch (weight) {
    case kWeightByColor:
        weight = m_pLineWeights ? m_pLineWeights->GetColorWeight(m_resolvedColorIndex) : 0;
        break;
    case kWeightByLineType:
        weight = m_pLineWeights && m_currentLineType
                     ? m_pLineWeights->ToWeightUnits(m_currentLineType->m_weight, kWeightMillimetres)
                     : 0;
        break;
    case kWeightDefault: weight = m_pLineWeights ? m_pLineWeights->GetDefaultWeight() : 0; break;
    case kWeightByBlock:
        weight = m_blockLineWeight;
        if (weight == kWeightByBlock)
            weight = 0;
        else if (weight == kWeightByLayer)
            weight = m_insideBlock && m_pBlockLayer ? m_pBlockLayer->m_lineWeight : 0;
        break;
    case kWeightByLayer:
        if (!m_pLayers)
            return 0;
        weight = entity.GetLayer() < m_pLayers->GetCount()
                     ? m_pLayers->GetLayer(entity.GetLayer()).m_lineWeight
                     : 0;
        break;
    default: break;
    }
    return LineWeightToPixels(int16_t(std::max(0, weight)));
}

int CDrawContext::LineWeightToPixels(int16_t weight) const
{
    if (!m_pViewTransform || m_unitFactor == 0.0)
        return 0;
    const int pixels = m_pViewTransform->ToDeviceLengthX(weight * 0.01 / m_unitFactor * m_widthMagnification);
    if (!IsPrinting() && pixels > kScreenWidthCap)
        return kScreenWidthCap;
    return pixels;
}

double CDrawContext::ToDeviceLength(double length) const
{
    return length / m_unitFactor * m_widthMagnification;
}

// --- Pens, brushes, fonts --------------------------------------------------------

void CDrawContext::SetPen(int32_t style, int32_t width, COLORREF color)
{
    if (m_dottedPens) {
        style = PS_DOT;
        width = 0;
    } else if (m_forcedLineWidth != -1) {
        width = m_forcedLineWidth;
    }
    if (style == m_penStyle && width == m_penWidth && color == m_penColor)
        return;
    m_penStyle = style;
    m_penWidth = width;
    m_penColor = color;
    if (m_pDC)
        m_pDC->SelectObject(CPen(style, width, color));
}

void CDrawContext::SelectEntityPen(const CTLXCurve& entity)
{
    const COLORREF color = ResolveColor(entity);
    SetPen(PS_SOLID, GetEntityLineWidth(entity), color);
}

void CDrawContext::SelectSolidBrush(COLORREF color, COLORREF& slotColor)
{
    slotColor = color;
    if (m_pDC)
        m_pDC->SelectObject(CBrush(color));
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
    if (m_pDC)
        m_pDC->SelectObject(CFont(m_fontDescription));
    m_hasFont = true;
}

int CDrawContext::SelectTextFont(const CTextStyle& style)
{
    if (!m_pViewTransform)
        return 0;
    const double factor = g_FontSizeCorrections.GetFontSizeFactor(style.m_face);
    const double pixels = m_pViewTransform->ToDeviceLengthX(style.m_height * factor);
    if (!(std::fabs(pixels) <= kTallestFontPixels))
        return 0;
    const auto height = int32_t(-pixels);
    const uint8_t italic = style.m_fontStyle == kFontItalic || style.m_fontStyle == kFontBoldItalic;
    const int32_t weight = style.m_fontStyle == kFontBold || style.m_fontStyle == kFontBoldItalic ? 900 : 0;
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
    if (m_pSymbols)
        if (CSymbol* found = m_pSymbols->FindByName(name))
            return found;
    return g_SymbolLibrary.FindByName(name);
}

void CDrawContext::UpdateContrastColours()
{
    const int sum = GetRValue(m_backgroundColor) + GetGValue(m_backgroundColor) + GetBValue(m_backgroundColor);
    m_darkBackground = sum < 383;
    if (m_darkBackground) {
        m_rubberBandColor = ~m_backgroundColor & 0x00FFFFFFu;
        m_contrastColor = RgbColor(255, 255, 255);
    } else {
        m_rubberBandColor = m_backgroundColor;
        m_contrastColor = 0;
    }
}

// --- World transforms ------------------------------------------------------------

void CDrawContext::ApplyWorldTransform()
{
    CTransform2D transform;
    if (m_rotationOn) {
        transform.Rotate(m_rotationAngle);
        transform.Translate(m_rotationCentreX, m_rotationCentreY);
    }
    if (m_pDC)
        ApplyToDC(transform, *m_pDC);
}

namespace {

// The device point of (x, y), turned back by the view's rotation so that the
// rotation about its centre lands it where the view shows it.
void PlaceTransform(CTransform2D& transform, double deviceX, double deviceY, bool rotate,
                    double rotation, double centreX, double centreY)
{
    if (rotate) {
        transform.Translate(centreX, centreY);
        const double c = std::cos(-rotation);
        const double s = std::sin(-rotation);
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
    if (!m_pTextStyle || !m_pViewTransform || !m_pDC)
        return;
    CTransform2D transform;
    const double width = m_pTextStyle->m_widthFactor;
    transform.SetElement(0, 0, m_pTextStyle->m_backwards ? -width : width);
    transform.SetElement(1, 1, m_pTextStyle->m_upsideDown ? -1.0 : 1.0);
    transform.SetElement(0, 1, std::tan(double(m_pTextStyle->m_obliqueAngle)));
    const bool rotate = m_rotationOn || std::fabs(angle) > kAngleTolRad;
    if (rotate)
        transform.Rotate(angle + m_rotationAngle);
    PlaceTransform(transform, m_pViewTransform->ToDeviceX(x), m_pViewTransform->ToDeviceY(y), rotate,
                   m_rotationAngle, m_rotationCentreX, m_rotationCentreY);
    ApplyToDC(transform, *m_pDC);
}

void CDrawContext::SetTextTransform(double x, double y, const CTransform2D& placement)
{
    if (!m_pViewTransform || !m_pDC)
        return;
    CTransform2D transform = placement;
    if (m_rotationOn)
        transform.Rotate(m_rotationAngle);
    PlaceTransform(transform, m_pViewTransform->ToDeviceX(x), m_pViewTransform->ToDeviceY(y),
                   m_rotationOn != 0, m_rotationAngle, m_rotationCentreX, m_rotationCentreY);
    ApplyToDC(transform, *m_pDC);
}
