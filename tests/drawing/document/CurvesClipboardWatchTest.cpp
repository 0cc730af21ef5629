// The paste commands' state follows the clipboard file however it changes.

#include "drawing/document/CadDrawing.h"
#include "drawing/document/CurvesClipboardWatch.h"

#include "drawing/entities/DrawingTestBuilder.h"
#include "drawing/entities/TLXCurve.h"
#include "support/ResourceTestBytes.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class CurvesClipboardWatchTest : public ResourceFileTest
{
protected:
    void SetUp() override
    {
        ResourceFileTest::SetUp();
        g_SharedFolder = FolderPath().c_str();
        drawing.GetCurves()->AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(1, 1), CTLXCurve::kLine);
        drawing.GetCurves()->GetItem(0)->SetSelected(true, 0);
    }
    void TearDown() override { g_SharedFolder.Empty(); }

    // The file as it was written long ago, so that a look trusts its stamp.
    void AgeFile()
    {
        fs::last_write_time(PathOf("CKVV3"), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    CCadDrawing drawing;
    CCurvesClipboardWatch watch;
};

TEST_F(CurvesClipboardWatchTest, EachLookSeesTheFileAsItIsNow)
{
    EXPECT_FALSE(watch.HasClipboard());
    ASSERT_TRUE(drawing.CopyToClipboard(every_kind::P(0, 0)));
    EXPECT_TRUE(watch.HasClipboard());
    const std::vector<uint8_t> good = ReadBytes("CKVV3");

    // Rewritten at once with the same size but a wrong mark.
    std::vector<uint8_t> damaged = good;
    damaged[0] ^= 0xFF;
    WriteBytes("CKVV3", damaged);
    EXPECT_FALSE(watch.HasClipboard());
    WriteBytes("CKVV3", good);
    EXPECT_TRUE(watch.HasClipboard());

    fs::remove(PathOf("CKVV3"));
    EXPECT_FALSE(watch.HasClipboard());
    WriteBytes("CKVV3", {good.begin(), good.begin() + 2});
    EXPECT_FALSE(watch.HasClipboard());

    // An old valid file, then a link to it in its place.
    WriteBytes("CKVV3", good);
    AgeFile();
    EXPECT_TRUE(watch.HasClipboard());
    EXPECT_TRUE(watch.HasClipboard());
    fs::rename(PathOf("CKVV3"), PathOf("XKVV3"));
    fs::create_symlink(PathOf("XKVV3"), PathOf("CKVV3"));
    EXPECT_FALSE(watch.HasClipboard());
    fs::remove(PathOf("CKVV3"));
    fs::create_directory(PathOf("CKVV3"));
    EXPECT_FALSE(watch.HasClipboard());
}

TEST_F(CurvesClipboardWatchTest, AnotherSharedFolderIsLookedAtAfresh)
{
    ASSERT_TRUE(drawing.CopyToClipboard(every_kind::P(0, 0)));
    AgeFile();
    EXPECT_TRUE(watch.HasClipboard());
    fs::create_directory(PathOf("other"));
    g_SharedFolder = (FolderPath() + "other/").c_str();
    EXPECT_FALSE(watch.HasClipboard());
    ASSERT_TRUE(drawing.CopyToClipboard(every_kind::P(0, 0)));
    EXPECT_TRUE(watch.HasClipboard());
}

} // namespace
