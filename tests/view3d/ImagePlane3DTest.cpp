/*
 * Lays pictures onto rectangles in space as textured tiles and checks the files, corners and
 * vertex data that result. BuildTiles cuts the picture into tiles, writes them as bitmaps under
 * free names in the raster folder and adds one texture for each, which deletes its file when
 * removed. The raster folder is a global, so a fixture points it to a temporary folder for the
 * length of a test. Messages are recorded by the fixture and compared with what a failed build
 * should report.
 */
#include "view3d/BmpFile.h"
#include "view3d/FreeFileName.h"
#include "view3d/ImagePlane3D.h"
#include "view3d/RasterImage.h"
#include "view3d/Scene3D.h"

#include "core/Globals.h"
#include "platform/File.h"
#include "platform/Reporter.h"

#include "../support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void WriteVector(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A picture whose left half is red and right half blue.
CRasterImage RedBlue(int width, int height)
{
    CRasterImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, x < width / 2 ? 0xFF0000 : 0x0000FF);
    return image;
}

// Redirects the global raster folder and puts it back afterwards, so that tests running in the
// same process do not see each other's folder.
class RasterFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_RasterFolder;
        // The folder name ends in a slash because file names are appended to it directly.
        g_RasterFolder = CString((m_folder.path() + "/Raster/").c_str());
        std::filesystem::create_directory(m_folder.path() + "/Raster");
    }
    void TearDown() override { g_RasterFolder = m_saved; }

    std::string Raster(const std::string& name) const { return m_folder.path() + "/Raster/" + name; }

    TestFolder m_folder;
    CString m_saved;
    CRecordingReporter m_reporter;
    // Declared after the reporter it refers to: members are built in this order and destroyed in
    // reverse, so the reporter outlives the scope.
    CScopedReporter m_scope{m_reporter};
};

// Uses EXPECT since ASSERT needs a function returning void. After a failed read the caller still
// gets an image, and its own checks on size or pixels fail next.
CRasterImage ReadBack(const std::string& path)
{
    const std::string bytes = ReadBytes(path);
    CRasterImage image;
    CString error;
    EXPECT_TRUE(ReadBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error)) << error.str();
    return image;
}

}  // namespace

TEST_F(RasterFolderTest, WidePictureBecomesTwoGreyTilesCoveringTheRectangleFromTheBottomLeft)
{
    const std::string picture = m_folder / "plan.bmp";
    WriteVector(picture, WriteBmp24(RedBlue(1500, 800)));
    CImagePlane3D plane;
    ASSERT_TRUE(plane.BuildTiles(picture.c_str(), {0, 0, 5}, {300, 160, 5}, CImagePlane3D::kXY));
    // 1500 pixels exceed a tile's 1024 and make two columns of 750, while 800 fit into one row. At
    // 300 / 1500 = 0.2 units a pixel, each column is 150 wide.
    ASSERT_EQ(plane.GetTextureCount(), 2);
    EXPECT_TRUE(m_reporter.messages.empty());

    const CTexture3D& left = *plane.GetTexture(0);
    const CTexture3D& right = *plane.GetTexture(1);
    EXPECT_EQ(left.m_imageName, "Piano.bmp");
    EXPECT_EQ(left.m_localImageFile.str(), Raster("Piano.bmp"));
    EXPECT_EQ(right.m_localImageFile.str(), Raster("Piano1.bmp"));
    // Two triangles with three vertices each.
    EXPECT_EQ(left.m_vertexCount, 6);
    const CPoint3D expected[2][4] = {{{0, 0, 5}, {150, 0, 5}, {150, 160, 5}, {0, 160, 5}},
                                     {{150, 0, 5}, {300, 0, 5}, {300, 160, 5}, {150, 160, 5}}};
    for (int t = 0; t < 2; ++t)
        for (int c = 0; c < 4; ++c) {
            const CPoint3D p = plane.GetTexture(t)->Corner(c);
            EXPECT_NEAR(p.x, expected[t][c].x, 1e-9);
            EXPECT_NEAR(p.y, expected[t][c].y, 1e-9);
            EXPECT_NEAR(p.z, expected[t][c].z, 1e-9);
        }

    // 750 x 800 pixels of one half, stretched to 1024 x 1024, in grey.
    const CRasterImage tile = ReadBack(Raster("Piano.bmp"));
    ASSERT_EQ(tile.Width(), 1024);
    ASSERT_EQ(tile.Height(), 1024);
    // Read before RemoveAllTextures below, which deletes the files. The centre pixel lies in a
    // plain area, so stretching the tile does not change its value.
    const uint32_t red = tile.Pixel(512, 512), blue = ReadBack(Raster("Piano1.bmp")).Pixel(512, 512);
    // 0.299 x 255 is 76.2, cut to 76 or 0x4C; for blue, 0.114 x 255 is 29.1, giving 29 or 0x1D.
    EXPECT_EQ(red, 0x4C4C4Cu);   // 0.299 x 255
    EXPECT_EQ(blue, 0x1D1D1Du);  // 0.114 x 255

    plane.RemoveAllTextures();
    EXPECT_FALSE(std::filesystem::exists(Raster("Piano.bmp"))) << "textures own their tiles";
    EXPECT_FALSE(std::filesystem::exists(Raster("Piano1.bmp")));
}

