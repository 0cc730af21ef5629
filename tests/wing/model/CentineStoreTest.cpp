/*
 * Covers the straight rib list in two groups of tests. The first saves, loads and copies ribs,
 * with attention to ids, owners and counts that do not fit. The second builds auxiliary ribs,
 * which fill the gaps between a panel's ribs and close its ends. BuildAuxiliaryRibs is tested as a
 * whole on straight and curved panels, then InsertEvenly and InsertAuxiliaryRib on their own, and
 * the stations left in the list are compared with values worked out by hand.
 */
#include "wing/model/Centine.h"

#include "WingPanelFixture.h"

#include "core/IniFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* kPanelSection = "Pannello_#0";

// Keeps the list's own order and does not sort, so comparing the result also checks that ribs were
// inserted in their right place.
std::vector<double> Stations(const CCentine& ribs)
{
    std::vector<double> out;
    for (int i = 0; i < ribs.GetSize(); ++i)
        out.push_back(ribs.GetAt(i)->m_SectionStationMM);
    return out;
}

// Sums the flags themselves, which is a count as long as m_IsAuxiliary holds only 0 or 1.
int AuxiliaryCount(const CCentine& ribs)
{
    int count = 0;
    for (int i = 0; i < ribs.GetSize(); ++i)
        count += ribs.GetAt(i)->m_IsAuxiliary;
    return count;
}

// A project file of the text in a folder of its own.
struct TempIni
{
    TempIni(const char* name, const std::string& text) : path(folder / (std::string(name) + ".ini"))
    {
        WriteBytes(path, text);
    }
    // The path is built from this member, so it has to be declared, and thereby initialised,
    // first.
    TestFolder folder;
    std::string path;
    const char* c_str() const { return path.c_str(); }
};

TEST(CentineStoreTest, SavesTheCountThenEveryRib)
{
    WingPanelFixture wing;
    CCentine& ribs = wing.panel->m_Centine;
    for (double p : {0.1, 0.6, 0.9})
        ribs.AddNew()->m_PosizioneDefPerc = p;
    // Leaves ids 2 and 3 at indexes 0 and 1, so a mix-up of index and id in the saved sections
    // would show.
    ribs.RemoveById(1);
    const TempIni file("save", "");
    CIniFile ini(file.c_str(), 1);
    ribs.Save(ini, kPanelSection);
    EXPECT_EQ(ini.GetInt("Pannello_#0_Centine", "Num", -1), 2);
    EXPECT_EQ(ini.GetInt("Pannello_#0_Centina_#1", "Id", -1), 3);

    WingPanelFixture other;
    CCentine& back = other.panel->m_Centine;
    ASSERT_EQ(back.Load(ini, kPanelSection), 1);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back.GetAt(0)->GetId(), 2);
    EXPECT_DOUBLE_EQ(back.GetAt(1)->m_PosizioneDefPerc, 0.9);
    EXPECT_EQ(back.GetAt(1)->GetOwner(), &back);
    // The next id follows the largest loaded one, 3, and not the count of 2, which would give 3 a
    // second time.
    EXPECT_EQ(back.AddNew()->GetId(), 4);
}

