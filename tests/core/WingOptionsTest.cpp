/*
 * Exercises CWingOptions against the program's ini file: the tests write the [OpzioniWing] section
 * by hand or through Save, call Load, and compare the fields. Load does more than parse: it
 * replaces unusable numbers by defaults, corrects some others, and leaves a field alone when its
 * key is missing. The preview getters then derive a point count and tessellation tolerances from
 * the loaded fields.
 */
#include "core/IniFile.h"
#include "core/WingOptions.h"

#include "SettingsFolderFixture.h"

#include <fstream>

namespace {

using WingOptionsTest = SettingsFolderTest;

TEST_F(WingOptionsTest, KeysReadWithTheirDefaultsAndWriteBack)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // runs. Binary mode keeps the line ends exactly as spelled.
    std::ofstream(ProgramIniPath().str(), std::ios::binary)
        << "[OpzioniWing]\r\nNumPuntiProfilo=300\r\nAreaMinimaDopoClipMMQ=12.5\r\n";
    CWingOptions options;
    options.Load();
    EXPECT_EQ(options.m_NumPuntiProfilo, 300);
    EXPECT_DOUBLE_EQ(options.m_AreaMinimaDopoClipMMQ, 12.5);
    EXPECT_DOUBLE_EQ(options.m_PannelloMinimalLengthMM, 10.0);
    EXPECT_DOUBLE_EQ(options.m_PannelloMinimalChordMM, 10.0);
    EXPECT_DOUBLE_EQ(options.m_AltezzaPropostaBTEasysnapMM, 8.0);
    EXPECT_EQ(options.m_NumPuntiInterpAngled, 200);
    EXPECT_DOUBLE_EQ(options.m_AreaMinimaAlleggAutoMMQ, 25.0);
    EXPECT_DOUBLE_EQ(options.m_AreaMinimaSingoloAlleggAutoMMQ, 10.0);
    EXPECT_DOUBLE_EQ(options.m_AreaMinimaAlleggPerApplicareSparMMQ, 50.0);

    // Two fields change and the rest do not, so the reload also shows that Save writes back values
    // it merely read, such as the 300 points.
    options.m_NumPuntiInterpAngled = 120;
    options.m_AreaMinimaSingoloAlleggAutoMMQ = 4.0;
    ASSERT_TRUE(options.Save());
    CWingOptions reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.m_NumPuntiInterpAngled, 120);
    EXPECT_DOUBLE_EQ(reloaded.m_AreaMinimaSingoloAlleggAutoMMQ, 4.0);
    EXPECT_EQ(reloaded.m_NumPuntiProfilo, 300);
}

// A damaged settings file must not give the cutters a tolerance or an area
// that is not a number, nor a point count that exhausts memory.
TEST_F(WingOptionsTest, DamagedValuesReadAsDefaults)
{
    // Covers several kinds of damage: not a number, a count far too large, negative values, and
    // 1e999, which overflows a double. Each of these reads as the field's default instead of being
    // clamped to the nearest allowed value.
    std::ofstream(ProgramIniPath().str(), std::ios::binary)
        << "[OpzioniWing]\r\nTollMM=nan\r\nNumPuntiProfilo=1000000000\r\nNumPuntiInterpAngled=-5\r\n"
           "AreaMinimaDopoClipMMQ=1e999\r\nAreaMinimaAlleggAutoMMQ=-3\r\nPannelloMinimalChordMM=nan\r\n";
    CWingOptions options;
    options.Load();
    EXPECT_DOUBLE_EQ(options.m_TollMM, 0.02);
    EXPECT_EQ(options.m_NumPuntiProfilo, 250);
    EXPECT_EQ(options.m_NumPuntiInterpAngled, 200);
    EXPECT_DOUBLE_EQ(options.m_AreaMinimaDopoClipMMQ, 25.0);
    EXPECT_DOUBLE_EQ(options.m_AreaMinimaAlleggAutoMMQ, 25.0);
    EXPECT_DOUBLE_EQ(options.m_PannelloMinimalChordMM, 10.0);
}

TEST_F(WingOptionsTest, PreviewResolutionBySetting)
{
    const int expected[] = {25, 50, 100};
    CWingOptions options;
    for (int setting = 1; setting <= 3; ++setting) {
        // The field is set directly, without a file, so this tests the getter alone; settings
        // count from 1, hence the index setting - 1.
        options.m_RisoluzionePreview3D = setting;
        EXPECT_EQ(options.GetPreviewResolution(), expected[setting - 1]) << setting;
    }
}

// Opening the stream truncates the file, so every call replaces the whole content and keys from an
// earlier call are gone.
void WriteIni(const std::string& text)
{
    std::ofstream(ProgramIniPath().str(), std::ios::binary) << "[OpzioniWing]\r\n" << text;
}

