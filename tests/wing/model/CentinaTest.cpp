/*
 * Checks a single rib: its keys are written to and read from an ini file, its position and
 * stations are derived from the panel, and its ends, chord and angles come from the panel's edge
 * curves. The storage tests fill a rib through a shared helper, save it under index 0 and load it
 * into a second rib of the same panel, so that stored values can be told from defaults. The
 * geometry tests set a station first and then compute, because the results are taken at that
 * station. Phantom clearing and the two kinds of copy are checked on ribs in memory.
 */
#include "wing/model/Centina.h"
#include "wing/model/Centine.h"

#include "WingPanelFixture.h"

#include "core/IniFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* kPanelSection = "Pannello_#0";
// The section under which index 0 of kPanelSection is stored. The tests pass 0 to both Save and
// Load, so a rib added second still reads the first one's section.
constexpr const char* kRibSection = "Pannello_#0_Centina_#0";

// The order is part of the check: each key is looked for after the one before it, so moving an
// entry here changes what the test demands of Save.
const char* const kKeyOrder[] = {
    "Id", "PosizioneDefPerc", "SpessoreMM", "HALF_RIB", "APPLY_ANGLE_VERT", "ModoHalfRib",
    "HalfRibLenPerc", "HalfRibLenMM", "AngleVertDialog", "AngleVertApplicato", "PHANTOM",
    "m_WashoutAngolo", "BT_APPLY_TO_THIS_RIB", "BT_APPLY_FRONT_TO_THIS_RIB",
    "BT_APPLY_REAR_TO_THIS_RIB", "BTFrontSizeMM", "BTRearSizeMM", "BTFrontOffsetMM",
    "BTRearOffsetMM", "BTFrontOffsetType", "BTRearOffsetType", "BT_FRONT_APPLY_EASYSNAP",
    "BT_REAR_APPLY_EASYSNAP", "BTFrontEasysnapPerc", "BTRearEasysnapPerc",
};

class CentinaTest : public ::testing::Test
{
protected:
    std::string Path(const char* name) const { return m_folder / name; }

    // A rib of the fixture's panel with every stored value away from its default.
    static CCentina& EditedRib(WingPanelFixture& wing)
    {
        // The rib lives in the list of the wing's panel, so callers keep the wing in scope for as
        // long as they use the returned reference.
        CCentina& rib = *wing.panel->m_Centine.AddNew();
        rib.m_PosizioneDefPerc = 0.375;
        rib.m_SpessoreMM = 3.5;
        CRibSection& section = rib.m_Section;
        section.m_HALF_RIB = 1;
        section.m_APPLY_ANGLE_VERT = 1;
        section.m_ModoHalfRib = 2;
        section.m_HalfRibLenPerc = 0.4;
        section.m_HalfRibLenMM = 61.0;
        section.m_AngleVertDialog = 0.1;
        section.m_AngleVertApplicato = 0.05;
        section.m_PHANTOM = 1;
        section.m_WashoutAngolo = -0.02;
        rib.m_BT_APPLY_FRONT_TO_THIS_RIB = 0;
        rib.m_BTFrontSizeMM = 20.0;
        rib.m_BTRearOffsetMM = 12.0;
        rib.m_BTRearOffsetType = 0;
        rib.m_BT_REAR_APPLY_EASYSNAP = 0;
        rib.m_BTFrontEasysnapPerc = 0.25;
        rib.m_RibAlleggs.m_AUTO = 1;
        rib.m_RibAlleggs.m_ThicknessMM = 4.0;
        rib.m_Material.m_Nome = "Light Balsa";
        rib.m_Material.m_Peso = 96.0;
        rib.m_Material.m_Id = 3;
        return rib;
    }

    TestFolder m_folder;
};

