/*
 * Keeps a surface's drawing state in Impl's member s and brings a QPainter in line with it only
 * when something is about to be drawn. Setters change s and call Invalidate where Prepare depends
 * on the value; the next Prepare then sets up pen, brush, font, clip, transform and composition
 * mode for the use asked for. Lines may be queued, so setters that would change their look call
 * FlushLines first, while the old state still holds. Attach and Detach tie the painter to a
 * device, and s outlives both.
 */
#include "platform/gui/CDC.h"

#include "platform/gui/CDCImpl.h"
#include "platform/gui/FontMatch.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/QtFont.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

QList<qreal> DashPattern(int32_t style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {1, 1};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

namespace {

constexpr int kDefaultFontPixels = 16;
constexpr int kLargestFontPixels = 20000;

// The size QFont takes is the em in pixels. A negative lfHeight is the em itself, so -12 gives 12;
// a positive one is the height of the whole cell and is converted with the font's own metrics. The
// probe must therefore already carry family, weight and slant.
int FontPixelSize(const LOGFONT& description, const QFont& probe)
{
    // Widened to 64 bits before the sign is turned, as the negative of the smallest int32_t does
    // not fit in 32.
    if (description.lfHeight < 0)
        return std::min(-int64_t(description.lfHeight), int64_t(kLargestFontPixels));
    if (description.lfHeight == 0)
        return kDefaultFontPixels;
    // A cell height: scale the em so that ascent and descent fill it.
    QFont reference(probe);
    // Measured at a large size so that rounding in the metrics hardly counts. With ascent plus
    // descent of 1250 at 1000 pixels, an lfHeight of 20 gives 20 * 1000 / 1250 = 16.
    reference.setPixelSize(1000);
    const QFontMetricsF metrics(reference);
    const double cell = metrics.ascent() + metrics.descent();
    const double em = cell > 0 ? description.lfHeight * 1000.0 / cell : description.lfHeight;
    return int(std::clamp(std::lround(em), 1L, long(kLargestFontPixels)));
}

}  // namespace

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF FromQRgb(QRgb rgb)
{
    return RgbColor(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb)));
}

// --- Impl --------------------------------------------------------------

bool CDC::Impl::Attach(QPaintDevice* target, QImage* raster)
{
    // The old device gets its queued lines and loses the painter first, so a failure below leaves
    // the surface without a device rather than on the old one.
    Detach();
    if (!target || (raster && raster->isNull()))
        return false;
    if (!painter.begin(target))
        return false;
    device = target;
    image = raster;
    appliedClip.reset();
    ForgetFont();
    painter.setRenderHint(QPainter::Antialiasing, false);
    Invalidate();
    return true;
}

void CDC::Impl::Detach()
{
    if (painter.isActive()) {
        FlushLines();
        painter.end();
    }
    device = nullptr;
    image = nullptr;
    Invalidate();
}

