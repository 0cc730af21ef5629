/*
 * Drives the grid and colour settings dialog through its own controls and checks what arrives in
 * the scene, the view and the settings file. A test queues its steps with OnNextModal before it
 * calls DoModal, because DoModal does not return until those steps close the dialog; the stored
 * values are compared afterwards. Grid values live in scene.m_view, which the dialog and the tests
 * share, while the background goes through the view and the BGColor key of the 3DStl section. The
 * colour tests add a second level: OnChooser queues steps for the colour chooser that opens above
 * the dialog.
 */
#include "view3d/ui/DialGrid3DColors.h"
#include "view3d/ui/DialGrid3DColorsIds.h"

#include "view3d/gl/Wnd3DView.h"

#include "core/DialUnitaMisura.h"
#include "core/IniFile.h"

#include "PreviewDialogFixture.h"
#include "ui/NumberFieldHost.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace DialGrid3DColorsIds;

// Replaces the text of a line edit by key events rather than setText, so the edit sees the input
// as typing and emits textEdited. The id has to belong to a QLineEdit, because the cast is not
// checked.
void Type(QWidget& window, UINT id, const char* text)
{
    auto& edit = static_cast<QLineEdit&>(Control(window, id));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

// Reads a label or an edit by the same call. The label is tried first with a checked cast;
// whatever is not a label is taken to be a QLineEdit.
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
        // The bounds and the view box are worked out before a dialog opens; the Z offset test
        // compares its edit with m_viewBox.minZ.
        scene.UpdateBounds();
        scene.ComputeViewBox(true);
    }

    // The scene stands before the view because the view is built from it: members are constructed
    // in this order and destroyed in reverse.
    CScene3D scene;
    CWnd3DView view{scene, true};
};

TEST_F(DialGrid3DColorsTest, ApplyClampsTheStepsWritesTheBackgroundAndShowsWhatItKept)
{
    CDialGrid3DColors dialog(scene, view);
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(Text(window, kStepsUnit), "mm");
        EXPECT_DOUBLE_EQ(Number(window, kStepX), 50.0);
        // One step below the range, one above it and one inside: 5 comes back as 10, 1000 as 500,
        // and 120 is kept.
        Type(window, kStepX, "5");
        Type(window, kStepY, "1000");
        Type(window, kStepZ, "120");
        Type(window, kOffsetX, "-15");
        ClickControl(window, kApply);
        EXPECT_DOUBLE_EQ(Number(window, kStepX), 10.0);
        EXPECT_DOUBLE_EQ(Number(window, kStepY), 500.0);
        EXPECT_DOUBLE_EQ(Number(window, kStepZ), 120.0);
        // Leaving by Cancel after Apply shows that the values checked below were stored by Apply
        // and are not taken back.
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_DOUBLE_EQ(scene.m_view.xGridStep, 10.0);
    EXPECT_DOUBLE_EQ(scene.m_view.yGridStep, 500.0);
    EXPECT_DOUBLE_EQ(scene.m_view.xGridOffset, -15.0);
    // 15466495 is 0xEBFFFF: red 235, green 255, blue 255. Red sits in the high byte, the opposite
    // of a COLORREF.
    EXPECT_EQ(CIniFile().GetInt("3DStl", "BGColor", 0), 15466495) << "0x00RRGGBB";
}

