/*
 * Places the symbols of a hatch on a lattice of rows and stamps a picture of the symbol at the
 * lattice points near the region. The two entry points, one for symbols on a family's lines and
 * one for a free grid, turn scaled spacings, skew and origin into a SymbolRows anchored near the
 * centre of the region's extents. StampSymbol then fetches the tile for the symbol's size, angle,
 * colour and line width, and StampRows walks the rows. Places stay in drawing units until the
 * moment of stamping.
 */
#include "drawing/render/HatchSymbols.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/HatchLines.h"
#include "drawing/render/SymbolTile.h"

#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/ColorPalette.h"

#include "core/BoundingBox.h"
#include "core/Tolerances.h"
#include "core/ViewTransform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLeastGridSpacing = 1.0;
constexpr double kLeastLineSymbolSpacing = 0.1;
constexpr double kReachFactor = 0.8;

// Rows of symbols: row k starts at base + (k shift, within one spacing)
// along + k across; its symbols lie at offset + j along.
struct SymbolRows
{
    HatchFrame frame;
    double baseX = 0.0, baseY = 0.0;
    double along = 0.0;
    double across = 0.0;
    double shift = 0.0;
    double offset = 0.0;
};

double LargestSide(const CSymbol& symbol)
{
    const CBoundingBox box = symbol.GetCurves().MeasureExtents();
    return std::max(box.Width(), box.Height());
}

// The spacing's size at the scale, raised to the least, with its sign.
double ScaledSpacing(double spacing, double s, double least)
{
    // A spacing of -2 at scale 0.01 with a least of 0.1 becomes -0.1. A zero spacing becomes the
    // least, so StampRows does not divide by zero.
    const double size = std::max(std::fabs(s * spacing), least);
    return spacing < 0.0 ? -size : size;
}

COLORREF SymbolColor(CDrawContext& context, const CTLXCurve& entity, int16_t color)
{
    // The forced colour wins over the symbol's own. The entity's colour is the last resort, for an
    // index of zero or less or when there is no palette.
    if (context.Settings().forcedColor != kNoColor)
        return context.Settings().forcedColor;
    if (color > 0 && context.Resources().palette)
        return context.Resources().palette->GetColor(color);
    return context.ResolveColor(entity);
}

int SymbolLineWidth(const CDrawContext& context, int16_t weight)
{
    return weight > 0 ? context.LineWeightToPixels(weight) : -1;
}

// The whole range of k with |k step + start| within reach.
void RangeWithin(double reach, double start, double step, long& first, long& last)
{
    // With reach 10, start 3 and step 4 this gives k from -3 to 1, the places -9 to 7. The step
    // must be positive; when nothing fits, last falls below first and the caller's loop does not
    // run.
    first = static_cast<long>(std::ceil((-reach - start) / step));
    last = static_cast<long>(std::floor((reach - start) / step));
}

void StampRows(CDrawContext& context, CSymbolTile& tile, SymbolRows rows, const CBoundingBox& grown, double reach)
{
    double along = std::fabs(rows.along);
    double across = std::fabs(rows.across);
    const double places = (2.0 * reach / along + 1.0) * (2.0 * reach / across + 1.0);
    if (!std::isfinite(places))
        return;
    // Both spacings grow by the square root of the excess, since the count falls with their
    // product: 800000 places against 200000 doubles each. The shift grows with them, which keeps
    // the slant of the rows.
    if (places > kMostHatchSymbols) {
        const double widen = std::sqrt(places / kMostHatchSymbols);
        along *= widen;
        across *= widen;
        rows.shift *= widen;
    }
    const CViewTransform& view = *context.Settings().view;
    const HatchFrame& f = rows.frame;
    long firstRow = 0, lastRow = 0;
    RangeWithin(reach, 0.0, across, firstRow, lastRow);
    for (long k = firstRow; k <= lastRow; ++k) {
        // The sign of the row spacing decides to which side the shifted rows advance, so it is put
        // back here. The sign of the spacing along can be dropped, because j runs both ways and
        // gives the same places.
        const double v = k * across * (rows.across < 0.0 ? -1.0 : 1.0);
        // Whole spacings are taken out of the shift without changing the row's places: for k = 7,
        // shift 3 and spacing 10, the row starts 1 along, not 21.
        const double start = rows.offset + std::fmod(k * rows.shift, along);
        long first = 0, last = 0;
        RangeWithin(reach, start, along, first, last);
        for (long j = first; j <= last; ++j) {
            const double t = start + j * along;
            const double x = rows.baseX + t * f.ux + v * f.vx;
            const double y = rows.baseY + t * f.uy + v * f.vy;
            if (x >= grown.left && x <= grown.right && y >= grown.bottom && y <= grown.top)
                tile.Stamp(*context.Settings().dc, view.ToDeviceX(x), view.ToDeviceY(y));
        }
    }
}

