/*
 * Sends simulated mouse clicks to a layer combo box on a shown window and checks the layer table
 * behind it and the calls it makes on its view. RecordingView owns the layers and the palette and
 * notes each fill, colour, filter, modified and redraw call, so a test can compare their exact
 * order. The fixture fills the combo through that view before any test clicks. The last tests use
 * CComboBoxSuper alone, for row records, column widths and painting.
 */
#include "ui/ComboBoxLayer.h"
#include "ui/LayerComboView.h"

#include "drawing/entities/TLXLayers.h"
#include "drawing/render/LayerStateStrip.h"
#include "drawing/styles/ColorPalette.h"
#include "platform/gui/CDC.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPixmap>
#include <QStyleOptionComboBox>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// A view over its own layer table that records what the combo asks of it.
class RecordingView : public ILayerComboView {
public:
    explicit RecordingView(CComboBoxLayer& combo) : m_combo(combo)
    {
        // The table already holds a layer at index 0, so "Wing" becomes 1 and "Ribs" 2.
        layers.AddLayer(CTLXLayer("Wing"));
        layers.AddLayer(CTLXLayer("Ribs"));
        layers.SetCurrent(0);
    }

    CTLXLayers& GetComboLayers() override { return layers; }
    const CColorPalette& GetComboPalette() override { return palette; }
    void FillLayerCombo() override
    {
        calls.push_back("fill");
        // The view hooks itself up on each fill, so the combo has no view to call until the first
        // fill has run.
        m_combo.SetView(this);
        ::FillLayerCombo(m_combo, layers, palette);
    }
    void EditLayerColor(CTLXLayer& layer) override
    {
        calls.push_back("color");
        layer.m_color = 30;
    }
    void ApplySelectionFilter() override { calls.push_back("filter"); }
    void SetDrawingModified() override { calls.push_back("modified"); }
    void RedrawView() override { calls.push_back("redraw"); }

    CTLXLayers layers;
    CColorPalette palette;
    std::vector<std::string> calls;

private:
    CComboBoxLayer& m_combo;
};

// Row 1 is shown while layer 0 stays current in the table, so the tests can tell an action on the
// shown layer from one on the current layer.
class ComboBoxLayerTest : public WidgetTest {
protected:
    void SetUp() override
    {
        window.CreateChild(nullptr, 0, CRect{0, 0, 400, 300});
        window.GetWidget()->show();
        combo.Create(&window, 33750, CRect{10, 10, 260, 32});
        combo.SetColumnCount(1);
        combo.SetColumnWidth(0, 100);
        combo.SetDroppedWidth(300);
        view.FillLayerCombo();
        // Drops the fill made here, so that calls holds only what the test itself causes.
        view.calls.clear();
        combo.SetCurSel(1);   // "Wing"
    }

    void ClickAt(int x)
    {
        // The wait before each press is longer than the double-click interval; without it two
        // clicks in a row could arrive as one double click.
        QTest::mouseClick(combo.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 10),
                          QApplication::doubleClickInterval() + 50);
    }

    QComboBox& Box() { return *qobject_cast<QComboBox*>(combo.GetWidget()); }

    CWnd window;
    CComboBoxLayer combo;
    // Keeps a reference to combo, so it is declared after it: combo is built first and destroyed
    // last.
    RecordingView view{combo};
};

TEST_F(ComboBoxLayerTest, FillsOneRowPerNamedLayerAndTheManagerRow)
{
    // Three layers, index 0 included, and the manager row make 4 rows. The manager row has the
    // value -1, which no layer index can equal, and there are 3 images, as many as layers.
    ASSERT_EQ(combo.GetCount(), 4);
    EXPECT_EQ(combo.GetLBText(1), CString("  Wing"));
    EXPECT_EQ(combo.GetItemValue(2), 2);
    EXPECT_EQ(combo.GetLBText(3), CString("  Layer manager...."));
    EXPECT_EQ(combo.GetItemValue(3), -1);
    EXPECT_EQ(combo.GetImageList().GetImageCount(), 3);
    EXPECT_EQ(combo.GetImageList().GetImageSize(), (CSize{160, 20}));
    // A refill moves the selection to the table's current layer.
    view.layers.SetCurrent(2);
    view.FillLayerCombo();
    EXPECT_EQ(combo.GetCurSel(), 2);
}

TEST_F(ComboBoxLayerTest, ClickOnTheLastStripCellMakesTheShownLayerCurrent)
{
    // The strip is 160 pixels wide, so 159 is its last column and 160, used in the next test, the
    // first one past it.
    ClickAt(159);
    EXPECT_EQ(view.layers.GetCurrentIndex(), 1);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"fill"}));
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_FALSE(combo.GetDroppedState());
}

TEST_F(ComboBoxLayerTest, ClickPastTheStripOpensTheList)
{
    ClickAt(160);
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_TRUE(view.calls.empty());
    Box().hidePopup();
}