TEST_F(RasterFolderTest, PalettePictureKeepsItsColoursAndTilesSplitAtWholePixels)
{
    // 1025 x 1024, 8-bit palette: two columns of 512.5 pixels.
    const std::string picture = m_folder / "palette.bmp";
    // Left half index 0 (red), right half index 1 (blue).
    {
        // Bitmap rows are padded to a multiple of 4 bytes, here from 1025 to 1028.
        const int w = 1025, h = 1024, row = (w + 3) / 4 * 4;
        // The 14-byte file header, the 40-byte info header and two palette entries of 4 bytes put
        // the first pixel at byte 62.
        std::vector<uint8_t> out(14 + 40 + 8 + static_cast<size_t>(row) * h, 0);
        // Copies the bytes because some fields, such as the one at 10, do not lie on a 4-byte
        // boundary. The order in the file is right on a little-endian machine.
        auto put32 = [&out](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
        out[0] = 'B';
        out[1] = 'M';
        put32(10, 14 + 40 + 8);
        put32(14, 40);
        put32(18, w);
        // A negative height marks rows stored from the top down, so row y of the loop below is row
        // y of the picture.
        put32(22, static_cast<uint32_t>(-h));  // top down
        out[26] = 1;
        out[28] = 8;
        put32(46, 2);
        put32(54, 0x00FF0000);  // index 0 red (B, G, R, 0)
        put32(58, 0x000000FF);  // index 1 blue
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[62 + static_cast<size_t>(y) * row + x] = x < w / 2 ? 0 : 1;
        WriteVector(picture, out);
    }
    CImagePlane3D plane;
    ASSERT_TRUE(plane.BuildTiles(picture.c_str(), {0, 0, 0}, {100, 0, 50}, CImagePlane3D::kXZ));
    ASSERT_EQ(plane.GetTextureCount(), 2);
    // Sampled near the outer edges, far from the seam, so it does not matter to which tile the
    // middle column of pixels goes.
    EXPECT_EQ(ReadBack(Raster("Piano.bmp")).Pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(ReadBack(Raster("Piano1.bmp")).Pixel(1000, 10), 0x0000FFu);
    EXPECT_NEAR(plane.GetTexture(1)->Corner(2).z, 50, 1e-9);
    // In space the seam is exactly half of 100, although the picture has an odd number of columns.
    EXPECT_NEAR(plane.GetTexture(1)->Corner(0).x, 50, 1e-9);
}

TEST_F(RasterFolderTest, MissingAndBrokenPicturesSayWhyAndLeaveNoTextures)
{
    CImagePlane3D plane;
    // A texture from before shows that a failed build clears the plane rather than leaving old
    // tiles on it.
    plane.AddNewTexture()->SetCorners({}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    const std::string missing = m_folder / "none.bmp";
    EXPECT_FALSE(plane.BuildTiles(missing.c_str(), {}, {1, 1, 0}, 0));
    EXPECT_EQ(plane.GetTextureCount(), 0);
    ASSERT_EQ(m_reporter.messages.size(), 1u);
    EXPECT_EQ(m_reporter.messages[0].text.str(), missing + " - File not found");
    EXPECT_EQ(m_reporter.messages[0].kind, MessageKind::Error);

    const std::string broken = m_folder / "broken.bmp";
    std::vector<uint8_t> bmp = WriteBmp24(RedBlue(64, 64));
    // Half the bytes leave a picture that is found but ends too early, which is a different
    // message from a missing one.
    bmp.resize(bmp.size() / 2);
    WriteVector(broken, bmp);
    EXPECT_FALSE(plane.BuildTiles(broken.c_str(), {}, {1, 1, 0}, 0));
    ASSERT_EQ(m_reporter.messages.size(), 2u);
    EXPECT_EQ(m_reporter.messages[1].text.str(), broken + " - Invalid file");
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.path() + "/Raster"));
}

TEST_F(RasterFolderTest, PlanHeightMovesEveryCornerAndTheVerticesCarryTheGreyAndTheImageCorners)
{
    CImagePlane3D plane;
    CTexture3D& texture = *plane.AddNewTexture();
    texture.SetCorners({0, 0, 1}, {10, 0, 1}, {10, 20, 1}, {0, 20, 1});
    plane.SetPlanZ(-7);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(texture.Corner(c).z, -7);
    const std::vector<uint8_t> block = texture.VertexBlock(100);
    // A vertex takes 24 bytes: three floats, a 32-bit colour and two floats.
    ASSERT_EQ(block.size(), 6u * 24u);
    // Must match the block's layout field by field, as the bytes are copied straight into it. All
    // fields are 4 bytes wide, so no padding comes between them.
    struct V { float x, y, z; uint32_t argb; float u, v; };
    V v[6];
    std::memcpy(v, block.data(), sizeof v);
    EXPECT_EQ(v[0].argb, 0x64CCCCCCu);  // alpha 100, grey 204
    // P0 bottom-left (0, 1), P1 (1, 1), P2 (1, 0), then P0, P2, P3 (0, 0).
    const float uv[6][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].u, uv[i][0]);
        EXPECT_EQ(v[i].v, uv[i][1]);
    }
    // The last vertex is corner P3 at (0, 20).
    EXPECT_EQ(v[5].x, 0.0f);
    EXPECT_EQ(v[5].y, 20.0f);
    EXPECT_TRUE(CTexture3D().VertexBlock(255).empty());
}

