// Every shared control in one window, used as a person would on a real
// display: a length stepped with Up, colour 30 picked from the colour list
// by keys, a line weight picked from its list by the mouse. With
// VELMORA_SHOT_DIR set the window is saved there as "33-all-controls.png".

#include "ui/ColorPickerDlg.h"
#include "ui/ComboBoxColor.h"
#include "ui/ComboBoxLayer.h"
#include "ui/EditDoubleUM.h"
#include "ui/EditInt.h"
#include "ui/EditListCtrl.h"
#include "ui/FontLabel.h"
#include "ui/GradientButton.h"
#include "ui/HoverButton.h"
#include "ui/IconButton.h"
#include "ui/LayerListCtrl.h"
#include "ui/LayerListPickers.h"
#include "ui/LineWeightCombo.h"
#include "ui/LinkLabel.h"
#include "ui/NotifyTreeCtrl.h"
#include "ui/PaneSplitterWnd.h"
#include "ui/ProgramResources.h"
#include "ui/ScrollPanel.h"
#include "ui/TreeCtrlEx.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/styles/LineWeightTable.h"
#include "platform/gui/CDC.h"

#include "NumberFieldHost.h"
#include "ui/ShowcaseSupport.h"
#include "support/TestFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>

#include <cstdlib>

namespace {

// The button is a Qt child of the parent's widget, which deletes it with itself. The explicit show
// is needed because Qt doesn't show a child added to a parent that is already visible.
QPushButton* PlaceButton(CWnd& parent, const char* caption, const QRect& rect)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent.GetWidget());
    button->setGeometry(rect);
    button->show();
    return button;
}

// Returns the first row holding the value, or -1 when there is none. The callers demand a result
// above 0, which rules out both a missing value and the top row.
int RowOfValue(CComboBoxSuper& combo, int value)
{
    for (int row = 0; row < combo.GetCount(); ++row) {
        if (combo.GetItemValue(row) == value)
            return row;
    }
    return -1;
}

class AllControlsScreenTest : public WidgetTest {
protected:
    // Skipping here keeps the test body from running. Besides DISPLAY, the clipboard must support
    // the X selection, which rules out a Qt platform such as offscreen even when the variable is
    // set. The program resources are set up before the body loads its bitmaps and icon by number.
    void SetUp() override
    {
        if (!std::getenv("DISPLAY") || !QGuiApplication::clipboard()->supportsSelection())
            GTEST_SKIP() << "needs an X display";
        InitProgramResources();
    }
};