TEST_F(CentinaTest, WritesItsKeysInOrderThenHolesAndMaterial)
{
    WingPanelFixture wing;
    CCentina& rib = EditedRib(wing);
    const std::string path = Path("order.ini");
    {
        // The inner block ends the life of ini before the file's bytes are read from disk.
        CIniFile ini(path.c_str());
        rib.Save(ini, kPanelSection, 0);
    }
    const std::string text = ReadBytes(path);
    const size_t section = text.find(std::string("[") + kRibSection + "]");
    ASSERT_NE(section, std::string::npos);
    size_t at = section;
    for (const char* key : kKeyOrder) {
        // The leading line break and the trailing equals sign make this match a whole key; a bare
        // "Id" would also match the end of a longer name. Stepping one past the match leaves this
        // key behind, while the line break before the next key is still ahead.
        const size_t next = text.find(std::string("\n") + key + "=", at);
        ASSERT_NE(next, std::string::npos) << key;
        at = next + 1;
    }
    // This search starts at the section head and not at the last key, so a hole key written too
    // early is found and fails the comparison with at.
    const size_t holes = text.find("\nRibAlleggs_", section);
    ASSERT_NE(holes, std::string::npos);
    EXPECT_GT(holes, at);
    EXPECT_NE(text.find(std::string("[") + kRibSection + "_MAT_#0]"), std::string::npos);
}

TEST_F(CentinaTest, FullLoadReadsBackWhatIsWrittenButHalfRibAndTilt)
{
    WingPanelFixture wing;
    CCentina& rib = EditedRib(wing);
    CIniFile ini(Path("full.ini").c_str(), 1);
    rib.Save(ini, kPanelSection, 0);

    // The first rib is still read through its reference after this second AddNew, so the list has
    // to leave existing ribs where they are when it grows.
    CCentina& back = *wing.panel->m_Centine.AddNew();
    back.Load(ini, kPanelSection, 0);
    EXPECT_EQ(back.GetId(), rib.GetId());
    EXPECT_DOUBLE_EQ(back.m_PosizioneDefPerc, 0.375);
    EXPECT_DOUBLE_EQ(back.m_SpessoreMM, 3.5);
    const CRibSection& section = back.m_Section;
    // Both switches were saved as 1 and come back as 0, while the mode, lengths and angles that
    // belong to them are restored.
    EXPECT_EQ(section.m_HALF_RIB, 0);
    EXPECT_EQ(section.m_APPLY_ANGLE_VERT, 0);
    EXPECT_EQ(section.m_ModoHalfRib, 2);
    EXPECT_DOUBLE_EQ(section.m_HalfRibLenPerc, 0.4);
    EXPECT_DOUBLE_EQ(section.m_HalfRibLenMM, 61.0);
    EXPECT_DOUBLE_EQ(section.m_AngleVertDialog, 0.1);
    EXPECT_DOUBLE_EQ(section.m_AngleVertApplicato, 0.05);
    EXPECT_EQ(section.m_PHANTOM, 1);
    EXPECT_DOUBLE_EQ(section.m_WashoutAngolo, -0.02);
    EXPECT_EQ(back.m_BT_APPLY_FRONT_TO_THIS_RIB, 0);
    EXPECT_DOUBLE_EQ(back.m_BTFrontSizeMM, 20.0);
    EXPECT_DOUBLE_EQ(back.m_BTRearOffsetMM, 12.0);
    EXPECT_EQ(back.m_BTRearOffsetType, 0);
    EXPECT_EQ(back.m_BT_REAR_APPLY_EASYSNAP, 0);
    EXPECT_DOUBLE_EQ(back.m_BTFrontEasysnapPerc, 0.25);
    EXPECT_EQ(back.m_RibAlleggs.m_AUTO, 1);
    EXPECT_DOUBLE_EQ(back.m_RibAlleggs.m_ThicknessMM, 4.0);
    EXPECT_EQ(back.m_Material.m_Nome, "Light Balsa");
    EXPECT_DOUBLE_EQ(back.m_Material.m_Peso, 96.0);
}

