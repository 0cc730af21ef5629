/*
 * Checks that the same PNG and plane fail to tile with one reported message while no picture
 * decoder is set, and tile once the decoders are installed. The decoder and the raster folder are
 * process-wide, so the test clears the one before its first call and puts the other back at the
 * end.
 */
#include "view3d/gl/PictureDecoders.h"

#include "view3d/ImagePlane3D.h"
#include "view3d/PictureDecoder.h"

#include "core/Globals.h"
#include "platform/Reporter.h"
#include "platform/gui/CBitmap.h"

#include "../../support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

TEST(PictureDecoders, APngPlanIsCutIntoTilesOnceTheDecodersAreInstalled)
{
    TestFolder folder;
    std::filesystem::create_directory(folder / "Raster");
    const CString saved = g_RasterFolder;
    g_RasterFolder = CString((folder / "Raster/").c_str());
    std::vector<uint32_t> pixels(40 * 20, 0xFF00FF00);
    const std::string png = folder / "plan.png";
    ASSERT_TRUE(CBitmap::FromArgb(40, 20, pixels.data()).SaveAsPng(png.c_str()));

    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    SetPictureDecoder(nullptr);
    CImagePlane3D plane;
    EXPECT_FALSE(plane.BuildTiles(png.c_str(), {0, 0, 0}, {10, 5, 0}, 0));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text.str(), png + " - Invalid file");

    InstallPictureDecoders();
    ASSERT_TRUE(plane.BuildTiles(png.c_str(), {0, 0, 0}, {10, 5, 0}, 0));
    EXPECT_EQ(plane.GetTextureCount(), 1);
    CRasterImage tile;
    ASSERT_TRUE(DecodePictureFile(plane.GetTexture(0)->m_localImageFile, tile));
    EXPECT_EQ(tile.Width(), 1024);
    // Each channel is 0x96, or 150: a green weight of 0.587 in the grey mix gives 0.587 x 255 =
    // 149.7.
    EXPECT_EQ(tile.Pixel(500, 500), 0x969696u) << "green in grey";
    plane.RemoveAllTextures();
    g_RasterFolder = saved;
}
