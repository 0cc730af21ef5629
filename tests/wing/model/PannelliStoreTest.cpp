/*
 * Checks how a list of wing panels is stored and how the list's stations, checks and copies
 * behave. In the store tests Edit fills a panel with values, SaveAndLoad writes panels to an INI
 * file with its side files and reads them into loaded, and ExpectSameStoredValues compares the
 * two. Both lists share one fake project, which names the folders, switches the airfoil storage
 * and the light load, and receives the wingtip thickness, so a switch has to be set before the
 * save or load it is meant to affect. The tests on stations, checks and copies build their lists
 * in memory.
 */
#include "wing/model/Pannelli.h"

#include "FakeWingProject.h"
#include "WingPanelFixture.h"

#include "core/IniFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The stored keys after the edge y values, in the order a panel writes them.
const char* const kKeyOrder[] = {
    "Id", "LunghezzaMM", "IS_WINGTIP", "yTEFineMM", "yLEFineMM", "SpessoreInizioTE", "SpessoreFineTE",
    "PanelThicknessTransition", "DiedroTipo", "DiedroAngolo", "DiedroElevazioneMM", "DiedroApplicatoA",
    "WashoutTipoInizio", "WashoutAngoloInizio", "WashoutTipoFine", "WashoutAngoloFine", "WashoutTransition",
    "BTTipo", "BTTipoDiedro", "BT_APPOGGIA_SU_SUP_ESTERNA", "BT_APPLICA_AD_HALF_RIBS",
    "BT_APPLICA_A_VERT_ANGLED_RIBS", "BT_IGNORE_WASHOUT_IF_POSSIBLE", "BTOverHeightMM", "BTFrontSizeMM0",
    "BTFrontSizeMM1", "BTRearSizeMM0", "BTRearSizeMM1", "BTFrontOffsetMM0", "BTFrontOffsetMM1",
    "BTRearOffsetMM0", "BTRearOffsetMM1", "BTFrontOffsetType", "BTRearOffsetType", "BT_FRONT_APPLY_EASYSNAP",
    "BT_REAR_APPLY_EASYSNAP", "BTFrontEasysnapPerc", "BTRearEasysnapPerc", "JOIN_TAVOLETTA",
    "NumSparsTavoletta", "SparTavoletta0_X", "SparTavoletta0_Y", "SparTavoletta0_Z",
};

// Gives a closed airfoil 6 thick above and 4 below the chord, with both surfaces meeting at 0 at x
// = 0 and x = 100. The points are added without clearing, so the airfoil has to start empty for
// the round trip to find four upper points.
void Airfoil(CProfilo& airfoil, const char* name)
{
    airfoil.m_name = name;
    for (double x : {0.0, 25.0, 50.0, 100.0}) {
        airfoil.m_upper.Add(CPoint2D{x, x > 0.0 && x < 100.0 ? 6.0 : 0.0});
        airfoil.m_lower.Add(CPoint2D{x, x > 0.0 && x < 100.0 ? -4.0 : 0.0});
    }
}

