// The printing layout sheet on a print area, driven with clicks and keys:
// which pages it shows for its flags, the area page a paper gives, the
// raster page's resolution and size text.

#include "resources/StampaPage1Ids.h"
#include "resources/StampaPage2Ids.h"
#include "resources/StampaPage3Ids.h"
#include "resources/StampaPage4Ids.h"
#include "resources/StampaPage5Ids.h"
#include "resources/StampaSheet.h"

#include "core/Globals.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/PrinterPage.h"
#include "support/TestFolder.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

QTabWidget& Tabs(QWidget& sheet)
{
    return *sheet.findChild<QTabWidget*>();
}

std::vector<std::string> TabTexts(QWidget& sheet)
{
    std::vector<std::string> texts;
    for (int i = 0; i < Tabs(sheet).count(); ++i)
        texts.push_back(Tabs(sheet).tabText(i).toStdString());
    return texts;
}

template <class Widget>
Widget* On(QWidget& sheet, UINT id)
{
    for (Widget* child : Tabs(sheet).currentWidget()->findChildren<Widget*>())
        if (WidgetControlId(child) == id)
            return child;
    ADD_FAILURE() << "no control " << id;
    return nullptr;
}

void ShowPage(QWidget& sheet, int index)
{
    Tabs(sheet).setCurrentIndex(index);
    ProcessEvents();
}

void ClickBox(QWidget& sheet, UINT id)
{
    QAbstractButton* button = On<QAbstractButton>(sheet, id);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    ProcessEvents();
}

class StampaSheetTest : public WidgetTest {
protected:
    void SetUp() override
    {
        savedShared = g_SharedFolder;
        g_SharedFolder = CString(folder.path() + "/");
        std::ofstream(folder.path() + "/PSize.ini", std::ios::binary) << "\"A4\",210,297,1\r\n\"A3\",297,420,1\r\n";
        bool created = false;
        area = curves.FindById(curves.GetCurrentPrintArea(created));
        ASSERT_NE(area, nullptr);
        ASSERT_NE(area->GetPrintArea(), nullptr);
    }
    void TearDown() override
    {
        DropModalActions();
        g_SharedFolder = savedShared;
    }
    CPrintAreaData& Layout() { return *area->GetPrintArea(); }

    TestFolder folder;
    CString savedShared;
    CTLXCurves curves;
    CTLXCurve* area = nullptr;
};

