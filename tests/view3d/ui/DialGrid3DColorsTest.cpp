#include "view3d/ui/DialGrid3DColors.h"
#include "view3d/ui/DialGrid3DColorsIds.h"

#include "view3d/gl/Wnd3DView.h"

#include "core/DialUnitaMisura.h"
#include "core/IniFile.h"

#include "PreviewDialogFixture.h"
#include "ui/NumberFieldHost.h"

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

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

// Picks the colour in the colour chooser once it comes up.
void PickWhenAsked(QColor colour)
{
    auto* timer = new QTimer(QApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, colour] {
        auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        timer->deleteLater();
        timer->stop();
        chooser->setCurrentColor(colour);
        chooser->accept();
    });
    timer->start();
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

TEST_F(DialGrid3DColorsTest, AChosenGridColourStaysAfterCancelAndTheSwatchShowsIt)
{
    CDialGrid3DColors dialog(scene, view);
    OnNextModal([&](QWidget& window) {
        PickWhenAsked(QColor(10, 120, 250));
        QTest::mouseClick(&Control(window, kXyColor), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return scene.m_view.xyRGBGrid == RgbColor(10, 120, 250); }));
        const QRect swatch(Control(window, kXyColor).mapTo(&window, QPoint(0, 0)), Control(window, kXyColor).size());
        const QImage picture = window.grab().toImage();
        EXPECT_EQ(picture.pixelColor(swatch.center()), QColor(10, 120, 250));
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(scene.m_view.xyRGBGrid, RgbColor(10, 120, 250));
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