// Every stored value away from its default.
void Edit(CPannello& p)
{
    // The two transition settings are left alone here and not compared below, because loading
    // turns them into 0 in a test of their own.
    p.m_LunghezzaMM = 412.5;
    p.m_yTEFineMM = 12.25;
    p.m_yLEFineMM = 201.75;
    p.m_SpessoreInizioTE = 0.8;
    p.m_SpessoreFineTE = 0.6;
    p.m_DiedroTipo = 1;
    p.m_DiedroAngolo = 0.05;
    p.m_DiedroElevazioneMM = 30.0;
    p.m_DiedroApplicatoA = 2;
    p.m_WashoutTipoInizio = 1;
    p.m_WashoutAngoloInizio = -0.01;
    p.m_WashoutTipoFine = 1;
    p.m_WashoutAngoloFine = -0.03;
    p.m_BTTipo = 4;
    p.m_BTTipoDiedro = 0;
    p.m_BT_APPOGGIA_SU_SUP_ESTERNA = 0;
    p.m_BT_APPLICA_AD_HALF_RIBS = 1;
    // A 0 is a change here: a fresh panel holds 1, so a flag lost on the way would come back as 1.
    p.m_BT_APPLICA_A_VERT_ANGLED_RIBS = 0;
    p.m_BT_IGNORE_WASHOUT_IF_POSSIBLE = 1;
    p.m_BTOverHeightMM = 7.5;
    // Each end of each tab size and offset has its own number, so a mix-up of front and rear or of
    // index 0 and 1 shows up as a mismatch.
    p.m_BTFrontSizeMM[0] = 11.0;
    p.m_BTFrontSizeMM[1] = 12.0;
    p.m_BTRearSizeMM[0] = 13.0;
    p.m_BTRearSizeMM[1] = 14.0;
    p.m_BTFrontOffsetMM[0] = 6.0;
    p.m_BTFrontOffsetMM[1] = 7.0;
    p.m_BTRearOffsetMM[0] = 8.0;
    p.m_BTRearOffsetMM[1] = 9.0;
    p.m_BTFrontOffsetType = 0;
    p.m_BTRearOffsetType = 0;
    p.m_BT_FRONT_APPLY_EASYSNAP = 0;
    p.m_BT_REAR_APPLY_EASYSNAP = 0;
    p.m_BTFrontEasysnapPerc = 0.25;
    p.m_BTRearEasysnapPerc = 0.75;
    p.m_JOIN_TAVOLETTA = 1;
    p.m_SparsTavoletta = {{120.0, 5.0, 0.3}};
    Airfoil(p.m_ProfiloInizio, "Root foil");
    Airfoil(p.m_ProfiloFine, "Tip foil");
    // One ordinary and one angled rib, so that a light load, which keeps the first and skips the
    // second, can be told from a full one.
    p.m_Centine.AddNew()->m_PosizioneDefPerc = 0.5;
    p.m_CentineAngled.AddNew();
}

// Uses EXPECT throughout, so one run reports every field that differs. Doubles may differ by 4
// units in the last place, which means the text in the INI file needs nearly full precision.
// Airfoils, curves, ribs, joint spars, the wingtip flag and the transitions are left to the
// callers. A new stored value belongs in Edit, here and in kKeyOrder.
void ExpectSameStoredValues(const CPannello& a, const CPannello& b)
{
    EXPECT_EQ(a.m_Id, b.m_Id);
    EXPECT_DOUBLE_EQ(a.m_LunghezzaMM, b.m_LunghezzaMM);
    EXPECT_DOUBLE_EQ(a.m_yTEFineMM, b.m_yTEFineMM);
    EXPECT_DOUBLE_EQ(a.m_yLEFineMM, b.m_yLEFineMM);
    EXPECT_DOUBLE_EQ(a.m_SpessoreInizioTE, b.m_SpessoreInizioTE);
    EXPECT_DOUBLE_EQ(a.m_SpessoreFineTE, b.m_SpessoreFineTE);
    EXPECT_EQ(a.m_DiedroTipo, b.m_DiedroTipo);
    EXPECT_DOUBLE_EQ(a.m_DiedroAngolo, b.m_DiedroAngolo);
    EXPECT_DOUBLE_EQ(a.m_DiedroElevazioneMM, b.m_DiedroElevazioneMM);
    EXPECT_EQ(a.m_DiedroApplicatoA, b.m_DiedroApplicatoA);
    EXPECT_EQ(a.m_WashoutTipoInizio, b.m_WashoutTipoInizio);
    EXPECT_DOUBLE_EQ(a.m_WashoutAngoloInizio, b.m_WashoutAngoloInizio);
    EXPECT_EQ(a.m_WashoutTipoFine, b.m_WashoutTipoFine);
    EXPECT_DOUBLE_EQ(a.m_WashoutAngoloFine, b.m_WashoutAngoloFine);
    EXPECT_EQ(a.m_BTTipo, b.m_BTTipo);
    EXPECT_EQ(a.m_BTTipoDiedro, b.m_BTTipoDiedro);
    EXPECT_EQ(a.m_BT_APPOGGIA_SU_SUP_ESTERNA, b.m_BT_APPOGGIA_SU_SUP_ESTERNA);
    EXPECT_EQ(a.m_BT_APPLICA_AD_HALF_RIBS, b.m_BT_APPLICA_AD_HALF_RIBS);
    EXPECT_EQ(a.m_BT_APPLICA_A_VERT_ANGLED_RIBS, b.m_BT_APPLICA_A_VERT_ANGLED_RIBS);
    EXPECT_EQ(a.m_BT_IGNORE_WASHOUT_IF_POSSIBLE, b.m_BT_IGNORE_WASHOUT_IF_POSSIBLE);
    EXPECT_DOUBLE_EQ(a.m_BTOverHeightMM, b.m_BTOverHeightMM);
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(a.m_BTFrontSizeMM[i], b.m_BTFrontSizeMM[i]);
        EXPECT_DOUBLE_EQ(a.m_BTRearSizeMM[i], b.m_BTRearSizeMM[i]);
        EXPECT_DOUBLE_EQ(a.m_BTFrontOffsetMM[i], b.m_BTFrontOffsetMM[i]);
        EXPECT_DOUBLE_EQ(a.m_BTRearOffsetMM[i], b.m_BTRearOffsetMM[i]);
    }
    EXPECT_EQ(a.m_BTFrontOffsetType, b.m_BTFrontOffsetType);
    EXPECT_EQ(a.m_BTRearOffsetType, b.m_BTRearOffsetType);
    EXPECT_EQ(a.m_BT_FRONT_APPLY_EASYSNAP, b.m_BT_FRONT_APPLY_EASYSNAP);
    EXPECT_EQ(a.m_BT_REAR_APPLY_EASYSNAP, b.m_BT_REAR_APPLY_EASYSNAP);
    EXPECT_DOUBLE_EQ(a.m_BTFrontEasysnapPerc, b.m_BTFrontEasysnapPerc);
    EXPECT_DOUBLE_EQ(a.m_BTRearEasysnapPerc, b.m_BTRearEasysnapPerc);
}

