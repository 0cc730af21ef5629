// The clipboard words between two CAD views over real drawings, through the
// curves clipboard file in a scratch shared folder; damaged files paste
// nothing and leave the drawing as it was.

#include "DrawingCadHost.h"

#include "support/TestFolder.h"

#include "core/Globals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test its own scratch folder as the shared folder. The views have no other link: a
// copy writes CKVV3 there, a paste in a second host reads it, and the tests read or rewrite its
// bytes between the two.
class ClipboardWords : public testing::Test {
protected:
    void SetUp() override { g_SharedFolder = (scratch.path() + "/").c_str(); }
    // Runs before the fixture's members are destroyed, so the global does not go on naming a
    // folder that scratch has given up.
    void TearDown() override { g_SharedFolder.Empty(); }

    fs::path ClipboardPath() const { return fs::path(scratch.path()) / "CKVV3"; }
    std::vector<char> ClipboardBytes() const
    {
        // A file that cannot be opened gives an empty vector, so callers check the size before
        // reading at an offset.
        std::ifstream in(ClipboardPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteClipboard(const std::vector<char>& bytes) const
    {
        // The old content is dropped first, so a shortened vector leaves a shortened file with no
        // old tail.
        std::ofstream out(ClipboardPath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    TestFolder scratch;
};

TEST_F(ClipboardWords, CopyClipWritesThePathLengthTheStreamAndAZeroBase)
{
    // AddLine selects the line by default, and the selection is what COPYCLIP copies.
    CDrawingCadHost a;
    a.AddLine(0, 0, 10, 0);
    a.Type("COPYCLIP");
    EXPECT_TRUE(a.Shows("Copied 1 objects")) << a.Text();
    const std::vector<char> bytes = ClipboardBytes();
    // 4 bytes of length, 8 of tag and 20 of tail make 32. More than that means there is a stream
    // between them, and that the offsets below lie inside the buffer.
    ASSERT_GT(bytes.size(), 32u);
    int32_t length = 0;
    std::memcpy(&length, bytes.data(), 4);
    // The number depends on the scratch folder's name, so it is compared with the path built here
    // and not with a constant.
    EXPECT_EQ(length, static_cast<int32_t>(ClipboardPath().string().size()));
    EXPECT_EQ(std::string(bytes.data() + 4, 8), "tlkV0.03");
    // Preset to 1, so the zeros expected below can only come from the file.
    double x = 1, y = 1;
    int32_t origin = 1;
    // The tail is the last 20 bytes: x at size-20, y at size-12, an int32 at size-4. They are
    // copied out because the offsets need not be aligned.
    std::memcpy(&x, bytes.data() + bytes.size() - 20, 8);
    std::memcpy(&y, bytes.data() + bytes.size() - 12, 8);
    std::memcpy(&origin, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(origin, 0);
    EXPECT_FALSE(a.drawing.GetUndoManager().CanUndo());
}

// After COPYCLIP the next typed word runs: the copy leaves an empty prompt line.
TEST_F(ClipboardWords, TheWordTypedAfterCopyClipRuns)
{
    CDrawingCadHost a;
    a.AddLine(0, 0, 10, 0);
    a.Type("COPYCLIP");
    a.Type("ERASE");
    // ERASE works on the selection, so an empty drawing also shows that COPYCLIP left the line
    // selected.
    EXPECT_EQ(a.Curves().CountAll(), 0) << a.Text();
    EXPECT_TRUE(a.Shows("Deleted 1 objects")) << a.Text();
}

// A copy in one view pasted in another: where it lands, in the receiving
// drawing's units.
struct PasteCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    double sourceUnits;      // millimetres per unit of the copying drawing
    const char* copyWords;
    const char* pasteWords;
    // Expected end points, written exactly as Ends prints them.
    const char* landed;
};

class PasteBetweenViews : public ClipboardWords, public testing::WithParamInterface<PasteCase> {};

TEST_P(PasteBetweenViews, LandsWhereTheWordsSay)
{
    const PasteCase& c = GetParam();
    CDrawingCadHost a;
    a.AddLine(1, 1, 2, 1);
    // Opened here so that Type does not do it later: the units are then set on the curves that the
    // copy reads.
    a.Open();
    if (c.sourceUnits != 1.0)
        a.Curves().SetUnits("inch", "in", c.sourceUnits);
    a.Type(c.copyWords);
    // Its units are left alone, so a scaled result comes from the copying drawing's units.
    CDrawingCadHost b;
    b.Open();
    b.Type(c.pasteWords);
    ASSERT_EQ(b.Curves().GetCount(), 1) << b.Text();
    EXPECT_EQ(Ends(*b.Curves().GetItem(0)), c.landed);
    EXPECT_FALSE(b.Curves().GetItem(0)->IsSelected());
    EXPECT_TRUE(b.Shows("Pasted 1 objects")) << b.Text();
    EXPECT_EQ(b.drawing.GetUndoManager().GetUndoDescription().str(), "Pasting of 1 objects");
    b.Type("U");
    EXPECT_EQ(b.Curves().GetCount(), 0);
    // Neither the paste nor its undo in the other view reaches the drawing copied from.
    EXPECT_EQ(Ends(*a.Curves().GetItem(0)), "(1,1)-(2,1)");
}

// In the scaled base case the line becomes (25.4,25.4)-(50.8,25.4) and the base (38.1,25.4).
// Putting the base at (100,100) shifts x by 61.9, giving 87.3 and 112.7. With COPYCLIP's zero
// base, the line's left end (1,1) goes to the click instead.
INSTANTIATE_TEST_SUITE_P(
    Words, PasteBetweenViews,
    testing::Values(PasteCase{"SameCoordinates", 1.0, "COPYCLIP", "PASTEORIG", "(1,1)-(2,1)"},
                    PasteCase{"InchesIntoMillimetres", 25.4, "COPYCLIP", "PASTEORIG", "(25.4,25.4)-(50.8,25.4)"},
                    PasteCase{"CornerAtTheClick", 1.0, "COPYCLIP", "PASTECLIP 100,100", "(100,100)-(101,100)"},
                    PasteCase{"BaseAtTheClick", 1.0, "COPYBASE 1.5,1", "PASTECLIP 100,100", "(99.5,100)-(100.5,100)"},
                    PasteCase{"ScaledBaseAtTheClick", 25.4, "COPYBASE 1.5,1", "PASTECLIP 100,100",
                              "(87.3,100)-(112.7,100)"}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST_F(ClipboardWords, CutClipRemovesTheSelectionAsOneStep)
{
    CDrawingCadHost a;
    a.AddLine(0, 0, 10, 0);
    a.Type("CUTCLIP");
    EXPECT_EQ(a.Curves().CountAll(), 0);
    EXPECT_TRUE(a.Shows("Cut 1 objects")) << a.Text();
    EXPECT_EQ(a.drawing.GetUndoManager().GetUndoDescription().str(), "Cutting of 1 objects");
    a.Type("U");
    EXPECT_EQ(a.Curves().CountAll(), 1);
    // The paste comes after the undo in the first view: undoing a cut brings the line back but
    // leaves the clipboard file filled.
    CDrawingCadHost b;
    b.Open();
    b.Type("PASTEORIG");
    ASSERT_EQ(b.Curves().GetCount(), 1);
    EXPECT_EQ(Ends(*b.Curves().GetItem(0)), "(0,0)-(10,0)");
}

// A clipboard file damaged one way or another: nothing pasted, no step.
struct DamageCase {
    const char* name;
    // Either edits the bytes, which the test then writes back, or changes the file itself and
    // clears the bytes.
    void (*damage)(const fs::path& file, std::vector<char>& bytes);
};

class DamagedClipboard : public ClipboardWords, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedClipboard, PastesNothingAndLeavesTheDrawingAsItWas)
{
    CDrawingCadHost a;
    // The LyingEntityCount case searches the stream for the number 20, so this count and that case
    // must change together.
    for (int i = 0; i < 20; ++i)
        a.AddLine(i, 0, i + 1, 1);
    a.Type("COPYCLIP");
    std::vector<char> bytes = ClipboardBytes();
    GetParam().damage(ClipboardPath(), bytes);
    // Writing after the file cases would recreate the missing file, or empty the link's target.
    if (!bytes.empty())
        WriteClipboard(bytes);

    CDrawingCadHost b;
    // Unselected and opened before the paste, so a changed line, an extra entity or an undo step
    // could only come from the paste.
    b.AddLine(5, 5, 6, 6, false);
    b.Open();
    b.Type("PASTEORIG");
    EXPECT_EQ(b.Curves().GetCount(), 1) << b.Text();
    EXPECT_EQ(Ends(*b.Curves().GetItem(0)), "(5,5)-(6,6)");
    EXPECT_FALSE(b.drawing.GetUndoManager().CanUndo());
    EXPECT_TRUE(b.Shows("Action cannot be completed")) << b.Text();
}

// NoTail cuts into the 20-byte tail only. HeaderBitFlipped hits the third letter of the tag, which
// starts at byte 4: 'k' (0x6b) becomes '{' (0x7b).
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedClipboard,
    testing::Values(
        DamageCase{"Truncated", [](const fs::path&, std::vector<char>& b) { b.resize(b.size() / 2); }},
        DamageCase{"NoTail", [](const fs::path&, std::vector<char>& b) { b.resize(b.size() - 10); }},
        DamageCase{"HeaderBitFlipped", [](const fs::path&, std::vector<char>& b) { b[6] ^= 0x10; }},
        DamageCase{"LyingEntityCount",
                   [](const fs::path&, std::vector<char>& b) {
                       // Every int32 0x14 (the 20 entities) becomes a huge count.
                       for (size_t i = 12; i + 4 <= b.size() - 20; ++i) {
                           // The search starts after the 12 header bytes, stops before the tail
                           // and moves one byte at a time, as the count may lie at an unaligned
                           // offset.
                           int32_t v = 0;
                           std::memcpy(&v, b.data() + i, 4);
                           if (v == 20) {
                               v = 0x7fffffff;
                               std::memcpy(b.data() + i, &v, 4);
                           }
                       }
                   }},
        DamageCase{"OtherPathLength",
                   [](const fs::path&, std::vector<char>& b) {
                       // The stream stays whole; only the stored length differs, by one, from that
                       // of the real path.
                       int32_t v = 0;
                       std::memcpy(&v, b.data(), 4);
                       ++v;
                       std::memcpy(b.data(), &v, 4);
                   }},
        DamageCase{"Symlink",
                   [](const fs::path& file, std::vector<char>& b) {
                       // The link leads to undamaged content, so a refusal can only be due to the
                       // link itself.
                       const fs::path real = file.parent_path() / "CKVV4";
                       fs::rename(file, real);
                       fs::create_symlink(real, file);
                       b.clear();
                   }},
        DamageCase{"Missing", [](const fs::path& file, std::vector<char>& b) {
                       fs::remove(file);
                       b.clear();
                   }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

} // namespace