TEST_F(CentinaTest, LightLoadReadsOnlyWhatTheCachedViewsNeed)
{
    WingPanelFixture wing;
    CCentina& rib = EditedRib(wing);
    CIniFile ini(Path("light.ini").c_str(), 1);
    rib.Save(ini, kPanelSection, 0);

    // Switched only after Save, so the file holds every value and what is absent below is due to
    // Load alone.
    wing.project.fullLoad = false;
    CCentina& back = *wing.panel->m_Centine.AddNew();
    back.Load(ini, kPanelSection, 0);
    EXPECT_EQ(back.GetId(), rib.GetId());
    EXPECT_DOUBLE_EQ(back.m_SpessoreMM, 3.5);
    EXPECT_EQ(back.m_Section.m_PHANTOM, 1);
    EXPECT_DOUBLE_EQ(back.m_Section.m_WashoutAngolo, -0.02);
    // The file holds 20 here; 15 is the default, which shows that the key was passed over. The
    // same goes for the position, 0 instead of 0.375, and for the material's name.
    EXPECT_DOUBLE_EQ(back.m_BTFrontSizeMM, 15.0);
    EXPECT_DOUBLE_EQ(back.m_PosizioneDefPerc, 0.0);
    EXPECT_EQ(back.m_Section.m_ModoHalfRib, 0);
    EXPECT_EQ(back.m_RibAlleggs.m_AUTO, 0);
    EXPECT_EQ(back.m_Material.m_Nome, "Default");
}

// Damaged numbers keep the defaults, so no rib gets a thickness or position
// that is not a number, negative or beyond any wing.
TEST_F(CentinaTest, DamagedKeysKeepTheDefaults)
{
    const std::string path = Path("damaged.ini");
    // The values are bad in different ways: not a number, negative, finite but huge (1e308), too
    // large for a double (1e999), and an offset type or a switch outside its range.
    WriteBytes(path, std::string("[") + kRibSection +
                         "]\r\nPosizioneDefPerc=nan\r\nSpessoreMM=-2\r\nBTFrontSizeMM=1e308\r\n"
                         "BTRearSizeMM=1e999\r\nBTFrontOffsetType=7\r\nBTFrontEasysnapPerc=-1\r\n"
                         "HalfRibLenMM=nan\r\nBT_APPLY_TO_THIS_RIB=1000000000\r\n");
    CIniFile ini(path.c_str(), 1);
    // Must stop the test on failure: with nothing read, every key would be absent and the defaults
    // expected below would appear anyway.
    ASSERT_EQ(ini.Load(), 1);
    WingPanelFixture wing;
    CCentina& rib = *wing.panel->m_Centine.AddNew();
    rib.Load(ini, kPanelSection, 0);
    EXPECT_EQ(rib.GetId(), 0);  // no Id key
    EXPECT_DOUBLE_EQ(rib.m_PosizioneDefPerc, 0.0);
    EXPECT_DOUBLE_EQ(rib.m_SpessoreMM, 2.0);
    EXPECT_DOUBLE_EQ(rib.m_BTFrontSizeMM, 15.0);
    EXPECT_DOUBLE_EQ(rib.m_BTRearSizeMM, 15.0);
    EXPECT_EQ(rib.m_BTFrontOffsetType, 1);
    EXPECT_DOUBLE_EQ(rib.m_BTFrontEasysnapPerc, 0.5);
    EXPECT_DOUBLE_EQ(rib.m_Section.m_HalfRibLenMM, 50.0);
    EXPECT_EQ(rib.m_BT_APPLY_TO_THIS_RIB, 1);
}