// A damaged count neither allocates a billion ribs nor empties the list.
TEST(CentineStoreTest, CountsOutOfRangeLeaveTheListAlone)
{
    struct Case {
        const char* text;
        int result;
        int size;
    };
    // Each case starts with two ribs in the list. A missing count reads as zero and empties the
    // list with success, a count of 1 replaces the two ribs by one, and a count that is negative
    // or too large returns 0 and keeps both. 1001 is refused just as a billion is.
    const Case cases[] = {
        {"", 1, 0},
        {"[Pannello_#0_Centine]\r\nNum=1000000000\r\n", 0, 2},
        {"[Pannello_#0_Centine]\r\nNum=1001\r\n", 0, 2},
        {"[Pannello_#0_Centine]\r\nNum=-3\r\n", 0, 2},
        {"[Pannello_#0_Centine]\r\nNum=1\r\n", 1, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        WingPanelFixture wing;
        CCentine& ribs = wing.panel->m_Centine;
        ribs.AddNew();
        ribs.AddNew();
        // The temporary name lives until the end of this statement, which is enough because the
        // constructor builds its own string from it.
        const TempIni file(("count" + std::to_string(n++)).c_str(), c.text);
        CIniFile ini(file.c_str(), 1);
        ASSERT_EQ(ini.Load(), 1);
        EXPECT_EQ(ribs.Load(ini, kPanelSection), c.result) << c.text;
        EXPECT_EQ(ribs.GetSize(), c.size) << c.text;
    }
}

TEST(CentineStoreTest, CopiesOfSettingsMatchCounts)
{
    WingPanelFixture wing;
    CCentine four;
    CCentine five;
    for (int i = 0; i < 4; ++i)
        four.AddNew()->m_RibAlleggs.m_ThicknessMM = 7.0;
    for (int i = 0; i < 5; ++i)
        five.AddNew();
    // Four against five ribs: with differing counts nothing is copied and the thickness stays at
    // 5.0. An empty target takes the source's count instead, for the hole settings and the
    // building tabs alike.
    five.CopyHoleSettingsFrom(four);
    EXPECT_DOUBLE_EQ(five.GetAt(0)->m_RibAlleggs.m_ThicknessMM, 5.0);

    CCentine empty;
    empty.CopyHoleSettingsFrom(four);
    ASSERT_EQ(empty.GetSize(), 4);
    EXPECT_DOUBLE_EQ(empty.GetAt(3)->m_RibAlleggs.m_ThicknessMM, 7.0);

    four.GetAt(2)->m_BTRearSizeMM = 30.0;
    CCentine tabs;
    tabs.CopyBuildingTabsFrom(four);
    EXPECT_DOUBLE_EQ(tabs.GetAt(2)->m_BTRearSizeMM, 30.0);

    CCentine& ribs = wing.panel->m_Centine;
    CCentina& source = *ribs.AddNew();
    source.m_PosizioneDefPerc = 0.4;
    source.m_Section.m_WashoutAngolo = 0.1;
    source.m_BT_APPLY_FRONT_TO_THIS_RIB = 0;
    source.m_Section.m_PHANTOM = 1;
    source.m_PositionMM = 120.0;
    CCentine placement;
    // Takes over only what places a rib: its id, its relative position and the phantom flag.
    // Washout, the front tab flag and the position in millimetres were changed in the source, yet
    // read as defaults in the copy, whose ribs belong to the new list.
    placement.CopyPlacementFrom(ribs);
    const CCentina& copy = *placement.GetAt(0);
    EXPECT_EQ(copy.GetId(), source.GetId());
    EXPECT_EQ(copy.GetOwner(), &placement);
    EXPECT_DOUBLE_EQ(copy.m_PosizioneDefPerc, 0.4);
    EXPECT_EQ(copy.m_Section.m_PHANTOM, 1);
    EXPECT_DOUBLE_EQ(copy.m_Section.m_WashoutAngolo, 0.0);
    EXPECT_EQ(copy.m_BT_APPLY_FRONT_TO_THIS_RIB, 1);
    EXPECT_DOUBLE_EQ(copy.m_PositionMM, 0.0);

    CCentine full;
    // The full copy also takes the list's owner, here the panel, and the millimetre position that
    // a placement copy leaves out. Its ribs keep naming the source list as their owner.
    full.CopyFrom(ribs);
    EXPECT_EQ(full.GetOwner(), wing.panel);
    EXPECT_EQ(full.GetAt(0)->GetOwner(), &ribs);
    EXPECT_DOUBLE_EQ(full.GetAt(0)->m_PositionMM, 120.0);
}

TEST(CentineAuxiliaryTest, StraightUntwistedPanelGetsItsEndsOnly)
{
    WingPanelFixture wing(300.0);
    CCentine& aux = wing.panel->m_CentineAux;
    for (double station : {5.0, 150.0, 290.0}) {
        CCentina& rib = *aux.AddNew();
        rib.m_SectionStationMM = station;
    }
    // None of the wide gaps between the ribs is filled on a straight panel; only the stations 0
    // and 300 are added.
    aux.BuildAuxiliaryRibs(0.025, false);
    EXPECT_EQ(Stations(aux), (std::vector<double>{0.0, 5.0, 150.0, 290.0, 300.0}));
    EXPECT_EQ(AuxiliaryCount(aux), 2);
    // The end rib lies at 300 of 300, hence a relative position of 1. It has no thickness and
    // takes the chord of the panel at its station.
    EXPECT_DOUBLE_EQ(aux.GetAt(4)->m_PosizioneDefPerc, 1.0);
    EXPECT_DOUBLE_EQ(aux.GetAt(4)->m_SpessoreMM, 0.0);
    EXPECT_NEAR(aux.GetAt(4)->m_Section.m_ChordMM, 250.0, 1e-9);

    // Run again: the old auxiliary ribs go first. An end rib within its own
    // thickness of the end takes the auxiliary rib's place.
    aux.GetAt(3)->m_SpessoreMM = 12.0;
    // Index 3 is the rib at 290. It lies 10 from the end at 300, less than its thickness of 12, so
    // no end rib is added there. The rib at 5 leaves room for the one at 0.
    aux.BuildAuxiliaryRibs(0.025, false);
    EXPECT_EQ(Stations(aux), (std::vector<double>{0.0, 5.0, 150.0, 290.0}));
}

TEST(CentineAuxiliaryTest, CurvedPanelGetsEvenlySpacedRibs)
{
    struct Case {
        bool odd;
        std::vector<double> inGap;
    };
    // The gap from 100 to 160 takes two ribs, which split it into three parts of 20. When an odd
    // number is asked for, the two become three and the parts 15.
    const Case cases[] = {{false, {120.0, 140.0}}, {true, {115.0, 130.0, 145.0}}};
    for (const Case& c : cases) {
        WingPanelFixture wing(300.0, 250.0, true);
        // The pitch is counted on m_Centine, not on the auxiliary list being filled, so that list
        // needs ribs of its own.
        for (int i = 0; i < 2; ++i)
            wing.panel->m_Centine.AddNew();
        CCentine& aux = wing.panel->m_CentineAux;
        for (double station : {100.0, 160.0})
            aux.AddNew()->m_SectionStationMM = station;
        aux.BuildAuxiliaryRibs(0.025, c.odd);
        std::vector<double> gap;
        for (double s : Stations(aux)) {
            // Strict comparisons leave out the two ribs that bound the gap.
            if (s > 100.0 && s < 160.0)
                gap.push_back(s);
        }
        ASSERT_EQ(gap.size(), c.inGap.size()) << c.odd;
        for (size_t i = 0; i < gap.size(); ++i)
            EXPECT_NEAR(gap[i], c.inGap[i], 1e-9) << c.odd;
        const std::vector<double> all = Stations(aux);
        EXPECT_DOUBLE_EQ(all.front(), 0.0);
        EXPECT_DOUBLE_EQ(all.back(), 300.0);
        EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    }
}

// The spacing is the factor times the half wing, but no more than a third
// of the panel's rib pitch (counted on its rib list, at least 2 ribs).
TEST(CentineAuxiliaryTest, SpacingIsBoundByAThirdOfTheRibPitch)
{
    struct Case {
        double halfWingMM;
        double lengthMM;
        int ribs;
        std::vector<double> stations;
    };
    const double third = 1.0 / 3.0;
    // Each gap takes as many ribs as whole spacings fit into it, evenly spread. At 25 mm the gap
    // of 100 takes four ribs in steps of 20, the gap of 60 two, and the gap of 140 five in steps
    // of 140 / 6. At 100 mm the gaps of 100 and 140 take one rib each at their middle and the gap
    // of 60 none. One rib on the list counts as two, so the third case equals the second.
    const Case cases[] = {
        // 25 mm from the half wing.
        {1000.0, 300.0, 2, {0, 20, 40, 60, 80, 100, 120, 140, 160, 160 + 140 * third / 2, 160 + 140 * third,
                            230, 160 + 140 * 2 * third, 160 + 140 * 5 * third / 2, 300}},
        // 250 mm from the half wing, bound to 300 / 1 / 3 = 100.
        {10000.0, 300.0, 2, {0, 50, 100, 160, 230, 300}},
        {10000.0, 300.0, 1, {0, 50, 100, 160, 230, 300}},
        // Bound to 360 / 3 / 3 = 40 by the four ribs of the rib list.
        {10000.0, 360.0, 4, {0, 100 * third, 200 * third, 100, 130, 160, 160 + 200 * third / 2, 160 + 200 * third,
                             260, 160 + 200 * 2 * third, 160 + 200 * 5 * third / 2, 360}},
    };
    for (const Case& c : cases) {
        WingPanelFixture wing(c.lengthMM, 250.0, true);
        wing.project.halfWingMM = c.halfWingMM;
        for (int i = 0; i < c.ribs; ++i)
            wing.panel->m_Centine.AddNew();
        CCentine& aux = wing.panel->m_CentineAux;
        for (double station : {100.0, 160.0})
            aux.AddNew()->m_SectionStationMM = station;
        aux.BuildAuxiliaryRibs(0.025, false);
        const std::vector<double> got = Stations(aux);
        ASSERT_EQ(got.size(), c.stations.size()) << c.halfWingMM << " " << c.lengthMM << " " << c.ribs;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.stations[i], 1e-9) << c.halfWingMM << " " << c.lengthMM << " " << c.ribs << " #" << i;
    }
}