TEST_F(StampaSheetTest, TheFlagsChooseThePages)
{
    const struct {
        uint8_t fullDrawing;
        uint8_t raster;
        std::vector<std::string> pages;
    } cases[] = {
        {1, 0, {"General", "Printer and Paper format", "Tiling"}},
        {1, 1, {"General", "Print on Raster file"}},
        {0, 0, {"General", "Printing area", "Printer and Paper format", "Tiling"}},
    };
    for (const auto& c : cases) {
        Layout().m_printFullDrawing = c.fullDrawing;
        Layout().m_printOnRasterFile = c.raster;
        CStampaSheet sheet(*area, true, curves);
        std::vector<std::string> shown;
        OnNextModal([&](QWidget& window) {
            shown = TabTexts(window);
            ClickControl(window, IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, c.pages) << int(c.fullDrawing) << int(c.raster);
    }
}

TEST_F(StampaSheetTest, ClearingTheWholeDrawingAddsTheAreaPageInCustomModeWithPicking)
{
    Layout().m_printFullDrawing = 1;
    Layout().m_formatName = "A4";
    CStampaSheet sheet(*area, true, curves);
    OnNextModal([&](QWidget& window) {
        ClickBox(window, StampaPage1Ids::kFullDrawing);
        EXPECT_EQ(TabTexts(window),
                  (std::vector<std::string>{"General", "Printing area", "Printer and Paper format", "Tiling"}));
        ShowPage(window, 1);
        EXPECT_TRUE(On<QRadioButton>(window, StampaPage2Ids::kCustom)->isChecked());
        EXPECT_TRUE(On<QCheckBox>(window, StampaPage2Ids::kPick)->isChecked());
        EXPECT_FALSE(On<QLineEdit>(window, StampaPage2Ids::kAreaWidth)->isEnabled());
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(Layout().m_printFullDrawing, 0);
    EXPECT_TRUE(Layout().m_formatName.IsEmpty());
}

TEST_F(StampaSheetTest, APaperGivesItsSizeLessTheMarginsTurnedOrUpright)
{
    Layout().m_printFullDrawing = 0;
    Layout().m_formatName = "A4";
    Layout().m_width = 195;
    Layout().m_height = 257;
    CStampaSheet sheet(*area, false, curves);
    OnNextModal([&](QWidget& window) {
        ShowPage(window, 1);
        QComboBox* paper = On<QComboBox>(window, StampaPage2Ids::kPaper);
        ASSERT_NE(paper, nullptr);
        EXPECT_TRUE(paper->isEnabled());
        EXPECT_EQ(paper->currentText(), "A4 : 210 x 297");
        paper->setFocus();
        QTest::keyClick(paper, Qt::Key_Down);  // "A4 Rotated: 297 x 210 mm"
        ProcessEvents();
        EXPECT_EQ(On<QLineEdit>(window, StampaPage2Ids::kAreaWidth)->text(), "257.00");
        EXPECT_EQ(On<QLineEdit>(window, StampaPage2Ids::kAreaHeight)->text(), "195.00");
        QTest::keyClick(paper, Qt::Key_Up);
        ProcessEvents();
        EXPECT_EQ(On<QLineEdit>(window, StampaPage2Ids::kAreaWidth)->text(), "195.00");
        EXPECT_EQ(On<QLineEdit>(window, StampaPage2Ids::kAreaHeight)->text(), "257.00");
        QTest::keyClick(paper, Qt::Key_Down);
        ShowPage(window, 3);
        ClickBox(window, StampaPage4Ids::kMarkers);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(Layout().m_width, 257);
    EXPECT_DOUBLE_EQ(Layout().m_height, 195);
    EXPECT_EQ(Layout().m_formatName, CString("A4"));
    EXPECT_EQ(Layout().m_tileMarkers, 0);
}

TEST_F(StampaSheetTest, ThePrinterSettingButtonTurnsThePaperAndTheLayoutKeepsIt)
{
    Layout().m_printFullDrawing = 1;
    CStampaSheet sheet(*area, false, curves);
    QString form;
    OnNextModal([&](QWidget& window) {
        ShowPage(window, 1);  // Printer and Paper format
        QAbstractButton* setting = On<QAbstractButton>(window, StampaPage3Ids::kPrinterSetting);
        ASSERT_NE(setting, nullptr);
        ASSERT_TRUE(setting->isEnabled());
        OnNextModal([](QWidget& setup) {
            bool turned = false;
            for (QRadioButton* radio : setup.findChildren<QRadioButton*>())
                if (radio->text().remove('&') == "Landscape") {
                    radio->click();
                    turned = true;
                }
            EXPECT_TRUE(turned);
            qobject_cast<QDialog*>(&setup)->accept();
        });
        QTest::mouseClick(setting, Qt::LeftButton);
        ProcessEvents();
        form = On<QLabel>(window, StampaPage3Ids::kForm)->text();
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(form.endsWith("297 x 210 mm")) << form.toStdString();
    const CPrinterPage page = GetPrinterPage(Layout().m_deviceMode);
    EXPECT_TRUE(page.landscape);
    EXPECT_NEAR(page.widthMm, 297, 0.5);
    EXPECT_NEAR(page.heightMm, 210, 0.5);
}

// "Scale to full page" finds the scale at which the area fills the paper and
// keeps the drawing's region: the area's sizes times the scale, in drawing
// units, stay what they were.
TEST_F(StampaSheetTest, ScaleToFullPageFillsThePaperAndKeepsTheDrawingsRegion)
{
    const struct {
        double width, height, scale;
    } cases[] = {{400, 100, 2}, {50, 80, 1}, {150, 150, 0.5}};
    for (const auto& c : cases) {
        Layout().m_printFullDrawing = 0;
        Layout().m_width = c.width;
        Layout().m_height = c.height;
        Layout().m_scale = c.scale;
        const CPrinterPage page = GetPrinterPage(Layout().m_deviceMode);
        ASSERT_GT(page.widthMm, 0);
        CStampaSheet sheet(*area, false, curves);
        QString shown;
        OnNextModal([&](QWidget& window) {
            QAbstractButton* button = On<QAbstractButton>(window, StampaPage1Ids::kFullPage);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            ProcessEvents();
            shown = On<QLineEdit>(window, StampaPage1Ids::kScale)->text();
            ClickControl(window, IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        const CPrintAreaData& layout = Layout();
        // The scale is kept as its field shows it, to six decimals.
        EXPECT_NEAR(layout.m_width * layout.m_scale, c.width * c.scale, c.width * c.scale * 1e-5) << c.width;
        EXPECT_NEAR(layout.m_height * layout.m_scale, c.height * c.scale, c.height * c.scale * 1e-5) << c.width;
        EXPECT_NEAR(std::max(layout.m_width / page.widthMm, layout.m_height / page.heightMm), 1.0, 1e-9) << c.width;
        EXPECT_NEAR(shown.toDouble(), layout.m_scale, 1e-6) << shown.toStdString();
    }
}

TEST_F(StampaSheetTest, ButtonTextsFitTheirButtons)
{
    CStampaSheet sheet(*area, false, curves);
    OnNextModal([&](QWidget& window) {
        const struct {
            int page;
            UINT id;
        } buttons[] = {{0, StampaPage1Ids::kFullPage}, {1, StampaPage3Ids::kPrinterSetting}};
        for (const auto& b : buttons) {
            ShowPage(window, b.page);
            QAbstractButton* button = On<QAbstractButton>(window, b.id);
            ASSERT_NE(button, nullptr);
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 6)
                << button->text().toStdString();
        }
        ClickControl(window, IDCANCEL);
    });
    sheet.DoModal();
}

TEST_F(StampaSheetTest, TheRasterPageKeepsAtLeast72DpiAndCountsTheBytes)
{
    EXPECT_EQ(CStampaPage5::ReadResolution("50", 150), 72);
    EXPECT_EQ(CStampaPage5::ReadResolution("73", 150), 73);
    EXPECT_EQ(CStampaPage5::ReadResolution("x", 150), 150);
    EXPECT_EQ(CStampaPage5::SizeText(99, 101, 1), CString("99 x 101 pixels\n10 Kbytes"));  // 9999 bytes
    EXPECT_EQ(CStampaPage5::SizeText(99, 100, 1), CString("99 x 100 pixels\n9900 bytes"));
    EXPECT_EQ(CStampaPage5::SizeText(1000, 1000, 3), CString("1000 x 1000 pixels\n2930 Kbytes"));
    EXPECT_EQ(CStampaPage5::SizeText(3333, 1000, 3), CString("3333 x 1000 pixels\n9765 Kbytes"));  // 9999000 bytes
    EXPECT_EQ(CStampaPage5::SizeText(3334, 1000, 3), CString("3334 x 1000 pixels\n10 Mbytes"));
    EXPECT_EQ(CStampaPage5::SizeText(1000, 1000, 0), CString("1000 x 1000 pixels\n122 Kbytes"));

    Layout().m_printFullDrawing = 1;
    Layout().m_printOnRasterFile = 1;
    Layout().m_width = 100;
    Layout().m_height = 50;
    Layout().m_rasterResolution = 300;
    CStampaSheet sheet(*area, false, curves);
    OnNextModal([&](QWidget& window) {
        ShowPage(window, 1);
        QComboBox* dpi = On<QComboBox>(window, StampaPage5Ids::kResolution);
        ASSERT_NE(dpi, nullptr);
        EXPECT_EQ(dpi->currentText(), "300");
        dpi->lineEdit()->selectAll();
        QTest::keyClicks(dpi->lineEdit(), "50");
        ShowPage(window, 0);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(Layout().m_rasterResolution, 72);
}

}  // namespace
