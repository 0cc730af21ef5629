/*
 * Drives the colour dialog as a user would, and checks the rows and combo boxes that offer the
 * same palette. DoModal blocks, so a test first hands OnNextModal a function that works the window
 * once it is up, and looks at the dialog's members after DoModal has returned. LayoutOf rebuilds
 * the swatch positions from the controls' places, which tells the tests where to click and which
 * pixels to read. The later tests compare row lists and combo contents with worked-out values.
 */
#include "ui/ColorListRows.h"
#include "ui/ColorPaletteLayout.h"
#include "ui/ColorPickerDlg.h"
#include "ui/ColorPickerDlgIds.h"
#include "ui/ComboBoxSuper.h"

#include "ControlsFixture.h"
#include "support/TestFolder.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

namespace {

using ColorPickerDlgTest = ControlsTest;

// Searches the window's whole tree, so nested controls are found too. If none has the id, the
// failure is recorded and the window itself returned, since a reference must name something.
QWidget& Control(QWidget& window, UINT id)
{
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (WidgetControlId(child) == id)
            return *child;
    }
    ADD_FAILURE() << "no control " << id;
    return window;
}

CRect RectIn(QWidget& window, UINT id)
{
    const QWidget& control = Control(window, id);
    // Mapped to the window and not to the direct parent, as the clicks and the grabbed images use
    // window coordinates.
    const QPoint topLeft = control.mapTo(&window, QPoint(0, 0));
    return CRect{topLeft.x(), topLeft.y(), topLeft.x() + control.width(), topLeft.y() + control.height()};
}

CColorPaletteLayout LayoutOf(QWidget& window)
{
    using namespace ColorPickerDlgIds;
    // Measured from the live controls, so moving them in the dialog needs no new numbers here.
    return CColorPaletteLayout(RectIn(window, kStandard), RectIn(window, kGreys), RectIn(window, kHues));
}