// Holds the list to save and the list to load, both tied to the same project. GoogleTest builds a
// new fixture for each test, so changes to the project's switches do not carry over.
class PannelliStoreTest : public ::testing::Test
{
protected:
    PannelliStoreTest()
    {
        // Reading and writing use the same folder, so the airfoil and curve files written by
        // panels are the ones loaded finds.
        project.readFolder = project.writeFolder = m_folder.path() + "/";
        panels.SetProject(&project);
        loaded.SetProject(&project);
    }

    std::string Path(const char* name) const { return m_folder / name; }
    // The pointer goes into project.writeFolder and is good only until that string is changed.
    const char* Folder() const { return project.writeFolder.c_str(); }

    // Saves panels into the file and reads them back into loaded.
    void SaveAndLoad(const char* fileName = "Settings.ini")
    {
        const std::string path = Path(fileName);
        {
            // The writer lives in its own scope and a second CIniFile reads the file, so the
            // values compared come from disk and not from the writer's memory.
            CIniFile ini(path.c_str(), 1);
            panels.Save(ini, Folder());
            // A failed ASSERT returns from this helper only; the calling test goes on.
            ASSERT_EQ(ini.Save(), 1);
        }
        CIniFile ini(path.c_str(), 1);
        ASSERT_EQ(ini.Load(), 1);
        ASSERT_EQ(loaded.Load(ini, Folder()), 1);
    }

    // Members are destroyed in reverse order, so the project outlives the two lists that point to
    // it, and the folder outlives them all.
    TestFolder m_folder;
    FakeWingProject project;
    CPannelli panels;
    CPannelli loaded;
};