TEST(CentineAuxiliaryTest, EvenInsertionCountsAndBounds)
{
    WingPanelFixture wing(300.0, 250.0, true);
    CCentine& aux = wing.panel->m_CentineAux;
    // A gap of 20 is shorter than the spacing and stays empty. A gap of 60 holds two whole
    // spacings; a gap of 100 holds four, raised to five by the odd flag. The return value counts
    // the ribs of this call alone, although all calls fill the same list.
    EXPECT_EQ(aux.InsertEvenly(25.0, 0.0, 20.0, false), 0);
    EXPECT_EQ(aux.InsertEvenly(25.0, 0.0, 60.0, false), 2);
    EXPECT_EQ(aux.InsertEvenly(25.0, 100.0, 200.0, true), 5);
    // A spacing that is not a positive number inserts nothing; a tiny one
    // inserts no more than the bound.
    EXPECT_EQ(aux.InsertEvenly(0.0, 0.0, 60.0, false), 0);
    EXPECT_EQ(aux.InsertEvenly(std::nan(""), 0.0, 60.0, false), 0);
    EXPECT_EQ(aux.InsertEvenly(-5.0, 0.0, 60.0, false), 0);
    // Damaged values giving a tiny spacing fill the list up to its bound
    // and no further.
    CCentine bounded;
    // The gap holds 1e300 spacings, far beyond an int, so the number has to be bounded while it is
    // still a double.
    bounded.InsertEvenly(1e-300, 0.0, 1.0, false);
    EXPECT_EQ(bounded.GetSize(), CCentine::kMaxLoftRibs);
    // Once the list is full, neither way of inserting adds to it.
    bounded.InsertEvenly(1e-300, 1.0, 2.0, false);
    bounded.InsertAuxiliaryRib(5.0);
    EXPECT_EQ(bounded.GetSize(), CCentine::kMaxLoftRibs);
}