TEST_F(CentinaTest, LabelsPositionsAndStations)
{
    EXPECT_EQ(CCentina::FormatLabel(0, 0), "A-1");
    EXPECT_EQ(CCentina::FormatLabel(2, 9), "C-10");
    // Labels count ribs from 1, so index 9 reads C-10, but section names keep the index from 0.
    // Mixing the two would address the neighbouring rib's section.
    EXPECT_EQ(CCentina::GetSectionName("Pannello_#3", 4), "Pannello_#3_Centina_#4");

    WingPanelFixture wing(300.0);
    wing.panel->m_RootStationMM = 100.0;
    wing.project.halfWingDistanceMM = 80.0;
    CCentina& rib = *wing.panel->m_Centine.AddNew();
    rib.SetPositionMM(150.0);
    EXPECT_DOUBLE_EQ(rib.m_PosizioneDefPerc, 0.5);
    EXPECT_DOUBLE_EQ(rib.m_PositionMM, 150.0);
    // The panel's root station plus the position: 100 + 150 = 250.
    EXPECT_DOUBLE_EQ(rib.GetStationFromRootMM(), 250.0);
    rib.m_SectionStationMM = 149.0;
    // GetStationMM starts from m_SectionStationMM and not from the position: 100 + 149 = 249.
    // Passing true adds half of the 80 mm distance: 249 + 40 = 289.
    EXPECT_DOUBLE_EQ(rib.GetStationMM(false), 249.0);
    EXPECT_DOUBLE_EQ(rib.GetStationMM(true), 289.0);

    // A panel without length gives no fraction to work out, so the call leaves the earlier 150 in
    // place.
    wing.panel->m_LunghezzaMM = 0.0;
    rib.SetPositionMM(30.0);
    EXPECT_DOUBLE_EQ(rib.m_PositionMM, 150.0);
    // A rib that belongs to no list has no panel to measure against: its position stays 0 and its
    // station is 0.
    CCentina loose;
    loose.SetPositionMM(30.0);
    EXPECT_DOUBLE_EQ(loose.m_PositionMM, 0.0);
    EXPECT_DOUBLE_EQ(loose.GetStationMM(true), 0.0);
}

TEST_F(CentinaTest, PositionsSetOffThePanelStayOnItThroughSaveAndLoad)
{
    struct Case {
        double positionMM;
        double fraction;
    };
    // The fraction is held within 0 and 1 and the millimetres follow from it: 400 on a 300 mm
    // panel becomes 1.0, hence 300.
    const Case cases[] = {{-10.0, 0.0}, {0.0, 0.0}, {150.0, 0.5}, {300.0, 1.0}, {400.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positionMM);
        WingPanelFixture wing(300.0);
        CCentina& rib = *wing.panel->m_Centine.AddNew();
        rib.SetPositionMM(c.positionMM);
        EXPECT_DOUBLE_EQ(rib.m_PosizioneDefPerc, c.fraction);
        EXPECT_DOUBLE_EQ(rib.m_PositionMM, 300.0 * c.fraction);
        CIniFile ini(Path("position.ini").c_str(), 1);
        rib.Save(ini, kPanelSection, 0);
        CCentina& back = *wing.panel->m_Centine.AddNew();
        // A new rib already has the fraction 0, so without this value the first two cases would
        // pass even if Load ignored the key.
        back.m_PosizioneDefPerc = 0.25;
        back.Load(ini, kPanelSection, 0);
        EXPECT_DOUBLE_EQ(back.m_PosizioneDefPerc, c.fraction);
    }
}

