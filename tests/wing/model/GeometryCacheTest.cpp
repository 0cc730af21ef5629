// The geometry cache's curve encodings and the wing's cache block: what is
// written reads back the same, and a short or damaged stream fails cleanly.
#include "wing/model/CentineAngled.h"
#include "wing/model/GeometryCacheCurves.h"
#include "wing/model/Pannelli.h"

#include "FakeWingProject.h"
#include "RibFixture.h"
#include "RibbedWing.h"

#include "core/BoundingBox.h"

#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace ribfixture;

std::vector<uint8_t> Bytes(CMemFile& file)
{
    std::vector<uint8_t> bytes(file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    return bytes;
}

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes.at(offset + i);
    return static_cast<int32_t>(v);
}

// A 400 mm panel of real 200 mm ribs cut with the standard set and holes,
// their finished pieces in the lists the cache keeps, and an angled rib
// with its holes.
struct CachedWing : RibbedWing
{
    CRecordingReporter reporter;
    CScopedReporter scope{reporter};

    CachedWing() : RibbedWing({400.0})
    {
        LoadSections(0, "airfoil-shapes/naca2412.dat");
        for (double position : {0.0, 0.5, 1.0})
            AddRib(0, position, 3.0);
        EXPECT_TRUE(panels.RebuildRibs());
        EXPECT_EQ(Panel().ComputeRibShapes(0, false), 1);
    }

    void Cut()
    {
        for (int i = 0; i < Panel().m_Centine.GetSize(); ++i) {
            CCentina& rib = *Panel().m_Centine.GetAt(i);
            SetStandardHoles(rib.m_RibAlleggs);
            EXPECT_EQ(CutStandardRib(rib.m_Section, rib.m_RibAlleggs), 1) << i;
            rib.m_Section.m_ListWithTabs.CopyAllFrom(rib.m_Section.m_ListWithHoles);
            rib.m_Section.m_HingeCutPart.CopyFrom(*rib.m_Section.m_ListWithHoles.GetItem(0));
            rib.m_Section.m_HingeCutPart.GetOwnerState().name = "hinge";
        }
        CCentinaAngled& angled = *Panel().m_CentineAngled.AddNew();
        angled.m_Tipo = CCentinaAngled::kFreeTwoPoints;
        angled.m_xPosFrontPerc = 0.1;
        angled.m_xPosRearPerc = 0.9;
        angled.m_yPosCordaFrontPerc = 0.1;
        angled.m_yPosCordaRearPerc = 0.9;
        SetStandardHoles(angled.m_RibAlleggs);
        EXPECT_EQ(Panel().m_CentineAngled.UpdateSpans(0), 1);
        EXPECT_EQ(Panel().m_CentineAngled.CreateRibs(0, false), 1);
        EXPECT_EQ(Panel().m_CentineAngled.ApplyLighteningHoles(0, false), 1);
    }

    CPannello& Panel() { return *panels.GetAt(0); }
};

void ExpectSameRegions(const CTLXCurves& a, const CTLXCurves& b)
{
    ASSERT_EQ(a.GetCount(), b.GetCount());
    for (int i = 0; i < a.GetCount(); ++i) {
        CTLXCurve& x = *a.GetItem(i);
        CTLXCurve& y = *b.GetItem(i);
        EXPECT_EQ(x.GetKind(), y.GetKind()) << i;
        EXPECT_EQ(x.GetRegionBoundaryCount(), y.GetRegionBoundaryCount()) << i;
        EXPECT_NEAR(Area(x), Area(y), 1e-9) << i;
        EXPECT_EQ(x.GetFillColor(), y.GetFillColor()) << i;
        EXPECT_EQ(x.GetOwnerState().name, y.GetOwnerState().name) << i;
    }
}

} // namespace