QPoint Centre(const CRect& rect) { return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

// A move without buttons over whatever control lies at the point.
void MoveMouse(QWidget& window, QPoint point)
{
    // childAt gives null where no child lies, and the window itself then gets the event. Mouse
    // events carry the target's own coordinates, hence the mapping.
    QWidget* target = window.childAt(point) ? window.childAt(point) : &window;
    const QPoint local = target->mapFrom(&window, point);
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Sent directly, so the handler has run when the call returns and the texts can be checked at
    // once.
    QApplication::sendEvent(target, &move);
}

void TypeIndex(QWidget& window, const char* text)
{
    auto& edit = static_cast<QLineEdit&>(Control(window, ColorPickerDlgIds::kIndex));
    // Emptied and filled by key presses instead of setText, so the edit reacts as it does to a
    // user.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

struct TypedIndex {
    const char* typed;
    int index;
};

// Joins the dialog fixture with a parameter, so each text runs as a test of its own.
class TypedIndexTest : public ColorPickerDlgTest, public ::testing::WithParamInterface<TypedIndex> {};

TEST_P(TypedIndexTest, TypedIndexIsKeptToThePalette)
{
    CColorPickerDlg dialog;
    const char* typed = GetParam().typed;
    OnNextModal([typed](QWidget& window) {
        TypeIndex(window, typed);
        ClickControl(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_selectedIndex, GetParam().index);
}

// Numbers are held to 0 to 255: 300 becomes 255 and -5 becomes 0. Text that is no number gives 0,
// and so does a number too large for 64 bits, not 255. The two names give -2 and -1.
INSTANTIATE_TEST_SUITE_P(Texts, TypedIndexTest,
                         ::testing::Values(TypedIndex{"300", 255}, TypedIndex{"-5", 0}, TypedIndex{"abc", 0},
                                           TypedIndex{"30", 30}, TypedIndex{"ByBlock", -2},
                                           TypedIndex{"ByLayer", -1}, TypedIndex{"99999999999999999999", 0}));

TEST_F(ColorPickerDlgTest, ButtonsNameByLayerAndByBlockAndOkMarksTheColourUsed)
{
    CColorPickerDlg dialog;
    // -2 is ByBlock and has to show as its name, not as a number.
    dialog.m_initialIndex = -2;
    OnNextModal([](QWidget& window) {
        auto& edit = static_cast<QLineEdit&>(Control(window, ColorPickerDlgIds::kIndex));
        EXPECT_EQ(edit.text(), "ByBlock");
        EXPECT_FALSE(Control(window, ColorPickerDlgIds::kByBoundary).isVisible());
        ClickControl(window, ColorPickerDlgIds::kByLayer);
        EXPECT_EQ(edit.text(), "ByLayer");
        ClickControl(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_selectedIndex, -1);
    // The same dialog object runs a second time, and after OK its palette must hold the mark for
    // 42.
    OnNextModal([](QWidget& window) {
        TypeIndex(window, "42");
        ClickControl(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_palette.IsColorUsed(42));
}

TEST_F(ColorPickerDlgTest, HoverShowsTheEntryAndAClickTakesIt)
{
    CColorPickerDlg dialog;
    OnNextModal([](QWidget& window) {
        const QPoint swatch = Centre(LayoutOf(window).SwatchRect(30));
        MoveMouse(window, swatch);
        // A fresh palette has the default colours, and so does the dialog's, which nothing has
        // changed.
        const COLORREF color = CColorPalette().GetColor(30);
        EXPECT_EQ(static_cast<QLabel&>(Control(window, ColorPickerDlgIds::kIndexText)).text(), "Color index: 30");
        EXPECT_EQ(static_cast<QLabel&>(Control(window, ColorPickerDlgIds::kRgbText)).text(),
                  QString("Red, Green, Blue:    %1, %2, %3")
                      .arg(GetRValue(color))
                      .arg(GetGValue(color))
                      .arg(GetBValue(color)));
        const QImage image = window.grab().toImage();
        const CRect rect = LayoutOf(window).SwatchRect(30);
        // One pixel left of the swatch, halfway down, runs the white frame of the entry under the
        // pointer.
        EXPECT_EQ(image.pixelColor(rect.left - 1, (rect.top + rect.bottom) / 2), QColor(Qt::white));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, swatch);
        EXPECT_EQ(static_cast<QLineEdit&>(Control(window, ColorPickerDlgIds::kIndex)).text(), "30");
        const CRect gapAbove = LayoutOf(window).CellRect(10);
        // Entry 10 lies in the lowest row above the gap, so two pixels below it there is no swatch
        // and the text goes blank. The clicked 30 stays taken.
        MoveMouse(window, QPoint(Centre(gapAbove).x(), gapAbove.bottom + 2));
        EXPECT_EQ(static_cast<QLabel&>(Control(window, ColorPickerDlgIds::kIndexText)).text(), "");
        ClickControl(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_selectedIndex, 30);
}

TEST_F(ColorPickerDlgTest, EntrySevenIsDrawnSplitAndEntriesInTheirColours)
{
    CColorPickerDlg dialog;
    // Marked before the dialog opens, so that swatch 1 carries the mark looked for below.
    dialog.m_palette.MarkColorUsed(1);
    OnNextModal([](QWidget& window) {
        const CColorPaletteLayout layout = LayoutOf(window);
        const QImage image = window.grab().toImage();
        const CRect seven = layout.SwatchRect(7);
        // One sample near the top right corner and one near the bottom left, on either side of the
        // split.
        EXPECT_EQ(image.pixelColor(seven.right - 3, seven.top + 2), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(seven.left + 2, seven.bottom - 3), QColor(Qt::white));
        const CRect red = layout.SwatchRect(1);
        // Five pixels off the centre both ways, to miss the mark and read the plain red.
        EXPECT_EQ(image.pixelColor(Centre(red).x() - 5, Centre(red).y() - 5), QColor(255, 0, 0));
        // The used mark inverts red to cyan near the swatch's centre.
        int inverted = 0;
        // Each comparison adds 0 or 1, so this counts the cyan pixels in the swatch's middle
        // column. Their exact number is left open.
        for (int y = red.top; y < red.bottom; ++y)
            inverted += image.pixelColor(Centre(red).x(), y) == QColor(0, 255, 255);
        EXPECT_GT(inverted, 0);
        const CRect grey = layout.SwatchRect(250);
        EXPECT_EQ(image.pixelColor(grey.left + 3, grey.top + 3), QColor(51, 51, 51));
        ClickControl(window, IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(ColorPickerDlgTest, CancelDropsThePaletteEditsOkHandsThemBack)
{
    CColorPickerDlg dialog;
    // A value unlike the default, so that a reset can be told from no change.
    dialog.m_palette.SetColor(40, 0x123456);
    OnNextModal([](QWidget& window) {
        ClickControl(window, ColorPickerDlgIds::kResetDefault);
        ClickControl(window, IDCANCEL);
    });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_palette.GetColor(40), COLORREF(0x123456));
    // This run starts from the 0x123456 that Cancel has kept; with OK the reset must reach the
    // dialog's own palette.
    OnNextModal([](QWidget& window) {
        ClickControl(window, ColorPickerDlgIds::kResetDefault);
        ClickControl(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_palette.GetColor(40), CColorPalette().GetColor(40));
}

// Picks the colour in the system colour dialog that comes up next.
void PickInColorDialog(QColor color)
{
    // To be called before the click that opens the colour dialog, since that click does not return
    // until the dialog is closed.
    OnNextModal([color](QWidget& window) {
        auto* picker = qobject_cast<QColorDialog*>(&window);
        ASSERT_NE(picker, nullptr);
        picker->setCurrentColor(color);
        picker->accept();
    });
}

TEST_F(ColorPickerDlgTest, DoubleClicksEditShadesAndTheBackgroundButNotTheStandardColours)
{
    CColorPickerDlg dialog;
    dialog.m_palette.SetColor(30, 0x102030);
    dialog.m_backgroundColor = 0x000000;
    OnNextModal([](QWidget& window) {
        const CColorPaletteLayout layout = LayoutOf(window);
        PickInColorDialog(QColor(1, 2, 3));
        QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, Centre(layout.SwatchRect(30)));
        // No pick is waiting now. Entry 1 must open nothing, so this window is still the active
        // modal one.
        QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, Centre(layout.SwatchRect(1)));
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        PickInColorDialog(QColor(200, 100, 50));
        QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier,
                           Centre(RectIn(window, ColorPickerDlgIds::kBackground)));
        ClickControl(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_palette.GetColor(30), RgbColor(1, 2, 3));
    EXPECT_EQ(dialog.m_palette.GetColor(1), RgbColor(255, 0, 0));
    EXPECT_EQ(dialog.m_backgroundColor, RgbColor(200, 100, 50));
}

// Chooses the path in the file dialog that comes up next.
void ChooseFile(const std::string& path)
{
    // The path is copied into the lambda, which runs after this function has returned.
    OnNextModal([path](QWidget& window) {
        auto* files = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(files, nullptr);
        files->selectFile(QString::fromStdString(path));
        // accept is protected in QFileDialog, so it is called by name through the meta object.
        QMetaObject::invokeMethod(files, "accept");
    });
}

TEST_F(ColorPickerDlgTest, SavedColoursLoadBackIntoTheCopy)
{
    TestFolder folder;
    const std::string path = folder / "mine.cco";
    CColorPickerDlg dialog;
    dialog.m_palette.SetColor(40, 0x123456);
    OnNextModal([&path](QWidget& window) {
        ChooseFile(path);
        ClickControl(window, ColorPickerDlgIds::kSave);
        // The reset between saving and loading gives the check its worth: without it entry 40
        // would keep its value even if the load did nothing. Each ChooseFile comes before the
        // button that opens its file dialog.
        ClickControl(window, ColorPickerDlgIds::kResetDefault);
        ChooseFile(path);
        ClickControl(window, ColorPickerDlgIds::kLoad);
        ClickControl(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(ReadBytes(path).size(), 1024u);
    EXPECT_EQ(dialog.m_palette.GetColor(40), COLORREF(0x123456));
}

TEST(ColorPaletteLayoutTest, EveryShownEntryIsFoundAtItsSwatchAndTheGapHitsNothing)
{
    // Room for cells of 20 pixels: nine standard colours in 180, six greys in 120 and 24 hues in
    // 480. The height of 205 is ten rows with 5 over.
    const CColorPaletteLayout layout(CRect{0, 0, 180, 20}, CRect{190, 0, 310, 20}, CRect{0, 30, 480, 235});
    for (int index = 1; index < 256; ++index) {
        const CRect swatch = layout.SwatchRect(index);
        ASSERT_FALSE(swatch.IsRectEmpty()) << index;
        // A round trip from the index to its rectangle and from the centre back to the index.
        EXPECT_EQ(layout.SwatchAt(CPoint{(swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2}), index);
    }
    // Entry 0 has no swatch, which is why the loop starts at 1.
    EXPECT_TRUE(layout.SwatchRect(0).IsRectEmpty());
    // Shade 0 is the fifth row, shade 1 the sixth, below the gap.
    EXPECT_EQ(layout.CellRect(10).top, 30 + 4 * 20);
    EXPECT_EQ(layout.CellRect(11).top, 30 + 5 * 20 + CColorPaletteLayout::kHueGap);
    // The last digit of a hue entry is its shade: 18 is shade 8 of the same hue as 10 and lies in
    // the top row.
    EXPECT_EQ(layout.CellRect(18).top, 30);
    // The fifth row ends at 30 + 5 * 20 = 130, so 132 is in the gap.
    EXPECT_EQ(layout.SwatchAt(CPoint{5, 30 + 5 * 20 + 2}), -1);
    // 250 is the first grey, at the left of its block, and 255 the sixth, still 20 wide.
    EXPECT_EQ(layout.CellRect(250).left, 190);
    EXPECT_EQ(layout.CellRect(255).Width(), 20);
}

// Keeps the order of the rows, so that comparing the values checks the order too.
std::vector<int> Values(const CColorListRows& list)
{
    std::vector<int> values;
    for (const auto& row : list.rows)
        values.push_back(row.value);
    return values;
}

class ColorListRowsTest : public ColorPickerDlgTest {};

TEST_F(ColorListRowsTest, LineColoursListTheStandardAndTheUsedOnes)
{
    CColorPalette palette;
    palette.MarkColorUsed(1);
    palette.MarkColorUsed(30);
    const CColorListRows list = MakeLineColorRows(palette, 30, false);
    // Rows that are no colour have negative values: -1 ByLayer, -2 ByBlock, -4 the row for more
    // colours. Colour 1 is both standard and used yet appears once; 30 follows the nine standard
    // ones.
    EXPECT_EQ(Values(list), (std::vector<int>{-1, -2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, -4}));
    std::vector<CString> texts;
    for (const auto& row : list.rows)
        texts.push_back(row.text);
    EXPECT_EQ(texts.front(), "  ByLayer");
    EXPECT_EQ(texts[1], "  ByBlock");
    EXPECT_EQ(texts[2], "  Red");
    EXPECT_EQ(texts[8], "  White/Black");
    EXPECT_EQ(texts[11], "  Color 30");
    EXPECT_EQ(texts.back(), "  more Colors....");
    EXPECT_EQ(list.swatches, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 30}));
    // An image number is a position in swatches, counted from 0. ByLayer borrows the swatch of the
    // layer colour 30, at position 9, and ByBlock that of colour 7, at position 6.
    EXPECT_EQ(list.rows[0].image, 9);
    EXPECT_EQ(list.rows[1].image, 6);
    EXPECT_EQ(list.rows.back().image, -1);
}

TEST_F(ColorListRowsTest, AllColoursListEveryIndexAndByLayerTakesTheLayerColoursSwatch)
{
    const CColorListRows list = MakeLineColorRows(CColorPalette(), 30, true);
    // ByLayer, ByBlock and 255 colours; the row for more colours is gone, as none are left to
    // offer.
    ASSERT_EQ(list.rows.size(), 257u);
    EXPECT_EQ(list.rows.back().value, 255);
    // With swatches for 1 to 255 in order, colour 30 is at position 29. Layer colour 0 has no
    // swatch, so its image is -1.
    EXPECT_EQ(list.rows[0].image, 29);
    EXPECT_EQ(MakeLineColorRows(CColorPalette(), 0, true).rows[0].image, -1);
}

TEST_F(ColorListRowsTest, FillColoursListOnlyUsedFillColours)
{
    CColorPalette palette;
    palette.MarkColorUsed(30);
    // 30 is marked as a used colour and 40 as a used fill colour. The fill list shows just 40
    // after the nine standard ones, while the line list ends with 40 and so takes fill colours as
    // well.
    CUsedColors used;
    used.colors.set(30);
    used.fillColors.set(40);
    palette.MarkUsedColors(used);
    const CColorListRows list = MakeFillColorRows(palette, false);
    EXPECT_EQ(Values(list), (std::vector<int>{-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 40, -4}));
    EXPECT_EQ(list.rows.front().text, "  ByBoundary");
    EXPECT_EQ(list.rows.front().image, -1);
    EXPECT_EQ(MakeLineColorRows(palette, 7, false).swatches.back(), 40);
}

}  // namespace

namespace {

class ColorComboTest : public ColorPickerDlgTest {
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so it has to call it, and does so before making
        // widgets.
        ColorPickerDlgTest::SetUp();
        host.CreateChild(nullptr, 0, CRect{0, 0, 300, 100});
        combo.Create(&host, 1000, CRect{10, 10, 210, 34});
        palette.MarkColorUsed(1);
        palette.MarkColorUsed(30);
    }

    CWnd host;
    CComboBoxSuper combo;
    CColorPalette palette;
};

TEST_F(ColorComboTest, LineColourComboHoldsTheRowsWithTheirSwatches)
{
    CColorPickerDlg::FillImageList(combo, palette, 30, false);
    // ByLayer and ByBlock, nine standard colours, colour 30 and the row for more: 2 + 9 + 1 + 1 =
    // 13.
    ASSERT_EQ(combo.GetCount(), 13);
    std::vector<int> values;
    for (int row = 0; row < combo.GetCount(); ++row)
        values.push_back(combo.GetItemValue(row));
    EXPECT_EQ(values, (std::vector<int>{-1, -2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, -4}));
    EXPECT_EQ(combo.GetLBText(11), "  Color 30");
    EXPECT_EQ(combo.GetLBText(12), "  more Colors....");
    EXPECT_EQ(combo.GetItemRecord(1)->image, 6);
    EXPECT_EQ(combo.GetItemRecord(11)->image, 9);
    // Ten images serve thirteen rows: ByLayer and ByBlock share those of 30 and 7, and the last
    // row needs none.
    ASSERT_EQ(combo.GetImageList().GetImageCount(), 10);
    // Image 6 is colour 7, split as in the dialog: black at the top right, white at the bottom
    // left.
    const QImage seven = combo.GetImageList().GetPixmap(6).toImage();
    EXPECT_EQ(seven.pixelColor(14, 5), QColor(Qt::black));
    EXPECT_EQ(seven.pixelColor(5, 14), QColor(Qt::white));
    const QImage thirty = combo.GetImageList().GetPixmap(9).toImage();
    const COLORREF color = palette.GetColor(30);
    EXPECT_EQ(thirty.pixelColor(10, 10), QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

TEST_F(ColorComboTest, RefillKeepsAByBlockRowShownButNotAColour)
{
    CColorPickerDlg::FillImageList(combo, palette, 30, false);
    // Row 1 is ByBlock, which has the same row in both lists, so the choice survives the refill
    // from 13 to 257 rows.
    combo.SetCurSel(1);
    CColorPickerDlg::FillImageList(combo, palette, 30, true);
    EXPECT_EQ(combo.GetCount(), 257);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.GetItemRecord(0)->image, 29);
    // Row 5 is colour 4, after the two names and the colours 1 to 3. The new list has it as well,
    // and still the selection is dropped.
    combo.SetCurSel(5);
    CColorPickerDlg::FillImageList(combo, palette, 30, false);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

TEST_F(ColorComboTest, FillColourComboStartsWithByBoundaryWithoutImage)
{
    CUsedColors used;
    used.fillColors.set(40);
    palette.MarkUsedColors(used);
    CColorPickerDlg::FillColorCombo(combo, palette, false);
    EXPECT_EQ(combo.GetLBText(0), "  ByBoundary");
    EXPECT_EQ(combo.GetItemRecord(0)->image, -1);
    // ByBoundary is row 0 and the standard colours are rows 1 to 9, so the used fill colour 40 is
    // row 10. Colour 30, marked in SetUp, adds no image: nine and one make ten.
    EXPECT_EQ(combo.GetItemValue(10), 40);
    EXPECT_EQ(combo.GetImageList().GetImageCount(), 10);
}

}  // namespace