TEST_F(CentinaTest, PlanformGeometryOnTheEdgeCurves)
{
    WingPanelFixture wing(300.0, 500.0);
    CCentina& rib = *wing.panel->m_Centine.AddNew();
    rib.m_SectionStationMM = 120.0;
    ASSERT_EQ(rib.ComputePlanformGeometry(), 1);
    EXPECT_NEAR(rib.m_LEPoint.x, 120.0, 1e-9);
    EXPECT_NEAR(rib.m_LEPoint.y, 500.0, 1e-9);
    EXPECT_NEAR(rib.m_TEPoint.y, 0.0, 1e-9);
    EXPECT_NEAR(rib.m_Section.m_ChordMM, 500.0, 1e-9);
    EXPECT_NEAR(rib.m_Section.m_RibLengthMM, 500.0, 1e-9);
    // 150 is 0.3 of the 500 mm chord and replaces the initial 50, although the rib is whole and
    // its length stays the full chord.
    EXPECT_NEAR(rib.m_Section.m_HalfRibLenMM, 150.0, 1e-9);
    // Both edges run along x: the leading edge (tip to root) at pi turned
    // by pi, the trailing edge at 0.
    EXPECT_NEAR(std::fabs(rib.m_LEAngle), 0.0, 1e-9);
    EXPECT_NEAR(rib.m_TEAngle, 0.0, 1e-9);
    EXPECT_NEAR(rib.m_CosLE, 1.0, 1e-9);

    struct Case {
        int mode;
        double perc;
        double mm;
        double length;
    };
    // On a 500 mm chord, mode 0 gives 0.3 of it, mode 1 takes the stored fraction (0.4 gives 200)
    // and mode 2 the stored millimetres. Results below 25 are raised to it: 20 mm in mode 2, and
    // 0.01 of the chord, 5 mm, in mode 1.
    const Case cases[] = {{0, 0.3, 50.0, 150.0}, {1, 0.4, 50.0, 200.0}, {2, 0.3, 20.0, 25.0},
                          {2, 0.3, 100.0, 100.0}, {1, 0.01, 50.0, 25.0}};
    for (const Case& c : cases) {
        // Every input is set again for each row, since the computation can itself rewrite
        // m_HalfRibLenMM, as the 150 above shows.
        rib.m_Section.m_HALF_RIB = 1;
        rib.m_Section.m_ModoHalfRib = c.mode;
        rib.m_Section.m_HalfRibLenPerc = c.perc;
        rib.m_Section.m_HalfRibLenMM = c.mm;
        rib.ComputePlanformGeometry();
        EXPECT_NEAR(rib.m_Section.m_RibLengthMM, c.length, 1e-9) << c.mode << " " << c.mm;
    }

    rib.m_SectionStationMM = 900.0;  // beyond the panel
    EXPECT_EQ(rib.ComputePlanformGeometry(), 0);
    CCentina loose;
    EXPECT_EQ(loose.ComputePlanformGeometry(), 0);
}

// A tapered panel: the leading edge (tip to root) turned by pi and the
// trailing edge as it runs, both in [-pi, pi], and their three-to-one mix.
TEST_F(CentinaTest, PlanformAnglesOfATaperedPanel)
{
    WingPanelFixture wing(300.0, 500.0);
    // The direction of the points matters for the angles: this edge runs from tip to root, the
    // trailing edge from root to tip. At station 120 they lie at 450 + 50 * 180 / 300 = 480 and 30
    // * 120 / 300 = 12, which leaves a chord of 468.
    WingPanelFixture::Polyline(wing.panel->m_CurvaLE, {{300.0, 450.0}, {0.0, 500.0}});
    WingPanelFixture::Polyline(wing.panel->m_CurvaTE, {{0.0, 0.0}, {300.0, 30.0}});
    CCentina& rib = *wing.panel->m_Centine.AddNew();
    rib.m_SectionStationMM = 120.0;
    ASSERT_EQ(rib.ComputePlanformGeometry(), 1);
    EXPECT_NEAR(rib.m_LEPoint.y, 480.0, 1e-9);
    EXPECT_NEAR(rib.m_TEPoint.y, 12.0, 1e-9);
    EXPECT_NEAR(rib.m_Section.m_ChordMM, 468.0, 1e-9);
    // As drawn, the edge points at atan2(50, -300), about 2.976 rad. Turned by pi and brought back
    // into range, that is about -0.165.
    const double le = -std::atan2(50.0, 300.0);
    const double te = std::atan2(30.0, 300.0);
    EXPECT_NEAR(rib.m_LEAngle, le, 1e-9);
    EXPECT_NEAR(rib.m_TEAngle, te, 1e-9);
    // The trailing edge carries the larger weight: 0.75 * 0.0997 - 0.25 * 0.1651 is about 0.0335
    // rad.
    EXPECT_NEAR(rib.m_MixedAngle, 0.75 * te + 0.25 * le, 1e-9);
    EXPECT_NEAR(rib.m_CosLE, std::cos(le), 1e-9);
    EXPECT_NEAR(rib.m_SinLE, std::sin(le), 1e-9);
    EXPECT_NEAR(rib.m_CosTE, std::cos(te), 1e-9);
    EXPECT_NEAR(rib.m_SinTE, std::sin(te), 1e-9);
}