// One curve: the marker, the entity record, a zero value and the counted
// name; a curve of no kind is the empty marker alone and reads back as no
// change.
TEST(GeometryCacheTest, ACurveIsWrittenWithItsMarkerValueAndName)
{
    CachedWing wing;
    wing.Cut();
    CTLXCurves& pieces = wing.Panel().m_Centine.GetAt(1)->m_Section.m_ListWithHoles;
    int holed = 0;
    for (int i = 1; i < pieces.GetCount(); ++i) {
        if (pieces.GetItem(i)->GetRegionBoundaryCount() > pieces.GetItem(holed)->GetRegionBoundaryCount())
            holed = i;
    }
    CTLXCurve& piece = *pieces.GetItem(holed);
    ASSERT_EQ(piece.GetKind(), CTLXCurve::kRegion);
    ASSERT_GT(piece.GetRegionBoundaryCount(), 0);
    piece.GetOwnerState().name = "B-2";

    CMemFile file;
    ASSERT_EQ(SerializeCacheCurve(file, true, piece), 1);
    const std::vector<uint8_t> bytes = Bytes(file);
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(Int32At(bytes, 0), kCacheCurveMarker);
    const size_t nameAt = bytes.size() - 3;
    EXPECT_EQ(Int32At(bytes, nameAt - 4), 3);
    EXPECT_EQ(std::memcmp(bytes.data() + nameAt, "B-2", 3), 0);
    EXPECT_EQ(Int32At(bytes, nameAt - 8), 0);

    CTLXCurve read(-1);
    file.SeekToBegin();
    ASSERT_EQ(SerializeCacheCurve(file, false, read), 1);
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    EXPECT_EQ(read.GetKind(), CTLXCurve::kRegion);
    EXPECT_EQ(read.GetRegionBoundaryCount(), piece.GetRegionBoundaryCount());
    EXPECT_NEAR(Area(read), Area(piece), 1e-9);
    EXPECT_EQ(read.GetOwnerState().name, "B-2");

    CMemFile empty;
    CTLXCurve none(-1);
    ASSERT_EQ(SerializeCacheCurve(empty, true, none), 1);
    const std::vector<uint8_t> marker = Bytes(empty);
    ASSERT_EQ(marker.size(), 4u);
    EXPECT_EQ(Int32At(marker, 0), kCacheEmptyCurveMarker);
    empty.SeekToBegin();
    ASSERT_EQ(SerializeCacheCurve(empty, false, read), 1);
    EXPECT_NEAR(Area(read), Area(piece), 1e-9);
}

// A list drops its entities of no kind before it is written; reading
// appends; an emptied list is the empty marker alone.
TEST(GeometryCacheTest, AListDropsItsEmptyEntitiesAndReadsBackAppended)
{
    CachedWing wing;
    wing.Cut();
    CTLXCurves& pieces = wing.Panel().m_Centine.GetAt(1)->m_Section.m_ListWithHoles;
    ASSERT_GE(pieces.GetCount(), 2);
    const int count = pieces.GetCount();
    pieces.AddNew();
    CMemFile file;
    ASSERT_EQ(SerializeCacheCurveArray(file, true, pieces), 1);
    EXPECT_EQ(pieces.GetCount(), count);
    const std::vector<uint8_t> bytes = Bytes(file);
    EXPECT_EQ(Int32At(bytes, 0), kCacheListMarker);
    EXPECT_EQ(Int32At(bytes, 4), count);

    CTLXCurves read;
    AddBox(read, 0.0, 0.0, 1.0, 1.0);
    file.SeekToBegin();
    ASSERT_EQ(SerializeCacheCurveArray(file, false, read), 1);
    ASSERT_EQ(read.GetCount(), count + 1);
    read.RemoveAt(0);
    ExpectSameRegions(read, pieces);

    CTLXCurves onlyEmpty;
    onlyEmpty.AddNew();
    CMemFile empty;
    ASSERT_EQ(SerializeCacheCurveArray(empty, true, onlyEmpty), 1);
    EXPECT_EQ(onlyEmpty.GetCount(), 0);
    const std::vector<uint8_t> marker = Bytes(empty);
    ASSERT_EQ(marker.size(), 4u);
    EXPECT_EQ(Int32At(marker, 0), kCacheEmptyListMarker);
}

// The wing's block holds every rib's lists and curves and every angled
// rib's finished pieces; a wing of the same ribs reads them back.
TEST(GeometryCacheTest, TheWingsRibsAndAngledRibsReadBack)
{
    CachedWing written;
    written.Cut();
    const CCentinaAngled& angled = *written.Panel().m_CentineAngled.GetAt(0);
    ASSERT_GT(angled.m_FinalPieces.GetCount(), 1);
    CMemFile file;
    ASSERT_TRUE(written.panels.SerializeCache(file, true));

    CachedWing read;
    read.Panel().m_CentineAngled.AddNew();
    file.SeekToBegin();
    ASSERT_TRUE(read.panels.SerializeCache(file, false));
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CRibSection& a = written.Panel().m_Centine.GetAt(i)->m_Section;
        CRibSection& b = read.Panel().m_Centine.GetAt(i)->m_Section;
        ExpectSameRegions(b.m_ListWithTabs, a.m_ListWithTabs);
        ExpectSameRegions(b.m_SparPieces, a.m_SparPieces);
        ExpectSameRegions(b.m_SlotPieces, a.m_SlotPieces);
        ExpectSameRegions(b.m_DeckCuts, a.m_DeckCuts);
        EXPECT_NEAR(Area(b.m_HingeCutPart), Area(a.m_HingeCutPart), 1e-9);
        EXPECT_EQ(b.m_HingeCutPart.GetOwnerState().name, "hinge");
        EXPECT_EQ(b.m_Template4.GetKind(), CTLXCurve::kNone);
    }
    ExpectSameRegions(read.Panel().m_CentineAngled.GetAt(0)->m_FinalPieces, angled.m_FinalPieces);
    EXPECT_TRUE(read.reporter.messages.empty());
}