TEST_F(PannelliStoreTest, EveryStoredValueComesBackInBothAirfoilForms)
{
    // The order matters: the round with 1 leaves a .pro file in the shared folder, and the round
    // with 0 expects none there.
    for (int storage : {0, 1}) {
        SCOPED_TRACE(storage);
        project.airfoilStorage = storage;
        // Without this the second round would save two panels and the size check below would fail.
        panels.RemoveAll();
        CPannello& panel = *panels.AddNew();
        Edit(panel);
        // The ends agree with Edit's values: at 412.5 the trailing edge is at 12.25 and the
        // leading edge at 201.75. The trailing edge runs from root to tip and the leading edge
        // back. Three points give two segments and two points give one, which is what the counts
        // below expect.
        WingPanelFixture::Polyline(panel.m_CurvaTE, {{0, 12}, {200, 12}, {412.5, 12.25}});
        WingPanelFixture::Polyline(panel.m_CurvaLE, {{412.5, 201.75}, {0, 250}});
        SaveAndLoad(storage ? "files.ini" : "inside.ini");

        ASSERT_EQ(loaded.GetSize(), 1);
        const CPannello& back = *loaded.GetAt(0);
        ExpectSameStoredValues(panel, back);
        EXPECT_EQ(back.m_JOIN_TAVOLETTA, 1);
        ASSERT_EQ(back.m_SparsTavoletta.size(), 1u);
        EXPECT_DOUBLE_EQ(back.m_SparsTavoletta[0].x, 120.0);
        EXPECT_DOUBLE_EQ(back.m_SparsTavoletta[0].z, 0.3);
        EXPECT_EQ(back.m_ProfiloInizio.m_name, "Root foil");
        EXPECT_EQ(back.m_ProfiloFine.m_name, "Tip foil");
        EXPECT_EQ(back.m_ProfiloFine.m_upper.GetSize(), 4);
        EXPECT_EQ(back.m_CurvaTE.GetPolylineSegmentCount(), 2);
        EXPECT_EQ(back.m_CurvaLE.GetPolylineSegmentCount(), 1);
        EXPECT_EQ(back.m_Centine.GetSize(), 1);
        EXPECT_EQ(back.m_CentineAngled.GetSize(), 1);
        // The airfoil gets a file of its own only when the storage is 1; with 0 its data has to
        // come back from the INI file alone.
        EXPECT_EQ(std::filesystem::exists(Path("Pannello_#0_ProfiloInizio.pro")), storage == 1);
    }
}

TEST_F(PannelliStoreTest, APanelWritesItsKeysInOrderUnderItsPlaceInTheList)
{
    for (int i = 0; i < 3; ++i)
        panels.AddNew();
    // The panels had ids 1, 2 and 3. With the first gone, ids 2 and 3 stand at places 0 and 1, so
    // place and id differ and a section named after the id would be noticed: [Pannello_#1] must
    // hold Id=3.
    panels.RemoveAndDelete(0);
    Edit(*panels.GetAt(1));
    {
        // Written straight through, so the file shows the order of the writes.
        CIniFile ini(Path("Settings.ini").c_str());
        panels.Save(ini, Folder());
    }
    CIniFile ini(Path("Settings.ini").c_str(), 1);
    ASSERT_EQ(ini.Load(), 1);
    ASSERT_EQ(loaded.Load(ini, Folder()), 1);
    const std::string text = ReadBytes(Path("Settings.ini"));
    const size_t section = text.find("[Pannello_#1]");
    ASSERT_NE(section, std::string::npos);
    size_t at = section;
    for (const char* key : kKeyOrder) {
        // The newline before and the equals sign after make the match a whole key, so "Id" is not
        // found at the end of a longer name. Each search starts at the previous hit, so a key
        // written too early is not found behind it.
        const size_t next = text.find(std::string("\n") + key + "=", at);
        ASSERT_NE(next, std::string::npos) << key;
        at = next + 1;
    }
    // This key is only read, for older files; saving does not write it.
    EXPECT_EQ(text.find("ThicknessWingTipMM"), std::string::npos);
    EXPECT_NE(text.find("\nId=3"), std::string::npos);
    EXPECT_EQ(loaded.GetAt(1)->GetId(), 3);
    EXPECT_EQ(loaded.GetAt(0)->GetId(), 2);
}

TEST_F(PannelliStoreTest, LoadingSettlesTheDihedralAndTransitionsAndSkipsTheTipsRibs)
{
    CPannello& ribbed = *panels.AddNew();
    ribbed.m_DiedroTipo = 2;
    ribbed.m_PanelThicknessTransition = 2;
    ribbed.m_WashoutTransition = 1;
    CPannello& tip = *panels.AddNew();
    tip.m_IS_WINGTIP = 1;
    tip.m_Centine.AddNew();
    SaveAndLoad();
    const std::string text = ReadBytes(Path("Settings.ini"));
    // The tip's rib is in the file, so the empty rib list below is the work of the load and not of
    // the save.
    EXPECT_NE(text.find("[Pannello_#1_Centine]"), std::string::npos);
    // The stored values were 2, 2 and 1; all three come back as 0.
    EXPECT_EQ(loaded.GetAt(0)->m_DiedroTipo, 0);
    EXPECT_EQ(loaded.GetAt(0)->m_PanelThicknessTransition, 0);
    EXPECT_EQ(loaded.GetAt(0)->m_WashoutTransition, 0);
    EXPECT_TRUE(loaded.GetAt(1)->IsWingTip());
    EXPECT_EQ(loaded.GetAt(1)->m_Centine.GetSize(), 0);
    // The saved file has no ThicknessWingTipMM, so -1, meaning nothing was handed over, has to
    // remain.
    EXPECT_EQ(project.olderWingtipThicknessMM, -1.0);
}