// The symbol's tile at its size (drawing units), rendered once per drawing
// context, stamped over the
// region's extents grown by twice that size.
void StampSymbol(CDrawContext& context, const CTLXCurve& entity, const CSymbol& symbol, double size, double angle,
                 COLORREF color, int lineWidth, const SymbolRows& rows)
{
    const double pixels = size * std::fabs(context.Settings().view->scaleX);
    CSymbolTile* tile = context.GetSymbolTiles().Find(context, symbol, pixels, angle, color, lineWidth);
    if (!tile)
        return;
    CBoundingBox grown;
    entity.GetExtents(grown);
    // A symbol placed just outside the region can still reach into it, so the box is grown before
    // places are tested against it.
    grown.left -= 2.0 * size;
    grown.right += 2.0 * size;
    grown.bottom -= 2.0 * size;
    grown.top += 2.0 * size;
    const double reach = kReachFactor * std::max(grown.Width(), grown.Height());
    StampRows(context, *tile, rows, grown, reach);
}

double GridScale(const CDrawContext& context, const CRegionData& region, const CHatchPattern& pattern)
{
    return region.m_hatchScale * pattern.m_scale / context.Resources().unitFactor * context.Resources().widthMagnification;
}

}  // namespace

void DrawHatchLineSymbols(CDrawContext& context, const CTLXCurve& entity, const CRegionData& region,
                          const CHatchPattern& pattern, const CHatchLine& line)
{
    CBoundingBox box;
    entity.GetExtents(box);
    const double baseAngle = pattern.m_angle + region.m_hatchAngle;
    const double s = HatchScale(context, entity, region, pattern) * line.m_lineType.m_scale;
    HatchFamilyLayout layout;
    if (!std::isfinite(s) || !LayOutHatchFamily(box, baseAngle, s, line, layout))
        return;
    const COLORREF color = SymbolColor(context, entity, line.m_color);
    const int lineWidth = SymbolLineWidth(context, line.m_lineWeight);
    for (int i = 0; i < line.m_lineType.m_symbols.GetSize(); ++i) {
        const CLineTypeSymbol& entry = *line.m_lineType.m_symbols.GetAt(i);
        if (entry.m_symbol.GetCurves().GetCount() == 0)
            continue;
        SymbolRows rows;
        rows.frame = layout.frame;
        rows.along = ScaledSpacing(entry.m_spacing, s, kLeastLineSymbolSpacing);
        rows.across = layout.spacing;
        rows.shift = layout.shift;
        rows.offset = s * entry.m_offset;
        ComputeHatchBase(box, rows.along, rows.across, layout.originX, layout.originY, rows.shift, rows.frame,
                         rows.baseX, rows.baseY);
        // An aligned symbol turns with its line; any other keeps its own angle relative to the
        // hatch.
        const double angle = baseAngle + entry.m_angle + (entry.m_align ? line.m_angle : 0.0);
        StampSymbol(context, entity, entry.m_symbol, LargestSide(entry.m_symbol) * s, angle, color, lineWidth,
                    rows);
    }
}

void DrawHatchSymbolGrid(CDrawContext& context, const CTLXCurve& entity, const CRegionData& region,
                         const CHatchPattern& pattern, const CHatchSymbol& grid)
{
    if (grid.m_symbol.m_name.IsEmpty())
        return;
    CBoundingBox box;
    entity.GetExtents(box);
    const double baseAngle = pattern.m_angle + region.m_hatchAngle;
    const double s = GridScale(context, region, pattern);
    SymbolRows rows;
    rows.frame = HatchFrameAt(baseAngle + grid.m_gridAngle);
    rows.along = ScaledSpacing(grid.m_spacing, s, kLeastGridSpacing);
    rows.across = ScaledSpacing(grid.m_rowSpacing, s, kLeastGridSpacing);
    // The skew becomes a shift per row: rows 10 apart at a skew of an eighth of a turn move 10
    // along for each row.
    rows.shift = std::tan(grid.m_skewAngle) * rows.across;
    if (!std::isfinite(rows.along) || !std::isfinite(rows.across) || !std::isfinite(rows.shift))
        return;
    ComputeHatchBase(box, rows.along, rows.across, s * grid.m_originX, s * grid.m_originY, rows.shift, rows.frame,
                     rows.baseX, rows.baseY);
    StampSymbol(context, entity, grid.m_symbol, LargestSide(grid.m_symbol) * grid.m_scale * s,
                baseAngle + grid.m_rotation, SymbolColor(context, entity, grid.m_color),
                SymbolLineWidth(context, grid.m_lineWeight), rows);
}
