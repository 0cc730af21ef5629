// A printing layout printed to PDF and read back with the PDF tools: sizes
// on paper, pages of a tiling and their order, alignment marks, black and
// white, rotation and the least line width.

#include "resources/PdfPrint.h"
#include "resources/PrintJob.h"

#include "core/PointArray.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/DashedLineType.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/LineType.h"
#include "drawing/entities/LineTypeTable.h"
#include "geomlib/gk_curve.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "support/CommandOutput.h"
#include "support/TestFolder.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Millimetres of the sheet lying on its long side. Half of each is the middle of the page, from
// which the tests work out the dots to look at.
constexpr double kA4Long = 297.0;
constexpr double kA4Short = 210.0;

// The zeros stay where pdfinfo gives no matching line, so a PDF that can't be read fails the
// tests' comparisons instead of stopping the run.
struct PdfInfo
{
    int pages = 0;
    double widthPt = 0.0;
    double heightPt = 0.0;
};

PdfInfo ReadInfo(const std::string& pdf)
{
    PdfInfo info;
    const std::string text = CommandOutput("pdfinfo '" + pdf + "'");
    std::smatch m;
    if (std::regex_search(text, m, std::regex("Pages:\\s+(\\d+)")))
        info.pages = std::stoi(m[1]);
    // Sizes come in points, 72 to the inch: 297 mm is 297 / 25.4 * 72, about 842.
    if (std::regex_search(text, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))) {
        info.widthPt = std::stod(m[1]);
        info.heightPt = std::stod(m[2]);
    }
    return info;
}

// One page of the file as a grey image at that resolution.
QImage Rasterise(const std::string& pdf, int page, int dpi)
{
    // With -singlefile, pdftoppm adds only .png to this name and no page number. Another page of
    // the same PDF therefore overwrites the image, which does no harm as the image is loaded
    // before returning.
    const std::string out = pdf + "-page";
    CommandOutput("pdftoppm -gray -png -singlefile -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
        std::to_string(page) + " '" + pdf + "' '" + out + "'");
    // The image is null where no file could be read. Callers check this, or look for ink, before
    // they trust any measure.
    return QImage(QString::fromStdString(out + ".png"));
}

// The ink of a page: the box of its pixels darker than mid-grey.
struct Ink
{
    // An empty box turned inside out, so the first dark pixel sets all four sides. Without ink
    // right stays -1, which is what callers test, and left stays at 1 << 30, which would make any
    // width nonsense.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
};