TEST_F(PannelliStoreTest, AnOlderTipPanelHandsItsThicknessToTheWingtipOnlyWhenPositive)
{
    struct Case {
        const char* value;
        double handedOver;
    };
    // Only 2.5 is passed on. Zero, a negative number, a NaN and a missing key all leave the -1 in
    // place.
    const Case cases[] = {{nullptr, -1.0}, {"0", -1.0}, {"-2", -1.0}, {"nan", -1.0}, {"2.5", 2.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        // The project is shared by all the cases, so the mark is set anew to show what each one
        // hands over.
        project.olderWingtipThicknessMM = -1.0;
        // Nothing is saved to disk here: Load reads the values just written into the object. The
        // first panel has no section at all, and the load still succeeds.
        CIniFile ini(Path("older.ini").c_str(), 1);
        ini.WriteInt("Pannelli", "Num", 2);
        ini.WriteInt("Pannello_#1", "IS_WINGTIP", 1);
        if (c.value)
            ini.WriteString("Pannello_#1", "ThicknessWingTipMM", c.value);
        ASSERT_EQ(loaded.Load(ini, Folder()), 1);
        EXPECT_EQ(project.olderWingtipThicknessMM, c.handedOver);
    }
}

TEST_F(PannelliStoreTest, ALightLoadReadsOnlyTheTipFlagsAndTheRibs)
{
    CPannello& panel = *panels.AddNew();
    Edit(panel);
    CPannello& tip = *panels.AddNew();
    tip.m_IS_WINGTIP = 1;
    tip.m_Centine.AddNew();
    {
        CIniFile ini(Path("Settings.ini").c_str(), 1);
        panels.Save(ini, Folder());
        // Written by hand because Save leaves this key out.
        ini.WriteDouble("Pannello_#1", "ThicknessWingTipMM", 4.5);
        ASSERT_EQ(ini.Save(), 1);
    }
    // Switched only after the full save, so whatever is missing from loaded was skipped by the
    // load, not absent from the file.
    project.fullLoad = false;
    CIniFile ini(Path("Settings.ini").c_str(), 1);
    ASSERT_EQ(ini.Load(), 1);
    ASSERT_EQ(loaded.Load(ini, Folder()), 1);
    const CPannello& back = *loaded.GetAt(0);
    // These are the values of a fresh panel, although the file holds 412.5, 201.75 and 4.
    EXPECT_DOUBLE_EQ(back.m_LunghezzaMM, 0.0);
    EXPECT_DOUBLE_EQ(back.m_yLEFineMM, 250.0);
    EXPECT_EQ(back.m_BTTipo, 0);
    EXPECT_TRUE(back.m_ProfiloInizio.m_name.IsEmpty());
    EXPECT_EQ(back.m_CurvaTE.GetPolylineSegmentCount(), 0);
    EXPECT_EQ(back.m_Centine.GetSize(), 1);
    EXPECT_EQ(back.m_CentineAngled.GetSize(), 0);
    // Unlike a full load, which leaves the tip without ribs, the light load keeps them.
    EXPECT_EQ(loaded.GetAt(1)->m_Centine.GetSize(), 1);
    // The light load puts the tip's 4.5 into wingtipThicknessMM, a different project value from
    // the one a full load hands an older thickness to.
    EXPECT_DOUBLE_EQ(project.wingtipThicknessMM, 4.5);
}

TEST_F(PannelliStoreTest, DamagedInputKeepsWhatThereIs)
{
    loaded.AddNew()->m_LunghezzaMM = 77.0;
    // A count that is negative or too large refuses the whole load before the list is touched:
    // Load returns 0 and the panel of 77 mm stays. The 257 shows that the limit lies below it.
    for (const char* count : {"-1", "1000000000", "257"}) {
        CIniFile ini(Path("count.ini").c_str(), 1);
        ini.WriteString("Pannelli", "Num", count);
        EXPECT_EQ(loaded.Load(ini, Folder()), 0) << count;
        ASSERT_EQ(loaded.GetSize(), 1);
        EXPECT_DOUBLE_EQ(loaded.GetAt(0)->m_LunghezzaMM, 77.0);
    }

    // With a usable count, bad values are settled one by one and the load still returns 1.
    CIniFile ini(Path("values.ini").c_str(), 1);
    ini.WriteInt("Pannelli", "Num", 2);
    ini.WriteString("Pannello_#0", "LunghezzaMM", "nan");
    ini.WriteString("Pannello_#0", "yLEFineMM", "1e308");
    ini.WriteString("Pannello_#0", "BTTipo", "9");
    ini.WriteString("Pannello_#0", "BTFrontEasysnapPerc", "-3");
    ini.WriteString("Pannello_#0", "NumSparsTavoletta", "1000000000");
    // Both panels claim id 5. The first keeps it and the second must get another, since panels are
    // looked up by id.
    ini.WriteString("Pannello_#0", "Id", "5");
    ini.WriteString("Pannello_#1", "Id", "5");
    ini.WriteString("Pannello_#0_ProfiloInizio", "Nome", "kept");
    // A missing airfoil file and a truncated curve file keep what the panel has.
    std::ofstream(Path("CurvaTE_0.cur"), std::ios::binary) << "\x06\x00\x00";
    ASSERT_EQ(loaded.Load(ini, Folder()), 1);
    ASSERT_EQ(loaded.GetSize(), 2);
    const CPannello& p = *loaded.GetAt(0);
    // The result is the default 0 and not the 77 of the panel that stood here before, so old
    // values do not show through a rejected one.
    EXPECT_DOUBLE_EQ(p.m_LunghezzaMM, 0.0);
    EXPECT_DOUBLE_EQ(p.m_yLEFineMM, 250.0);
    EXPECT_EQ(p.m_BTTipo, 0);
    EXPECT_DOUBLE_EQ(p.m_BTFrontEasysnapPerc, 0.5);
    // A spar count of 1000000000 gives no spars at all, rather than a list of that size.
    EXPECT_TRUE(p.m_SparsTavoletta.empty());
    // The curve has the kind of one just made, so nothing of the truncated file was taken over.
    EXPECT_EQ(p.m_CurvaTE.GetKind(), CTLXCurve(-1).GetKind());
    EXPECT_EQ(p.m_ProfiloInizio.m_name, "kept");
    EXPECT_EQ(p.GetId(), 5);
    EXPECT_NE(loaded.GetAt(1)->GetId(), 5);

    project.airfoilStorage = 1;
    std::ofstream(Path("Pannello_#0_ProfiloFine.pro"), std::ios::binary) << "Curvane v.2.0\x05";
    CIniFile files(Path("files.ini").c_str(), 1);
    files.WriteInt("Pannelli", "Num", 1);
    // Marks the panel now in the list. The name must be empty after the load, which shows that
    // neither the damaged file nor the replaced panel supplies one.
    loaded.GetAt(0)->m_ProfiloFine.m_name = "before";
    ASSERT_EQ(loaded.Load(files, Folder()), 1);
    EXPECT_TRUE(loaded.GetAt(0)->m_ProfiloFine.m_name.IsEmpty());
}

TEST_F(PannelliStoreTest, AFailedCurveWriteLeavesTheOldFile)
{
    CPannello& panel = *panels.AddNew();
    WingPanelFixture::Polyline(panel.m_CurvaTE, {{0, 0}, {300, 0}});
    WingPanelFixture::Polyline(panel.m_CurvaLE, {{300, 250}, {0, 250}});
    // A good save comes first, so that there is an old file to lose.
    ASSERT_EQ(panel.SaveOutlineCurves(0), 1);
    const std::string good = ReadBytes(Path("CurvaTE_0.cur"));
    ASSERT_FALSE(good.empty());
    CTLXCurve broken{-1};
    // The NaN coordinate is what makes the second save fail.
    WingPanelFixture::Polyline(broken, {{0, 0}, {std::nan(""), 0}});
    panel.m_CurvaTE.CopyFrom(broken);
    EXPECT_EQ(panel.SaveOutlineCurves(0), 0);
    // The comparison is byte for byte, so a save must find the bad curve before it cuts short or
    // overwrites the existing file.
    EXPECT_EQ(ReadBytes(Path("CurvaTE_0.cur")), good);
}

TEST(PannelliStationsTest, StationsFollowTheLengthsAndTheProjectTakesTheTotal)
{
    struct Case {
        double projectLength;
        bool keep;
        double after;
    };
    // The panels add up to 1000. A project length of 1000.05 is close enough to stay, while 990 is
    // replaced by 1000 unless keep is set.
    const Case cases[] = {{1000.05, false, 1000.05}, {990.0, false, 1000.0}, {990.0, true, 990.0}};
    for (const Case& c : cases) {
        FakeWingProject project;
        project.halfWingMM = c.projectLength;
        CPannelli panels;
        panels.SetProject(&project);
        for (double length : {300.0, 400.0, 300.0}) {
            CPannello* panel = panels.AddNew();
            panel->m_LunghezzaMM = length;
            panel->m_yTEFineMM = 10.0;
            panel->m_yLEFineMM = 210.0;
        }
        EXPECT_TRUE(panels.UpdateStations(c.keep));
        EXPECT_DOUBLE_EQ(project.halfWingMM, c.after);
        EXPECT_EQ(project.panelCount, 3);
        // Each root station is the sum of the lengths before it: 0, then 300, then 300 + 400 =
        // 700.
        const double roots[] = {0.0, 300.0, 700.0};
        const double tips[] = {300.0, 700.0, 1000.0};
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(panels.GetAt(i)->m_RootStationMM, roots[i]);
            EXPECT_DOUBLE_EQ(panels.GetAt(i)->m_TipStationMM, tips[i]);
            EXPECT_DOUBLE_EQ(panels.GetAt(i)->m_TipChordMM, 200.0);
        }
        // The first panel has no neighbour to start from, so its root chord is 250 and not the 200
        // of its tip. The next panel starts where the first one ends, with a chord of 210 - 10 =
        // 200.
        EXPECT_DOUBLE_EQ(panels.GetAt(0)->m_RootChordMM, 250.0);
        EXPECT_DOUBLE_EQ(panels.GetAt(0)->m_yLEInizioMM, 250.0);
        EXPECT_DOUBLE_EQ(panels.GetAt(1)->m_RootChordMM, 200.0);
        EXPECT_DOUBLE_EQ(panels.GetAt(1)->m_yTEInizioMM, 10.0);
        EXPECT_DOUBLE_EQ(panels.GetAt(1)->m_yLEInizioMM, 210.0);
    }
}