// The one message a failed read gives, then nothing more.
void ExpectSaidDamagedOnce(CRecordingReporter& reporter)
{
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    EXPECT_NE(reporter.messages[0].text.Find("damaged"), -1) << reporter.messages[0].text;
    reporter.messages.clear();
}

// A stream cut short anywhere, or with a marker that is not one, reads as
// a failure said once: the curve stays as it was, a list keeps exactly the
// curves before the damaged entry, the file goes back where that entry (or
// the damaged list) began, and nothing crashes.
TEST(GeometryCacheTest, ATruncatedOrDamagedStreamFailsCleanly)
{
    CachedWing wing;
    wing.Cut();
    wing.reporter.messages.clear();
    CTLXCurves& pieces = wing.Panel().m_Centine.GetAt(1)->m_Section.m_ListWithHoles;
    ASSERT_GE(pieces.GetCount(), 2);
    CMemFile file;
    ASSERT_EQ(SerializeCacheCurveArray(file, true, pieces), 1);
    const std::vector<uint8_t> bytes = Bytes(file);
    // Each list entry is its single form without the marker.
    std::vector<size_t> entryStarts{8};
    for (int i = 0; i < pieces.GetCount(); ++i) {
        CMemFile single;
        ASSERT_EQ(SerializeCacheCurve(single, true, *pieces.GetItem(i)), 1);
        entryStarts.push_back(entryStarts.back() + static_cast<size_t>(single.GetLength()) - 4);
    }
    ASSERT_EQ(entryStarts.back(), bytes.size());
    const size_t curveSize = entryStarts[1] - 4;
    const int count = pieces.GetCount();

    // In the markers, in the count, in the first record, in its value, in
    // its name's length and bytes, in the second entry and in the last.
    const struct {
        size_t cut;
        int kept;
    } listCuts[] = {{0, 0},
                    {2, 0},
                    {4, 0},
                    {6, 0},
                    {8, 0},
                    {20, 0},
                    {curveSize / 2, 0},
                    {curveSize - 1, 0},
                    {curveSize + 2, 0},
                    {curveSize + 6, 1},
                    {bytes.size() - 1, count - 1}};
    for (const auto& c : listCuts) {
        SCOPED_TRACE(c.cut);
        CMemFile shortFile(bytes.data(), c.cut);
        CTLXCurves read;
        EXPECT_EQ(SerializeCacheCurveArray(shortFile, false, read), 0);
        ExpectSaidDamagedOnce(wing.reporter);
        ASSERT_EQ(read.GetCount(), c.kept);
        for (int i = 0; i < read.GetCount(); ++i) {
            EXPECT_EQ(read.GetItem(i)->GetKind(), CTLXCurve::kRegion);
            EXPECT_NEAR(Area(*read.GetItem(i)), Area(*pieces.GetItem(i)), 1e-9);
        }
        EXPECT_EQ(shortFile.GetPosition(), c.cut < 8 ? 0u : entryStarts[c.kept]);
    }
    CMemFile one;
    ASSERT_EQ(SerializeCacheCurve(one, true, *pieces.GetItem(0)), 1);
    const std::vector<uint8_t> curve = Bytes(one);
    for (size_t cut : {size_t{0}, size_t{3}, size_t{4}, curveSize / 3, curveSize - 8, curveSize - 4, curveSize - 1}) {
        SCOPED_TRACE(cut);
        CMemFile shortFile(curve.data(), cut);
        CTLXCurve read(-1);
        AddBox(pieces, 0.0, 0.0, 2.0, 2.0);
        read.CopyFrom(*pieces.GetItem(pieces.GetCount() - 1));
        pieces.RemoveAt(pieces.GetCount() - 1);
        EXPECT_EQ(SerializeCacheCurve(shortFile, false, read), 0);
        ExpectSaidDamagedOnce(wing.reporter);
        EXPECT_NEAR(Area(read), 4.0, 1e-9);
        EXPECT_EQ(shortFile.GetPosition(), 0u);
    }

    // A marker that is neither kind, and a negative count.
    std::vector<uint8_t> wrong = bytes;
    wrong[0] ^= 0x10;
    CMemFile wrongFile(wrong);
    CTLXCurves read;
    EXPECT_EQ(SerializeCacheCurveArray(wrongFile, false, read), 0);
    ExpectSaidDamagedOnce(wing.reporter);
    EXPECT_EQ(wrongFile.GetPosition(), 0u);
    CTLXCurve single(-1);
    CMemFile wrongCurve(wrong);
    EXPECT_EQ(SerializeCacheCurve(wrongCurve, false, single), 0);
    ExpectSaidDamagedOnce(wing.reporter);
    EXPECT_EQ(wrongCurve.GetPosition(), 0u);
    std::vector<uint8_t> negative = bytes;
    negative[7] = 0x80;
    CMemFile negativeFile(negative);
    EXPECT_EQ(SerializeCacheCurveArray(negativeFile, false, read), 0);
    ExpectSaidDamagedOnce(wing.reporter);
    EXPECT_EQ(read.GetCount(), 0);
    EXPECT_EQ(negativeFile.GetPosition(), 0u);

    // The wing's block cut short fails, said once.
    CMemFile wingFile;
    ASSERT_TRUE(wing.panels.SerializeCache(wingFile, true));
    const std::vector<uint8_t> block = Bytes(wingFile);
    CachedWing other;
    other.Panel().m_CentineAngled.AddNew();
    other.reporter.messages.clear();
    CMemFile shortBlock(block.data(), block.size() - 10);
    EXPECT_FALSE(other.panels.SerializeCache(shortBlock, false));
    ExpectSaidDamagedOnce(other.reporter);
}