TEST_F(WingOptionsTest, ToleranceAndPointCountCorrections)
{
    // Zero and negative tolerances are treated differently: 0 is raised to the smallest tolerance,
    // 0.01 mm or 0.0005 inch, while -1 and nan give the default 0.02 mm. An odd profile count goes
    // up to the next even one, 251 to 252. For 2147483647 that step would overflow an int, and the
    // expected result is the default 250.
    const struct {
        const char* ini;
        double tollMM;
        double tollInch;
        int points;
        int angled;
    } cases[] = {
        {"", 0.02, 0.001, 250, 200},
        {"TollMM=0\r\nTollInch=0\r\nNumPuntiProfilo=251\r\nNumPuntiInterpAngled=-3\r\n", 0.01, 0.0005, 252, 200},
        {"TollMM=0.01\r\nTollInch=0.0005\r\n", 0.01, 0.0005, 250, 200},
        {"TollMM=0.011\r\nTollInch=0.0006\r\n", 0.011, 0.0006, 250, 200},
        {"TollMM=nan\r\nNumPuntiProfilo=2147483647\r\n", 0.02, 0.001, 250, 200},
        {"TollMM=-1\r\nNumPuntiInterpAngled=20001\r\n", 0.02, 0.001, 250, 200},
    };
    for (const auto& c : cases) {
        WriteIni(c.ini);
        // A new object per case is needed because Load keeps the current value of a missing key; a
        // shared one would carry corrections from one case into the next.
        CWingOptions options;
        options.Load();
        EXPECT_DOUBLE_EQ(options.m_TollMM, c.tollMM) << c.ini;
        EXPECT_DOUBLE_EQ(options.m_TollInch, c.tollInch) << c.ini;
        EXPECT_EQ(options.m_NumPuntiProfilo, c.points) << c.ini;
        EXPECT_EQ(options.m_NumPuntiInterpAngled, c.angled) << c.ini;
    }
}

TEST_F(WingOptionsTest, ResolutionScalesPointsAndTolerances)
{
    // Setting 2 uses the base tolerances, 1 doubles them and 3 halves them, with the islands at
    // twice the outline throughout. The unknown setting 7 takes the point count of 3 but the
    // tolerances of 2.
    const struct {
        int resolution;
        int points;
        double outline;
        double islands;
    } cases[] = {{1, 25, 0.1, 0.2}, {2, 50, 0.05, 0.1}, {3, 100, 0.025, 0.05}, {7, 100, 0.05, 0.1}};
    for (const auto& c : cases) {
        WriteIni("RisoluzionePreview3D=" + std::to_string(c.resolution) + "\r\n");
        CWingOptions options;
        options.Load();
        EXPECT_EQ(options.m_RisoluzionePreview3D, c.resolution);  // kept as stored
        EXPECT_EQ(options.GetPreviewResolution(), c.points) << c.resolution;
        EXPECT_DOUBLE_EQ(options.GetTessellationTolerance(), c.outline) << c.resolution;
        EXPECT_DOUBLE_EQ(options.GetIslandTessellationTolerance(), c.islands) << c.resolution;
    }
}

TEST_F(WingOptionsTest, EveryKeySurvivesSaveAndLoadAndMissingKeysKeepTheCurrentValue)
{
    CWingOptions options;
    options.m_PannelloMinimalLengthMM = 12.5;
    options.m_NumPuntiInterpAngled = 120;
    options.m_HalfRibShorteningMM = 0.75;
    options.m_AltezzaPropostaBTEasysnapMM = 6.0;
    options.m_TollMMTessellazioneIsole = 0.2;
    ASSERT_TRUE(options.Save());

    CWingOptions reloaded;
    reloaded.Load();
    EXPECT_DOUBLE_EQ(reloaded.m_PannelloMinimalLengthMM, 12.5);
    EXPECT_EQ(reloaded.m_NumPuntiInterpAngled, 120);
    EXPECT_DOUBLE_EQ(reloaded.m_HalfRibShorteningMM, 0.75);
    EXPECT_DOUBLE_EQ(reloaded.m_AltezzaPropostaBTEasysnapMM, 6.0);
    EXPECT_DOUBLE_EQ(reloaded.m_TollMMTessellazioneIsole, 0.2);
    EXPECT_DOUBLE_EQ(reloaded.m_AreaMinimaDopoClipMMQ, 25.0);

    // The file now holds this single key. Loading into the same object again is what tells "keep
    // the current value" from "use the default": the length stays 12.5, where a new object would
    // show 10.
    WriteIni("SparWebWidthMinMM=3\r\n");
    reloaded.Load();
    EXPECT_DOUBLE_EQ(reloaded.m_SparWebWidthMinMM, 3.0);
    EXPECT_DOUBLE_EQ(reloaded.m_PannelloMinimalLengthMM, 12.5);  // missing: the current value
    reloaded.SetDefaults();
    EXPECT_DOUBLE_EQ(reloaded.m_PannelloMinimalLengthMM, 10.0);
}

} // namespace