TEST(PannelliChecksTest, AnEmptyListFailsTheChecksButHasItsOutlines)
{
    CPannelli panels;
    // Starts at -1, so the 0 expected further down can only come from the check that names the
    // first panel without outlines.
    int bad = -1;
    EXPECT_TRUE(panels.CheckPlanformOutlines(bad));
    EXPECT_FALSE(panels.CheckLastPanelDihedral());
    EXPECT_FALSE(panels.CheckRootWashout());
    EXPECT_FALSE(panels.CheckTipWashout());
    EXPECT_FALSE(panels.HasEndAirfoils());

    panels.AddNew();
    panels.AddNew()->m_IS_WINGTIP = 1;
    EXPECT_FALSE(panels.CheckPlanformOutlines(bad));
    EXPECT_EQ(bad, 0);
    EXPECT_TRUE(panels.CheckRootWashout());
    EXPECT_TRUE(panels.CheckTipWashout());
    // The change is on panel 0, the last one before the wingtip, so the check at the tip end has
    // to pass over the wingtip panel.
    panels.GetAt(0)->m_WashoutTipoFine = 1;
    EXPECT_FALSE(panels.CheckTipWashout());
    EXPECT_FALSE(panels.HasEndAirfoils());
    // Only panel 0 gets names, for both its ends; the wingtip's airfoils stay empty and are not
    // asked for.
    panels.GetAt(0)->m_ProfiloInizio.m_name = "root";
    panels.GetAt(0)->m_ProfiloFine.m_name = "tip";
    EXPECT_TRUE(panels.HasEndAirfoils());
    panels.GetAt(0)->m_Centine.AddNew();
    panels.GetAt(0)->m_CentineAux.AddNew();
    panels.GetAt(0)->m_CentineAux.AddNew();
    EXPECT_EQ(panels.GetTotalRibCount(), 1);
    EXPECT_EQ(panels.GetTotalAuxiliaryRibCount(), 2);
}

