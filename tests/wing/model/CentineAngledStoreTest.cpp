/*
 * Exercises the angled rib list end to end: naming, the search for the frontmost rib, saving to
 * and loading from ini sections, and copying between lists. Ribs are set up through AddNew and
 * direct field writes, and each result is read back from the list or from the ini object. The
 * loading tests feed damaged text as well, since a bad value has to fall back to a default and a
 * bad count has to leave the list alone.
 */
#include "wing/model/CentineAngled.h"

#include "WingPanelFixture.h"

#include "core/IniFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kPanelSection = "Pannello_#1";

// A project file of the text in a folder of its own.
struct TempIni
{
    TempIni(const char* name, const std::string& text) : path(folder / (std::string(name) + ".ini"))
    {
        WriteBytes(path, text);
    }
    // Has to stay declared before path: members are initialised in declaration order, and path is
    // composed from folder.
    TestFolder folder;
    std::string path;
    const char* c_str() const { return path.c_str(); }
};

TEST(CentineAngledStoreTest, NamesAndFrontmost)
{
    CPannelli panels;
    panels.AddNew();
    CCentineAngled& ribs = panels.AddNew()->m_CentineAngled;
    for (double x : {40.0, 12.0, 30.0}) {
        CCentinaAngled* rib = ribs.AddNew();
        rib->m_FrontPoint.x = x;
        rib->m_RearPoint.x = x + 50.0;
    }
    // Panel index 1 gives the letter B, rib index 2 the number 3, and angled ribs carry the suffix
    // a. Index 3 is one past the last of three ribs and gives X, as does a list that no panel
    // owns.
    EXPECT_EQ(ribs.GetRibName(1, 2), "B-3a");
    EXPECT_EQ(ribs.GetRibName(1, 3), "X");
    CCentineAngled loose;
    loose.AddNew();
    EXPECT_EQ(loose.GetRibName(0, 0), "X");

    double x = 0.0;
    EXPECT_EQ(ribs.FindFrontmost(x), ribs.GetAt(1));
    EXPECT_DOUBLE_EQ(x, 12.0);
    // With no ribs the result is null and x still changes: the 12.0 of the previous call becomes
    // 1e8.
    EXPECT_EQ(CCentineAngled().FindFrontmost(x), nullptr);
    EXPECT_DOUBLE_EQ(x, 1e8);
    EXPECT_STREQ(CCentinaAngled::GetTipoText(7), "Free placement, Front point and angle");
}

// The user's angled ribs come back with the project instead of being lost.
TEST(CentineAngledStoreTest, ReadsBackWhatIsWritten)
{
    WingPanelFixture wing;
    CCentineAngled& ribs = wing.panel->m_CentineAngled;
    ribs.AddNew();
    CCentinaAngled& rib = *ribs.AddNew();
    rib.m_Tipo = CCentinaAngled::kFreeTwoPoints;
    rib.m_xPosFrontPerc = 0.2;
    rib.m_xPosRearPerc = 0.45;
    rib.m_yPosCordaFrontPerc = 0.1;
    rib.m_yPosCordaRearPerc = 0.8;
    rib.m_Angle = -0.3;
    rib.m_SpessoreMM = 1.5;
    rib.m_IdCentinaTo = 4;
    rib.m_RibAlleggs.m_AUTO = 1;
    rib.m_Material.m_Nome = "Plywood";
    rib.m_Material.m_Id = 12;
    const TempIni file("save", "");
    CIniFile ini(file.c_str(), 1);
    ribs.Save(ini, kPanelSection);
    EXPECT_EQ(ini.GetInt("Pannello_#1_CentineAngled", "Num", -1), 2);
    // Section names count ribs by index from zero, while Id is stored inside the section, so index
    // 1 holds Id 2.
    EXPECT_EQ(ini.GetInt("Pannello_#1_CentinaAngled_#1", "Id", -1), 2);

    CCentineAngled back;
    // Cleared beforehand so that the 1 expected at the end can only come from Load.
    back.m_Dirty = 0;
    ASSERT_EQ(back.Load(ini, kPanelSection), 1);
    ASSERT_EQ(back.GetSize(), 2);
    const CCentinaAngled& read = *back.GetAt(1);
    EXPECT_EQ(read.GetId(), 2);
    EXPECT_EQ(read.m_Tipo, CCentinaAngled::kFreeTwoPoints);
    EXPECT_DOUBLE_EQ(read.m_xPosFrontPerc, 0.2);
    EXPECT_DOUBLE_EQ(read.m_xPosRearPerc, 0.45);
    EXPECT_DOUBLE_EQ(read.m_yPosCordaFrontPerc, 0.1);
    EXPECT_DOUBLE_EQ(read.m_yPosCordaRearPerc, 0.8);
    EXPECT_DOUBLE_EQ(read.m_Angle, -0.3);
    EXPECT_DOUBLE_EQ(read.m_SpessoreMM, 1.5);
    EXPECT_EQ(read.m_IdCentinaTo, 4);
    EXPECT_EQ(read.m_RibAlleggs.m_AUTO, 1);
    EXPECT_EQ(read.m_Material.m_Nome, "Plywood");
    EXPECT_EQ(read.m_NeedsBuild, 1);
    EXPECT_EQ(back.m_Dirty, 1);
}

