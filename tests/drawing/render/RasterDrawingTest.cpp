/*
 * Places pictures in a drawing, paints it and samples the result, upright and turned by thirty
 * degrees. KeyedPng and OpaqueTiff encode test pictures in memory, AddRaster wraps such bytes in
 * an 80 by 40 raster entity centred on the origin, and AtTurned finds the pixel where a point of
 * the picture lands. The source pictures are 40 by 20 pixels and split down the middle, so the
 * sign of a sample's own x tells which colour to expect. Unreadable pictures and the stipple of
 * selected ones are checked as well.
 */
#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/RasterDrawing.h"

#include "RenderFixture.h"

#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "platform/Reporter.h"
#include "support/TestFolder.h"
#include "support/TestPictures.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr COLORREF kRed = RgbColor(255, 0, 0);
constexpr COLORREF kBlue = RgbColor(0, 0, 255);

// 40 x 20: red on the left, the transparent green on the right.
std::vector<uint8_t> KeyedPng()
{
    QImage indexed(40, 20, QImage::Format_Indexed8);
    // The second entry has alpha 0, which is what makes the right half transparent once it is
    // saved as PNG.
    indexed.setColorTable({qRgb(255, 0, 0), qRgba(0, 255, 0, 0)});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            indexed.setPixel(x, y, x < 20 ? 0 : 1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    indexed.save(&buffer, "PNG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// 40 x 20: red on the left, blue on the right, as TIFF bytes.
std::vector<uint8_t> OpaqueTiff()
{
    QImage image(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, x < 20 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    TestFolder folder;
    const std::string path = folder / "opaque.tif";
    if (!WriteRgbTiff(path, image))
        return {};
    const std::string bytes = ReadBytes(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

CTLXCurve& AddRaster(CTLXCurves& curves, std::vector<uint8_t> picture, const char* fileName, double rotation)
{
    CTLXCurve& raster = *curves.AddNew();
    raster.BeginPolyline(0, 0);
    raster.SetGeometry(raster.DetachGeometry(), false, CTLXCurve::kRasterImage);
    auto data = std::make_unique<CCurveRasterData>();
    data->m_width = 80;
    data->m_height = 40;
    data->m_rotation = rotation;
    data->m_fileName = fileName;
    // The emptiness test has to come before the move in the next statement, which leaves the
    // vector without its bytes.
    data->m_embedded = picture.empty() ? 0 : 1;
    data->m_encodedPicture = std::move(picture);
    raster.SetKindData(std::move(data));
    // The outline follows from the size and rotation in the data, so it is rebuilt only after the
    // data has been attached.
    raster.RebuildRasterOutline();
    raster.SetColor(7);
    return raster;
}

// The device pixel of a point of the picture (its own x, y about its centre)
// turned by the angle.
COLORREF AtTurned(RenderSurface& s, double x, double y, double angle)
{
    // A counter-clockwise turn about the origin: at thirty degrees the picture's point (-20, 0)
    // lands on (-17.3, -10).
    const double c = std::cos(angle);
    const double n = std::sin(angle);
    return s.At(s.X(x * c - y * n), s.Y(x * n + y * c));
}

TEST(RasterDrawing, KeyedPngTurnedThirtyDegreesShowsWhatLiesBelow)
{
    RenderSurface s;
    CTLXCurves curves;
    CTLXCurve& under = *curves.AddNew();
    // The circle is added before the picture and so lies beneath it, wholly under the transparent
    // half.
    under.SetCircle(20, 0, 6);
    under.SetColor(5);
    const double angle = std::numbers::pi / 6;
    AddRaster(curves, KeyedPng(), "keyed.png", angle);
    DrawCurves(s.context, curves);
    KeepPicture(s.Pixels(), "raster-keyed-30");
    EXPECT_EQ(AtTurned(s, -20, 0, angle), kRed);
    EXPECT_EQ(AtTurned(s, -35, 15, angle), kRed) << "a corner of the turned picture";
    EXPECT_EQ(AtTurned(s, 20, 8, angle), kWhite) << "the key colour is left out";
    EXPECT_EQ(s.At(s.X(20), s.Y(6)), s.palette.GetColor(5)) << "the circle shows through";
    // This point lies on the edge of the upright picture. Turned back by thirty degrees it is
    // (-25.1, 36.5), well beyond the half height of 20, so ink here would mean the rotation was
    // ignored.
    EXPECT_EQ(s.At(s.X(-40), s.Y(19)), kWhite) << "outside the turned picture";
    // A turned picture needs a rotated world transform while it is drawn; if that stayed set,
    // whatever is drawn next would be turned too.
    const XFORM world = s.dc->GetWorldTransform();
    EXPECT_FLOAT_EQ(world.eM11, 1.0f) << "the view's transform is back";
}

TEST(RasterDrawing, TiffFillsItsPlacement)
{
    RenderSurface s;
    CTLXCurves curves;
    AddRaster(curves, OpaqueTiff(), "opaque.tif", std::numbers::pi / 6);
    DrawCurves(s.context, curves);
    const double angle = std::numbers::pi / 6;
    EXPECT_EQ(AtTurned(s, -20, 0, angle), kRed);
    EXPECT_EQ(AtTurned(s, 20, 0, angle), kBlue);
    EXPECT_EQ(AtTurned(s, 37, 17, angle), kBlue);
    EXPECT_EQ(AtTurned(s, 45, 0, angle), kWhite);
}

TEST(RasterDrawing, PictureThatCannotBeReadDrawsItsOutlineAndIsReportedOnce)
{
    CRecordingReporter recorder;
    CScopedReporter scope(recorder);
    RenderSurface s;
    CTLXCurves curves;
    AddRaster(curves, {}, "/no/such/folder/missing.png", 0.0);
    std::vector<uint8_t> lying = KeyedPng();
    // PNG stores the width big-endian in bytes 16 to 19, so this turns 40 into 15,335,464 while
    // the pixel data stays as it was.
    lying[17] = 0xEA;  // the header's width, far beyond the data
    AddRaster(curves, lying, "lying.png", 0.0).SetLayer(0);
    DrawCurves(s.context, curves);
    DrawCurves(s.context, curves);
    EXPECT_EQ(recorder.messages.size(), 2u) << "each picture once, not per paint";
    EXPECT_NE(s.At(s.X(-40), s.Y(0)), kWhite) << "the outline";
    EXPECT_EQ(s.At(s.X(-20), s.Y(0)), kWhite) << "no picture inside";
}

TEST(RasterDrawing, SelectedPictureIsStippledAndOutlined)
{
    RenderSurface s;
    CTLXCurves curves;
    AddRaster(curves, OpaqueTiff(), "opaque.tif", 0.0).SetSelected(true, 0);
    DrawCurves(s.context, curves);
    int changed = 0;
    // The eight pixels lie in the red half, where the stipple alone can change the colour.
    for (int x = s.X(-30); x < s.X(-30) + 8; ++x)
        changed += s.At(x, s.Y(0)) != kRed;
    EXPECT_EQ(changed, 4) << "every other pixel inverted";
}

TEST(RasterDrawing, SelectedPictureBeyondTheDeviceRangeIsStippledWhereItShows)
{
    // 5e9 pixels wide: its device box saturates at the int32 range.
    RenderSurface s;
    CTLXCurves curves;
    CTLXCurve& huge = AddRaster(curves, OpaqueTiff(), "opaque.tif", 0.0);
    huge.GetKindDataAs<CCurveRasterData>()->m_width = 5e9;
    // Writing the width directly leaves the outline at its old size until it is rebuilt.
    huge.RebuildRasterOutline();
    huge.SetSelected(true, 0);
    DrawCurves(s.context, curves);
    int changed = 0;
    for (int x = 96; x < 104; ++x)
        changed += s.At(x, s.Y(0)) != kWhite;
    EXPECT_EQ(changed, 4) << "every other pixel inverted";
}

}  // namespace
