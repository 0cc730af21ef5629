/*
 * Checks how the drawing options and the snap settings are read from the program's INI file and
 * how the options are written back. A test usually writes a small file, loads it into a fresh
 * object and compares fields, then may save and load again into another object, so that values can
 * only have come through the file. Loading also writes: it retires an old angle count key, and
 * several tests look at the raw stored text to see that.
 */
#include "core/DrawingOptions.h"
#include "core/IniFile.h"
#include "core/SnapSettings.h"

#include "SettingsFolderFixture.h"

#include <cmath>
#include <fstream>

namespace {

using DrawingOptionsTest = SettingsFolderTest;

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk before a following Load, and binary mode keeps the line ends as given.
void WriteIni(const char* text)
{
    std::ofstream(ProgramIniPath().str(), std::ios::binary) << text;
}

// The fallback text cannot be mistaken for any count or flag the tests expect, so an absent key
// fails the comparison.
CString IniValue(const char* key)
{
    CIniFile ini;
    return ini.GetString("Options", key, "<missing>");
}

TEST_F(DrawingOptionsTest, WithoutTheSectionEveryFieldHasItsDefaultAndTheCountMoves)
{
    WriteIni("[Other]\r\nA=1\r\n");
    CDrawingOptions options;
    // An angle set beforehand shows that Load empties the list instead of keeping what the object
    // held.
    options.m_PolarSnapAltriAngoli = {1.0};
    options.Load();
    EXPECT_DOUBLE_EQ(options.m_GridSizeX, 10.0);
    // Exactly the default, not rounded through the eight decimals of a write.
    EXPECT_EQ(options.m_PolarSnapStep, M_PI / 4.0);
    EXPECT_EQ(options.m_PolarSnapMagnet, 12.0 * M_PI / 180.0);
    EXPECT_EQ(options.m_LenLineeCursor, 2000);
    EXPECT_EQ(options.m_CadRGBOSnaps, 0x7FBFFFu);
    EXPECT_EQ(options.m_NomeFontEditView, CString("Courier"));
    EXPECT_EQ(options.m_Cam_RGBPlunges, 0xA4FFA4u);
    EXPECT_DOUBLE_EQ(options.m_TollCamInches, 0.002);
    EXPECT_TRUE(options.m_PolarSnapAltriAngoli.empty());
    // Save was not called, so Load itself stored this count. 2147483647 is the largest int and
    // marks the old key as given up, even when the section was absent.
    EXPECT_EQ(IniValue("Num_PolarSnapAltriAngoli"), CString("2147483647"));
}

TEST_F(DrawingOptionsTest, OldAngleCountMovesToItsSuccessorAndTheAnglesSurvive)
{
    // Only the old count key is present. Load must take the three angles from it before
    // overwriting it with the marker, or they would be lost.
    WriteIni("[Options]\r\nNum_PolarSnapAltriAngoli=3\r\nPolarSnapAltriAngoli#0=0.1\r\n"
             "PolarSnapAltriAngoli#1=0.2\r\nPolarSnapAltriAngoli#2=0.3\r\n");
    CDrawingOptions options;
    options.Load();
    EXPECT_EQ(options.m_PolarSnapAltriAngoli, (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_EQ(IniValue("Num_PolarSnapAltriAngoli"), CString("2147483647"));
    ASSERT_TRUE(options.Save());
    EXPECT_EQ(IniValue("Num_PolarSnapAltriAngoli2"), CString("3"));

    // The old count now holds the marker, so these three angles can only be found through
    // Num_PolarSnapAltriAngoli2.
    CDrawingOptions next;
    next.Load();
    EXPECT_EQ(next.m_PolarSnapAltriAngoli, (std::vector<double>{0.1, 0.2, 0.3}));

    // Saving one angle leaves entries #1 and #2 in the file. The count has to limit the next Load,
    // which would otherwise return 0.5, 0.2, 0.3.
    next.m_PolarSnapAltriAngoli = {0.5};
    ASSERT_TRUE(next.Save());
    CDrawingOptions shorter;
    shorter.Load();
    EXPECT_EQ(shorter.m_PolarSnapAltriAngoli, (std::vector<double>{0.5}));
    EXPECT_EQ(IniValue("PolarSnapAltriAngoli#2"), CString("0.30000000"));  // left, not counted
}

TEST_F(DrawingOptionsTest, CadBackupAndCompressionAreForcedOff)
{
    // Both compression flags are 1 in the file, yet only the CAM one is honoured. The CAM values
    // show that the rest of the section is still read.
    WriteIni("[Options]\r\nCAD_BACKUP=1\r\nZIPPA_CAD_FILE=1\r\nZIPPA_CAM_FILE=1\r\nCAM_BACKUP=0\r\n"
             "SecondsBetweenBackupsCam=30\r\nMaxNumUndo=7\r\nCamMaterialBlockTransparency=40\r\n");
    CDrawingOptions options;
    options.Load();
    EXPECT_EQ(options.m_CAD_BACKUP, 0);
    EXPECT_EQ(options.m_ZIPPA_CAD_FILE, 0);
    EXPECT_EQ(options.m_ZIPPA_CAM_FILE, 1);
    EXPECT_EQ(options.m_CAM_BACKUP, 0);
    EXPECT_EQ(options.m_SecondsBetweenBackupsCam, 30);
    EXPECT_EQ(options.m_MaxNumUndo, 7);

    options.m_CAD_BACKUP = 1;  // a run-time switch never reaches the file
    ASSERT_TRUE(options.Save());
    EXPECT_EQ(IniValue("CAD_BACKUP"), CString("0"));
    EXPECT_EQ(IniValue("ZIPPA_CAD_FILE"), CString("0"));
    CDrawingOptions reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.m_CamMaterialBlockTransparency, 40);
    EXPECT_EQ(reloaded.m_ZIPPA_CAM_FILE, 1);
}

TEST_F(DrawingOptionsTest, EveryFieldSurvivesSaveAndLoad)
{
    // The fractions here are exact in binary and fit in eight decimals, so writing them as text
    // loses nothing and they can be compared directly.
    CDrawingOptions options;
    options.m_GridOffsetY = -3.25;
    options.m_PolarSnapAltriAngoli = {0.25, 1.5};
    options.m_SinCursor = 0.5;
    options.m_AbilitaCurvaLampeggianteSottoSelezione = 0;
    options.m_AltezzaTestoDefault = 2.5;
    options.m_MIRRTEXT = 1;
    options.m_CadBGColor = 0x102030;
    // The default face is Courier, so a stored empty value must be told apart from an absent key.
    options.m_NomeFontEditView = "";
    options.m_StileTestoEditView = 3;
    options.m_BANDING_DISABLED = 1;
    options.m_iCamMaterialBlockColor = 7;
    // All 32 bits are set, which does not fit a signed int, so the stored text must be read back
    // without clipping.
    options.m_Cam_RGBPlungesSel = 0xFFFFFFFF;
    options.m_TollCamMM = 0.125;
    ASSERT_TRUE(options.Save());

    CDrawingOptions reloaded;
    reloaded.Load();
    EXPECT_DOUBLE_EQ(reloaded.m_GridOffsetY, -3.25);
    EXPECT_EQ(reloaded.m_PolarSnapAltriAngoli, options.m_PolarSnapAltriAngoli);
    EXPECT_DOUBLE_EQ(reloaded.m_SinCursor, 0.5);
    EXPECT_EQ(reloaded.m_AbilitaCurvaLampeggianteSottoSelezione, 0);
    EXPECT_DOUBLE_EQ(reloaded.m_AltezzaTestoDefault, 2.5);
    EXPECT_EQ(reloaded.m_MIRRTEXT, 1);
    EXPECT_EQ(reloaded.m_CadBGColor, 0x102030u);
    EXPECT_TRUE(reloaded.m_NomeFontEditView.IsEmpty());  // an empty face stays empty
    EXPECT_EQ(reloaded.m_StileTestoEditView, 3);
    EXPECT_EQ(reloaded.m_BANDING_DISABLED, 1);
    EXPECT_EQ(reloaded.m_iCamMaterialBlockColor, 7);
    EXPECT_EQ(reloaded.m_Cam_RGBPlungesSel, 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(reloaded.m_TollCamMM, 0.125);

    CDrawingOptions copy;
    copy.CopyFrom(reloaded);
    EXPECT_EQ(copy.m_PolarSnapAltriAngoli, options.m_PolarSnapAltriAngoli);
    EXPECT_EQ(copy.m_NomeFontEditView, reloaded.m_NomeFontEditView);
}

TEST_F(DrawingOptionsTest, BadValuesKeepTheDefaultsAndAHugeCountReadsOnlyWhatIsThere)
{
    // Zero, minus zero, negative, nan and inf are each refused for the fields shown. The angle
    // count is only an upper limit: 2147483646 with a single stored entry gives one angle, so
    // reading stops at the first absent key. A negative count gives none, although entry #0
    // exists.
    const struct {
        const char* ini;
        size_t angles;
    } cases[] = {
        {"[Options]\r\nGridSizeX=nan\r\nGridSizeY=0\r\nPolarSnapStep=-1\r\nRadialSnapSpace=inf\r\n"
         "CosCursor=nan\r\nNum_PolarSnapAltriAngoli=2147483646\r\nPolarSnapAltriAngoli#0=0.5\r\n",
         1},
        {"[Options]\r\nGridSizeX=-0\r\nNum_PolarSnapAltriAngoli=2147483647\r\n"
         "Num_PolarSnapAltriAngoli2=2147483646\r\n",
         0},
        {"[Options]\r\nNum_PolarSnapAltriAngoli=-5\r\nPolarSnapAltriAngoli#0=0.5\r\n", 0},
    };
    for (const auto& c : cases) {
        WriteIni(c.ini);
        CDrawingOptions options;
        options.Load();
        // All five defaults are checked for every row, including rows that do not mention the key.
        EXPECT_DOUBLE_EQ(options.m_GridSizeX, 10.0) << c.ini;
        EXPECT_DOUBLE_EQ(options.m_GridSizeY, 10.0) << c.ini;
        EXPECT_EQ(options.m_PolarSnapStep, M_PI / 4.0) << c.ini;
        EXPECT_DOUBLE_EQ(options.m_RadialSnapSpace, 10.0) << c.ini;
        EXPECT_DOUBLE_EQ(options.m_CosCursor, 1.0) << c.ini;
        EXPECT_EQ(options.m_PolarSnapAltriAngoli.size(), c.angles) << c.ini;
    }
}

TEST_F(DrawingOptionsTest, SnapKeysReadWithTheirDefaults)
{
    WriteIni("[Options]\r\nGridAngle=0.5\r\nAperturSizePixel=6\r\nAbilitaMultiOSnap=0\r\n"
             "TipoObjectSnap=255\r\nAbilitaSmartPolarSnap45=1\r\nAbilitaObjectSnap=0\r\n");
    CDrawingOptions options;
    options.Load();
    EXPECT_DOUBLE_EQ(options.m_GridAngle, 0.5);
    EXPECT_EQ(options.m_AperturSizePixel, 6);
    EXPECT_EQ(options.m_AbilitaMultiOSnap, 0);
    // No key for this field is in the file, so it shows the default beside the values that were
    // read.
    EXPECT_EQ(options.m_MagnifyFactor, 1);

    // The snap settings are a separate object that loads from the same section. Here the stored
    // 255 must end as 0, while the two polar switches are 1, one from the file and one by default.
    CSnapSettings snap;
    snap.Load();
    EXPECT_EQ(snap.m_ObjectSnapOn, 0);
    EXPECT_EQ(snap.m_ObjectSnapKinds, 0);  // the stored kinds are dropped
    EXPECT_EQ(snap.m_SmartPolarSnap45On, 1);
    EXPECT_EQ(snap.m_SmartPolarSnapOn, 1);
}

} // namespace
