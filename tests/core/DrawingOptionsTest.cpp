#include "core/DrawingOptions.h"
#include "core/SnapSettings.h"

#include "SettingsFolderFixture.h"

#include <fstream>

namespace {

using DrawingOptionsTest = SettingsFolderTest;

TEST_F(DrawingOptionsTest, KeysOfFilesBackupsAndUndo)
{
    std::ofstream(ProgramIniPath().str(), std::ios::binary)
        << "[Options]\r\nCAD_BACKUP=1\r\nSecondsBetweenBackupsCam=30\r\nZIPPA_CAD_FILE=1\r\nMaxNumUndo=7\r\n";
    CDrawingOptions options;
    options.Load();
    EXPECT_EQ(options.m_CAD_BACKUP, 1);
    EXPECT_EQ(options.m_SecondsBetweenBackupsCad, 120);  // absent: the default
    EXPECT_EQ(options.m_CAM_BACKUP, 1);
    EXPECT_EQ(options.m_SecondsBetweenBackupsCam, 30);
    EXPECT_EQ(options.m_ZIPPA_CAD_FILE, 1);
    EXPECT_EQ(options.m_ZIPPA_CAM_FILE, 0);
    EXPECT_EQ(options.m_MaxNumUndo, 7);
    EXPECT_DOUBLE_EQ(options.m_IncrementoPercZonaStampaTutto, 0.002);

    options.m_ZIPPA_CAM_FILE = 1;
    options.m_IncrementoPercZonaStampaTutto = 0.01;
    ASSERT_TRUE(options.Save());
    CDrawingOptions reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.m_ZIPPA_CAM_FILE, 1);
    EXPECT_DOUBLE_EQ(reloaded.m_IncrementoPercZonaStampaTutto, 0.01);
    EXPECT_EQ(reloaded.m_MaxNumUndo, 7);
}

TEST_F(DrawingOptionsTest, SnapKeysReadWithTheirDefaults)
{
    std::ofstream(ProgramIniPath().str(), std::ios::binary)
        << "[Options]\r\nGridAngle=0.5\r\nAperturSizePixel=6\r\nAbilitaMultiOSnap=0\r\n"
           "TipoObjectSnap=255\r\nAbilitaSmartPolarSnap45=1\r\nAbilitaObjectSnap=0\r\n";
    CDrawingOptions options;
    options.Load();
    EXPECT_DOUBLE_EQ(options.m_GridAngle, 0.5);
    EXPECT_EQ(options.m_AperturSizePixel, 6);
    EXPECT_EQ(options.m_AbilitaMultiOSnap, 0);
    EXPECT_EQ(options.m_MagnifyFactor, 1);
    EXPECT_EQ(options.m_SecondiDiVitaOSnapElements, 2);
    EXPECT_EQ(options.m_SecondiDiVitaOSnapElementsFar, 4);
    EXPECT_EQ(options.m_PercAumentoIngombroPerIntersezioniEstese, 100);
    EXPECT_EQ(options.m_MaxNumLineePolilineaPerVT2PuntiMezzo, 100);

    CSnapSettings snap;
    snap.Load();
    EXPECT_EQ(snap.m_ObjectSnapOn, 0);
    EXPECT_EQ(snap.m_ObjectSnapKinds, 0);  // the stored kinds are dropped
    EXPECT_EQ(snap.m_SmartPolarSnap45On, 1);
    EXPECT_EQ(snap.m_SmartPolarSnapOn, 1);
}

} // namespace
