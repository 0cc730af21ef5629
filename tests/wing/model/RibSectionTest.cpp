/*
 * Checks a rib section's bookkeeping without building real geometry: its settings written to and
 * read from an ini store, the choice between its plain and tilted stage results, and copying and
 * resetting. The settings tests pass values through an in-memory ini object and a fresh section,
 * so what a read leaves alone shows up as a default. The accessor test compares addresses, because
 * the stage results are still empty and their contents could not tell one from another.
 */
#include "wing/model/RibSection.h"

#include "core/IniFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kSection = "A_Centina_#0";

TEST(RibSectionKeys, WritesTheRibsNineKeysAndReadsThemBack)
{
    CIniFile ini("rib.ini", 1);
    CRibSection written;
    // The values differ from the defaults listed in the next test, so a key that is not written or
    // not read back shows up.
    written.m_HALF_RIB = 1;
    written.m_APPLY_ANGLE_VERT = 1;
    written.m_ModoHalfRib = 2;
    written.m_HalfRibLenPerc = 0.4;
    written.m_HalfRibLenMM = 60.0;
    written.m_AngleVertDialog = 0.2;
    written.m_AngleVertApplicato = 0.1;
    written.m_PHANTOM = 1;
    written.m_WashoutAngolo = -0.03;
    written.WriteKeys(ini, kSection);
    // Nothing else writes to this store, so its first section is the rib's; the count catches a
    // key added or dropped.
    EXPECT_EQ(ini.Store().Sections().begin()->second->Keys().size(), 9u);

    CRibSection read;
    read.ReadKeys(ini, kSection);
    EXPECT_EQ(read.m_HALF_RIB, 1);
    EXPECT_EQ(read.m_APPLY_ANGLE_VERT, 1);
    EXPECT_EQ(read.m_ModoHalfRib, 2);
    EXPECT_DOUBLE_EQ(read.m_HalfRibLenPerc, 0.4);
    EXPECT_DOUBLE_EQ(read.m_HalfRibLenMM, 60.0);
    EXPECT_DOUBLE_EQ(read.m_AngleVertDialog, 0.2);
    EXPECT_DOUBLE_EQ(read.m_AngleVertApplicato, 0.1);
    EXPECT_EQ(read.m_PHANTOM, 1);
    EXPECT_DOUBLE_EQ(read.m_WashoutAngolo, -0.03);

    // The light read takes the phantom flag and the washout but leaves the half rib fields alone:
    // the length stays at its default 50 although 60 is stored.
    CRibSection light;
    light.ReadLightKeys(ini, kSection);
    EXPECT_EQ(light.m_PHANTOM, 1);
    EXPECT_DOUBLE_EQ(light.m_WashoutAngolo, -0.03);
    EXPECT_EQ(light.m_HALF_RIB, 0);
    EXPECT_DOUBLE_EQ(light.m_HalfRibLenMM, 50.0);
}

TEST(RibSectionKeys, DamagedValuesKeepTheDefaults)
{
    // 1e308 is finite, so a test for NaN and infinity alone would let it through; the values need
    // a range as well.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"HALF_RIB", "5"},         {"ModoHalfRib", "3"},       {"HalfRibLenPerc", "nan"},
        {"HalfRibLenPerc", "0"},   {"HalfRibLenMM", "-2"},     {"HalfRibLenMM", "1e308"},
        {"AngleVertDialog", "inf"}, {"AngleVertApplicato", "1e308"}, {"PHANTOM", "-1"},
        {"m_WashoutAngolo", "nan"},
        // Below what eight decimals keep: it would read back as 0.
        {"HalfRibLenMM", "0.000000001"},
    };
    for (const auto& [key, value] : cases) {
        // Each case has its own store with a single bad key. Checking all the fields, not just the
        // one named, shows that a bad value does not spill into another.
        CIniFile ini("damaged.ini", 1);
        ini.WriteString(kSection, key, value);
        CRibSection read;
        read.ReadKeys(ini, kSection);
        EXPECT_EQ(read.m_HALF_RIB, 0) << key;
        EXPECT_EQ(read.m_ModoHalfRib, 0) << key;
        EXPECT_DOUBLE_EQ(read.m_HalfRibLenPerc, 0.3) << key;
        EXPECT_DOUBLE_EQ(read.m_HalfRibLenMM, 50.0) << key;
        EXPECT_DOUBLE_EQ(read.m_AngleVertDialog, 0.0) << key;
        EXPECT_DOUBLE_EQ(read.m_AngleVertApplicato, 0.0) << key;
        EXPECT_EQ(read.m_PHANTOM, 0) << key;
        EXPECT_DOUBLE_EQ(read.m_WashoutAngolo, 0.0) << key;
    }
}