QPainter::CompositionMode CDC::Impl::Composition() const
{
    if (!CanUseRasterOps())
        return QPainter::CompositionMode_SourceOver;
    switch (s.rop) {
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

QPen CDC::Impl::MakeSolidPen(COLORREF color) const
{
    QPen pen(ToQColor(color));
    pen.setWidthF(leastPenWidth);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QPen CDC::Impl::MakePen() const
{
    const CPen& source = s.pen;
    if (source.GetStyle() == PS_NULL)
        return QPen(Qt::NoPen);
    COLORREF color = source.GetColor();
    if (s.rop == R2_BLACK)
        color = 0;
    else if (s.rop == R2_WHITE)
        color = RgbColor(255, 255, 255);
    QPen pen = MakeSolidPen(color);
    // Widths 0 and 1 both stay at leastPenWidth from MakeSolidPen, where 0 is Qt's cosmetic
    // hairline: one device pixel under any transform.
    if (source.GetWidth() > 1) {
        // Wide pens are solid with round ends, as drawn by the plotter-like
        // devices this surface stands in for; on paper the ends are flat, so
        // that a line is as long as drawn.
        pen.setWidthF(std::max<double>(source.GetWidth(), leastPenWidth));
        pen.setCapStyle(printing ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else if (source.GetStyle() != PS_SOLID) {
        pen.setDashPattern(DashPattern(source.GetStyle()));
    }
    return pen;
}

QBrush CDC::Impl::MakeBrush(const CBrush& brush) const
{
    switch (brush.GetKind()) {
    case CBrush::kSolid: return QBrush(ToQColor(brush.GetColor()));
    case CBrush::kPattern: {
        QImage tile(8, 8, QImage::Format_RGB32);
        const QRgb fore = ToQColor(s.textColor).rgb();
        const QRgb back = ToQColor(s.bkColor).rgb();
        // Column 0 tests bit 7, so a row of 0x80 has its leftmost pixel in the background colour
        // and the other seven in the text colour.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                tile.setPixel(x, y, (brush.GetPattern()[y] >> (7 - x)) & 1 ? back : fore);
        // The inverse cancels the painter's transform: at a scale of 2 the tile is shrunk to a
        // half and still covers 8 device pixels. SetWorldTransform refuses singular transforms, so
        // there is an inverse to take.
        QBrush result(tile);
        // Patterns stay aligned to the device whatever the world transform.
        result.setTransform(s.world.inverted());
        return result;
    }
    default: return QBrush(Qt::NoBrush);
    }
}

// The order matters: family, weight and slant come before FontPixelSize, which measures with them,
// and the pixel size before the stretch, which is relative to the natural width at that size.
QFont ToQFont(const CFont& made)
{
    const LOGFONT& description = made.GetLogFont();
    QFont font;
    CString family = made.GetResolvedFamily();
    if (family.IsEmpty())
        family = MatchFontFace(description.lfFaceName, description.lfWeight,
                               description.lfItalic != 0).family.c_str();
    font.setFamily(QString::fromUtf8(family.c_str()));
    font.setWeight(QFont::Weight(std::clamp(description.lfWeight > 0 ? description.lfWeight : 400, 1, 1000)));
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    font.setPixelSize(FontPixelSize(description, font));
    // QFont takes no width in pixels, only a percentage: an lfWidth of 6 where characters average
    // 8 gives a stretch of 75.
    if (description.lfWidth > 0) {
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(int(std::clamp(std::lround(100.0 * description.lfWidth / natural), 1L, 4000L)));
    }
    return font;
}

// Made on first use and kept until ForgetFont, which spares matching and measuring for each text.
// A setter of anything that goes into it, such as the font or charExtra, has to call ForgetFont,
// or text keeps its old look.
const QFont& CDC::Impl::MakeFont() const
{
    if (madeFont)
        return *madeFont;
    QFont font = ToQFont(s.font);
    if (s.charExtra != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, s.charExtra);
    if (bitsPerPixel <= 8)
        font.setStyleStrategy(QFont::NoAntialias);
    madeFont = font;
    return *madeFont;
}

QRect CDC::Impl::DeviceRect() const
{
    if (!device)
        return QRect();
    return QRect(0, 0, device->width(), device->height());
}

// A rectangle never equals a general path here, even if both cover the same area; ApplyClip then
// merely sets the clip once more.
bool DeviceClip::operator==(const DeviceClip& other) const
{
    if (!path || !other.path)
        return !path && !other.path;
    if (isRect || other.isRect)
        return isRect == other.isRect && rect == other.rect;
    return *path == *other.path;
}

void CDC::Impl::ApplyClip()
{
    if (appliedClip && *appliedClip == s.clip)
        return;
    // QPainter reads a clip in its current coordinates and s.clip is in device pixels, so the
    // transform must be the identity here. For the same reason Prepare sets the world transform
    // only after this call.
    painter.setWorldTransform(QTransform());
    if (!s.clip.path)
        painter.setClipping(false);
    else if (s.clip.isRect)
        painter.setClipRect(s.clip.rect);
    else
        painter.setClipPath(*s.clip.path);
    appliedClip = s.clip;
}

void CDC::Impl::ApplyBrush(const QBrush& brush)
{
    if (!(painter.brush() == brush))
        painter.setBrush(brush);
}

// Returns at once while the last preparation for the same use still holds, so code that changes
// state read here, or sets the painter directly, must call Invalidate or put back what it changed.
void CDC::Impl::Prepare(Use use)
{
    if (prepared == use)
        return;
    // Lines queued earlier belong beneath what is drawn next, so they go out before the painter is
    // set up for it.
    if (use != Use::Lines)
        FlushLines();
    ApplyClip();
    if (painter.worldTransform() != s.world)
        painter.setWorldTransform(s.world);
    const QPainter::CompositionMode mode = use == Use::Copy ? QPainter::CompositionMode_SourceOver : Composition();
    if (painter.compositionMode() != mode)
        painter.setCompositionMode(mode);
    switch (use) {
    case Use::Lines:
        painter.setPen(MakePen());
        ApplyBrush(Qt::NoBrush);
        break;
    case Use::Shapes:
        painter.setPen(MakePen());
        ApplyBrush(MakeBrush(s.brush));
        break;
    case Use::Text:
        painter.setPen(ToQColor(s.textColor));
        ApplyBrush(Qt::NoBrush);
        painter.setFont(MakeFont());
        break;
    default: break;
    }
    prepared = use;
}

// --- Life and device ---------------------------------------------------

CDC::CDC() : m_impl(std::make_unique<Impl>())
{
    EnsureGuiApplication();
}

// Members of a subclass are already destroyed when this runs, so a subclass that owns its device
// has to detach it in its own destructor.
CDC::~CDC()
{
    m_impl->Detach();
}

bool CDC::IsPrinting() const
{
    return m_impl->printing;
}

void CDC::SetLeastPenWidth(double dots)
{
    m_impl->FlushLines();
    m_impl->leastPenWidth = std::isfinite(dots) && dots > 0.0 ? dots : 0.0;
    m_impl->Invalidate();
}

double CDC::GetLeastPenWidth() const
{
    return m_impl->leastPenWidth;
}

double CDC::GetDevicePixelRatio() const
{
    return m_impl->device ? m_impl->device->devicePixelRatio() : 1.0;
}

int32_t CDC::GetDeviceCaps(int32_t index) const
{
    const Impl& d = *m_impl;
    const QRect area = d.DeviceRect();
    const QSize page = d.physicalSize.isEmpty() ? area.size() : d.physicalSize;
    switch (index) {
    case TECHNOLOGY: return d.printing ? DT_RASPRINTER : DT_RASDISPLAY;
    // Dots to millimetres: 1920 dots at 96 per inch are 20 inches, or 508 mm. The dots per inch
    // must not be 0.
    case HORZSIZE: return int32_t(std::lround(area.width() * 25.4 / d.dotsPerInchX));
    case VERTSIZE: return int32_t(std::lround(area.height() * 25.4 / d.dotsPerInchY));
    case HORZRES: return area.width();
    case VERTRES: return area.height();
    case BITSPIXEL: return d.bitsPerPixel;
    case PLANES: return 1;
    case LOGPIXELSX: return d.dotsPerInchX;
    case LOGPIXELSY: return d.dotsPerInchY;
    case PHYSICALWIDTH: return page.width();
    case PHYSICALHEIGHT: return page.height();
    case PHYSICALOFFSETX: return d.physicalOffset.x();
    case PHYSICALOFFSETY: return d.physicalOffset.y();
    default: return 0;
    }
}

void CDC::Flush()
{
    m_impl->FlushLines();
}

// --- State -------------------------------------------------------------

int CDC::SaveDC()
{
    m_impl->saved.push_back(m_impl->s);
    return int(m_impl->saved.size());
}

bool CDC::RestoreDC(int savedDC)
{
    Impl& d = *m_impl;
    const int count = int(d.saved.size());
    // Negative levels count back from the newest: with 3 saved, -1 gives 3 + 1 - 1 = 3 and -3
    // gives 1. Level 0 and levels beyond the count are refused with nothing changed.
    const int level = savedDC < 0 ? count + 1 + savedDC : savedDC;
    if (level < 1 || level > count)
        return false;
    d.FlushLines();
    d.s = d.saved[size_t(level - 1)];
    d.saved.resize(size_t(level - 1));
    d.Invalidate();
    d.ForgetFont();
    return true;
}

CPen CDC::SelectObject(const CPen& pen)
{
    m_impl->FlushLines();
    m_impl->Invalidate();
    m_impl->linePhase = 0;
    return std::exchange(m_impl->s.pen, pen);
}

CBrush CDC::SelectObject(const CBrush& brush)
{
    m_impl->Invalidate();
    return std::exchange(m_impl->s.brush, brush);
}

CFont CDC::SelectObject(const CFont& font)
{
    m_impl->Invalidate();
    m_impl->ForgetFont();
    return std::exchange(m_impl->s.font, font);
}

const CPen& CDC::GetCurrentPen() const { return m_impl->s.pen; }
const CBrush& CDC::GetCurrentBrush() const { return m_impl->s.brush; }
const CFont& CDC::GetCurrentFont() const { return m_impl->s.font; }

// Invalidates for text and also for pattern brushes, whose 0 bits take this colour. Queued lines
// do not use it, so they need no flush.
COLORREF CDC::SetTextColor(COLORREF color)
{
    m_impl->Invalidate();
    return std::exchange(m_impl->s.textColor, color & 0x00FFFFFFu);
}

COLORREF CDC::GetTextColor() const { return m_impl->s.textColor; }

COLORREF CDC::SetBkColor(COLORREF color)
{
    m_impl->FlushLines();
    m_impl->Invalidate();
    return std::exchange(m_impl->s.bkColor, color & 0x00FFFFFFu);
}

COLORREF CDC::GetBkColor() const { return m_impl->s.bkColor; }

int32_t CDC::SetBkMode(int32_t mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    // Lines already queued keep the old mode. Prepare does not read the mode, so nothing has to be
    // invalidated.
    m_impl->FlushLines();
    return std::exchange(m_impl->s.bkMode, mode);
}

int32_t CDC::GetBkMode() const { return m_impl->s.bkMode; }

int32_t CDC::SetROP2(int32_t rop)
{
    switch (rop) {
    case R2_BLACK: case R2_NOT: case R2_XORPEN: case R2_MASKPEN: case R2_NOTXORPEN:
    case R2_NOP: case R2_COPYPEN: case R2_MERGEPEN: case R2_WHITE:
        break;
    default: return 0;
    }
    m_impl->FlushLines();
    m_impl->Invalidate();
    return std::exchange(m_impl->s.rop, rop);
}

int32_t CDC::GetROP2() const { return m_impl->s.rop; }

uint32_t CDC::SetTextAlign(uint32_t flags)
{
    return std::exchange(m_impl->s.textAlign, flags);
}

uint32_t CDC::GetTextAlign() const { return m_impl->s.textAlign; }

int32_t CDC::SetTextCharacterExtra(int32_t extra)
{
    m_impl->Invalidate();
    m_impl->ForgetFont();
    return std::exchange(m_impl->s.charExtra, extra);
}

int32_t CDC::SetGraphicsMode(int32_t mode)
{
    if (mode != GM_COMPATIBLE && mode != GM_ADVANCED)
        return 0;
    // Keeps the rule that a surface in GM_COMPATIBLE has the identity transform: the caller must
    // reset the transform before going back.
    if (mode == GM_COMPATIBLE && !m_impl->s.world.isIdentity())
        return 0;
    return std::exchange(m_impl->s.graphicsMode, mode);
}

int32_t CDC::GetGraphicsMode() const { return m_impl->s.graphicsMode; }

int32_t CDC::SetStretchBltMode(int32_t mode)
{
    if (mode != BLACKONWHITE && mode != COLORONCOLOR && mode != HALFTONE)
        return 0;
    return std::exchange(m_impl->s.stretchMode, mode);
}

// --- Transform -----------------------------------------------------------

bool CDC::SetWorldTransform(const XFORM& t)
{
    if (m_impl->s.graphicsMode != GM_ADVANCED)
        return false;
    const QTransform world(t.eM11, t.eM12, t.eM21, t.eM22, t.eDx, t.eDy);
    // A determinant of 0, as from a scale of 0, means there is no inverse, which MakeBrush needs.
    // A refusal leaves the old transform in force.
    const double det = world.determinant();
    if (!std::isfinite(det) || det == 0.0 || !std::isfinite(t.eDx) || !std::isfinite(t.eDy))
        return false;
    m_impl->FlushLines();
    m_impl->s.world = world;
    m_impl->Invalidate();
    return true;
}

XFORM CDC::GetWorldTransform() const
{
    const QTransform& w = m_impl->s.world;
    return XFORM{float(w.m11()), float(w.m12()), float(w.m21()), float(w.m22()), float(w.dx()),
                 float(w.dy())};
}

CPoint CDC::LPtoDP(CPoint point) const
{
    // Mapped in floating point and rounded once, halves away from zero: at a scale of 1.5, 3 maps
    // to 5 and -3 to -5.
    const QPointF device = m_impl->s.world.map(QPointF(point.x, point.y));
    return CPoint{int32_t(std::lround(device.x())), int32_t(std::lround(device.y()))};
}