// The from edges belong to the area and the to edges don't. A negative to edge means the image's
// own. A higher threshold also takes in paler grey, as the smoothed edges of thin lines give.
Ink FindInk(const QImage& image, int fromX = 0, int fromY = 0, int toX = -1, int toY = -1, int threshold = 128)
{
    Ink ink;
    toX = toX < 0 ? image.width() : toX;
    toY = toY < 0 ? image.height() : toY;
    for (int y = fromY; y < toY; ++y)
        for (int x = fromX; x < toX; ++x)
            if (qGray(image.pixel(x, y)) < threshold) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

// The file written out plain by qpdf, streams uncompressed.
std::string PlainPdf(const std::string& pdf)
{
    const std::string plain = pdf + ".qdf";
    CommandOutput("qpdf --qdf --object-streams=disable '" + pdf + "' '" + plain + "'");
    std::ifstream in(plain, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The content's operator lines, each ending with its operator.
std::vector<std::string> ContentLines(const std::string& plain)
{
    std::vector<std::string> lines;
    std::istringstream in(plain);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The operator has to be the whole last word of the line. "1 0 0 1 0 0 cm" does not end with the
// operator m, since the character before the m is not a space.
bool EndsWith(const std::string& line, const std::string& op)
{
    return line.size() >= op.size() && line.compare(line.size() - op.size(), op.size(), op) == 0 &&
           (line.size() == op.size() || line[line.size() - op.size() - 1] == ' ');
}

// The operators of each stroked path, in order, as "mlc..." texts.
std::vector<std::string> StrokedPaths(const std::string& plain)
{
    std::vector<std::string> paths;
    std::string path;
    for (const std::string& line : ContentLines(plain)) {
        // One letter is kept for each path operator: the lines "0 0 m", "10 0 l" and "S" give the
        // text "ml".
        if (EndsWith(line, "m") || EndsWith(line, "l") || EndsWith(line, "c") || line == "h") {
            path += line.back();
        } else {
            // Any other line ends the path being gathered. It is kept only where that line is the
            // stroke operator S, so paths that are filled or used for clipping are dropped.
            if (line == "S" && !path.empty())
                paths.push_back(path);
            path.clear();
        }
    }
    return paths;
}

// The test framework makes a new fixture for each test, so the folder, drawing and layout start
// fresh in each one. Within a test they are shared by its cases, which have to clear or set again
// what the case before changed.
class PrintJobTest : public WidgetTest
{
protected:
    // Whole pages at 600 dpi are larger than images are allowed by default.
    static void SetUpTestSuite()
    {
        WidgetTest::SetUpTestSuite();
        // The limit is in megabytes. An A4 sheet at 600 dpi is about 7016 by 4961 dots, some 139
        // million bytes at four bytes a dot.
        QImageReader::setAllocationLimit(1024);
    }

    CTLXCurve& AddLine(double x1, double y1, double x2, double y2, int16_t colour = 7)
    {
        CTLXCurve& line = *drawing.GetCurves()->AddNew();
        line.SetLine(CPoint2D(x1, y1), CPoint2D(x2, y2), CTLXCurve::kLine);
        line.SetColor(colour);
        // The reference is to the curve in the drawing itself, so a caller can still set its
        // weight or line type before printing.
        return line;
    }

    // A layout of the given paper size centred on (cx, cy), scale 1 : s.
    void Layout(double width, double height, double cx, double cy, double scale = 1.0)
    {
        // Only these five fields are set. Rotation, overlap, markers, numbering and black printing
        // keep what the test gave them before, so a test that loops over one of them sets it in
        // each turn.
        layout.m_width = width;
        layout.m_height = height;
        layout.m_centre = CPoint2D(cx, cy, 1);
        layout.m_scale = scale;
        layout.m_printCentered = 1;
    }

    // Each call writes the same out.pdf, so a test has to read one print before it makes the next.
    std::string Print(double pageWidth = kA4Long, double pageHeight = kA4Short)
    {
        const std::string pdf = folder.path() + "/out.pdf";
        // The job is made from the layout as it stands at this call, so changes to the layout have
        // to come before Print.
        const CPrintJob job(layout, pageWidth, pageHeight);
        // A failed print is recorded but does not end the test. ASSERT can't be used in a function
        // that returns a value.
        EXPECT_TRUE(PrintToPdf(pdf.c_str(), job, [&](CDrawContext& c) { drawing.Draw(c); }, &drawing.GetPalette()));
        return pdf;
    }

    TestFolder folder;
    CCadDrawing drawing;
    CPrintAreaData layout;
};

TEST_F(PrintJobTest, AHundredMillimetreLinePrintsAHundredMillimetresAtItsScale)
{
    AddLine(0, 0, 100, 0);
    // At 1 : 2 the 100 units take 50 mm of paper, while the sheet stays the same size.
    const struct {
        double scale;
        double printedMm;
    } cases[] = {{1.0, 100.0}, {2.0, 50.0}};
    for (const auto& c : cases) {
        Layout(200, 100, 50, 0, c.scale);
        const std::string pdf = Print();
        const PdfInfo info = ReadInfo(pdf);
        EXPECT_EQ(info.pages, 1);
        EXPECT_NEAR(info.widthPt, 842, 0.5);
        EXPECT_NEAR(info.heightPt, 595, 0.5);
        const int dpi = 600;
        const Ink ink = FindInk(Rasterise(pdf, 1, dpi));
        // Without ink the box is inside out, and the length below would mean nothing.
        ASSERT_GE(ink.right, 0) << c.scale;
        // Both end dots belong to the line, hence the 1. At 600 dpi 100 mm is about 2362 dots.
        const double lengthMm = (ink.right - ink.left + 1) * 25.4 / dpi;
        EXPECT_NEAR(lengthMm, c.printedMm, 0.2) << c.scale;
        // The line lies in the middle of the sheet.
        EXPECT_NEAR((ink.left + ink.right) / 2.0 * 25.4 / dpi, kA4Long / 2.0, 0.3) << c.scale;
    }
}

TEST_F(PrintJobTest, NoHairlineReachesThePdf)
{
    // Only this line asks for weight 0. The second keeps the weight a new line has.
    AddLine(0, 0, 100, 0).SetLineWeight(0);
    AddLine(0, 10, 100, 10);
    Layout(200, 100, 50, 0);
    const std::string pdf = Print();
    const std::string plain = pdf + ".qdf";
    CommandOutput("qpdf --qdf --object-streams=disable '" + pdf + "' '" + plain + "'");
    std::ifstream in(plain, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // An empty or missing file would pass the search below without proving anything.
    ASSERT_GT(text.str().size(), 100u);
    // In a PDF "0 w" asks for the thinnest line the device can make. The 0 has to be a word of its
    // own, so "10 w" and "1.0 w" do not match.
    EXPECT_FALSE(std::regex_search(text.str(), std::regex("(^|[\\s])0 w\\b")));
    // Both lines print, 100 mm long.
    const Ink ink = FindInk(Rasterise(pdf, 1, 600));
    // 2362 dots are 100 mm at 600 dpi, and each of the two lines is at least one dot thick.
    EXPECT_GE(ink.count, 2 * 2362);
    EXPECT_NEAR((ink.right - ink.left + 1) * 25.4 / 600, 100.0, 0.2);
}

// Where a ray from the centre of a page's sheet crosses ink within a
// millimetre of the radius: the mean distance of the inked dots along it,
// or -1 where there is none.
double InkedRadius(const QImage& page, double dotsPerMm, double cx, double cy, double radius, double degrees)
{
    const double angle = degrees * M_PI / 180.0;
    double sum = 0.0;
    int count = 0;
    // Steps of a quarter dot land on each dot along the ray several times, so none is skipped and
    // the mean comes out finer than a dot.
    for (double r = radius - 1.0; r <= radius + 1.0; r += 0.25 / dotsPerMm) {
        const int x = int(std::lround((cx + r * std::cos(angle)) * dotsPerMm));
        // Image rows count downwards while angles turn counter-clockwise, so the sine is taken
        // away.
        const int y = int(std::lround((cy - r * std::sin(angle)) * dotsPerMm));
        if (x >= 0 && y >= 0 && x < page.width() && y < page.height() && qGray(page.pixel(x, y)) < 128) {
            sum += r;
            ++count;
        }
    }
    return count ? sum / count : -1.0;
}

TEST_F(PrintJobTest, CirclesAndArcsPrintOnTheirRadiusTheWayTheyTurn)
{
    // Angles may go past 360 to keep a range rising. The last arc runs counter-clockwise from 200
    // to 140, through 0, so ink is looked for from 205 to 495, which is 135 a turn later, and
    // blank paper from 510 to 550, which is 150 to 190. The ranges stop short of the ends, where
    // the line's own width would blur the answer.
    const struct {
        double radius;
        double start;      // degrees
        double end;
        int direction;     // 1 counter-clockwise, -1 clockwise, 0 a circle
        double inkFrom;    // degrees along which the outline prints
        double inkTo;
        double blankFrom;  // and where it does not
        double blankTo;
    } cases[] = {
        {50.0, 0, 0, 0, 0, 360, 0, 0},
        {40.0, 30, 150, 1, 35, 145, 160, 350},
        {40.0, 30, -90, -1, -85, 25, 40, 260},
        {3.0, 200, 140, 1, 205, 495, 510, 550},
    };
    const double dpi = 600;
    const double dotsPerMm = dpi / 25.4;
    for (const auto& c : cases) {
        // The drawing is shared by the cases, and an outline left from the last one would put ink
        // where this one expects paper.
        drawing.GetCurves()->RemoveAll();
        CTLXCurve& e = *drawing.GetCurves()->AddNew();
        auto at = [&](double degrees) {
            return CPoint2D(c.radius * std::cos(degrees * M_PI / 180.0), c.radius * std::sin(degrees * M_PI / 180.0), 1);
        };
        if (c.direction == 0)
            e.SetCircle(0, 0, c.radius);
        else
            ASSERT_TRUE(e.SetArcDirected(at(c.start), CPoint2D(0, 0, 1), at(c.end), c.direction, nullptr, nullptr,
                                         nullptr));
        // Weight 25 prints 0.25 mm wide. Half of that lies outside the radius on each side, which
        // makes the circle of radius 50 measure 100.25 mm across.
        e.SetLineWeight(25);
        Layout(200, 180, 0, 0);
        const QImage page = Rasterise(Print(), 1, int(dpi));
        ASSERT_FALSE(page.isNull());
        const std::string label = std::to_string(c.radius) + " from " + std::to_string(c.start) + " to " +
                                  std::to_string(c.end) + " turning " + std::to_string(c.direction);
        // The end is included here but not in the blank loop below, so the circle's blank range
        // from 0 to 0 runs no checks at all.
        for (double a = c.inkFrom; a <= c.inkTo; a += 5.0)
            EXPECT_NEAR(InkedRadius(page, dotsPerMm, kA4Long / 2, kA4Short / 2, c.radius, a), c.radius, 0.08)
                << label << " at " << a;
        for (double a = c.blankFrom; a < c.blankTo; a += 5.0)
            EXPECT_EQ(InkedRadius(page, dotsPerMm, kA4Long / 2, kA4Short / 2, c.radius, a), -1.0)
                << label << " at " << a;
        if (c.direction == 0) {
            // The printed circle measures its diameter both ways, outside
            // the line's width.
            const Ink ink = FindInk(page);
            EXPECT_NEAR((ink.right - ink.left + 1) / dotsPerMm, 100.25, 0.2);
            EXPECT_NEAR((ink.bottom - ink.top + 1) / dotsPerMm, 100.25, 0.2);
        }
    }
}

TEST_F(PrintJobTest, ASplinePrintsAlongItsCurve)
{
    CPointArray controls;
    for (const auto& [x, y] : {std::pair{-60.0, -20.0}, {-30.0, 40.0}, {0.0, -40.0}, {30.0, 40.0}, {60.0, -20.0}})
        controls.AddXY(x, y);
    CTLXCurve& spline = *drawing.GetCurves()->AddNew();
    ASSERT_TRUE(spline.SetSpline(&controls));
    spline.SetLineWeight(25);
    Layout(200, 180, 0, 0);
    const double dpi = 600;
    const double dotsPerMm = dpi / 25.4;
    const QImage page = Rasterise(Print(), 1, int(dpi));
    ASSERT_FALSE(page.isNull());
    // Takes drawing units from the middle of the sheet, with y upwards, and looks at a square of
    // dots around the place. A reach of 2 is 5 by 5 dots, about 0.2 mm, enough for rounding but
    // far less than the 1.5 mm of the off-curve checks.
    auto inkedNear = [&](double x, double y, int reach) {
        const int px = int(std::lround((kA4Long / 2 + x) * dotsPerMm));
        const int py = int(std::lround((kA4Short / 2 - y) * dotsPerMm));
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (qGray(page.pixel(px + dx, py + dy)) < 128)
                    return true;
        return false;
    };
    // Ink on the curve, paper a millimetre and a half off it on each side.
    const GK_CURVE* record = spline.GetGeometry(1);
    // The 41 places are even in the curve's parameter, not in length, and include both ends.
    for (int i = 0; i <= 40; ++i) {
        GK_PARAM at{record->start.t + (record->end.t - record->start.t) * i / 40.0, 0};
        gk_curve_param_span(record, &at);
        GK_POINT p, tangent;
        ASSERT_TRUE(gk_curve_eval(record, &at, &p, &tangent));
        const double length = std::hypot(tangent.x, tangent.y);
        // The normal is found by dividing by this length, so a tangent of zero would spoil the two
        // places beside the curve.
        ASSERT_GT(length, 0.0);
        // The tangent turned a quarter to the left and made 1.5 mm long: a tangent of (1, 0) gives
        // (0, 1.5).
        const double nx = -tangent.y / length * 1.5, ny = tangent.x / length * 1.5;
        EXPECT_TRUE(inkedNear(p.x, p.y, 2)) << i << ": " << p.x << ", " << p.y;
        EXPECT_FALSE(inkedNear(p.x + nx, p.y + ny, 2)) << i << " left";
        EXPECT_FALSE(inkedNear(p.x - nx, p.y - ny, 2)) << i << " right";
    }
    // On a turned layout too it goes out as curves.
    layout.m_rotation = 0.5;
    // This print replaces the PDF the image came from, which is no longer needed.
    const std::vector<std::string> paths = StrokedPaths(PlainPdf(Print()));
    ASSERT_EQ(paths.size(), 1u);
    // No l among the operators means the curve was not broken up into straight pieces.
    EXPECT_EQ(paths[0].find('l'), std::string::npos) << paths[0];
}

TEST_F(PrintJobTest, EllipsesPrintAsCurvesAlongTheirOutline)
{
    // The third piece runs from 4.0 to 7.5, past the full turn at about 6.28, so it covers the
    // place where the parameter starts again. The last two cases repeat the first two on turned
    // layouts.
    const struct {
        bool whole;
        double start;  // parametric, radians
        double end;
        double layoutTurn;
    } cases[] = {{true, 0.0, 2 * M_PI, 0.0}, {false, 0.5, 2.5, 0.0}, {false, 4.0, 7.5, 0.0},
                 {true, 0.0, 2 * M_PI, 0.5}, {false, 0.5, 2.5, -1.0}};
    const double first = 60.0, second = 25.0, axisTurn = 0.4;
    const double dpi = 600;
    const double dotsPerMm = dpi / 25.4;
    for (const auto& c : cases) {
        drawing.GetCurves()->RemoveAll();
        CTLXCurve& e = *drawing.GetCurves()->AddNew();
        if (c.whole)
            e.SetEllipse(0, 0, first, second, axisTurn);
        else
            e.SetEllipticalArc(0, 0, first, second, axisTurn, c.start, c.end, true, true);
        e.SetLineWeight(25);
        Layout(200, 180, 0, 0);
        // Set after Layout, which leaves the rotation alone, and set for every case so that the
        // turn of one does not stay for the next.
        layout.m_rotation = c.layoutTurn;
        // The page shows the drawing turned back by the layout's turn.
        const double turn = axisTurn - c.layoutTurn;
        const std::string pdf = Print();
        const std::vector<std::string> paths = StrokedPaths(PlainPdf(pdf));
        ASSERT_EQ(paths.size(), 1u) << c.start;
        EXPECT_EQ(paths[0].find('l'), std::string::npos) << paths[0];
        // At least a move and two curve pieces.
        EXPECT_GE(paths[0].size(), 3u) << paths[0];
        const QImage page = Rasterise(pdf, 1, int(dpi));
        ASSERT_FALSE(page.isNull());
        auto inkedNear = [&](double x, double y) {
            const int px = int(std::lround((kA4Long / 2 + x) * dotsPerMm));
            const int py = int(std::lround((kA4Short / 2 - y) * dotsPerMm));
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (qGray(page.pixel(px + dx, py + dy)) < 128)
                        return true;
            return false;
        };
        // Ink on the outline where the piece runs, paper 1.5 mm inside and
        // outside it, and paper where the piece does not run.
        for (int i = 0; i < 72; ++i) {
            // 72 steps of 5 degrees in the parameter t. This is not the angle seen from the
            // centre, as the two axes differ in length.
            const double t = i * 2 * M_PI / 72;
            const double x = first * std::cos(t), y = second * std::sin(t);
            const double px = x * std::cos(turn) - y * std::sin(turn), py = x * std::sin(turn) + y * std::cos(turn);
            // The outward normal before turning. The tangent is (-first * sin t, second * cos t),
            // and its product with this vector comes to zero.
            const double nx0 = second * std::cos(t), ny0 = first * std::sin(t);
            const double length = std::hypot(nx0, ny0);
            const double nx = (nx0 * std::cos(turn) - ny0 * std::sin(turn)) / length * 1.5;
            const double ny = (nx0 * std::sin(turn) + ny0 * std::cos(turn)) / length * 1.5;
            // How far t lies past the start, brought into one turn. The 4 * pi keeps the value
            // positive, since fmod keeps the sign it is given. For the piece from 4.0 to 7.5, t =
            // 0 gives 8.57, then 2.28, which is under the span of 3.5, so ink is expected there.
            const double along = std::fmod(t - c.start + 4 * M_PI, 2 * M_PI);
            const double span = c.end - c.start;
            const std::string label =
                std::to_string(c.start) + " turned " + std::to_string(c.layoutTurn) + " at " + std::to_string(t);
            // Places within 0.05 of either end are left out, as the line's width and the dots
            // searched reach beyond the end. A whole ellipse spans the full turn and never gets to
            // the blank branch.
            if (along > 0.05 && along < span - 0.05) {
                EXPECT_TRUE(inkedNear(px, py)) << label;
            } else if (along > span + 0.05 && along < 2 * M_PI - 0.05) {
                EXPECT_FALSE(inkedNear(px, py)) << label;
            }
            // Checked at every step, also where the piece does not run, so stray ink near the
            // outline is found too.
            EXPECT_FALSE(inkedNear(px + nx, py + ny)) << label << " outside";
            EXPECT_FALSE(inkedNear(px - nx, py - ny)) << label << " inside";
        }
    }
}

// Line types are drawn as solid pieces of the entity's own pen: lines of
// one colour, solid or dashed, share one pen state in the page, and no dash
// pattern of the PDF's own reaches it.
TEST_F(PrintJobTest, DashedAndSolidLinesInTurnShareOnePenAndPrintTheirDashes)
{
    drawing.GetCurves()->GetLineTypes().Add(DashedLineType());
    constexpr int kRows = 12;
    // Odd rows take line type 0 and print dashed, the even ones stay solid. Taking turns makes any
    // change of pen between the two kinds show up at every row.
    for (int row = 0; row < kRows; ++row) {
        CTLXCurve& line = AddLine(0, row * 5.0, 98, row * 5.0);
        line.SetLineWeight(25);
        if (row % 2)
            line.SetLineType(0);
    }
    const struct {
        double scale;
        double dashMm;
        double gapMm;
    } cases[] = {{1.0, 5.0, 2.0}, {2.0, 2.5, 1.0}};
    const int dpi = 600;
    const double dotsPerMm = dpi / 25.4;
    for (const auto& c : cases) {
        // The centre is the middle of the rows: x runs from 0 to 98 and y from 0 to 55.
        Layout(200, 150, 49, 27.5, c.scale);
        const std::string pdf = Print();
        const std::string plain = PlainPdf(pdf);
        int dashOperators = 0;
        for (const std::string& line : ContentLines(plain))
            if (EndsWith(line, "d")) {
                ++dashOperators;
                // An empty dash array is the PDF's way to set a solid line.
                EXPECT_NE(line.find("[]0"), std::string::npos) << line;
            }
        // The dash setting is written once for the page. A pen set anew for each row would write
        // it again.
        EXPECT_EQ(dashOperators, 1) << c.scale;
        const QImage page = Rasterise(pdf, 1, dpi);
        ASSERT_FALSE(page.isNull());
        // Where the lines start on paper, in millimetres from the sheet's left edge: 99.5 at 1 : 1
        // and 124 at 1 : 2.
        const double left = kA4Long / 2 - 49 / c.scale;
        for (int row = 0; row < kRows; ++row) {
            // The row's height on paper measured from the top of the sheet: at 1 : 1 row 0 lies at
            // 105 + 27.5 = 132.5 mm.
            const int y = int(std::lround((kA4Short / 2 - (row * 5.0 - 27.5) / c.scale) * dotsPerMm));
            // The runs of ink along the row, in millimetres.
            std::vector<std::pair<double, bool>> runs;
            // The scan starts a millimetre before the line and ends a millimetre after it, so the
            // first and the last run are paper.
            for (int x = int((left - 1) * dotsPerMm); x <= int((left + 98 / c.scale + 1) * dotsPerMm); ++x) {
                const bool ink = qGray(page.pixel(x, y)) < 128;
                // A change between ink and paper opens a new run. Each dot then adds its own width
                // to the run that is open.
                if (runs.empty() || runs.back().second != ink)
                    runs.emplace_back(0.0, ink);
                runs.back().first += 1.0 / dotsPerMm;
            }
            const std::string label = std::to_string(c.scale) + " row " + std::to_string(row);
            if (row % 2 == 0) {
                // Paper, the whole line, paper.
                ASSERT_EQ(runs.size(), 3u) << label;
                EXPECT_NEAR(runs[1].first, 98 / c.scale, 0.2) << label;
                continue;
            }
            // 98 units hold 14 dashes of 5 and 14 gaps of 2; the last gap is
            // the paper beyond the line.
            ASSERT_EQ(runs.size(), 29u) << label;
            // 14 dashes, the 13 gaps between them and the paper at both ends make 29 runs. The two
            // end runs are skipped, as their length depends on where the scan starts and stops.
            for (size_t i = 1; i + 1 < runs.size(); ++i)
                EXPECT_NEAR(runs[i].first, runs[i].second ? c.dashMm : c.gapMm, 0.1) << label << " run " << i;
        }
    }
}

TEST_F(PrintJobTest, TilesAreNumberedFromTheTopLeftAndEachIsAPage)
{
    Layout(800, 350, 0, 0);
    layout.m_firstCellTopLeft = 1;
    const CPrintJob job(layout, kA4Long, kA4Short);
    // 800 mm need three sheets of 297 side by side, and 350 mm need two of 210 one above the
    // other.
    ASSERT_EQ(job.CountPagesX(), 3);
    ASSERT_EQ(job.CountPagesY(), 2);
    EXPECT_EQ(job.GetPage(1).column, 0);
    EXPECT_EQ(job.GetPage(1).row, 1);  // the top row
    // Numbers run along a row before they go to the next, so with three columns page 4 starts the
    // second row.
    EXPECT_EQ(job.GetPage(4).column, 0);
    EXPECT_EQ(job.GetPage(4).row, 0);
    EXPECT_LT(job.GetPage(1).box.left, job.GetPage(2).box.left);
    // Boxes are in the drawing's direction, with y growing upwards, so the higher page has the
    // greater bottom.
    EXPECT_GT(job.GetPage(1).box.bottom, job.GetPage(4).box.bottom);
    layout.m_firstCellTopLeft = 0;
    // Rows count from the bottom. With the setting off, page 1 lies in row 0, the lowest one.
    EXPECT_EQ(CPrintJob(layout, kA4Long, kA4Short).GetPage(1).row, 0);

    AddLine(-300, 150, 300, -150);
    // Three columns by two rows, each tile a page of the file. The order of numbering does not
    // change the count.
    EXPECT_EQ(ReadInfo(Print()).pages, 6);
}

TEST_F(PrintJobTest, AlignmentCrossesWhereAPageTouchesAnother)
{
    Layout(800, 550, 0, 0);
    const CPrintJob job(layout, kA4Long, kA4Short);
    ASSERT_EQ(job.CountPages(), 9);
    // The middle page shares all four of its corners with others.
    EXPECT_EQ(job.GetPage(5).marks.size(), 4u);
    for (int corner : {1, 3, 7, 9})
        EXPECT_EQ(job.GetPage(corner).marks.size(), 3u) << corner;
    // Page 2 lies in the middle of an outer row. Its two outer corners still touch the page on
    // either side, so it has four marks where a corner page has three.
    EXPECT_EQ(job.GetPage(2).marks.size(), 4u);
    EXPECT_DOUBLE_EQ(job.GetPage(5).markHalf, 5.0);

    layout.m_tileMarkers = 0;
    EXPECT_TRUE(CPrintJob(layout, kA4Long, kA4Short).GetPage(5).marks.empty());
    Layout(100, 100, 0, 0);
    layout.m_tileMarkers = 1;
    // The markers are on here, but a single page has no other to line up with.
    EXPECT_TRUE(CPrintJob(layout, kA4Long, kA4Short).GetPage(1).marks.empty());

    // Printed, the middle page's crosses are dotted: along each stroke ink
    // and paper take turns every half millimetre.
    Layout(800, 550, 0, 0);
    // Layout does not touch m_tileMarkers, so it is still the 1 set above. With the 0 from before
    // that no crosses would print.
    const std::string pdf = Print();
    const int dpi = 600;
    const QImage page = Rasterise(pdf, 5, dpi);
    const double dotsPerMm = dpi / 25.4;
    // The job was made for the same 800 by 550 layout on the same sheet, so its page 5 has the box
    // of the printed page 5.
    const CPrintJob::Page middle = job.GetPage(5);
    for (const CPoint2D& mark : middle.marks) {
        const int x = int((mark.x - middle.box.left) * dotsPerMm);
        // Measured down from the top of the box, since image rows count downwards.
        const int y = int((middle.box.top - mark.y) * dotsPerMm);
        int runs = 0;
        bool inInk = false;
        // Five millimetres to each side is the markHalf checked above, the full length of the
        // level stroke.
        for (int px = x - int(5 * dotsPerMm); px <= x + int(5 * dotsPerMm); ++px) {
            bool ink = false;
            // Five rows of dots are looked at together, so a stroke a dot or two off the computed
            // place is still met. Dots beyond the page count as paper, since a cross lies at the
            // page's corner and part of it may fall outside.
            for (int py = y - 2; py <= y + 2; ++py)
                ink = ink || (px >= 0 && py >= 0 && px < page.width() && py < page.height() &&
                              qGray(page.pixel(px, py)) < 200);
            // Counts only the steps from paper to ink, so one piece adds one, however many dots
            // long it is. An unbroken stroke would give 1.
            runs += ink && !inInk ? 1 : 0;
            inInk = ink;
        }
        EXPECT_GE(runs, 8) << mark.x << " " << mark.y;
    }
}

TEST_F(PrintJobTest, BlackAndWhitePrintsARedLineBlack)
{
    AddLine(0, 0, 100, 0, 1);
    Layout(200, 100, 50, 0);
    for (uint8_t black : {0, 1}) {
        layout.m_forceBlack = black;
        const std::string pdf = Print();
        // Rasterise makes grey images, which would lose the colour, so the page is drawn again
        // without -gray and under a name of its own.
        CommandOutput("pdftoppm -png -singlefile -r 100 '" + pdf + "' '" + pdf + "-colour'");
        const QImage image(QString::fromStdString(pdf + "-colour.png"));
        // Red counts as ink as well: qGray weighs pure red at 255 * 11 / 32, which is 87 and below
        // 128.
        const Ink ink = FindInk(image);
        ASSERT_GE(ink.right, 0);
        // The middle of the ink's box lies on the line, away from its smoothed ends.
        const QRgb pixel = image.pixel((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2);
        if (black)
            EXPECT_LT(qRed(pixel), 80) << "black";
        else
            EXPECT_GT(qRed(pixel), 180) << "red";
    }
}

TEST_F(PrintJobTest, ARotatedLayoutPrintsTheDrawingTurnedBack)
{
    // A line along the layout's turned x axis prints level.
    const double angle = 30.0 * M_PI / 180.0;
    // Reaches 50 to each side of the origin, so the line is 100 long.
    AddLine(-50 * std::cos(angle), -50 * std::sin(angle), 50 * std::cos(angle), 50 * std::sin(angle));
    Layout(200, 150, 0, 0);
    layout.m_rotation = angle;
    // The limit of 200 takes in the grey dots at the line's edges, so a slight slope would show in
    // the height of the box.
    const Ink ink = FindInk(Rasterise(Print(), 1, 600), 0, 0, -1, -1, 200);
    ASSERT_GE(ink.right, 0);
    const double dotsPerMm = 600 / 25.4;
    // Width and height together show that the line is level. Without the turn it would be 86.6 mm
    // wide and 50 mm high.
    EXPECT_NEAR((ink.right - ink.left + 1) / dotsPerMm, 100.0, 0.3);
    EXPECT_LT((ink.bottom - ink.top + 1) / dotsPerMm, 0.5);
}

TEST_F(PrintJobTest, ATilingItRefusesPrintsNothing)
{
    Layout(200, 100, 0, 0);
    // An overlap of 400 is more than the sheet's own 297, so a next tile could not move on from
    // the one before.
    layout.m_tileOverlapX = 400;
    const std::string pdf = folder.path() + "/refused.pdf";
    const CPrintJob job(layout, kA4Long, kA4Short);
    EXPECT_EQ(job.GetFault(), CPrintArea::Fault::Overlap);
    EXPECT_FALSE(PrintToPdf(pdf.c_str(), job, [&](CDrawContext& c) { drawing.Draw(c); }, nullptr));
    // The refusal has to come before the file is opened, or an empty PDF would be left in the
    // folder.
    EXPECT_FALSE(std::ifstream(pdf).good());
}

// A layout whose scale, size or place are no numbers a page can take (as a
// damaged file brings them) is refused as an impossible tiling is: no pages
// drawn, no file written.
TEST_F(PrintJobTest, ALayoutOfNoUsableScaleSizeOrPlacePrintsNothing)
{
    AddLine(0, 0, 100, 0);
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // The first seven rows have one unusable value each among good ones, so each is refused for
    // that value alone. The last has finite numbers only, but 1e9 / 297 is over three million
    // sheets across.
    const struct {
        double width, height, cx, scale;
    } cases[] = {{200, 100, 50, nan}, {200, 100, 50, 0}, {200, 100, 50, -2}, {200, 100, 50, inf},
                 {nan, 100, 50, 1},   {200, inf, 50, 1}, {200, 100, nan, 1}, {1e9, 1e9, 50, 1}};
    for (const auto& c : cases) {
        Layout(c.width, c.height, c.cx, 0, c.scale);
        const std::string pdf = folder.path() + "/refused.pdf";
        const CPrintJob job(layout, kA4Long, kA4Short);
        // Any fault will do. The test does not say which one a bad value gives.
        EXPECT_NE(job.GetFault(), CPrintArea::Fault::None) << c.width << " " << c.height << " " << c.cx << " " << c.scale;
        EXPECT_FALSE(PrintToPdf(pdf.c_str(), job, [&](CDrawContext& d) { drawing.Draw(d); }, nullptr));
        // All cases use the same file name, so a file written by one case would fail the later
        // ones as well.
        EXPECT_FALSE(std::ifstream(pdf).good());
    }
}

} // namespace
