// Labels, bitmap buttons and context help as a user meets them: a window of
// labels and buttons, and the value dialog with F1 pressed over its field.
// With VELMORA_SHOT_DIR set the two are saved side by side to look at.

#include "ui/FontLabel.h"
#include "ui/GradientButton.h"
#include "ui/HoverButton.h"
#include "ui/InputValueDlg.h"
#include "ui/InputValueDlgIds.h"
#include "ui/LineWeightManagerDlg.h"
#include "ui/LineWeightManagerDlgIds.h"
#include "ui/LinkLabel.h"
#include "ui/ProgramResources.h"
#include "core/Globals.h"
#include "platform/widgets/ContextHelp.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

namespace {

using MiscShowcaseTest = WidgetTest;

// A popup is a top-level window of its own, so it is looked for among the application's windows
// and not among the dialog's children. Null means that none is visible.
QWidget* Popup()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() == Qt::Popup)
            return widget;
    }
    return nullptr;
}

TEST_F(MiscShowcaseTest, LabelsAndFieldHelpAsAUserSeesThem)
{
    InitProgramResources();
    // Both help settings are globals that outlive the test, so they are emptied again at its end.
    g_ContextHelpChmPath = (std::string(VELMORA_TEST_DATA_DIR) + "/../../res/HtmlHelp/cshelp/").c_str();
    g_ContextHelpTopicsFile = "cshelp.txt";

    CWnd window;
    window.CreateChild(nullptr, 0, CRect{0, 0, 360, 190});
    CFontLabel title;
    title.Create("Toolpath parameters", &window, 1100, CRect{10, 10, 350, 40});
    title.SetFontSpec("DejaVu Sans", 22, RgbColor(0, 0, 160), CFontLabel::kBold | CFontLabel::kCentre);
    CFontLabel note;
    note.Create("Feed rate and depth of cut are taken from the tool database unless typed here.", &window, 1101,
                CRect{10, 48, 350, 90});
    // The face is one that no system is expected to have, so the picture shows what the label
    // falls back to. Size, colour and style still apply to it.
    note.SetFontSpec("Missing Face Of The Program", 14, RgbColor(160, 0, 0), CFontLabel::kItalic | CFontLabel::kRight);
    note.SetBackground(RgbColor(255, 255, 225));
    CStatic placed;
    placed.Create("www.velmora.example", &window, 1102, CRect{10, 100, 350, 124});
    CLinkLabel link;
    // The link takes over the window that the plain static created, so the text and place given
    // above stay and the two setters below work on that same window.
    link.SubclassWindow(placed);
    link.SetTextColor(RgbColor(0, 0, 255));
    link.SetLinkCursor(CursorShape::Hand);
    // The test bitmaps: a green square on the magenta key, three frames.
    auto* snap = new QPushButton("Endpoint", window.GetWidget());
    snap->setGeometry(10, 140, 150, 36);
    snap->show();
    CGradientButton endpoint;
    endpoint.Attach(snap, false);
    endpoint.SetButtonStyle(CGradientButton::kCheckStyle);
    endpoint.SetBitmap(9103, RgbColor(255, 0, 255));
    endpoint.SetLayout(CGradientButton::kCaptionLeft);
    endpoint.SetTextColor(RgbColor(0, 0, 255));
    // The click comes before the picture is taken, so the check-style button is seen in its
    // clicked state. The point (20, 18) lies inside the 150 by 36 button, at half its height.
    QTest::mouseClick(snap, Qt::LeftButton, {}, QPoint(20, 18));
    auto* frames = new QPushButton(window.GetWidget());
    frames->setGeometry(180, 148, 80, 30);
    frames->show();
    CHoverButton hover;
    hover.Attach(frames, false);
    hover.LoadBitmaps(9101);
    const QImage labels = window.GetWidget()->grab().toImage();

    // Filled by the handler while the dialog runs and read after DoModal has returned, so they
    // have to live outside the handler.
    QImage dialogShot;
    QImage popupShot;
    CString shown;
    CInputValueDlg dialog;
    dialog.m_strPrompt1 = "Line weight";
    dialog.m_strPrompt2 = "mm";
    // The handler must be set before DoModal, which does not return until the dialog is closed.
    // For the same reason the handler has to end with a click that closes it.
    OnNextModal([&](QWidget& modal) {
        for (QWidget* child : modal.findChildren<QWidget*>()) {
            if (WidgetControlId(child) != InputValueDlgIds::kValue)
                continue;
            // The pointer and the key go to the same field, so the pointer position and the
            // control that gets F1 agree on whose help is wanted.
            QTest::mouseMove(child, child->rect().center());
            QCursor::setPos(child->mapToGlobal(child->rect().center()));
            QTest::keyClick(child, Qt::Key_F1);
        }
        // The text and both pictures are taken while the dialog and its popup are still up; after
        // the Cancel click there would be nothing left to grab.
        shown = ShownTextPopup();
        dialogShot = modal.grab().toImage();
        if (QWidget* popup = Popup())
            popupShot = popup->grab().toImage();
        ShowTextPopup(CString(), CPoint{});
        ClickControl(modal, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(shown, "Type the requested value. A comma or a point separates the decimals.");
    // The picture stays null unless a visible popup was found, so this proves that the help came
    // up as a window and not just that its text was set. It also keeps a null image off the sheet
    // below.
    ASSERT_FALSE(popupShot.isNull());

    if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) {
        // Labels stand on the left, the dialog on the right with the popup under it, all 10 pixels
        // apart and from the border. The width needs three gaps, hence 30. With labels 360 wide
        // the right column starts at x 380. The height follows the taller column plus a gap above
        // and below.
        QImage sheet(labels.width() + dialogShot.width() + 30,
                     std::max(labels.height(), dialogShot.height() + popupShot.height() + 10) + 20,
                     QImage::Format_RGB32);
        sheet.fill(Qt::darkGray);
        QPainter painter(&sheet);
        painter.drawImage(10, 10, labels);
        painter.drawImage(labels.width() + 20, 10, dialogShot);
        painter.drawImage(labels.width() + 20, dialogShot.height() + 20, popupShot);
        painter.end();
        EXPECT_TRUE(sheet.save(QString::fromUtf8(folder) + "/33-misc33-labels-and-help.png"));
    }
    g_ContextHelpChmPath.Empty();
    g_ContextHelpTopicsFile.Empty();
}

// The line-weight manager with the 0.50 mm row picked by the mouse and the
// list scrolled to it by the keys.
TEST_F(MiscShowcaseTest, LineWeightManagerAsAUserSeesIt)
{
    InitProgramResources();
    const CLineWeightTable table;
    CLineWeightManagerDlg dialog(table);
    QImage shot;
    OnNextModal([&](QWidget& window) {
        auto* view = window.findChild<QAbstractItemView*>();
        // The index in the table serves as the row in the view, so the list must show the weights
        // in table order. The click picks weight 40 and the Down key moves one row on to 50, the
        // value checked after DoModal.
        const QModelIndex index = view->model()->index(table.FindWeight(40), 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QTest::keyClick(view, Qt::Key_Down);
        // Taken before the OK click, which ends the dialog.
        shot = window.grab().toImage();
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetChosenWeight(), 50);
    if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) {
        EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/33-misc33-line-weights.png"));
    }
}

}  // namespace
