// A CAD drawing on the drawing surface: its entities with its own
// resources, its background picture (read from picture files of several
// formats, faded, stretched, cut to what shows), and drawings painted
// beside a document's.

#include "drawing/document/CadDrawing.h"
#include "drawing/document/CadDrawingArray.h"
#include "drawing/document/CamDrawing.h"
#include "platform/gui/PictureTiff.h"

#include "drawing/render/RenderFixture.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "support/TestFolder.h"

#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"
#include "platform/gui/Picture.h"

#include <gtest/gtest.h>

#include <barrier>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr COLORREF kRed = RgbColor(255, 0, 0);
constexpr COLORREF kBlue = RgbColor(0, 0, 255);

CTLXCurve& AddLine(CCadDrawing& drawing, double x1, double y1, double x2, double y2, int16_t colour = 7)
{
    CTLXCurve& line = *drawing.GetCurves()->AddNew();
    line.SetLine(CPoint2D(x1, y1), CPoint2D(x2, y2), CTLXCurve::kLine);
    line.SetColor(colour);
    return line;
}

// A picture whose left half is red and right half blue.
CBitmap HalfAndHalf(int width, int height)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = x < width / 2 ? 0xFFFF0000u : 0xFF0000FFu;
    return CBitmap::FromArgb(width, height, pixels.data());
}

}  // namespace

// --- Entities ----------------------------------------------------------------------

// The drawing paints with its own palette, and the context has its own
// tables back afterwards.
TEST(CadDrawingDraw, EntitiesArePaintedWithTheDrawingsResources)
{
    CCadDrawing drawing;
    AddLine(drawing, -50, 0, 50, 0, 3);
    drawing.GetPalette().SetColor(3, RgbColor(10, 20, 30));
    RenderSurface s;
    CColorPalette* ownPalette = s.context.Resources().palette;
    drawing.Draw(s.context);
    EXPECT_EQ(s.At(s.X(0), s.Y(0)), RgbColor(10, 20, 30));
    EXPECT_EQ(s.context.Resources().palette, ownPalette);
    EXPECT_EQ(s.context.Resources().lineTypes, nullptr);
}

TEST(CadDrawingDraw, HiddenEmptyOrOutsideDrawingsPaintNothing)
{
    RenderSurface s;
    CCadDrawing empty;
    empty.Draw(s.context);

    CCadDrawing hidden;
    AddLine(hidden, -50, 0, 50, 0);
    hidden.m_visible = false;
    hidden.Draw(s.context);

    CCadDrawing outside;
    AddLine(outside, 500, 500, 600, 500);
    CBoundingBox visible;
    visible.SetFromCorners(-100, -80, 100, 80);
    s.context.ChangeSettings().visibleBox = &visible;
    outside.Draw(s.context);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0);
}

// A context nobody began is begun and ended around the drawing.
TEST(CadDrawingDraw, AnInactiveContextIsBegunAndEnded)
{
    CBitmap bitmap(100, 100);
    bitmap.Fill(kWhite);
    CMemoryDC dc(bitmap);
    CViewTransform view;
    view.scaleY = -1.0;
    view.offsetX = -50.0;
    view.offsetY = 50.0;
    CDrawContext context;
    context.ChangeSettings().dc = &dc;
    context.ChangeSettings().view = &view;
    CCadDrawing drawing;
    AddLine(drawing, -20, 0, 20, 0);
    drawing.Draw(context);
    EXPECT_FALSE(context.IsActive());
    dc.Flush();
    EXPECT_NE(bitmap.GetPixel(50, 50), kWhite);
}

TEST(CadDrawingDraw, TheCollectorFlagDecidesWhetherDrawnEntitiesAreReported)
{
    CCadDrawing drawing;
    CTLXCurve& line = AddLine(drawing, -20, 0, 20, 0);
    RenderSurface s;
    DrawnRecorder drawn;
    s.context.ChangeSettings().drawn = &drawn;
    drawing.m_contextCollectorEnabled = false;
    drawing.Draw(s.context);
    EXPECT_TRUE(drawn.entities.empty());
    EXPECT_EQ(s.context.Settings().drawn, &drawn);

    drawing.m_contextCollectorEnabled = true;
    drawing.Draw(s.context);
    ASSERT_EQ(drawn.entities.size(), 1u);
    EXPECT_EQ(drawn.entities[0], &line);
}