TEST_F(DialGrid3DColorsTest, CancelDropsEditsButKeepsTheSwitchesRead)
{
    CDialGrid3DColors dialog(scene, view);
    OnNextModal([&](QWidget& window) {
        // Each box is clicked once. The second click makes the dialog read its switches, so both
        // end as 0 in the scene even though the dialog is cancelled, while the step typed after it
        // is dropped and stays 50.
        ClickControl(window, kShowXYGrid);
        ClickControl(window, kZOffsetUnderParts);
        Type(window, kStepX, "200");
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(scene.m_view.showXYGrid, 0) << "the switch was read when the other box was clicked";
    EXPECT_EQ(scene.m_view.setZGridOffsetUnderParts, 0);
    EXPECT_DOUBLE_EQ(scene.m_view.xGridStep, 50.0);
    // The default of -1 comes back because the key was not written at all; Cancel leaves the
    // settings file without a background.
    EXPECT_EQ(CIniFile().GetInt("3DStl", "BGColor", -1), -1);
}

TEST_F(DialGrid3DColorsTest, PlacingTheZOffsetUnderThePartsDisablesItsEditAndShowsTheLowestZ)
{
    // Starting from 0 makes the first click switch the option on and the second switch it off
    // again.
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
        // The whole window is grabbed, not the swatch alone, so the pixels around the swatch can
        // be compared too.
        const QImage picture = window.grab().toImage();
        const std::pair<UINT, QColor> swatches[] = {{kXyColor, QColor(10, 120, 250)},
                                                    {kXzColor, QColor(200, 30, 40)},
                                                    {kYzColor, QColor(20, 160, 60)},
                                                    {kBackgroundColor, QColor(0x10, 0x20, 0x30)}};
        for (const auto& [id, colour] : swatches) {
            QWidget& swatch = Control(window, id);
            // The swatch's rectangle in window coordinates, which are those of the grabbed
            // picture. The centre and a point 2 pixels inside the corner must have the colour, and
            // a point 2 pixels outside the corner must not.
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

// The chooser's "HTML:" edit: the one showing the colour as #rrggbb.
QLineEdit* HexEdit(QWidget& chooser)
{
    // Hidden edits are passed over. The result is null when no visible edit starts with '#', and
    // the caller has to check it.
    for (QLineEdit* edit : chooser.findChildren<QLineEdit*>()) {
        if (edit->isVisible() && edit->text().startsWith('#'))
            return edit;
    }
    return nullptr;
}

QPushButton* ChooserButton(QWidget& chooser, QDialogButtonBox::StandardButton which)
{
    auto* buttons = chooser.findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(which) : nullptr;
}

// Runs the steps in the colour chooser once it shows: the grid dialog stays
// the modal window until the swatch's click opens it.
void OnChooser(std::function<void(QColorDialog&)> steps)
{
    auto* timer = new QTimer(QApplication::instance());
    timer->setObjectName(QStringLiteral("OnNextModal"));
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, steps = std::move(steps)] {
        auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible())
            return;
        // The timer stops before the steps run, because they can process events and a timer still
        // running would start them again. It is deleted later since this code runs inside its own
        // timeout call.
        timer->stop();
        timer->deleteLater();
        steps(*chooser);
        // Steps that return early, as a failed ASSERT does, would leave the chooser open and its
        // caller blocked. The chooser is rejected here so that the test ends with a failure
        // instead of hanging.
        if (chooser->isVisible()) {
            ADD_FAILURE() << "the chooser was left open";
            chooser->reject();
        }
    });
    timer->start();
}

// One run of the chooser: the swatch to click, the text typed into the hex edit, and whether OK or
// Cancel ends it. For a cancelled run the expected colour is the one set before the dialog opened.
struct ChosenColour {
    UINT swatch;
    const char* typed;
    bool accepted;
    QColor shown;  // in the swatch afterwards
};

class GridColourChooserTest : public DialGrid3DColorsTest, public ::testing::WithParamInterface<ChosenColour> {};

TEST_P(GridColourChooserTest, TheChosenColourReachesTheSwatchAndTheSettings)
{
    const ChosenColour& c = GetParam();
    scene.m_view.xyRGBGrid = RgbColor(90, 90, 90);
    view.SetBackground(0x405060);
    CDialGrid3DColors dialog(scene, view);
    QString offered;
    QColor shown;
    OnNextModal([&](QWidget& window) {
        QWidget& swatch = Control(window, c.swatch);
        // The chooser's steps are queued before the click on the swatch, because they run while
        // that click is still being handled.
        OnChooser([&](QColorDialog& chooser) {
            QLineEdit* hex = HexEdit(chooser);
            ASSERT_NE(hex, nullptr);
            offered = hex->text();
            hex->selectAll();
            QTest::keyClicks(hex, c.typed);
            QPushButton* end = ChooserButton(chooser, c.accepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
            ASSERT_NE(end, nullptr);
            // Armed just before the chooser closes: a second chooser opened by the same click
            // would be caught here, reported and rejected.
            OnChooser([](QColorDialog& again) {
                ADD_FAILURE() << "one click opened the chooser twice";
                again.reject();
            });
            QTest::mouseClick(end, Qt::LeftButton);
        });
        QTest::mouseClick(&swatch, Qt::LeftButton);
        const QImage picture = window.grab().toImage();
        shown = picture.pixelColor(swatch.mapTo(&window, swatch.rect().center()));
        QTest::mouseClick(&Control(window, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The text is filled in by the chooser's steps, so an empty one means that they did not run
    // and the checks below would prove nothing.
    ASSERT_FALSE(offered.isEmpty()) << "the chooser opened";
    EXPECT_EQ(shown, c.shown);
    const COLORREF stored = RgbColor(uint8_t(c.shown.red()), uint8_t(c.shown.green()), uint8_t(c.shown.blue()));
    const std::pair<UINT, const COLORREF*> grids[] = {
        {kXyColor, &scene.m_view.xyRGBGrid}, {kXzColor, &scene.m_view.xzRGBGrid}, {kYzColor, &scene.m_view.yzRGBGrid}};
    // The grid colour that belongs to the clicked swatch is compared. The background has no entry
    // here and is checked below.
    for (const auto& [id, colour] : grids) {
        if (id == c.swatch) {
            EXPECT_EQ(*colour, stored);
        }
    }
    if (c.swatch == kBackgroundColor) {
        EXPECT_EQ(offered, "#405060") << "the chooser starts from the window's colour";
        // Packs the colour as 0x00RRGGBB: #102030 gives (16 << 16) | (32 << 8) | 48 = 1056816, the
        // same number in the settings and in the view.
        const int rgb = (c.shown.red() << 16) | (c.shown.green() << 8) | c.shown.blue();
        EXPECT_EQ(CIniFile().GetInt("3DStl", "BGColor", -1), rgb);
        EXPECT_EQ(int(view.GetBackground()), rgb);
    } else {
        // OK writes the background even when a grid swatch was clicked, so the key holds the
        // colour set at the start.
        EXPECT_EQ(CIniFile().GetInt("3DStl", "BGColor", -1), 0x405060) << "the background as it was";
    }
}

// The typed text and the expected colour are the same value in two notations: #0a78fa is 10, 120,
// 250. The last two runs cancel and expect the starting colours 90, 90, 90 and #405060.
INSTANTIATE_TEST_SUITE_P(
    Swatches, GridColourChooserTest,
    ::testing::Values(ChosenColour{kXyColor, "#0a78fa", true, QColor(10, 120, 250)},
                      ChosenColour{kXzColor, "#c81e28", true, QColor(200, 30, 40)},
                      ChosenColour{kYzColor, "#14a03c", true, QColor(20, 160, 60)},
                      ChosenColour{kBackgroundColor, "#102030", true, QColor(0x10, 0x20, 0x30)},
                      ChosenColour{kXyColor, "#0a78fa", false, QColor(90, 90, 90)},
                      ChosenColour{kBackgroundColor, "#102030", false, QColor(0x40, 0x50, 0x60)}));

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
    // 2 inches typed are stored as 2 * 25.4 = 50.8 mm; the tolerance allows for the rounding of
    // the conversion.
    EXPECT_NEAR(scene.m_view.xGridStep, 50.8, 1e-9);
}

}  // namespace