TEST(PannelliCopyTest, TheSnapshotCopiesThePlanformButNotTheSolidWingOrDihedralSettings)
{
    FakeWingProject project;
    CPannelli source;
    source.SetProject(&project);
    Edit(*source.AddNew());
    source.AddNew()->m_IS_WINGTIP = 1;
    CPannelli copy;
    // This panel has to go: the copy ends with the source's two panels, not three.
    copy.AddNew();
    copy.CopyFrom(source);
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy.GetProject(), &project);
    const CPannello& from = *source.GetAt(0);
    const CPannello& to = *copy.GetAt(0);
    EXPECT_EQ(to.m_Id, from.m_Id);
    EXPECT_DOUBLE_EQ(to.m_LunghezzaMM, 412.5);
    EXPECT_EQ(to.m_ProfiloFine.m_name, "Tip foil");
    EXPECT_EQ(to.m_BTTipo, 4);
    EXPECT_DOUBLE_EQ(to.m_BTRearOffsetMM[1], 9.0);
    EXPECT_EQ(to.m_Centine.GetSize(), 1);
    EXPECT_EQ(to.m_CentineAngled.GetSize(), 1);
    EXPECT_TRUE(copy.GetAt(1)->IsWingTip());
    // Left at their defaults.
    EXPECT_DOUBLE_EQ(to.m_DiedroAngolo, 0.0);
    EXPECT_EQ(to.m_DiedroApplicatoA, 0);
    EXPECT_EQ(to.m_BT_APPLICA_AD_HALF_RIBS, 0);
    // The source holds 0 and a fresh panel 1, so a copied flag would show up as 0.
    EXPECT_EQ(to.m_BT_APPLICA_A_VERT_ANGLED_RIBS, 1);
    EXPECT_EQ(to.m_JOIN_TAVOLETTA, 0);
    EXPECT_TRUE(to.m_SparsTavoletta.empty());
}

