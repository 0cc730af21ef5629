/*
 * Moves pixels between memory surfaces by copying, stretching, keying and blending, and writes
 * drawings to PDF files. The blit cases take a small red source with one blue pixel, so that the
 * place of the blue shows how the source was mapped. The PDF cases draw inside a block, so that
 * the surface is gone before its file is read. The result is then checked through its first bytes,
 * through pages turned into pictures by pdftoppm, or through the page text that qpdf unpacks.
 * Those two programs must therefore be installed for the cases that use them.
 */
#include "SurfaceFixture.h"

#include "platform/gui/PdfDC.h"
#include "support/CommandOutput.h"
#include "support/TestFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A 4 x 4 source: red, with a blue pixel at (1, 1).
struct Source
{
    Source() : bitmap(4, 4)
    {
        bitmap.Fill(kRed);
        dc = std::make_unique<CMemoryDC>(bitmap);
        dc->SetPixel(1, 1, kBlue);
    }
    // Declared before the device context, so it is destroyed after it and the context never
    // outlives the bitmap it draws on.
    CBitmap bitmap;
    std::unique_ptr<CMemoryDC> dc;
};

TEST(CDCBlit, CopiesAndCombinesPixels)
{
    Source source;
    Surface s;
    ASSERT_TRUE(s.dc->BitBlt(10, 10, 4, 4, source.dc.get(), 0, 0, SRCCOPY));
    EXPECT_EQ(s.At(10, 10), kRed);
    EXPECT_EQ(s.At(11, 11), kBlue);
    // The copy covers 10 to 13, so 14 is the first pixel beyond it.
    EXPECT_EQ(s.At(14, 14), kWhite);

    // The target still holds the copy made above, so equal pixels cancel out to black.
    ASSERT_TRUE(s.dc->BitBlt(10, 10, 4, 4, source.dc.get(), 0, 0, SRCINVERT));
    EXPECT_EQ(s.At(10, 10), kBlack) << "red ^ red";
    ASSERT_TRUE(s.dc->BitBlt(20, 20, 4, 4, source.dc.get(), 0, 0, SRCAND));
    EXPECT_EQ(s.At(20, 20), kRed) << "white & red";
}

TEST(CDCBlit, StretchesAndMirrors)
{
    Source source;
    Surface s;
    ASSERT_TRUE(s.dc->StretchBlt(0, 0, 16, 16, source.dc.get(), 0, 0, 4, 4, SRCCOPY));
    // Each source pixel becomes a 4 x 4 block. The blue one at (1, 1) covers 4 to 7 both ways, and
    // 9 falls in the block of the red pixel (2, 2).
    EXPECT_EQ(s.At(5, 5), kBlue);
    EXPECT_EQ(s.At(9, 9), kRed);
    // The source is read from column 3 down to column 0, so its column 1 lands at 20 + 2 = 22.
    ASSERT_TRUE(s.dc->StretchBlt(20, 0, 4, 4, source.dc.get(), 3, 0, -4, 4, SRCCOPY));
    EXPECT_EQ(s.At(22, 1), kBlue) << "a negative source width mirrors";
}

TEST(CDCBlit, PatternInvertTwiceRestores)
{
    Surface s;
    s.dc->FillSolidRect(CRect{0, 0, 10, 10}, kRed);
    s.dc->SelectObject(CBrush(kBlue));
    // The square from 5 to 14 lies partly on red and partly on white. Red ^ blue is magenta at (6,
    // 6), and white ^ blue is yellow at (12, 12).
    ASSERT_TRUE(s.dc->PatBlt(5, 5, 10, 10, PATINVERT));
    EXPECT_EQ(s.At(6, 6), RgbColor(255, 0, 255));
    EXPECT_EQ(s.At(12, 12), RgbColor(255, 255, 0));
    s.dc->PatBlt(5, 5, 10, 10, PATINVERT);
    EXPECT_EQ(s.At(6, 6), kRed);
    EXPECT_EQ(s.At(12, 12), kWhite);
    EXPECT_FALSE(s.dc->PatBlt(0, 0, 1, 1, SRCAND)) << "needs a source";
}

