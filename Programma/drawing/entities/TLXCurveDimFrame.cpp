// Framed-text dimensions (kind 22): tolerance frames of up to four rows of
// boxed cells at an anchor, turned by an angle.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimGeometry.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimTextLayout.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/PolylineRecordBuild.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TextMetrics.h"

#include "geomlib/gk_curve.h"

#include <cmath>
#include <vector>

namespace {

// Row height as a multiple of text height: text 2.5 high gives rows of 4.25.
constexpr double kRowHeightFactor = 1.7;
constexpr int kMiddleLeft = 10;
const char* const kSymbolFace = "GravielTSB";

// Left is a drawing coordinate before the frame is turned. An empty cell is still recorded, with
// zero width.
struct Cell
{
    double left = 0.0;
    double width = 0.0;
};

// The y is the row's centre line before turning; its box reaches half a row height above and
// below.
struct Row
{
    std::vector<Cell> cells;
    double width = 0.0;
    double y = 0.0;
};

// Lays the frame text out from the anchor, optionally making its texts.
class FrameLayout
{
public:
    // With a null text set the layout only measures, and gives the same rows as when it makes
    // texts. Symbols use the same style as the text except for the face.
    FrameLayout(const CDimStyle& style, const CPoint2D& anchor, CTLXCurves* texts)
        : m_anchor(anchor), m_texts(texts), m_textStyle(style.m_textStyle), m_symbolStyle(style.m_textStyle)
    {
        m_h = DimScaled(style, style.m_textHeight);
        m_e = m_h / 2.0;
        m_H = kRowHeightFactor * m_h;
        m_symbolStyle.m_face = kSymbolFace;
    }

    double RowHeight() const { return m_H; }

    // Goes through two tolerance rows, the zone row and the datum identifier row, each cell
    // starting where the last one ended. Use a new object for each run: the count of laid-out rows
    // is not reset, so a second run would continue below the first.
    std::vector<Row> Run(const CDimFrameText& t)
    {
        std::vector<Row> rows;
        for (int r = 0; r < 2; ++r) {
            BeginRow();
            StartCell();
            Symbol(t.m_characteristic[r], m_e, m_e, m_e);
            EndCell();
            // The diameter sign, value and condition share one cell and join without a gap. The
            // condition comes last and carries the closing gap, even when it is empty.
            for (int c = 0; c < 2; ++c) {
                StartCell();
                Symbol(t.m_diameter[r][c], m_e, m_e, 0.0);
                Text(t.m_tolerance[r][c], m_e, 0.0, 0.0);
                Symbol(t.m_condition[r][c], m_e, 0.0, m_e);
                EndCell();
            }
            for (int c = 0; c < 3; ++c) {
                StartCell();
                Text(t.m_datum[r][c], m_e, m_e, 0.0);
                Symbol(t.m_datumCondition[r][c], m_e, 0.0, m_e);
                EndCell();
            }
            EndRow(rows);
        }
        BeginRow();
        StartCell();
        Text(t.m_zoneHeight, m_e, m_e, 0.0);
        Symbol(t.m_zoneSymbol, m_e, 0.0, m_e);
        EndCell();
        EndRow(rows);
        BeginRow();
        StartCell();
        Text(t.m_datumIdentifier, m_e, m_e, m_e);
        EndCell();
        EndRow(rows);
        return rows;
    }

private:
    void BeginRow()
    {
        m_row = Row();
        // Only rows that were kept are counted, so the first of them is centred on the anchor and
        // the others follow below without holes.
        m_row.y = m_anchor.y - static_cast<double>(m_laidOut) * m_H;
        m_x = m_anchor.x;
    }
    void EndRow(std::vector<Row>& rows)
    {
        for (const Cell& cell : m_row.cells)
            m_row.width += cell.width;
        // An empty row takes no height: the next one moves up.
        if (m_row.width > kLengthTolMm) {
            rows.push_back(m_row);
            ++m_laidOut;
        }
    }
    void StartCell()
    {
        m_cellLeft = m_x;
        m_cellHasContent = false;
    }
    void EndCell() { m_row.cells.push_back({m_cellLeft, m_x - m_cellLeft}); }