TEST(CentineAuxiliaryTest, AuxiliaryRibsSkipNearRibs)
{
    WingPanelFixture wing;
    CCentine& aux = wing.panel->m_CentineAux;
    aux.InsertAuxiliaryRib(50.0);
    ASSERT_EQ(aux.GetSize(), 1);
    aux.GetAt(0)->m_SpessoreMM = 3.0;
    // Two from the rib at 50 and inside its thickness of 3, so nothing is added. The stations 20
    // and 80 are clear of it and go in on either side, which keeps the list sorted; a station that
    // is not a number is dropped.
    aux.InsertAuxiliaryRib(52.0);
    aux.InsertAuxiliaryRib(20.0);
    aux.InsertAuxiliaryRib(80.0);
    aux.InsertAuxiliaryRib(std::nan(""));
    EXPECT_EQ(Stations(aux), (std::vector<double>{20.0, 50.0, 80.0}));
    EXPECT_EQ(aux.GetAt(0)->m_Section.m_HALF_RIB, 0);
    EXPECT_NEAR(aux.GetAt(0)->m_PosizioneDefPerc, 20.0 / 300.0, 1e-12);
}

TEST(CentineAuxiliaryTest, NoAuxiliaryRibOnTheStationOfARibWithoutThickness)
{
    struct Case {
        const char* name;
        double thicknessMM;
        double stationMM;
        double insertedMM;
        std::vector<double> stations;
    };
    // The distance to the existing rib decides: 2 is within a thickness of 3, while 3.5 is beyond
    // it. Without thickness only the very same station is refused, so 50.5 goes in next to 50; a
    // test for strictly less than the thickness alone would let two ribs share a station.
    const Case cases[] = {
        {"same station, no thickness", 0.0, 50.0, 50.0, {50.0}},
        {"other station, no thickness", 0.0, 50.0, 50.5, {50.0, 50.5}},
        {"within the thickness", 3.0, 50.0, 52.0, {50.0}},
        {"beyond the thickness", 3.0, 50.0, 53.5, {50.0, 53.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WingPanelFixture wing;
        CCentine& aux = wing.panel->m_CentineAux;
        aux.InsertAuxiliaryRib(c.stationMM);
        ASSERT_EQ(aux.GetSize(), 1);
        // An inserted auxiliary rib has no thickness of its own, so the case sets it before the
        // second insertion.
        aux.GetAt(0)->m_SpessoreMM = c.thicknessMM;
        aux.InsertAuxiliaryRib(c.insertedMM);
        EXPECT_EQ(Stations(aux), c.stations);
    }
}

TEST(CentineAuxiliaryTest, StraightPanelOfNoLengthGetsOneAuxiliaryRib)
{
    WingPanelFixture wing(0.0);
    CCentine& aux = wing.panel->m_CentineAux;
    // Start and end are both at station 0, so the second end rib falls on the first and is left
    // out.
    aux.BuildAuxiliaryRibs(0.025, false);
    EXPECT_EQ(Stations(aux), (std::vector<double>{0.0}));
}

} // namespace
