// A printing layout printed by the print job: a 100,000-entity sheet into
// PDF against painting the same page by the same code into a 300 dpi
// picture and against drawing its entities with a bare painter into the
// same kind of PDF, the PDF size of a 1,000-entity sheet with texts, and a
// 10 x 10 tiled print against one page of it.

#include "resources/PdfPrint.h"
#include "resources/PrintJob.h"
#include "resources/RasterPrint.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/entities/CurveFlatten.h"
#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TextMetrics.h"
#include "drawing/render/TextMeasure.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/styles/TextStyle.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_types.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/MemoryDC.h"

#include "ScatteredCurves.h"

#include <benchmark/benchmark.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// A2 landscape, the drawing at 1 : 7 on it.
constexpr double kPageWidth = 594.0;
constexpr double kPageHeight = 420.0;
constexpr double kScale = 7.0;
// The layout leaves out 20 mm of the page each way and 7 drawing units go to a millimetre, so the
// sheet is (594 - 20) * 7 = 4018 units wide and (420 - 20) * 7 = 2800 high.
constexpr double kSheetWidth = (kPageWidth - 20.0) * kScale;
constexpr double kSheetHeight = (kPageHeight - 20.0) * kScale;

// The process id in the name keeps two runs at the same time off each other's file. Within a run
// the same name gives the same path, so each pass writes over the file of the last one.
std::string ScratchPdf(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()) + ".pdf"))
        .string();
}

void AddTexts(CTLXCurves& curves, int count, double width, double height)
{
    // A fixed seed puts the texts at the same places in each run, so that times and file sizes can
    // be compared between runs.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(0.0, width), y(0.0, height);
    const CTextStyle style;
    for (int i = 0; i < count; ++i) {
        CTLXCurve& text = *curves.AddNew();
        text.SetText(("Rib " + std::to_string(1000 + i) + " balsa").c_str(), CPoint2D(x(random), y(random), 1), 0.0,
                     0.0, 20.0, 0, style);
    }
}

void AddHatches(CTLXCurves& curves, int count, double width, double height)
{
    CHatchPattern pattern;
    pattern.m_name = "Balsa";
    // One pattern serves all the regions. They take it by index 0 below, which relies on the hatch
    // table being empty before this call.
    pattern.m_lines.AddNew()->m_spacing = 3.0;
    pattern.m_lines.GetAt(0)->m_angle = 0.785398;
    curves.GetHatchStyles().Add(pattern);
    std::mt19937 random(13);
    // The ranges stop 60 and 30 units short of the sheet, the size of the outline made below, so a
    // change of one needs a change of the other.
    std::uniform_real_distribution<double> x(0.0, width - 60.0), y(0.0, height - 30.0);
    for (int i = 0; i < count; ++i) {
        CTLXCurve outline(-1);
        outline.SetChamferedRectangle(CPoint2D(x(random), y(random), 1), 60, 30, 0, 0);
        CTLXCurve& region = *curves.AddNew();
        region.MakeRegionFrom(outline, false, false, 0.0);
        region.SetHatchStyle(0);
    }
}

// Lines, arcs, polylines, circles and splines, with a twentieth texts and
// a hundredth hatched regions.
void FillSheet(CCadDrawing& drawing, int count, double width, double height)
{
    CTLXCurves& curves = *drawing.GetCurves();
    // Integer division: 100,000 entities come to 5,000 texts, 1,000 regions and 94,000 curves, and
    // 1,000 come to 50, 10 and 940. The curves take what is left, so the total stays at count.
    const int texts = count / 20;
    const int hatches = count / 100;
    FillScatteredCurves(curves, count - texts - hatches, std::min(width, height), 7,
                        [](CTLXCurve& e, int i) { e.SetColor(int16_t(1 + i % 7)); });
    AddTexts(curves, texts, width, height);
    AddHatches(curves, hatches, width, height);
}

// Width and height are in page millimetres but the centre is in drawing units, so the scale goes
// into the centre alone: 574 x 400 at 7 gives (2009, 1400), the middle of the 4018 x 2800 sheet.
void SheetLayout(CPrintAreaData& layout, double width, double height, double scale)
{
    layout.m_width = width;
    layout.m_height = height;
    layout.m_scale = scale;
    layout.m_printCentered = 1;
    layout.m_centre = CPoint2D(width * scale / 2.0, height * scale / 2.0, 1);
}