TEST(CentineAngledStoreTest, DamagedSectionsKeepDefaults)
{
    // Each value fails differently: a type of 99, a NaN, a huge finite angle, a negative thickness
    // and a number too large for a double. Load still succeeds and each field ends at its own
    // default, such as 2.0 for the thickness of -4.
    const TempIni file("damaged", "[Pannello_#1_CentineAngled]\r\nNum=1\r\n"
                                  "[Pannello_#1_CentinaAngled_#0]\r\nTipo=99\r\nxPosFrontPerc=nan\r\n"
                                  "Angle=1e308\r\nSpessoreMM=-4\r\nyPosCordaRearPerc=1e999\r\n");
    CIniFile ini(file.c_str(), 1);
    ASSERT_EQ(ini.Load(), 1);
    CCentineAngled ribs;
    ASSERT_EQ(ribs.Load(ini, kPanelSection), 1);
    ASSERT_EQ(ribs.GetSize(), 1);
    const CCentinaAngled& rib = *ribs.GetAt(0);
    EXPECT_EQ(rib.m_Tipo, 0);
    EXPECT_DOUBLE_EQ(rib.m_xPosFrontPerc, 0.0);
    EXPECT_DOUBLE_EQ(rib.m_Angle, 0.2);
    EXPECT_DOUBLE_EQ(rib.m_SpessoreMM, 2.0);
    EXPECT_DOUBLE_EQ(rib.m_yPosCordaRearPerc, 1.0);

    const TempIni hugeFile("huge", "[Pannello_#1_CentineAngled]\r\nNum=1000000000\r\n");
    CIniFile huge(hugeFile.c_str(), 1);
    ASSERT_EQ(huge.Load(), 1);
    // The refused count returns 0 before touching the list, so the rib from the earlier load is
    // still there.
    EXPECT_EQ(ribs.Load(huge, kPanelSection), 0);
    EXPECT_EQ(ribs.GetSize(), 1);
}

TEST(CentineAngledStoreTest, CopiesNeedBuildingAndMatchCounts)
{
    CCentineAngled three;
    for (int i = 0; i < 3; ++i)
        three.AddNew()->m_RibAlleggs.m_ThicknessMM = 6.0;
    three.GetAt(1)->m_Tipo = 4;
    // Zero here makes the copy's value of 1 telling: CopyFrom marks the copied rib for building
    // instead of taking over the source's state.
    three.GetAt(1)->m_NeedsBuild = 0;
    three.GetAt(1)->m_AffectingTypes.m_Decks = 0;

    CCentineAngled two;
    two.AddNew();
    two.AddNew();
    // Two ribs against three: the counts differ, so nothing is copied and the thickness stays 5.0.
    // An empty list is the exception and first grows to the source's count.
    two.CopyHoleSettingsFrom(three);
    EXPECT_DOUBLE_EQ(two.GetAt(0)->m_RibAlleggs.m_ThicknessMM, 5.0);
    CCentineAngled empty;
    empty.CopyHoleSettingsFrom(three);
    ASSERT_EQ(empty.GetSize(), 3);
    EXPECT_DOUBLE_EQ(empty.GetAt(2)->m_RibAlleggs.m_ThicknessMM, 6.0);

    CCentineAngled copy;
    copy.CopyFrom(three);
    ASSERT_EQ(copy.GetSize(), 3);
    EXPECT_EQ(copy.GetAt(1)->m_Tipo, 4);
    EXPECT_EQ(copy.GetAt(1)->m_NeedsBuild, 1);
    EXPECT_EQ(copy.GetAt(1)->m_AffectingTypes.m_Decks, 0);
    EXPECT_EQ(copy.GetAt(1)->GetOwner(), &copy);
}

} // namespace