    void Symbol(uint8_t code, double startGap, double joinGap, double afterGap)
    {
        // Code 0 means no symbol and becomes an empty text, which Piece handles as a missing part.
        const char text[2] = {static_cast<char>(code), 0};
        Piece(code ? CString(text) : CString(), m_symbolStyle, startGap, joinGap, afterGap);
    }
    void Text(const CString& text, double startGap, double joinGap, double afterGap)
    {
        Piece(text, m_textStyle, startGap, joinGap, afterGap);
    }
    // Advances the pen by one part of a cell: startGap before the first part, joinGap before a
    // later one, afterGap behind it.
    void Piece(const CString& text, const CTextStyle& style, double startGap, double joinGap, double afterGap)
    {
        if (text.IsEmpty()) {
            // Equal start and after gaps mark a part that closes its cell, so the padding is added
            // even if that part is missing. With text height 2 the gap is 1, and a value 5 wide
            // without a condition fills 1 + 5 + 1 = 7.
            if (m_cellHasContent && std::fabs(afterGap - startGap) < kLengthTolMm)
                m_x += afterGap;
            return;
        }
        m_x += m_cellHasContent ? joinGap : startGap;
        const CTextMetrics metrics = MeasureText(text, style).value_or(NominalTextMetrics(text));
        // Measured widths are in hundredths of the text height: 250 at height 2 and width factor 1
        // gives 5.
        const double width = metrics.width * 0.01 * m_h * style.m_widthFactor;
        if (m_texts)
            if (CTLXCurve* entity = m_texts->AddNew())
                entity->SetText(text, {m_x, m_row.y}, 0.0, 0.0, m_h, kMiddleLeft, style);
        // A width that is not finite or not positive counts as zero, so one bad measurement cannot
        // spoil the positions after it.
        m_x += (std::isfinite(width) && width > 0.0 ? width : 0.0) + afterGap;
        m_cellHasContent = true;
    }

    CPoint2D m_anchor;
    CTLXCurves* m_texts;
    CTextStyle m_textStyle;
    CTextStyle m_symbolStyle;
    double m_h = 0.0, m_e = 0.0, m_H = 0.0;
    int m_laidOut = 0;
    Row m_row;
    double m_x = 0.0;
    double m_cellLeft = 0.0;
    bool m_cellHasContent = false;
};

CDimFrameData* FrameData(const CTLXCurve& e)
{
    return e.GetKind() == CTLXCurve::kDimFrame ? e.GetKindDataAs<CDimFrameData>() : nullptr;
}

struct FrameRows
{
    std::vector<Row> rows;
    double rowHeight = 0.0;
};

// The frame's texts made again in its generated set (a cache), turned by its
// angle; the rows they fill.
FrameRows LayOutFrameTexts(const CTLXCurve& frame, const CDimFrameData& d)
{
    // The set is emptied first, so repeated calls do not pile up duplicate texts.
    d.m_generated->RemoveAll();
    d.m_generated->SetTolerance(frame.GetTolerance());
    FrameLayout layout(*d.m_style, d.m_anchor, d.m_generated.get());
    FrameRows laidOut{layout.Run(d.m_frameText), layout.RowHeight()};
    frame.ApplyDimTextColor();
    // Texts are laid out level and then turned together about the anchor. The returned rows stay
    // unturned, so callers must turn whatever they build from them.
    d.m_generated->RotateAll(d.m_anchor, d.m_angle);
    return laidOut;
}

} // namespace

// Non-finite placement is refused before the old content is cleared. The kind and data are set
// before the rebuild, which would otherwise find no frame data and do nothing.
void CTLXCurve::SetFrameDim(const CPoint2D& anchor, double angle, const CDimFrameText& text, const CDimStyle& style)
{
    if (!DimIsFinite(anchor) || !std::isfinite(angle))
        return;
    Clear(false, false);
    auto data = std::make_unique<CDimFrameData>();
    data->m_anchor = anchor;
    data->m_angle = angle;
    data->m_frameText = text;
    *data->m_style = style;
    data->SetTolerance(m_tolerance);
    SetKindData(std::move(data));
    m_kind = kDimFrame;
    RebuildFrameDim();
    MarkGeometryChanged();
}

