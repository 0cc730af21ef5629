#include "core/WingOptions.h"

#include "SettingsFolderFixture.h"

#include <fstream>

namespace {

using WingOptionsTest = SettingsFolderTest;

TEST_F(WingOptionsTest, KeysReadWithTheirDefaultsAndWriteBack)
{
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
        options.m_RisoluzionePreview3D = setting;
        EXPECT_EQ(options.GetPreviewResolution(), expected[setting - 1]) << setting;
    }
}

} // namespace
