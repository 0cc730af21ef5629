#include "view3d/ui/DialGrid3DColors.h"
#include "view3d/ui/DialGrid3DColorsIds.h"

#include "view3d/gl/Wnd3DView.h"

#include "core/DialUnitaMisura.h"
#include "core/IniFile.h"

#include "PreviewDialogFixture.h"
#include "ui/NumberFieldHost.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace DialGrid3DColorsIds;

void Type(QWidget& window, UINT id, const char* text)
{
    auto& edit = static_cast<QLineEdit&>(Control(window, id));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

QString Text(QWidget& window, UINT id)
{
    QWidget& control = Control(window, id);
    if (auto* label = qobject_cast<QLabel*>(&control))
        return label->text();
    return static_cast<QLineEdit&>(control).text();
}

double Number(QWidget& window, UINT id)
{
    return Text(window, id).toDouble();
}

class DialGrid3DColorsTest : public PreviewDialogTest {
protected:
    void SetUp() override
    {
        PreviewDialogTest::SetUp();
        AddSquare(scene, "Ribs", "A-1", 0, -30, RgbColor(255, 0, 0));
        scene.UpdateBounds();
        scene.ComputeViewBox(true);
    }

    CScene3D scene;
    CWnd3DView view{scene, true};
};

TEST_F(DialGrid3DColorsTest, ApplyClampsTheStepsWritesTheBackgroundAndShowsWhatItKept)
{
    CDialGrid3DColors dialog(scene, view);
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(Text(window, kStepsUnit), "mm");
        EXPECT_DOUBLE_EQ(Number(window, kStepX), 50.0);
        Type(window, kStepX, "5");
        Type(window, kStepY, "1000");
        Type(window, kStepZ, "120");
        Type(window, kOffsetX, "-15");
        ClickControl(window, kApply);
        EXPECT_DOUBLE_EQ(Number(window, kStepX), 10.0);
        EXPECT_DOUBLE_EQ(Number(window, kStepY), 500.0);
        EXPECT_DOUBLE_EQ(Number(window, kStepZ), 120.0);
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_DOUBLE_EQ(scene.m_view.xGridStep, 10.0);
    EXPECT_DOUBLE_EQ(scene.m_view.yGridStep, 500.0);
    EXPECT_DOUBLE_EQ(scene.m_view.xGridOffset, -15.0);
    EXPECT_EQ(CIniFile().GetInt("3DStl", "BGColor", 0), 15466495) << "0x00RRGGBB";
}

TEST_F(DialGrid3DColorsTest, CancelDropsEditsButKeepsTheSwitchesRead)
{
    CDialGrid3DColors dialog(scene, view);
    OnNextModal([&](QWidget& window) {
        ClickControl(window, kShowXYGrid);
        ClickControl(window, kZOffsetUnderParts);
        Type(window, kStepX, "200");
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(scene.m_view.showXYGrid, 0) << "the switch was read when the other box was clicked";
    EXPECT_EQ(scene.m_view.setZGridOffsetUnderParts, 0);
    EXPECT_DOUBLE_EQ(scene.m_view.xGridStep, 50.0);
    EXPECT_EQ(CIniFile().GetInt("3DStl", "BGColor", -1), -1);
}

TEST_F(DialGrid3DColorsTest, PlacingTheZOffsetUnderThePartsDisablesItsEditAndShowsTheLowestZ)
{
    scene.m_view.setZGridOffsetUnderParts = 0;
    CDialGrid3DColors dialog(scene, view);
    OnNextModal([&](QWidget& window) {
        EXPECT_TRUE(Control(window, kOffsetZ).isEnabled());
        ClickControl(window, kZOffsetUnderParts);
        EXPECT_FALSE(Control(window, kOffsetZ).isEnabled());
        EXPECT_DOUBLE_EQ(Number(window, kOffsetZ), scene.m_viewBox.minZ);
        ClickControl(window, kZOffsetUnderParts);
        EXPECT_TRUE(Control(window, kOffsetZ).isEnabled());
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(DialGrid3DColorsTest, EachSwatchShowsItsColourInsideItsFrame)
{
    scene.m_view.xyRGBGrid = RgbColor(10, 120, 250);
    scene.m_view.xzRGBGrid = RgbColor(200, 30, 40);
    scene.m_view.yzRGBGrid = RgbColor(20, 160, 60);
    view.SetBackground(0x102030);
    CDialGrid3DColors dialog(scene, view);
    OnNextModal([&](QWidget& window) {
        const QImage picture = window.grab().toImage();
        const std::pair<UINT, QColor> swatches[] = {{kXyColor, QColor(10, 120, 250)},
                                                    {kXzColor, QColor(200, 30, 40)},
                                                    {kYzColor, QColor(20, 160, 60)},
                                                    {kBackgroundColor, QColor(0x10, 0x20, 0x30)}};
        for (const auto& [id, colour] : swatches) {
            QWidget& swatch = Control(window, id);
            const QRect place(swatch.mapTo(&window, QPoint(0, 0)), swatch.size());
            EXPECT_EQ(picture.pixelColor(place.center()), colour) << id;
            EXPECT_EQ(picture.pixelColor(place.topLeft() + QPoint(2, 2)), colour) << id;
            EXPECT_NE(picture.pixelColor(place.topLeft() - QPoint(2, 2)), colour) << id << ": inside its frame only";
        }
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetBackground(), RgbColor(0x10, 0x20, 0x30)) << "the window's 0x00RRGGBB as 0x00BBGGRR";
}

TEST_F(DialGrid3DColorsTest, InchesShowInTheEditsAndStayMillimetresInTheSettings)
{
    const ScopedUnits inches(CDialUnitaMisura::unitInches);
    CDialGrid3DColors dialog(scene, view);
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(Text(window, kStepsUnit), "in");
        Type(window, kStepX, "2");
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NEAR(scene.m_view.xGridStep, 50.8, 1e-9);
}

}  // namespace