void CTLXCurve::RebuildFrameDim()
{
    const auto* d = FrameData(*this);
    if (!d || !d->m_style)
        return;
    const FrameRows laidOut = LayOutFrameTexts(*this, *d);
    const std::vector<Row>& rows = laidOut.rows;
    const double halfRow = laidOut.rowHeight / 2.0;
    const CPoint2D& a = d->m_anchor;
    // The outline starts at the anchor on the left edge, goes up, down the right side row by row,
    // and back, stepping where widths differ. Rows 30 and 20 wide, 4 high, at the origin give
    // (0,0), (0,2), (30,2), (30,-2), (20,-2), (20,-6), (0,-6), (0,0).
    std::vector<CPoint2D> outline{a};
    if (!rows.empty()) {
        outline.push_back({a.x, rows.front().y + halfRow});
        for (const Row& row : rows) {
            outline.push_back({a.x + row.width, row.y + halfRow});
            outline.push_back({a.x + row.width, row.y - halfRow});
        }
        outline.push_back({a.x, rows.back().y - halfRow});
    }
    outline.push_back(a);
    GK_CURVE* record = nullptr;
    for (const CPoint2D& p : outline)
        record = record ? AppendPolylinePoint(record, p) : NewPolylineFromPoint(p);
    if (record) {
        const GK_POINT centre{a.x, a.y};
        // The outline was built level, so it is turned about the anchor by the same angle as the
        // texts.
        record = gk_curve_rotate(record, &centre, d->m_angle);
    }
    SetGeometry(record, false, -1);
}

bool CTLXCurve::GenerateFrameDimCurves(const CDimPens& pens) const
{
    const auto* d = FrameData(*this);
    if (!d || !d->m_style)
        return false;
    // A frame read or copied without its texts makes them again; its outline
    // stays as it was read.
    if (d->m_generated->GetCount() == 0)
        LayOutFrameTexts(*this, *d);
    if (!d->m_patterns[0])
        d->m_patterns[0] = std::make_unique<CPatternPath>();
    CPatternPath& path = *d->m_patterns[0];
    // A path that already has content is reused, so it must be emptied before changed data can
    // show.
    if (path.GetCount() > 0)
        return true;
    CPointArray vertices;
    // The stored outline is already turned, so its points are used directly; only the inner lines
    // below still need turning.
    GetVertexArray(vertices, GetGeometry(1));
    auto add = [&](const CPoint2D& p, const CPoint2D& q) {
        path.AddStyledLine(p.x, p.y, q.x, q.y, pens.lineType, pens.patternScale, pens.lineColor);
    };
    for (int i = 1; i < vertices.GetSize(); ++i)
        add(*vertices.GetAt(i - 1), *vertices.GetAt(i));

    // This layout has no text set: it only recovers the cell edges, and the existing texts stay
    // untouched.
    FrameLayout layout(*d->m_style, d->m_anchor, nullptr);
    const std::vector<Row> rows = layout.Run(d->m_frameText);
    const double halfRow = layout.RowHeight() / 2.0;
    const double c = std::cos(d->m_angle), s = std::sin(d->m_angle);
    const CPoint2D& a = d->m_anchor;
    auto turned = [&](double x, double y) {
        const double dx = x - a.x, dy = y - a.y;
        return CPoint2D{a.x + dx * c - dy * s, a.y + dx * s + dy * c};
    };
    for (const Row& row : rows) {
        const double right = a.x + row.width;
        for (const Cell& cell : row.cells) {
            const double cellRight = cell.left + cell.width;
            // Empty cells get no divider, nor does the cell that ends at the row's right edge,
            // where the outline already has a line.
            if (cell.width > kLengthTolMm && cellRight < right - kLengthTolMm)
                add(turned(cellRight, row.y - halfRow), turned(cellRight, row.y + halfRow));
        }
        // Closes the row below across its own width. Where the next row is wider, the outline's
        // step covers the rest.
        add(turned(right, row.y - halfRow), turned(a.x, row.y - halfRow));
    }
    return true;
}