TEST_F(RasterFolderTest, FreeNamesCountUpAndUnsafeNamesGetNone)
{
    const CString folder = g_RasterFolder;
    EXPECT_EQ(MakeFreeFileName(folder, "Piano.bmp").str(), Raster("Piano.bmp"));
    // The content does not matter; the file just has to take the name.
    WriteVector(Raster("Piano.bmp"), {1});
    EXPECT_EQ(MakeFreeFileName(folder, "Piano.bmp").str(), Raster("Piano1.bmp"));
    WriteVector(Raster("Piano1.bmp"), {1});
    EXPECT_EQ(MakeFreeFileName(folder, "Piano.bmp").str(), Raster("Piano2.bmp"));
    // A folder that does not exist gives an empty name, the same answer as for a refused name.
    EXPECT_EQ(MakeFreeFileName(CString((m_folder.path() + "/nowhere/").c_str()), "Piano.bmp"), "");

    // Covers separators of both kinds, a drive prefix, a control character, a wrong or missing
    // extension, and names with nothing but dots before it.
    for (const char* bad : {"../x.bmp", "a/b.bmp", "a\\b.bmp", "/etc/x.bmp", "C:x.bmp", "x.exe", "Piano", "",
                            "..bmp", "tab\t.bmp", ".bmp"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsSafeImageName(bad));
        EXPECT_EQ(MakeFreeFileName(folder, bad), "");
    }
    // The extension is compared without regard to case.
    EXPECT_TRUE(IsSafeImageName("Piano.BMP"));
    EXPECT_TRUE(IsSafeImageName("plan 2.jpg"));

    // A link under the free name is never opened: the next name is taken.
    std::filesystem::create_symlink(m_folder / "outside.bmp", Raster("Piano2.bmp"));
    CFile file;
    // The link's target does not exist, so a check that follows links would call Piano2.bmp free,
    // and creating it would write outside the folder. The file comes back open, hence the Close
    // below.
    const CString made = CreateFreeFile(folder, "Piano.bmp", file);
    EXPECT_EQ(made.str(), Raster("Piano3.bmp"));
    file.Close();
    EXPECT_FALSE(std::filesystem::exists(m_folder / "outside.bmp"));
}