TEST(PannelliCopyTest, PartialCopiesActOnAnEmptyListOrEqualCountsOnly)
{
    CPannelli source;
    for (int i = 0; i < 3; ++i) {
        CPannello* panel = source.AddNew();
        panel->m_BTTipo = 3;
        panel->m_Centine.AddNew()->m_RibAlleggs.m_AUTO = 1;
    }
    source.m_BT_APPLIED_TO_ALL_PANELS = 1;

    CPannelli four;
    // Four panels against three: neither copy may change anything, not even the list's own flag.
    for (int i = 0; i < 4; ++i)
        four.AddNew()->m_Centine.AddNew();
    four.CopyRibHoleSettingsFrom(source);
    four.CopyBuildingTabsFrom(source);
    EXPECT_EQ(four.GetAt(0)->m_Centine.GetAt(0)->m_RibAlleggs.m_AUTO, 0);
    EXPECT_EQ(four.GetAt(0)->m_BTTipo, 0);
    EXPECT_EQ(four.m_BT_APPLIED_TO_ALL_PANELS, 0);

    CPannelli empty;
    // An empty list first gets as many panels as the source has, then their tab settings.
    empty.CopyBuildingTabsFrom(source);
    ASSERT_EQ(empty.GetSize(), 3);
    EXPECT_EQ(empty.GetAt(2)->m_BTTipo, 3);
    EXPECT_EQ(empty.m_BT_APPLIED_TO_ALL_PANELS, 1);
    // Both lists now have three panels, so this copy meets the rule of equal counts.
    empty.CopyRibPlacementFrom(source);
    EXPECT_EQ(empty.GetAt(1)->m_Centine.GetSize(), 1);
}

} // namespace