// Builds all controls in one host, then operates three of them and reads the results back from the
// controls. The order of the locals matters: data that controls point to is declared before them
// and so outlives them.
TEST_F(AllControlsScreenTest, EveryControlInOneWindowWorksWithMouseAndKeys)
{
    TestFolder config;
    // The variable points into the temporary folder before the settings store is built.
    // Destruction runs in reverse, so the store goes first, then the variable is restored, and the
    // folder goes last.
    ScopedEnv configEnv{"XDG_CONFIG_HOME", config.path()};
    CSettingsStore settings{"AllControls"};
    // Fixes the unit for the whole test, so that the length checks don't depend on a setting left
    // by another one.
    ScopedUnits units(CDialUnitaMisura::unitMillimetres);
    NumberFieldHost host;
    host.GetWidget()->resize(1000, 600);
    host.SetWindowText("Shared controls");

    // Number fields, the colour field and the picker lists.
    CEditDoubleUM length;
    CSpinButtonCtrl lengthSpin;
    length.Create(&host, 1001, CRect{10, 10, 190, 34});
    lengthSpin.Create(&host, 1002, CRect{190, 10, 206, 34});
    // The spin button doesn't know the field; the host passes its notifications on to length. The
    // lambda holds a reference, so it may run only while length exists.
    host.onSpin = [&](UINT, int delta) { length.SpinStep(delta, 1, 10, 0, 1000); };
    length.SetBackType(2);
    length.SetAlertText(false);
    length.SetValue(12.5, -1, false);
    CEditInt count;
    count.Create(&host, 1003, CRect{10, 44, 206, 68});
    count.SetValue(4);
    CComboBoxColor field;
    field.Create(&host, 1004, CRect{10, 78, 206, 102});
    for (const char* name : {"ByLayer", "ByBlock", "Red"})
        field.AddString(name);
    field.SetBackType(3);
    field.SetCurSel(2);

    CColorPalette palette;
    palette.MarkColorUsed(1);
    // Colours are marked before the list is filled from the palette; the key sequence further down
    // needs a row with value 30.
    palette.MarkColorUsed(30);
    CComboBoxSuper colors;
    colors.Create(&host, 1005, CRect{10, 112, 206, 136});
    colors.SetColumnCount(1);
    colors.SetColumnWidth(0, 160);
    CColorPickerDlg::FillImageList(colors, palette, 30, false);
    CLineWeightTable weights;
    // The names are built before the table is handed to the weight list and the layer list.
    weights.BuildWeightNames();
    CComboBoxSuper weightList;
    weightList.Create(&host, 1006, CRect{10, 146, 206, 170});
    weightList.SetColumnCount(1);
    weightList.SetColumnWidth(0, 160);
    FillWeightCombo(weightList, weights, true, 64, 16, 25, 25, 25);
    CTLXLayers layers;
    for (const char* name : {"Wing", "Ribs", "Spar"})
        layers.AddLayer(CTLXLayer(name));
    // One layer is switched off and another coloured before the combo is filled, so the list has
    // differing rows to show.
    layers.GetItem(2)->m_on = 0;
    layers.GetItem(3)->m_color = 30;
    CComboBoxLayer layerCombo;
    layerCombo.Create(&host, 1007, CRect{10, 180, 206, 204});
    layerCombo.SetColumnCount(1);
    layerCombo.SetColumnWidth(0, 100);
    FillLayerCombo(layerCombo, layers, palette);
    layerCombo.SetCurSel(1);

    // Labels and buttons.
    CFontLabel title;
    title.Create("Shared controls", &host, 1010, CRect{10, 214, 206, 240});
    title.SetFontSpec("DejaVu Sans", 18, RgbColor(0, 0, 160), CFontLabel::kBold);
    CStatic placed;
    placed.Create("www.velmora.example", &host, 1011, CRect{10, 244, 206, 264});
    CLinkLabel link;
    // SubclassWindow takes over an existing window, so a plain static is created first. The link
    // is declared after it and is destroyed before it.
    link.SubclassWindow(placed);
    link.SetTextColor(RgbColor(0, 0, 255));
    CGradientButton snap;
    snap.Attach(PlaceButton(host, "Endpoint snapping at corners", QRect(10, 274, 120, 30)), false);
    snap.SetButtonStyle(CGradientButton::kCheckStyle);
    snap.SetBitmap(9103, RgbColor(255, 0, 255));
    snap.SetLayout(CGradientButton::kCaptionLeft);
    snap.SetTextColor(RgbColor(0, 0, 255));
    CHoverButton zoom;
    zoom.Attach(PlaceButton(host, "", QRect(140, 274, 60, 30)), false);
    zoom.LoadBitmaps(9101);
    zoom.SetToolTipText("Zoom in");
    CWnd placedIcon;
    placedIcon.Attach(PlaceButton(host, "Open", QRect(10, 314, 120, 30)), false);
    CIconButton open;
    // Same pattern as the link: placedIcon wraps the Qt button, and the icon button then takes
    // over that window.
    open.SubclassWindow(placedIcon);
    open.SetIcon(9104);
    open.SetFlat(false);

    // The editable list and the layer list.
    CEditListCtrl aliases;
    aliases.Create(&host, 1020, CRect{216, 10, 616, 200});
    // Semicolons separate the columns and commas the title, the width and an optional third value.
    // The widths add up to 360 and fit the 400 pixel list.
    aliases.SetColumns("Alias,120;Command,160;Key,80,2");
    for (int row = 0; row < 4; ++row)
        aliases.InsertRow(row, CString::Formatted("alias %d", row + 1));
    CLineTypeTable lineTypes;
    NoPickers pickers;
    CLayerListInputs inputs;
    // Both roles get the same layer table, so there is no separate working copy. The inputs are
    // addresses of locals declared before layerList, and they stay valid for as long as it exists.
    inputs.working = inputs.drawing = &layers;
    inputs.palette = &palette;
    inputs.lineTypes = &lineTypes;
    inputs.lineWeights = &weights;
    inputs.pickers = &pickers;
    CLayerListCtrl layerList;
    layerList.Create(&host, 1021, CRect{216, 210, 616, 590});
    // Inputs come first, then columns, then rows, as the rows are drawn from the inputs into the
    // columns.
    layerList.SetInputs(inputs);
    layerList.SetupColumns();
    layerList.RefreshRows(false);

    // Two trees and the scroll panel in the splitter.
    CWnd paneArea;
    // The area is 990 - 626 = 364 wide and 590 - 10 = 580 high, the size the splitter is given
    // below.
    paneArea.CreateChild(&host, 1030, CRect{626, 10, 990, 590});
    CPaneSplitterWnd splitter(0, settings);
    // The splitter receives the controls as unique_ptr, and the struct keeps only raw pointers to
    // them. Use these only while the splitter and its panes exist.
    const ShowcasePanes panes =
        CreateShowcasePanes(splitter, paneArea, false, true, Board{900, 700, 50, RgbColor(210, 230, 255)});
    CNotifyTreeCtrl* parts = panes.parts;
    CTreeCtrlEx* paths = panes.paths;
    CBoardPanel* board = panes.board;
    splitter.MoveWindow(CRect{0, 0, 364, 580});
    const HTREEITEM wing = parts->InsertItem("Wing");
    for (const char* name : {"Root rib", "Spar", "Tip rib"})
        parts->InsertItem(name, wing);
    // Expanding comes after the children are inserted, since an item without children has nothing
    // to open.
    parts->ExpandAll(true);
    const HTREEITEM toolpaths = paths->InsertItem("Toolpaths");
    paths->SetItemBold(paths->InsertItem("Contour 1", toolpaths), true);
    paths->Expand(toolpaths, TVE_EXPAND);
    // Matches the size of the board, so scrolling ends exactly at the edge of the checkerboard.
    board->SetScrollSizes(CSize{900, 700});
    Settle();

    // Up steps the length by its step.
    QTest::keyClick(&LineOf(length), Qt::Key_Up);
    EXPECT_GT(length.GetValue(false), 12.5);
    const double stepped = length.GetValue(false);
    // The first button found in the spin control is the upward one. The result is compared with
    // the value after the key press, so this check holds whatever step the key used.
    QTest::mouseClick(lengthSpin.GetWidget()->findChildren<QAbstractButton*>().at(0), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(length.GetValue(false), stepped + 1);

    // Colour 30 by keys in the open list.
    auto& colorBox = static_cast<QComboBox&>(*colors.GetWidget());
    colorBox.view()->setMinimumWidth(160);
    colorBox.showPopup();
    Settle();
    const int row30 = RowOfValue(colors, 30);
    ASSERT_GT(row30, 0);
    // Down is pressed once per row, so the count is right when the list opens at row 0: a value in
    // row 5 takes five presses. Return then closes the list with that choice.
    for (int i = 0; i < row30; ++i)
        QTest::keyClick(colorBox.view(), Qt::Key_Down);
    QTest::keyClick(colorBox.view(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(colors.GetItemValue(colors.GetCurSel()), 30);

    // The 0.50 mm weight by a click on its row.
    auto& weightBox = static_cast<QComboBox&>(*weightList.GetWidget());
    weightBox.view()->setMinimumWidth(160);
    weightBox.showPopup();
    Settle();
    // Weights are stored in hundredths of a millimetre, so 0.50 mm is 50.
    const int row50 = RowOfValue(weightList, 50);
    ASSERT_GT(row50, 0);
    QAbstractItemView* weightView = weightBox.view();
    // A row outside the visible part has a rectangle outside the viewport, and a click there would
    // miss. The list is therefore scrolled first, and the rectangle is read only after the view
    // has settled.
    weightView->scrollTo(weightView->model()->index(row50, 0));
    Settle();
    QTest::mouseClick(weightView->viewport(), Qt::LeftButton, {},
                      weightView->visualRect(weightView->model()->index(row50, 0)).center());
    Settle();
    EXPECT_EQ(weightList.GetItemValue(weightList.GetCurSel()), 50);

    if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) {
        // Saving returns false when the folder doesn't exist or can't be written, and the test
        // then fails.
        EXPECT_TRUE(host.GetWidget()->grab().save(QString::fromUtf8(folder) + "/33-all-controls.png"));
    }
}

}  // namespace