// The text measurer is set by free functions and not held by the sheet, so a sheet that goes away
// also takes it from another one still alive. Keep one sheet at a time.
struct BenchSheet {
    explicit BenchSheet(int count)
    {
        EnsureGuiApplication();
        InstallStyledTextMeasurer();
        FillSheet(drawing, count, kSheetWidth, kSheetHeight);
        SheetLayout(layout, kPageWidth - 20.0, kPageHeight - 20.0, kScale);
    }
    ~BenchSheet() { SetTextMeasurer(nullptr); }
    CPrintJob::Painter Painter()
    {
        // The callable holds a pointer to this sheet, so it must not outlive it and the sheet must
        // stay where it is while a job paints.
        return [this](CDrawContext& context) { drawing.Draw(context); };
    }
    // A job that prints the layout as it stands, borrowing it.
    CPrintJob Job() const { return CPrintJob(layout, kPageWidth, kPageHeight); }
    CCadDrawing drawing;
    CPrintAreaData layout;
};

void BM_PrintSheetToPdf(benchmark::State& state)
{
    BenchSheet sheet(int(state.range(0)));
    const CPrintJob job = sheet.Job();
    const std::string pdf = ScratchPdf("velmora-bench-sheet");
    PrintToPdf(pdf.c_str(), job, sheet.Painter(), &sheet.drawing.GetPalette());  // the caches, once
    for (auto _ : state)
        benchmark::DoNotOptimize(PrintToPdf(pdf.c_str(), job, sheet.Painter(), &sheet.drawing.GetPalette()));
    // The size is read after the loop, when the last pass has left its file, and before that file
    // is removed.
    state.counters["KB"] = double(std::filesystem::file_size(pdf)) / 1024.0;
    std::filesystem::remove(pdf);
}
BENCHMARK(BM_PrintSheetToPdf)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same page painted by the same code into a 300 dpi picture of it.
void BM_PaintSheetInto300DpiPicture(benchmark::State& state)
{
    constexpr double kDpi = 300.0;
    BenchSheet sheet(int(state.range(0)));
    const CPrintJob job = sheet.Job();
    // Adding 0.5 rounds to the nearest pixel: 594 / 25.4 * 300 is 7015.7 and gives 7016, 420 /
    // 25.4 * 300 is 4960.6 and gives 4961.
    CBitmap picture(int(kPageWidth / 25.4 * kDpi + 0.5), int(kPageHeight / 25.4 * kDpi + 0.5));
    {
        CMemoryDC dc(picture);  // the caches, once
        job.DrawPage(dc, 1, kDpi, kDpi, sheet.Painter(), &sheet.drawing.GetPalette());
    }
    for (auto _ : state) {
        // Without the fill each pass would paint over the picture of the last one. It is part of
        // the measured time, as is the flush at the end of the pass.
        picture.Fill(RgbColor(255, 255, 255));
        CMemoryDC dc(picture);
        job.DrawPage(dc, 1, kDpi, kDpi, sheet.Painter(), &sheet.drawing.GetPalette());
        dc.Flush();
    }
}
BENCHMARK(BM_PaintSheetInto300DpiPicture)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: the same entities drawn straight with a painter into a
// PDF of the same page and resolution, each outline as one path with its
// arcs as curves, each text as one string, each hatch as a pattern brush.
QPainterPath OutlinePath(const GK_CURVE* record, double chordTolerance)
{
    // A null record, or one whose ends cannot be read, gives an empty path, which draws nothing.
    QPainterPath path;
    GK_POINT start, end;
    if (!record || !gk_curve_start_point(record, &start) || !gk_curve_end_point(record, &end))
        return path;
    // The page transform turns y over, so the painter's angles run the other way.
    auto arcTo = [&](const GK_POINT& c, double radius, double angle, double sweep, int32_t direction) {
        // The path wants degrees, and the sign of the sweep comes from direction alone. A start of
        // pi/2 with a sweep of pi/2 becomes -90 and -90 for direction 1, and -90 and +90 for
        // direction -1.
        path.arcTo(QRectF(c.x - radius, c.y - radius, 2 * radius, 2 * radius), -angle * 180.0 / M_PI,
                   -(direction < 0 ? -1.0 : 1.0) * std::fabs(sweep) * 180.0 / M_PI);
    };
    // An arc added to a path is first joined to the current point by a line, so the path has to
    // stand at the curve's start before the first span.
    path.moveTo(start.x, start.y);
    GK_POINT centre;
    double radius = 0.0, angle = 0.0, sweep = 0.0;
    int32_t direction = 1;
    switch (record->tag) {
    case GK_TAG_LINE: path.lineTo(end.x, end.y); return path;
    case GK_TAG_ARC:
        if (gk_arc_read(record, &centre, &radius, &angle, &sweep, &direction))
            arcTo(centre, radius, angle, sweep, direction);
        return path;
    case GK_TAG_PLINE: break;
    default: {
        // Other curves go through a flattened copy and this same function, where a polyline ends
        // the recursion. The copy belongs to this block and can be freed at once, since the path
        // keeps its own points.
        GK_CURVE* flat = FlattenCurveToPolyline(record, chordTolerance);
        path = OutlinePath(flat, chordTolerance);
        gk_curve_free(flat);
        return path;
    }
    }
    // Five vertices make four spans, and fewer than two make none, which leaves only the starting
    // point. A span that cannot be read ends the path with the spans before it.
    const int32_t spans = gk_pline_vertex_count(record) - 1;
    for (int32_t i = 0; i < spans; ++i) {
        bool arc = false;
        if (!gk_pline_get_span(record, i, &arc, &centre, &end, &radius, &angle, &sweep, &direction))
            break;
        if (arc)
            arcTo(centre, radius, angle, sweep, direction);
        else
            path.lineTo(end.x, end.y);
    }
    return path;
}