TEST(CDCBlit, TransparentBlitLeavesTheKeyColourOut)
{
    Source source;
    Surface s;
    s.dc->FillSolidRect(CRect{0, 0, 64, 48}, kBlack);
    // Drawn at twice its size from (8, 8), the blue pixel covers 10 and 11. At 12 the next source
    // pixel begins, which is red and so left out.
    ASSERT_TRUE(s.dc->TransparentBlt(8, 8, 8, 8, source.dc.get(), 0, 0, 4, 4, kRed));
    EXPECT_EQ(s.At(8, 8), kBlack) << "key pixels keep the target";
    EXPECT_EQ(s.At(10, 10), kBlue);
    EXPECT_EQ(s.At(11, 11), kBlue);
    EXPECT_EQ(s.At(12, 12), kBlack);
}

TEST(CDCBlit, ConstantAlphaBlendsHalfway)
{
    Source source;
    Surface s;
    // An alpha of 128 out of 255 leaves about 127 of the white target's green and blue, while red
    // is 255 on both sides and stays so.
    ASSERT_TRUE(s.dc->AlphaBlend(0, 0, 4, 4, source.dc.get(), 0, 0, 4, 4, 128, false));
    const COLORREF mixed = s.At(0, 0);
    EXPECT_EQ(GetRValue(mixed), 255);
    EXPECT_NEAR(GetGValue(mixed), 127, 2);
    EXPECT_NEAR(GetBValue(mixed), 127, 2);
}

// Device pixels from a point of the source land one to one from the
// target's corner at density 2; source pixels outside the bitmap are left
// out and the rest keep their place.
TEST(CDCBlit, DevicePixelsAreCopiedFromASourcePoint)
{
    const struct
    {
        // The source area in source pixels, which may reach past the 4 x 4 bitmap. From (1, 1)
        // with 8 x 8 asked, just the 3 x 3 pixels that exist are copied. From (-1, -1) the first
        // row and column are missing, so source (0, 0) lands on target (1, 1). Areas wholly
        // outside, such as one starting at column 4, copy nothing and return false.
        int x, y, width, height;
        bool copied;
        COLORREF atOrigin, atOne, atTwo;  // target device pixels (0,0), (1,1), (2,2)
    } cases[] = {
        {0, 0, 4, 4, true, kRed, kBlue, kRed},      {1, 1, 2, 2, true, kBlue, kRed, kWhite},
        {1, 1, 8, 8, true, kBlue, kRed, kRed},      {-1, -1, 3, 3, true, kWhite, kRed, kBlue},
        {4, 0, 2, 2, false, kWhite, kWhite, kWhite}, {0, -3, 2, 3, false, kWhite, kWhite, kWhite},
    };
    for (const auto& c : cases) {
        Source source;
        CBitmap target(8, 8);
        target.Fill(kWhite);
        target.SetDevicePixelRatio(2.0);
        CMemoryDC dc(target);
        EXPECT_EQ(dc.CopyDevicePixels(source.dc.get(), c.x, c.y, c.width, c.height), c.copied) << c.x << "," << c.y;
        // The context is still alive when the target is read, so its drawing is flushed first.
        dc.Flush();
        EXPECT_EQ(target.GetPixel(0, 0), c.atOrigin) << c.x << "," << c.y;
        EXPECT_EQ(target.GetPixel(1, 1), c.atOne) << c.x << "," << c.y;
        EXPECT_EQ(target.GetPixel(2, 2), c.atTwo) << c.x << "," << c.y;
        EXPECT_EQ(target.GetPixel(7, 7), kWhite) << c.x << "," << c.y;
    }
}