// An entry the cache never writes (no kind, or no outline) is damage: a
// single curve is left as it was, a list keeps the entries before it, and
// what is accepted writes back to the bytes it was read from.
TEST(GeometryCacheTest, AnEntryTheCacheNeverWritesIsRefused)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CTLXCurves boxes;
    AddBox(boxes, 0.0, 0.0, 1.0, 1.0);
    AddBox(boxes, 2.0, 0.0, 3.0, 1.0);
    std::vector<uint8_t> entries[2];
    for (int i = 0; i < 2; ++i) {
        CMemFile one;
        ASSERT_EQ(SerializeCacheCurve(one, true, *boxes.GetItem(i)), 1);
        const std::vector<uint8_t> bytes = Bytes(one);
        entries[i].assign(bytes.begin() + 4, bytes.end());
    }
    CMemFile noKind;
    CTLXCurve none(-1);
    ASSERT_EQ(none.Write(noKind, StreamPurpose::DiskImage), 1);
    {
        CArchive ar(noKind, CArchive::store);
        ar << int32_t{0} << int32_t{0};
    }
    const std::vector<uint8_t> noKindEntry = Bytes(noKind);
    const auto marked = [](int32_t marker, const std::vector<uint8_t>& entry) {
        CMemFile file;
        {
            CArchive ar(file, CArchive::store);
            ar << marker;
        }
        std::vector<uint8_t> bytes = Bytes(file);
        bytes.insert(bytes.end(), entry.begin(), entry.end());
        return bytes;
    };

    CTLXCurve curve(-1);
    curve.CopyFrom(*boxes.GetItem(0));
    CMemFile single(marked(kCacheCurveMarker, noKindEntry));
    EXPECT_EQ(SerializeCacheCurve(single, false, curve), 0);
    EXPECT_EQ(single.GetPosition(), 0u);
    EXPECT_NEAR(Area(curve), 1.0, 1e-12);
    ExpectSaidDamagedOnce(reporter);

    std::vector<uint8_t> list = marked(kCacheListMarker, marked(3, entries[0]));
    list.insert(list.end(), noKindEntry.begin(), noKindEntry.end());
    list.insert(list.end(), entries[1].begin(), entries[1].end());
    CTLXCurves read;
    CMemFile file(list);
    EXPECT_EQ(SerializeCacheCurveArray(file, false, read), 0);
    EXPECT_EQ(file.GetPosition(), 8 + entries[0].size());
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_NEAR(Area(*read.GetItem(0)), 1.0, 1e-12);
    ExpectSaidDamagedOnce(reporter);
}
