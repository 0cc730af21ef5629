// Every stage outline of whole ribs, bit for bit: each span's end points,
// centre, radius and angles as the exact bits of their doubles, hashed, and
// compared with the hashes the cutting pipeline gave before its Boolean work
// was made faster. A change that moves any coordinate by one unit in the
// last place fails here.

#include "wing/model/RibFixture.h"

#include "drawing/entities/LineArc.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using namespace ribfixture;

// FNV-1a, 64 bits.
class Hash
{
public:
    // Takes the low byte first by shifting, so the hash does not depend on the machine's byte
    // order. The product wraps modulo 2^64, which unsigned arithmetic defines. Each word works on
    // the state left by the last, so the order of the calls is part of the result.
    void Add(uint64_t word)
    {
        for (int i = 0; i < 8; ++i) {
            m_value ^= (word >> (8 * i)) & 0xffu;
            m_value *= 0x100000001b3u;
        }
    }
    // Hashing the bits tells 0.0 from -0.0, which compare equal as numbers. With this overload a
    // plain int would be ambiguous, hence the casts at the callers.
    void Add(double value) { Add(std::bit_cast<uint64_t>(value)); }
    std::string Hex() const
    {
        // Sixteen digits and the terminating null; leading zeros are kept so that the text
        // compares with the table.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_value));
        return text;
    }

private:
    uint64_t m_value = 0xcbf29ce484222325u;
};

void AddSpans(Hash& hash, const CTLXCurve& curve, const GK_CURVE* record)
{
    CLineArcArray spans;
    hash.Add(static_cast<uint64_t>(curve.GetSegmentList(spans, false, record)));
    for (int i = 0; i < spans.GetSize(); ++i) {
        const CLineArc& s = *spans.GetAt(i);
        hash.Add(static_cast<uint64_t>(s.m_arc));
        // The fields are hashed whatever m_arc says, so the centre, radius and angles of a
        // straight span count as well.
        for (double v : {s.m_startX, s.m_startY, s.m_endX, s.m_endY, s.m_centreX, s.m_centreY, s.m_radius,
                         s.m_startAngle, s.m_sweep})
            hash.Add(v);
    }
}

void AddRegion(Hash& hash, CTLXCurve& region)
{
    hash.Add(static_cast<uint64_t>(region.GetKind()));
    hash.Add(static_cast<uint64_t>(region.GetFillColor()));
    hash.Add(static_cast<uint64_t>(region.GetFillTransparency()));
    // A curve of no kind has no geometry to read; its kind and fill are its whole hash.
    if (region.GetKind() == CTLXCurve::kNone)
        return;
    AddSpans(hash, region, region.GetGeometry(1));
    hash.Add(static_cast<uint64_t>(region.GetRegionBoundaryCount()));
    for (int i = 0; i < region.GetRegionBoundaryCount(); ++i) {
        CTLXCurve& hole = *region.GetRegionBoundary(i);
        AddSpans(hash, hole, hole.GetGeometry(1));
    }
}

std::string Bits(CTLXCurve& region)
{
    Hash hash;
    AddRegion(hash, region);
    return hash.Hex();
}

std::string Bits(const CTLXCurves& regions)
{
    Hash hash;
    // The count goes in first, so an empty list has a definite hash too.
    hash.Add(static_cast<uint64_t>(regions.GetCount()));
    for (int i = 0; i < regions.GetCount(); ++i)
        AddRegion(hash, *regions.GetItem(i));
    return hash.Hex();
}

struct Rib
{
    const char* root;
    const char* tip;
    // Place along the panel from root (0) to tip (1), turned into a station by the panel's length.
    double fraction;
    double chord;
    // Stage 0 to 6, then the rib with its holes.
    const char* bits[8];
};

const Rib kRibs[] = {
    {"airfoil-shapes/naca0012.dat", "airfoil-shapes/naca0012.dat", 0.0, kChord,
     {"16474135fe81627e", "e9cb1e616a176678", "ad3b010ca9f6e7c8", "98e632a7e32e9f01",
      "4a0a5a4b27765371", "48ff4034281f2198", "6e934c6f671647e8", "1b3b72467529cceb"}},
    {"airfoil-shapes/naca2412.dat", "airfoil-shapes/naca0012.dat", 0.5, kChord,
     {"8e9c79e7b99f5f59", "3ff218aa4bd7c472", "3da88c9e6620efcb", "49c104bd5e994ac8",
      "2c5ec95e8a7577cf", "ba602076c20b27a0", "18a9ef330d2e3e32", "b199bc787d15461a"}},
    {"airfoil-shapes/naca2412.dat", "airfoil-shapes/naca0012.dat", 0.3, 235.0,
     {"fd82733caa0cb4e8", "f1df7ea8e67b7c04", "b50927808ac2e4bb", "8df25c37cd7426e8",
      "306c341a597569cf", "f13783096785a732", "15081645c1b3b8ea", "4abd19cf58bb29f7"}},
};

class RibStageBytes : public ::testing::TestWithParam<Rib>
{
};

TEST_P(RibStageBytes, EveryStageKeepsItsExactCoordinates)
{
    const Rib& rib = GetParam();
    FakePanel panel;
    panel.thicknessTransition = 2;
    CRibSection root, tip, section;
    for (CRibSection* s : {&root, &tip, &section})
        s->SetPanel(&panel);
    CProfilo rootAirfoil, tipAirfoil;
    ASSERT_TRUE(ImportAirfoil(DataFile(rib.root), rootAirfoil));
    ASSERT_TRUE(ImportAirfoil(DataFile(rib.tip), tipAirfoil));
    ASSERT_TRUE(root.LoadAirfoil(rootAirfoil, rib.chord, 0.0));
    ASSERT_TRUE(tip.LoadAirfoil(tipAirfoil, rib.chord, 1.0));
    section.m_StationMM = rib.fraction * panel.length;
    section.m_ChordMM = rib.chord;
    // Both end sections must be loaded, and the station and chord set, before this call; the
    // surface curves, the outline and the cuts then build on one another in this order.
    ASSERT_TRUE(section.InterpolateSections(root, tip));
    ASSERT_TRUE(section.BuildSurfaceCurves());
    ASSERT_TRUE(section.BuildOutline());
    CAlleggSettings holes;
    SetStandardHoles(holes);
    ASSERT_EQ(CutStandardRib(section, holes), 1);

    CRibStageSet& set = section.m_Plain;
    // The order must match the columns of Rib::bits: four single outlines, three lists of regions,
    // then the rib with holes.
    const std::string bits[8] = {Bits(set.m_AirfoilOutline), Bits(set.m_OutlineAfterSheetings),
                                 Bits(set.m_OutlineAfterLE),  Bits(set.m_OutlineAfterTE),
                                 Bits(set.m_ListAfterSpars),  Bits(set.m_ListAfterSlots),
                                 Bits(set.m_ListAfterDecks),  Bits(section.m_ListWithHoles)};
    // Stages are compared without stopping at a mismatch, so one run lists all that changed; as
    // later cuts start from earlier results, the lowest stage listed is the place to begin
    // looking.
    for (int stage = 0; stage < 8; ++stage)
        EXPECT_EQ(bits[stage], rib.bits[stage]) << "stage " << stage;
}

// Each row of kRibs runs as a test of its own, so a new rib needs only a row with its eight
// hashes.
INSTANTIATE_TEST_SUITE_P(Ribs, RibStageBytes, ::testing::ValuesIn(kRibs));

} // namespace