// Drawings beside the document's: selections are not shown, and with one
// colour per drawing each takes the next palette colour.
TEST(CadDrawingArray, DrawingsTakeOneColourEachAndShowNoSelection)
{
    CCadDrawingArray drawings;
    AddLine(*drawings.AddNew(), -60, 10, 60, 10).SetSelected(true, 0);
    AddLine(*drawings.AddNew(), -60, -10, 60, -10);
    drawings.m_colourPerDrawing = true;
    RenderSurface s;
    drawings.Draw(s.context);
    KeepPicture(s.Pixels(), "drawing-array");
    int first = 0;
    for (int x = s.X(-60) + 1; x <= s.X(60); ++x)
        first += s.At(x, s.Y(10)) == s.palette.GetColor(1);
    EXPECT_EQ(first, 120) << "a whole line, not dotted";
    EXPECT_EQ(s.At(s.X(0), s.Y(-10)), s.palette.GetColor(2));
    EXPECT_EQ(s.context.Settings().forcedColor, kNoColor);
    EXPECT_EQ(s.context.Settings().drawSelection, 1);
}

TEST(CadDrawingArray, DrawingsWhoseExtentsCannotBeHadAreDroppedFromTheUnion)
{
    TestFolder folder;
    CRecordingReporter reporter;
    CScopedReporter scoped{reporter};
    const std::string saved = folder.path() + "/saved.kv1";
    {
        CCadDrawing source;
        source.SetCurves("", nullptr);
        AddLine(source, 100, 100, 140, 130);
        ASSERT_EQ(source.SaveToFile(saved.c_str(), false), 1);
    }
    CCadDrawingArray drawings;
    AddLine(*drawings.AddNew(), -10, -5, 20, 8);
    drawings.AddNew()->SetFileName(saved.c_str());
    drawings.AddNew()->SetFileName((folder.path() + "/missing.kv1").c_str());
    CBoundingBox box;
    drawings.GetExtents(box);
    EXPECT_EQ(drawings.GetCount(), 2);
    EXPECT_DOUBLE_EQ(box.left, -10.0);
    EXPECT_DOUBLE_EQ(box.bottom, -5.0);
    EXPECT_DOUBLE_EQ(box.right, 140.0);
    EXPECT_DOUBLE_EQ(box.top, 130.0);
    EXPECT_EQ(drawings.RemoveUnresolved(), 1) << "nothing left to drop";

    CCadDrawingArray none;
    none.GetExtents(box);
    EXPECT_DOUBLE_EQ(box.Width(), 0.0);
    EXPECT_DOUBLE_EQ(box.right, 0.0);
}

// Extents of drawings not loaded come from their files, compressed or not,
// read once: a file of the other kind or one that appears later gives none.
TEST(CadDrawingArray, FileExtentsAreReadOnceFromTheDrawingsFile)
{
    TestFolder folder;
    CRecordingReporter reporter;
    CScopedReporter scoped{reporter};
    const std::string plain = folder.path() + "/plain.kv1";
    const std::string packed = folder.path() + "/packed.kv1";
    const std::string cam = folder.path() + "/part.kv2";
    const std::string spare = folder.path() + "/spare.kv1";
    {
        CCadDrawing source;
        source.SetCurves("", nullptr);
        AddLine(source, -30, 5, 70, 45);
        ASSERT_EQ(source.SaveToFile(plain.c_str(), false), 1);
        ASSERT_EQ(source.SaveToFile(packed.c_str(), true), 1);
        ASSERT_EQ(source.SaveToFile(spare.c_str(), false), 1);
        CCamDrawing part;
        part.SetCurves("", nullptr);
        part.GetCurves()->AddNew()->SetLine(CPoint2D(0, 0), CPoint2D(9, 9), CTLXCurve::kLine);
        ASSERT_EQ(part.SaveToFile(cam.c_str(), false), 1);
    }
    for (const std::string& path : {plain, packed}) {
        CCadDrawing drawing;
        drawing.SetFileName(path.c_str());
        ASSERT_EQ(drawing.EnsureFileExtents(), 1) << path;
        std::filesystem::remove(path);
        CBoundingBox box;
        drawing.GetExtents(box);
        EXPECT_DOUBLE_EQ(box.left, -30.0) << path;
        EXPECT_DOUBLE_EQ(box.bottom, 5.0) << path;
        EXPECT_DOUBLE_EQ(box.right, 70.0) << path;
        EXPECT_DOUBLE_EQ(box.top, 45.0) << path;
    }
    CCadDrawing camFile;
    camFile.SetFileName(cam.c_str());
    EXPECT_EQ(camFile.EnsureFileExtents(), 0);

    const std::string later = folder.path() + "/later.kv1";
    CCadDrawing late;
    late.SetFileName(later.c_str());
    EXPECT_EQ(late.EnsureFileExtents(), 0);
    std::filesystem::copy_file(spare, later);
    EXPECT_EQ(late.EnsureFileExtents(), 0) << "tried once";
    EXPECT_TRUE(reporter.messages.empty());
}