TEST_F(ComboBoxLayerTest, ClickOnAStateCellTogglesItInPlace)
{
    const CTLXLayer& wing = *view.layers.GetItem(1);
    // The tests click along the strip in steps of 20 pixels: 5 is on, 25 add, 45 lock, 65 select,
    // 105 print and 125 the colour.
    ClickAt(25);
    EXPECT_EQ(wing.m_add, 0);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(view.calls, (std::vector<std::string>{"filter", "modified", "redraw"}));
    EXPECT_EQ(view.layers.GetCurrentIndex(), 0);
    // The row's strip is drawn again from the new state, without the current mark.
    const CBitmap expected = DrawLayerStateIcons(wing, view.palette, false);
    const QImage strip = combo.GetImageList().GetPixmap(combo.GetItemRecord(1)->image).toImage();
    // Column 30 lies in the area of the clicked cell and 150 near the end of the strip, where a
    // click makes the layer current. Layer 0 is still current, hence the false above.
    for (const int x : {30, 150}) {
        const COLORREF pixel = expected.GetPixel(x, 10);
        const QColor shown = strip.pixelColor(x, 10);
        EXPECT_EQ(RgbColor(uint8_t(shown.red()), uint8_t(shown.green()), uint8_t(shown.blue())), pixel) << x;
    }
    struct Case {
        int x;
        const int32_t* flag;
        int32_t after;
    };
    // The pointers lead to the layer's own fields, so each flag is read after its click.
    const Case cases[] = {{5, &wing.m_on, 0}, {45, &wing.m_lock, 1}, {105, &wing.m_print, 0}};
    for (const Case& c : cases) {
        ClickAt(c.x);
        EXPECT_EQ(*c.flag, c.after) << c.x;
    }
}

TEST_F(ComboBoxLayerTest, SelectOffFiltersTheSelectionAndSelectOnSwitchesTheLayerOn)
{
    CTLXLayer& wing = *view.layers.GetItem(1);
    ClickAt(65);
    EXPECT_EQ(wing.m_select, 0);
    // Switching select off runs the filter once more than the add flag does, ahead of the usual
    // three calls.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"filter", "filter", "modified", "redraw"}));
    // With the layer off, switching select on must bring the layer back on as well.
    wing.m_on = 0;
    ClickAt(65);
    EXPECT_EQ(wing.m_select, 1);
    EXPECT_EQ(wing.m_on, 1);
    ClickAt(125);
    EXPECT_EQ(wing.m_color, 30);
}

TEST_F(ComboBoxLayerTest, WithoutAViewAClickOpensTheList)
{
    combo.SetView(nullptr);
    ClickAt(25);
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_EQ(view.layers.GetItem(1)->m_add, 1);
    Box().hidePopup();
}

class ComboBoxSuperTest : public WidgetTest {
protected:
    void SetUp() override
    {
        window.CreateChild(nullptr, 0, CRect{0, 0, 400, 300});
        combo.Create(&window, 1, CRect{0, 0, 300, 24});
    }
    CWnd window;
    CComboBoxSuper combo;
};

TEST_F(ComboBoxSuperTest, RowsWithoutARecordAndBadRows)
{
    combo.AddString("plain");
    // A row without a value and a row that does not exist both read as 0.
    EXPECT_EQ(combo.GetItemValue(0), 0);
    EXPECT_EQ(combo.GetItemValue(5), 0);
    EXPECT_EQ(combo.GetItemRecord(-1), nullptr);
    combo.SetItemValue(0, 42);
    EXPECT_EQ(combo.GetItemValue(0), 42);
    // Setting a value leaves the image at -1, so the row has a record but no image.
    EXPECT_EQ(combo.GetItemRecord(0)->image, -1);
    combo.SetItemImage(3, 1);   // no such row: nothing happens
}

TEST_F(ComboBoxSuperTest, ColumnCountKeepsTheFirstWidths)
{
    EXPECT_EQ(combo.GetColumnCount(), 100);
    combo.SetColumnWidth(1, 80);
    combo.SetColumnCount(3);
    EXPECT_EQ(combo.GetColumnCount(), 3);
    EXPECT_EQ(combo.GetColumnWidth(0), 50);
    EXPECT_EQ(combo.GetColumnWidth(1), 80);
    // Column 7 is outside the 3 columns: the width is dropped and reads back as 0.
    combo.SetColumnWidth(7, 10);
    EXPECT_EQ(combo.GetColumnWidth(7), 0);
    // Columns added by growing the count start at the default width of 50.
    combo.SetColumnCount(5);
    EXPECT_EQ(combo.GetColumnWidth(4), 50);
}

TEST_F(ComboBoxSuperTest, DrawsColumnsBetweenGreyLinesInTheRowColour)
{
    combo.AddString("first");
    CComboRowRecord& record = *combo.GetItemRecord(0);
    record.columnTexts[1] = "second";
    record.textColor = RgbColor(255, 0, 0);
    combo.SetColumnCount(2);
    combo.SetColumnWidth(0, 60);
    combo.SetCurSel(0);
    window.GetWidget()->show();
    auto* box = qobject_cast<QComboBox*>(combo.GetWidget());
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const QImage shown = box->grab().toImage();
    // The line stands one pixel past the 60 of column 0, counted from the left edge of the edit
    // field.
    EXPECT_EQ(shown.pixelColor(field.left() + 1 + 60, field.center().y()), QColor(0xC0, 0xC0, 0xC0));
    int red = 0;
    for (int x = field.left(); x < field.left() + 60; ++x) {
        for (int y = field.top(); y <= field.bottom(); ++y) {
            const QColor c = shown.pixelColor(x, y);
            // Smoothed glyph edges are not pure red, so near reds count too. Only column 0 is
            // scanned.
            red += c.red() > 150 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 0);
}

}  // namespace