TEST(CDCBlit, NoSourceNoBlit)
{
    Surface s;
    CMemoryDC empty;
    EXPECT_FALSE(s.dc->BitBlt(0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(s.dc->BitBlt(0, 0, 4, 4, &empty, 0, 0, SRCCOPY));
    EXPECT_FALSE(s.dc->BitBlt(0, 0, 4, 4, s.dc.get(), 0, 0, 12345));
}

TEST(CDCBlit, PdfSurfacePrintsAPage)
{
    TestFolder folder;
    const std::string path = folder / "page.pdf";
    {
        CPdfDC pdf(path.c_str(), 210, 297, 300);
        ASSERT_TRUE(pdf.IsOpen());
        EXPECT_TRUE(pdf.IsPrinting());
        EXPECT_EQ(pdf.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        // 210 / 25.4 * 300 is 2480.3 dots.
        EXPECT_NEAR(pdf.GetDeviceCaps(HORZRES), 2480, 2) << "210 mm at 300 dpi";
        EXPECT_NEAR(pdf.GetDeviceCaps(HORZSIZE), 210, 1);
        pdf.MoveTo(100, 100);
        pdf.LineTo(2000, 100);
        pdf.TextOut(100, 200, "Page");
        EXPECT_TRUE(pdf.NewPage());
    }
    EXPECT_EQ(ReadBytes(path).substr(0, 5), "%PDF-");
    // The folder named here was not created, so the file cannot be opened and drawing calls must
    // fail quietly.
    CPdfDC nowhere((folder / "missing/page.pdf").c_str(), 210, 297, 300);
    EXPECT_FALSE(nowhere.IsOpen());
    EXPECT_FALSE(nowhere.LineTo(5, 5));
}

// One page of a PDF file as a grey picture at 100 dpi.
QImage PdfPage(const std::string& pdf, int page)
{
    // With -singlefile pdftoppm adds just .png to the name, so the page number goes into the name
    // here to keep the pages apart.
    const std::string out = pdf + "-" + std::to_string(page);
    CommandOutput("pdftoppm -gray -png -singlefile -r 100 -f " + std::to_string(page) + " -l " + std::to_string(page) +
                  " '" + pdf + "' '" + out + "'");
    // A picture that cannot be loaded comes back null, which callers must check before reading
    // pixels.
    return QImage(QString::fromStdString(out + ".png"));
}

bool Inked(const QImage& page, int x, int y)
{
    // The point must lie inside the picture, which for a page of 100 mm at 100 dpi is about 394
    // pixels each way.
    return qGray(page.pixel(x, y)) < 128;
}

// At 300 dpi on the surface and 100 dpi in the pictures: a dot is a third
// of a picture's pixel.
TEST(CDCBlit, PdfPagesKeepTheClipAndJoinTheCornersOfWideLines)
{
    TestFolder folder;
    const std::string path = folder / "pages.pdf";
    {
        CPdfDC pdf(path.c_str(), 100, 100, 300);
        ASSERT_TRUE(pdf.IsOpen());
        // Set once, as is the pen below, so the second page shows whether both outlast NewPage.
        // The right edge at 600 dots is 200 in the picture: 150 lies inside it and 250 beyond,
        // though the line runs on to 300.
        pdf.IntersectClipRect(0, 0, 600, 1200);
        const CPen wide(PS_SOLID, 60, kBlack);
        pdf.SelectObject(wide);
        for (int page = 1; page <= 2; ++page) {
            if (page > 1) {
                ASSERT_TRUE(pdf.NewPage());
            }
            pdf.MoveTo(150, 150);
            pdf.LineTo(900, 150);
            pdf.MoveTo(300, 600);
            pdf.LineTo(450, 600);
            // The pen reaches 30 dots to each side of the bend at (450, 600). Picture pixel (153,
            // 194) is about (460, 583) on the surface: right of where the first line ends and
            // above where the second begins, so ink there proves a join.
            pdf.LineTo(450, 900);
        }
    }
    for (int page = 1; page <= 2; ++page) {
        const QImage picture = PdfPage(path, page);
        ASSERT_FALSE(picture.isNull()) << page;
        EXPECT_TRUE(Inked(picture, 150, 50)) << "inside the clip, page " << page;
        EXPECT_FALSE(Inked(picture, 250, 50)) << "beyond the clip, page " << page;
        // Inside the outer corner of the bend, which two lines with flat ends leave out.
        EXPECT_TRUE(Inked(picture, 153, 194)) << "corner, page " << page;
    }
}

TEST(CDCBlit, PdfCurvesKeepTheirShapeAndJoinTheLinesBeforeThem)
{
    TestFolder folder;
    const std::string path = folder / "curves.pdf";
    {
        CPdfDC pdf(path.c_str(), 100, 100, 300);
        ASSERT_TRUE(pdf.IsOpen());
        pdf.SelectObject(CPen(PS_SOLID, 60, kBlack));
        pdf.MoveTo(300, 600);
        pdf.LineTo(450, 600);
        // All control points share x = 450, so this curve is a straight stroke downwards and meets
        // the line at the same bend as two lines would.
        const CPoint down[] = {{450, 700}, {450, 800}, {450, 900}};
        ASSERT_TRUE(pdf.PolyBezierTo(down, 3));
        pdf.SelectObject(CPen(PS_SOLID, 9, kBlack));
        pdf.MoveTo(600, 900);
        const CPoint arch[] = {{600, 600}, {1000, 600}, {1000, 900}};
        ASSERT_TRUE(pdf.PolyBezierTo(arch, 3));
    }
    const QImage picture = PdfPage(path, 1);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(Inked(picture, 153, 194)) << "the corner between the line and the curve";
    EXPECT_TRUE(Inked(picture, 150, 280)) << "along the straight curve";
    // The arch's middle at (800, 675) on the surface, its control points off it.
    bool middle = false;
    // The middle lies at about (267, 225) in the picture, and the nine-dot pen is three pixels
    // thick there. Two rows of slack on each side allow for rounding.
    for (int y = 223; y <= 227; ++y)
        middle = middle || Inked(picture, 267, y);
    EXPECT_TRUE(middle);
    // This is the control point (600, 600), which the curve bends towards without touching.
    EXPECT_FALSE(Inked(picture, 200, 200));
    EXPECT_FALSE(Inked(picture, 267, 205));
}

// A square drawn round with a thin pen, and a curve with a line back to
// the left after it: on paper each is one figure, every corner where it was
// drawn.
TEST(CDCBlit, PdfLinesInEveryDirectionRunOnAsOneFigure)
{
    TestFolder folder;
    const std::string path = folder / "figures.pdf";
    {
        CPdfDC pdf(path.c_str(), 100, 100, 300);
        ASSERT_TRUE(pdf.IsOpen());
        pdf.SelectObject(CPen(PS_SOLID, 0, kBlack));
        const CPoint square[] = {{300, 300}, {900, 300}, {900, 900}, {300, 900}, {300, 300}};
        ASSERT_TRUE(pdf.Polyline(square, 5));
        pdf.MoveTo(1000, 300);
        const CPoint bend[] = {{1100, 300}, {1100, 400}, {1100, 500}};
        ASSERT_TRUE(pdf.PolyBezierTo(bend, 3));
        pdf.LineTo(1000, 500);
    }
    const std::string plain = path + ".qdf";
    // The page content has to be unpacked before its drawing operators can be searched as text.
    CommandOutput("qpdf --qdf --object-streams=disable '" + path + "' '" + plain + "'");
    const std::string text = ReadBytes(plain);
    EXPECT_NE(text.find("300 300 m\n900 300 l\n900 900 l\n300 900 l\n300 300 l\n"), std::string::npos);
    EXPECT_NE(text.find("1000 300 m\n1100 300 1100 400 1100 500 c\n1000 500 l\n"), std::string::npos);
    // In a PDF page the operator m starts a figure, l adds a line and c a curve. A break in either
    // drawing would add another m, so the count must be one for the square and one for the curve
    // with its line.
    size_t figures = 0;
    for (size_t at = text.find(" m\n"); at != std::string::npos; at = text.find(" m\n", at + 1))
        ++figures;
    EXPECT_EQ(figures, 2u);
}

}  // namespace
