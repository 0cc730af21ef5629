/*
 * Runs the tiling dialog through its widgets and checks what reaches the ini file,
 * g_TilingSettings and new print areas. Each test writes the ini before constructing the dialog,
 * because the constructor already loads it, and queues its clicks with OnNextModal before DoModal
 * blocks. The stored settings are global, so they are reset after each test.
 */
#include "resources/PrintTilingDlg.h"
#include "resources/PrintTilingDlgIds.h"

#include "core/IniFile.h"
#include "core/TilingSettings.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/SettingsFolderFixture.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <fstream>

namespace {

class PrintTilingDlgTest : public SettingsFolderTest
{
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    void TearDown() override
    {
        // Without this reset the 7.25 and 20 stored by the OK test would outlive it, and the
        // Cancel test expects 10.0.
        g_TilingSettings = CTilingSettings();
        SettingsFolderTest::TearDown();
    }
};

// Searches all descendants. A child without the property reads as 0, so only non-zero ids identify
// a control; no match gives null.
QWidget* Control(QWidget& window, UINT id)
{
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->property("ctrlId").toUInt() == id)
            return child;
    return nullptr;
}

void Retype(QWidget& window, UINT id, const char* text)
{
    auto* edit = qobject_cast<QLineEdit*>(Control(window, id));
    // A failed ASSERT leaves only Retype; the calling lambda carries on.
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

TEST_F(PrintTilingDlgTest, OkStoresTheSettingsThatNewLayoutsStartWith)
{
    std::ofstream(ProgramIniPath().str(), std::ios::binary) << "[TilingSetting]\r\nSovrappX=12.5\r\n";
    CPrintTilingDlg dialog;
    OnNextModal([](QWidget& window) {
        // Only SovrappX is in the ini, so the vertical field shows the default.
        EXPECT_EQ(qobject_cast<QLineEdit*>(Control(window, PrintTilingDlgIds::kHorizontal))->text(), "12.500");
        EXPECT_EQ(qobject_cast<QLineEdit*>(Control(window, PrintTilingDlgIds::kVertical))->text(), "10.000");
        QTest::mouseClick(qobject_cast<QCheckBox*>(Control(window, PrintTilingDlgIds::kFanfold)), Qt::LeftButton);
        Retype(window, PrintTilingDlgIds::kHorizontal, "7.25");
        Retype(window, PrintTilingDlgIds::kVertical, "20");
        ClickControl(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);

    CIniFile ini;
    EXPECT_EQ(ini.GetInt("TilingSetting", "FoglioContinuo", -1), 1);
    EXPECT_DOUBLE_EQ(ini.GetDouble("TilingSetting", "SovrappX", 0), 7.25);
    EXPECT_DOUBLE_EQ(ini.GetDouble("TilingSetting", "SovrappY", 0), 20);

    CTLXCurves curves;
    CTLXCurve& area = *curves.AddNew();
    area.SetPrintArea(curves);
    EXPECT_DOUBLE_EQ(area.GetPrintArea()->m_tileOverlapX, 7.25);
    EXPECT_DOUBLE_EQ(area.GetPrintArea()->m_tileOverlapY, 20);
    EXPECT_EQ(area.GetPrintArea()->m_fanfold, 1);
}

TEST_F(PrintTilingDlgTest, CancelAndBadValuesChangeNothing)
{
    std::ofstream(ProgramIniPath().str(), std::ios::binary)
        << "[TilingSetting]\r\nSovrappX=nan\r\nSovrappY=-4\r\nFoglioContinuo=0\r\n";
    CPrintTilingDlg dialog;
    // Both nan and -4 are replaced by the default while loading.
    EXPECT_DOUBLE_EQ(dialog.GetSettings().m_SovrappX, 10.0);
    EXPECT_DOUBLE_EQ(dialog.GetSettings().m_SovrappY, 10.0);
    OnNextModal([](QWidget& window) {
        Retype(window, PrintTilingDlgIds::kHorizontal, "3");
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_DOUBLE_EQ(g_TilingSettings.m_SovrappX, 10.0);
    CIniFile ini;
    // The text is still "nan", so neither loading nor Cancel rewrote the key.
    EXPECT_EQ(ini.GetString("TilingSetting", "SovrappX", ""), CString("nan"));
}

} // namespace