TEST_F(CentinaTest, PhantomRibKeepsOnlyTheSheetingCuts)
{
    WingPanelFixture wing;
    CCentina& rib = *wing.panel->m_Centine.AddNew();
    rib.m_Section.m_APPLY_ANGLE_VERT = 1;
    rib.m_Section.m_AngleVertDialog = 0.2;
    rib.m_RibAlleggs.m_AUTO = 1;
    rib.m_RibAlleggs.m_Shapes.AddNew();
    // With m_PHANTOM still 0 this call has to change nothing, so it is safe to make for ordinary
    // ribs too.
    rib.ClearPhantom();
    EXPECT_EQ(rib.m_Section.m_APPLY_ANGLE_VERT, 1);  // not a phantom rib

    rib.m_Section.m_PHANTOM = 1;
    rib.m_Section.m_HALF_RIB = 1;
    rib.ClearPhantom();
    const CRibAffectingTypes& types = rib.m_Section.m_AffectingTypes;
    EXPECT_EQ(types.m_Sheetings, 1);
    for (int flag : {types.m_LeadingEdges, types.m_TrailingEdges, types.m_Spars, types.m_Decks,
                     types.m_Slots, types.m_SplitAtRibs, types.m_SplitAtAngledRibs})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(rib.m_Section.m_APPLY_ANGLE_VERT, 0);
    EXPECT_EQ(rib.m_Section.m_HALF_RIB, 0);
    // Only the switch for the tilt is cleared; the angle entered for it survives, as does the
    // thickness.
    EXPECT_DOUBLE_EQ(rib.m_Section.m_AngleVertDialog, 0.2);
    EXPECT_EQ(rib.m_RibAlleggs.m_AUTO, 0);
    EXPECT_EQ(rib.m_RibAlleggs.m_Shapes.GetSize(), 0);
    EXPECT_EQ(rib.m_BT_APPLY_TO_THIS_RIB, 0);
    EXPECT_DOUBLE_EQ(rib.m_SpessoreMM, 2.0);
}

TEST_F(CentinaTest, CopiesTabSettingsAndWholeRibs)
{
    WingPanelFixture wing;
    CCentina& source = EditedRib(wing);
    source.m_FrontTabMade = 1;
    // Key 3 in an empty list adds a single entry, so the copy is expected to hold one crossing,
    // not four.
    source.m_Crossings[1].SetForKey(CRibCrossing(), 3);
    source.m_Name = "A-1";

    CCentina tabs;
    tabs.CopyBuildingTabSettings(source);
    EXPECT_EQ(tabs.m_BT_APPLY_FRONT_TO_THIS_RIB, 0);
    EXPECT_DOUBLE_EQ(tabs.m_BTFrontSizeMM, 20.0);
    EXPECT_EQ(tabs.m_BTRearOffsetType, 0);
    EXPECT_DOUBLE_EQ(tabs.m_BTFrontEasysnapPerc, 0.25);
    // The settings are copied but not the record that a tab was made, nor anything outside the
    // tabs: the thickness stays at its default 2 and not the source's 3.5.
    EXPECT_EQ(tabs.m_FrontTabMade, 0);
    EXPECT_DOUBLE_EQ(tabs.m_SpessoreMM, 2.0);

    CCentina whole;
    whole.CopyFrom(source);
    EXPECT_EQ(whole.GetId(), source.GetId());
    // The copy takes over the source's owner as well as its Id, so this local rib names the
    // panel's list as its owner without having been added to it.
    EXPECT_EQ(whole.GetOwner(), &wing.panel->m_Centine);
    EXPECT_EQ(whole.m_FrontTabMade, 1);
    EXPECT_EQ(whole.m_Name, "A-1");
    EXPECT_EQ(whole.m_Crossings[1].GetSize(), 1);
    EXPECT_EQ(whole.m_Section.m_PHANTOM, 1);
    EXPECT_EQ(whole.m_RibAlleggs.m_AUTO, 1);
    EXPECT_EQ(whole.m_Material.m_Nome, "Light Balsa");
}

} // namespace