// --- Background picture ------------------------------------------------------------

class BackgroundPictureTest : public ::testing::Test {
protected:
    TestFolder folder;
    CRecordingReporter reporter;
    CScopedReporter scoped{reporter};
};

// A 40 x 20 picture at one unit per pixel lies on (0, 0)-(40, 20): red on
// the left, blue on the right, drawn under the entities.
TEST_F(BackgroundPictureTest, PictureIsStretchedIntoItsPlacementUnderTheDrawing)
{
    CCadDrawing drawing;
    ASSERT_TRUE(drawing.LoadRasterImage(EncodeTiff(HalfAndHalf(40, 20)), 1.0, ""));
    AddLine(drawing, 0, 10, 40, 10);
    RenderSurface s;
    s.view.scaleX = 2.0;
    s.view.scaleY = -2.0;
    s.view.offsetX = -10.0;
    s.view.offsetY = 30.0;
    drawing.DrawWithRaster(s.context, -1);
    KeepPicture(s.Pixels(), "background-picture");
    EXPECT_EQ(s.At(s.X(5), s.Y(5)), kRed);
    EXPECT_EQ(s.At(s.X(35), s.Y(15)), kBlue);
    EXPECT_EQ(s.At(s.X(-5), s.Y(5)), kWhite);
    EXPECT_EQ(s.At(s.X(45), s.Y(5)), kWhite);
    EXPECT_EQ(s.At(s.X(30), s.Y(10)), s.palette.GetColor(7)) << "the line over the picture";
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_NEAR(ink.Width(), 80, 1);
    EXPECT_NEAR(ink.Height(), 40, 1);
}

// Fading lightens toward the colour (CAD) or shows grey (CAM); colour 0
// gives the picture back; a grey level fades the display only.
TEST_F(BackgroundPictureTest, FadesLightenTheDisplayAndGreyLevelsAreNotStored)
{
    CCadDrawing drawing;
    ASSERT_TRUE(drawing.LoadRasterImage(EncodeTiff(HalfAndHalf(40, 20)), 1.0, ""));
    RenderSurface s;
    drawing.SetRasterImageGray(RgbColor(128, 128, 128));
    drawing.DrawRasterImage(s.context, -1);
    // 255 - (255 - 0) * (1 - 128 / 255) = 128.
    EXPECT_EQ(s.At(s.X(5), s.Y(5)), RgbColor(255, 128, 128));

    drawing.DrawRasterImage(s.context, 255);
    EXPECT_EQ(s.At(s.X(5), s.Y(5)), kWhite);
    EXPECT_EQ(drawing.GetRaster().Stored().fadeColor, RgbColor(128, 128, 128));

    drawing.SetRasterImageGray(0);
    drawing.DrawRasterImage(s.context, -1);
    EXPECT_EQ(s.At(s.X(5), s.Y(5)), kRed);

    CCamDrawing cam;
    ASSERT_TRUE(cam.LoadRasterImage(EncodeTiff(HalfAndHalf(40, 20)), 1.0, ""));
    cam.DrawRasterImage(s.context, -1);
    // The grey of (255, 0, 0) is 85.
    EXPECT_EQ(s.At(s.X(5), s.Y(5)), RgbColor(85, 85, 85));
}

// Zoomed so far in that the picture spans far more than the device can
// address, the part that shows is still drawn, at its place: one source
// pixel fills the view inside a half, the halves meet at the view's middle.
TEST_F(BackgroundPictureTest, AHugelyZoomedPictureIsDrawnCutToWhatShows)
{
    CCadDrawing drawing;
    ASSERT_TRUE(drawing.LoadRasterImage(EncodeTiff(HalfAndHalf(40, 20)), 1.0, ""));
    auto lookAt = [&](RenderSurface& s, double x) {
        // 5000 pixels per unit, the view centred on (x, 10).
        s.view.scaleX = 5000.0;
        s.view.scaleY = -5000.0;
        s.view.offsetX = x - 100.0 / 5000.0;
        s.view.offsetY = 10.0 + 80.0 / 5000.0;
        drawing.DrawRasterImage(s.context, -1);
    };
    RenderSurface red(200, 160);
    lookAt(red, 10.5);
    EXPECT_EQ(CountColor(red.Pixels(), kRed), 200 * 160);
    RenderSurface blue(200, 160);
    lookAt(blue, 30.5);
    EXPECT_EQ(CountColor(blue.Pixels(), kBlue), 200 * 160);
    RenderSurface middle(200, 160);
    lookAt(middle, 20.0);
    KeepPicture(middle.Pixels(), "background-zoomed");
    const COLORREF left = middle.At(20, 80);
    const COLORREF right = middle.At(180, 80);
    EXPECT_EQ(CountColor(middle.Pixels(), kWhite), 0);
    EXPECT_GT(GetRValue(left), GetBValue(left));
    EXPECT_GT(GetBValue(right), GetRValue(right));
}