void BM_BarePainterSheetToPdf(benchmark::State& state)
{
    BenchSheet sheet(int(state.range(0)));
    const CPrintJob job = sheet.Job();
    const CPrintJob::Page page = job.GetPage(1);
    // Dots per inch over 25.4 gives dots per page millimetre, and over the scale dots per drawing
    // unit. At 600 dots per inch, for example, that would be 600 / 25.4 / 7, about 3.37.
    const double dotsPerUnit = kPdfDotsPerInch / 25.4 / kScale;
    const std::string pdf = ScratchPdf("velmora-bench-bare");
    CColorPalette& palette = sheet.drawing.GetPalette();
    CTLXCurves& curves = *sheet.drawing.GetCurves();
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setResolution(kPdfDotsPerInch);
        // The size is already wider than high, so the orientation stays Portrait: Landscape would
        // swap the sides.
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(kPageWidth, kPageHeight), QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        // The move comes first, then the scaling. A point at the box's left and top lands on (0,
        // 0), and one 7 units below the top lands 7 * dotsPerUnit down the page, as y is turned
        // over.
        const QTransform toPage = QTransform::fromTranslate(-page.box.left, -page.box.top) *
                                  QTransform::fromScale(dotsPerUnit, -dotsPerUnit);
        QPen pen;
        pen.setWidthF(CPrintJob::kLeastLineWidthMm * kPdfDotsPerInch / 25.4);
        pen.setCapStyle(Qt::FlatCap);
        QFont font;
        // 20 is the text height AddTexts gives, so one font set before the loop does for all the
        // texts. The two numbers must change together.
        font.setPixelSize(int(20.0 * dotsPerUnit));
        painter.setFont(font);
        for (int i = 0; i < curves.GetCount(); ++i) {
            CTLXCurve& e = *curves.GetItem(i);
            const COLORREF rgb = palette.GetColor(e.GetColor());
            pen.setColor(QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)));
            painter.setPen(pen);
            if (e.GetKind() == CTLXCurve::kText) {
                CBoundingBox box;
                e.GetExtents(box);
                // Under the page transform the letters would come out upside down, so the text is
                // drawn without one and only its position is mapped. The other entities set the
                // transform again for themselves.
                painter.setTransform(QTransform());
                painter.drawText(toPage.map(QPointF(box.left, box.bottom)), e.GetTextContent().c_str());
                continue;
            }
            painter.setTransform(toPage);
            // The brush is set for each entity, so that a curve after a region is not filled with
            // the region's pattern.
            painter.setBrush(e.GetKind() == CTLXCurve::kRegion ? QBrush(pen.color(), Qt::BDiagPattern) : QBrush());
            painter.drawPath(OutlinePath(e.GetGeometry(), 0.5 / dotsPerUnit));
        }
        // Ending the painter finishes the document inside the timed pass, so writing the file is
        // counted too.
        painter.end();
    }
    state.counters["KB"] = double(std::filesystem::file_size(pdf)) / 1024.0;
    std::filesystem::remove(pdf);
}
BENCHMARK(BM_BarePainterSheetToPdf)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Range: dots per inch. The 100,000-entity sheet saved as a 16M-colour TIF
// in bands of at most 50,000 KB: the bands, the pixels and the file.
void BM_PrintSheetToRasterFile(benchmark::State& state)
{
    BenchSheet sheet(100000);
    // Resolution and colours go into the layout before the job is made from it and the page size
    // is asked for.
    sheet.layout.m_rasterResolution = int16_t(state.range(0));
    sheet.layout.m_rasterColours = 3;
    const CPrintJob job = sheet.Job();
    CPrintJob::RasterPage page;
    if (!job.GetRasterPage(page)) {
        state.SkipWithError("no raster page");
        return;
    }
    const std::string file = std::filesystem::path(ScratchPdf("velmora-bench-raster")).replace_extension("tif");
    CString error;
    for (auto _ : state)
        if (!PrintToRasterFile(file.c_str(), job, sheet.Painter(), &sheet.drawing.GetPalette(), error))
            state.SkipWithError(error.c_str());
    // Rounded up, so a last band that is not full counts: 10,000 rows in bands of 4,000 give
    // (10,000 + 3,999) / 4,000 = 3.
    const int rows = CPrintJob::RasterBandHeight(page.width, page.height);
    state.counters["bands"] = double((page.height + rows - 1) / rows);
    state.counters["Mpx"] = double(page.width) * page.height / 1e6;
    state.counters["MB"] = double(std::filesystem::file_size(file)) / 1e6;
    std::filesystem::remove(file);
}
BENCHMARK(BM_PrintSheetToRasterFile)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// Range: pages across and down. The drawing is ten A4 pages each way at a
// steady density; the layout covers the first page or all of them.
void BM_PrintTiles(benchmark::State& state)
{
    constexpr double kA4Width = 297.0;
    constexpr double kA4Height = 210.0;
    constexpr double kOverlap = 10.0;
    const int tiles = int(state.range(0));
    EnsureGuiApplication();
    InstallStyledTextMeasurer();
    CCadDrawing drawing;
    // Neighbouring pages share the overlap, so each further page adds 287 x 200. Ten each way
    // cover 10 * 287 + 10 = 2880 by 10 * 200 + 10 = 2010, and one covers 297 x 210.
    const double step = kA4Width - kOverlap;
    const double stepDown = kA4Height - kOverlap;
    FillSheet(drawing, 100000, 10 * step + kOverlap, 10 * stepDown + kOverlap);
    CPrintAreaData layout;
    layout.m_width = tiles * step + kOverlap;
    layout.m_height = tiles * stepDown + kOverlap;
    // With the centre at half the size the layout starts at the drawing's origin for either count,
    // so the single page is also the first of the hundred.
    layout.m_centre = CPoint2D(layout.m_width / 2.0, layout.m_height / 2.0, 1);
    layout.m_tileOverlapX = layout.m_tileOverlapY = kOverlap;
    const CPrintJob job(layout, kA4Width, kA4Height);
    const std::string pdf = ScratchPdf("velmora-bench-tiles");
    PrintToPdf(pdf.c_str(), job, [&](CDrawContext& c) { drawing.Draw(c); }, &drawing.GetPalette());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PrintToPdf(pdf.c_str(), job, [&](CDrawContext& c) { drawing.Draw(c); }, &drawing.GetPalette()));
    state.counters["pages"] = job.CountPages();
    // The rate is pages times passes over time, and inverting it gives time per page: 100 pages in
    // 5 passes taking 10 s give 10 / 500 = 0.02 s, shown as 20m.
    state.counters["ms/page"] = benchmark::Counter(
        double(job.CountPages()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    std::filesystem::remove(pdf);
    // No BenchSheet is used here, so the measurer put in above is taken out by hand.
    SetTextMeasurer(nullptr);
}
BENCHMARK(BM_PrintTiles)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
