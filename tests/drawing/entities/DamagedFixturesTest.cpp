// The shared damaged inputs (tests/data/damaged): each is refused with one
// message and changes nothing, or reads and saves back the same bytes.

#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/LineType.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "platform/File.h"
#include "platform/Reporter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// An empty result is recorded as a failure but still returned, so a caller that indexes the bytes
// must check for emptiness itself.
std::vector<uint8_t> Fixture(const std::string& name)
{
    const std::string bytes = ReadBytes(std::string(VELMORA_TEST_DATA_DIR) + "/damaged/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    return {bytes.begin(), bytes.end()};
}

// Each stream in a comparison must use the same purpose, because the bytes written for a snapshot
// can differ from those of a disk image.
StreamPurpose PurposeOf(bool snapshot)
{
    return snapshot ? StreamPurpose::MemorySnapshot : StreamPurpose::DiskImage;
}

// The stream of a collection, as a disk image or an undo snapshot.
std::vector<uint8_t> Saved(const CTLXCurves& curves, bool snapshot)
{
    CMioMemFile file;
    EXPECT_EQ(curves.Save(file, PurposeOf(snapshot)), 1);
    return file.Data();
}

class DamagedFixtures : public ::testing::Test {
protected:
    CRecordingReporter reporter;
    // Declared after the reporter it refers to: members are built in this order and destroyed in
    // reverse, so the reference stays valid throughout.
    CScopedReporter scoped{reporter};
};

// A fixture's first byte frames the stream: bit 0 undo snapshot, bit 1
// append, bit 2 tables only, bit 3 into a collection holding a drawing.
void CheckDrawing(const std::string& name, CRecordingReporter& reporter)
{
    SCOPED_TRACE(name);
    const std::vector<uint8_t> fixture = Fixture(name);
    // Guards both the read of the framing byte and the range that starts one past it; the
    // assertion leaves just this helper, not the calling loop.
    ASSERT_FALSE(fixture.empty());
    const uint8_t flags = fixture[0];
    const bool snapshot = flags & 1;
    CTLXCurves target;
    // Gives a refused load something to damage: with one layer and one line present, a partial
    // change shows up in the saved bytes.
    if (flags & 8) {
        target.GetLayers().AddLayer(CTLXLayer("Kept"));
        target.AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(5, 5, 1), CTLXCurve::kLine);
    }
    const std::vector<uint8_t> before = Saved(target, snapshot);
    CMioMemFile file(std::vector<uint8_t>(fixture.begin() + 1, fixture.end()));
    // The reporter is shared by the names of one test, so the count below must start from zero for
    // this load.
    reporter.messages.clear();
    // Bit 1 is passed inverted and bit 2 as it stands: flags of 6 give false for the fourth
    // argument and true for the fifth.
    if (!target.Load(file, PurposeOf(snapshot), false, !(flags & 2), flags & 4)) {
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(Saved(target, snapshot), before);
        return;
    }
    EXPECT_TRUE(reporter.messages.empty());
    // The first save is the reference, not the fixture's own bytes, so loading may normalise
    // values as long as a second load and save changes nothing more.
    const std::vector<uint8_t> first = Saved(target, snapshot);
    CTLXCurves reread;
    CMioMemFile again(first);
    ASSERT_TRUE(reread.Load(again, PurposeOf(snapshot)));
    EXPECT_EQ(Saved(reread, snapshot), first);
}

TEST_F(DamagedFixtures, DrawingsWithValuesThatAreNotFiniteAreRefused)
{
    for (const char* name : {"drawing-line-inf-crafted", "drawing-ellipse-1e308-crafted",
                             "drawing-tiny-circle-crafted", "drawing-circle-roundtrip",
                             "drawing-ellipse-roundtrip", "drawing-ellarc-roundtrip-unminimised"})
        CheckDrawing(name, reporter);
}

TEST_F(DamagedFixtures, DrawingsWithHugeEllipsesLoadOrAreRefused)
{
    for (const char* name : {"drawing-huge-ellipse-crafted", "drawing-flatten-timeout-unminimised"})
        CheckDrawing(name, reporter);
}

TEST_F(DamagedFixtures, ResourcesEmbeddingSuchDrawingsAreRefusedOrStable)
{
    TestFolder folder;
    struct Case {
        const char* fixture;
        const char* extension;
        // Returns false when either step fails; a failed read stops before the output is written.
        std::function<bool(const std::string& from, const std::string& to)> readAndWrite;
    };
    const Case cases[] = {
        {"resource_kvs-roundtrip", ".kvs",
         [](const std::string& from, const std::string& to) {
             CSymbol symbol;
             return symbol.ReadFile(from.c_str()) && symbol.WriteFile(to.c_str());
         }},
        {"resource_lnp-roundtrip", ".lnp",
         [](const std::string& from, const std::string& to) {
             CLineType lineType;
             return lineType.ReadFile(from.c_str()) && lineType.WriteFile(to.c_str());
         }},
        {"resource_hst-roundtrip", ".hst",
         [](const std::string& from, const std::string& to) {
             CHatchPattern pattern;
             if (!pattern.ReadFile(from.c_str()))
                 return false;
             // The pattern writes into an open file, whose destructor closes it when the lambda
             // returns, before the test reads the bytes back.
             CFile file(to.c_str(), CFile::modeCreate | CFile::modeWrite);
             return pattern.Write(file, false) == 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::vector<uint8_t> fixture = Fixture(c.fixture);
        const std::string original = folder / (std::string("original") + c.extension);
        const std::string first = folder / (std::string("first") + c.extension);
        const std::string second = folder / (std::string("second") + c.extension);
        WriteBytes(original, std::string(fixture.begin(), fixture.end()));
        reporter.messages.clear();
        if (!c.readAndWrite(original, first)) {
            EXPECT_EQ(reporter.messages.size(), 1u);
            continue;
        }
        // The second pass starts from the first pass's output, so normalisation must settle after
        // one round.
        ASSERT_TRUE(c.readAndWrite(first, second));
        EXPECT_EQ(ReadBytes(second), ReadBytes(first));
        EXPECT_TRUE(reporter.messages.empty());
    }
}

} // namespace