// Pictures of other formats come in through the image kit and are kept as
// TIFF; a file that is no picture is refused with a message, the drawing
// unchanged.
// Prepared once, the picture is drawn by several threads at once, each onto
// its own surface, stretched and at its own size: each shows all of it.
TEST_F(BackgroundPictureTest, APreparedPictureIsDrawnOnSeveralThreadsAtOnce)
{
    CCadDrawing drawing;
    ASSERT_TRUE(drawing.LoadRasterImage(EncodeTiff(HalfAndHalf(400, 300)), 1.0, ""));
    ASSERT_TRUE(drawing.PrepareRasterImage(-1));
    for (const double scale : {1.0, 1.7}) {
        const auto draw = [&](RenderSurface& s) {
            s.view.scaleX = scale;
            s.view.scaleY = -scale;
            s.view.offsetX = 0.0;
            s.view.offsetY = 300.0;
            drawing.DrawRasterImage(s.context, -1);
            s.dc->Flush();
        };
        RenderSurface alone(400, 300);
        draw(alone);
        ASSERT_EQ(CountColor(alone.Pixels(), kWhite), 0) << scale;
        constexpr int kThreads = 4, kDraws = 12;
        std::vector<std::unique_ptr<RenderSurface>> surfaces;
        for (int i = 0; i < kThreads * kDraws; ++i)
            surfaces.push_back(std::make_unique<RenderSurface>(400, 300));
        std::barrier start(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (int d = 0; d < kDraws; ++d)
                    draw(*surfaces[static_cast<size_t>(t * kDraws + d)]);
            });
        for (std::thread& thread : threads)
            thread.join();
        for (size_t i = 0; i < surfaces.size(); ++i)
            EXPECT_TRUE(SameBitmaps(surfaces[i]->Pixels(), alone.Pixels())) << "scale " << scale << ", draw " << i;
    }
}

TEST_F(BackgroundPictureTest, PicturesOfOtherFormatsAreKeptAsTiff)
{
    const std::string png = folder / "picture.png";
    ASSERT_TRUE(HalfAndHalf(30, 10).SaveAsPng(png.c_str()));
    CCadDrawing drawing;
    ASSERT_TRUE(drawing.LoadRasterImageFile(png.c_str(), 0.5));
    const CBackgroundRaster& raster = drawing.GetRaster();
    ASSERT_TRUE(raster.GetInfo());
    EXPECT_EQ(raster.GetInfo()->width, 30u);
    EXPECT_DOUBLE_EQ(raster.Stored().placement.right, 15.0);
    CPicture decoded;
    CString error;
    ASSERT_TRUE(DecodePicture(raster.Stored().image.data(), raster.Stored().image.size(), decoded, error));
    EXPECT_EQ(decoded.pixels.GetPixel(2, 5), kRed);
    EXPECT_EQ(decoded.pixels.GetPixel(28, 5), kBlue);

    const std::string text = folder / "notes.png";
    WriteBytes(text, "not a picture");
    EXPECT_FALSE(drawing.LoadRasterImageFile(text.c_str(), 1.0));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("notes.png"), -1);
    EXPECT_EQ(drawing.GetRaster().GetInfo()->width, 30u);
}

// Picture bytes a drawing file held that cannot be decoded: nothing is
// drawn, and one message names the drawing however often it is painted.
TEST_F(BackgroundPictureTest, AnUndecodablePictureIsReportedOnce)
{
    CMemFile stream;
    {
        CArchive ar(stream, CArchive::store);
        ar << int32_t{1} << 0.0 << 40.0 << 0.0 << 20.0 << int32_t{0} << int32_t{8};
        ar.Write("II*\0garb", 8);
    }
    stream.SeekToBegin();
    CCadDrawing drawing;
    drawing.SetFileName("/drawings/wing.kv1");
    {
        CArchive ar(stream, CArchive::load);
        drawing.GetRaster().Stored().Read(ar);
    }
    ASSERT_TRUE(drawing.GetRaster().HasImage());
    RenderSurface s;
    drawing.DrawRasterImage(s.context, -1);
    drawing.DrawRasterImage(s.context, 100);
    drawing.RenderRasterImage(true);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("wing.kv1"), -1);
}