TEST(RibSectionStages, AccessorsPickTheSetInUse)
{
    CRibSection section;
    EXPECT_EQ(&section.GetOutlineByKind(0), &section.m_Plain.m_AirfoilOutline);
    EXPECT_EQ(&section.GetOutlineByKind(3), &section.m_Plain.m_OutlineAfterTE);
    EXPECT_EQ(&section.GetOutlineByKind(4), &section.m_Template4);
    EXPECT_EQ(&section.GetOutlineByKind(5), &section.m_Template5);
    EXPECT_EQ(&section.GetOutlineByKind(7), &section.m_Outline);
    // Kinds without an outline of their own, such as -1 and 7, fall back on the full outline; an
    // unknown list kind falls back on the list after the spars.
    EXPECT_EQ(&section.GetOutlineByKind(-1), &section.m_Outline);
    EXPECT_EQ(&section.GetCurveListByKind(2), &section.m_Plain.m_ListAfterSpars);
    EXPECT_EQ(&section.GetCurveListByKind(7), &section.m_ListWithHoles);
    EXPECT_EQ(&section.GetCurveListByKind(8), &section.m_ListWithTabs);
    EXPECT_EQ(&section.GetCurveListByKind(99), &section.m_Plain.m_ListAfterSpars);

    // The flag alone switches the set, whether or not the tilted stages hold anything.
    section.m_TiltedSet = 1;
    EXPECT_EQ(&section.GetOutlineByKind(0), &section.m_Tilted.m_AirfoilOutline);
    EXPECT_EQ(&section.GetOutlineByKind(1), &section.m_Tilted.m_OutlineAfterSheetings);
    EXPECT_EQ(&section.GetCurveListByKind(1), &section.m_Plain.m_ListAfterSpars)
        << "the early kinds read the plain list";
    EXPECT_EQ(&section.GetCurveListByKind(4), &section.m_Tilted.m_ListAfterSpars);
    EXPECT_EQ(&section.GetCurveListByKind(5), &section.m_Tilted.m_ListAfterSlots);
    EXPECT_EQ(&section.GetCurveListByKind(6), &section.m_Tilted.m_ListAfterDecks);
}

TEST(RibSectionCopy, AssignKeepsItsPanelAndZeroesThePosition)
{
    CRibSection source;
    source.m_Loaded = 1;
    source.m_ChordMM = 200.0;
    source.m_StationMM = 40.0;
    source.m_PositionFraction = 0.2;
    source.m_UpperPoints.AddXY(0, 0);
    // One point and one cut are enough to show that the copy takes over both arrays and curve
    // lists.
    source.m_SparCuts.AddNew()->SetLine({0, 0}, {10, 0}, CTLXCurve::kLine);
    CRibSection copy;
    copy.CopyFrom(source);
    EXPECT_DOUBLE_EQ(copy.m_ChordMM, 200.0);
    EXPECT_EQ(copy.m_UpperPoints.GetSize(), 1);
    EXPECT_EQ(copy.m_SparCuts.GetCount(), 1);

    CRibSection assigned;
    // Unlike the plain copy, an assignment takes the chord but not the place on the wing: station
    // 40 and fraction 0.2 both become 0.
    assigned.AssignFrom(source);
    EXPECT_DOUBLE_EQ(assigned.m_ChordMM, 200.0);
    EXPECT_DOUBLE_EQ(assigned.m_StationMM, 0.0);
    EXPECT_DOUBLE_EQ(assigned.m_PositionFraction, 0.0);

    // A source that is not loaded hands over no geometry: the chord reads -1 although the source
    // still holds 200.
    source.m_Loaded = 0;
    CRibSection notLoaded;
    notLoaded.AssignFrom(source);
    EXPECT_DOUBLE_EQ(notLoaded.m_ChordMM, -1.0);
    EXPECT_DOUBLE_EQ(notLoaded.m_StationMM, 0.0);

    // This copy was made while the source was loaded and holds a point, so the reset has something
    // to clear.
    copy.ResetGeometry();
    EXPECT_EQ(copy.m_Loaded, 0);
    EXPECT_EQ(copy.m_UpperPoints.GetSize(), 0);
}

} // namespace
