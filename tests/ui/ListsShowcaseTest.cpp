// The lists and layer combo as a user sees them: drawn into an image, probed,
// and saved where VELMORA_SHOT_DIR names a folder.

#include "ui/ComboBoxLayer.h"
#include "ui/LayerListCtrl.h"
#include "ui/LayerListPickers.h"

#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/styles/LineWeightTable.h"

#include "ListTestSupport.h"
#include "ShowcaseSupport.h"

#include <QImage>
#include <QPixmap>

#include <cstdlib>

namespace {

void Save(QWidget& widget, const char* name)
{
    if (const char* folder = std::getenv("VELMORA_SHOT_DIR"))
        widget.grab().save(QString("%1/33-lists33-%2.png").arg(folder, name));
}

using ListsShowcaseTest = WidgetTest;

TEST_F(ListsShowcaseTest, TheLayerListShowsEachStateAsItsPicture)
{
    CTLXLayers layers;
    for (const char* name : {"Wing", "Ribs", "Spar"})
        layers.AddLayer(CTLXLayer(name));
    layers.GetItem(2)->m_on = 0;
    layers.GetItem(3)->m_color = 30;
    CColorPalette palette;
    CLineTypeTable lineTypes;
    CLineWeightTable weights;
    weights.BuildWeightNames();
    NoPickers pickers;
    CLayerListInputs inputs;
    inputs.working = inputs.drawing = &layers;
    inputs.palette = &palette;
    inputs.lineTypes = &lineTypes;
    inputs.lineWeights = &weights;
    inputs.pickers = &pickers;
    RecordingListParent parent;
    parent.GetWidget()->resize(900, 420);
    CLayerListCtrl list;
    list.Create(&parent, 1848, CRect{0, 40, 900, 420});
    list.SetInputs(inputs);
    list.SetupColumns();
    list.RefreshRows(false);
    list.SetRowState(1, kRowSelected | kRowFocused);
    CComboBoxLayer combo;
    combo.Create(&parent, 33750, CRect{4, 6, 254, 30});
    combo.SetColumnCount(1);
    combo.SetColumnWidth(0, 100);
    FillLayerCombo(combo, layers, palette);
    combo.SetCurSel(1);
    ProcessEvents();
    Save(*parent.GetWidget(), "layers");

    // The On cell of a layer that is on shows the lit bulb, of one that is off the grey one.
    QAbstractItemView& view = ViewOf(list);
    const QImage shown = view.viewport()->grab().toImage();
    const auto count = [&](int row, const QColor& color) {
        const QRect cell = view.visualRect(view.model()->index(row, CLayerListCtrl::kOn));
        int found = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                found += shown.pixelColor(x, y) == color ? 1 : 0;
        }
        return found;
    };
    const QColor lit(255, 220, 0);
    const QColor grey(128, 128, 128);
    EXPECT_GT(count(0, lit), 20);
    EXPECT_EQ(count(2, lit), 0);
    EXPECT_GT(count(2, grey), 20);

    // Sorted by name, the current row's name opened for a rename.
    ClickHeader(list, CLayerListCtrl::kName);
    ClickCell(list, 0, CLayerListCtrl::kName);
    ClickCell(list, 0, CLayerListCtrl::kName);
    ASSERT_NE(ShownEditor(list), nullptr);
    QTest::keyClicks(ShownEditor(list), "my layer/a");
    ProcessEvents();
    Save(*parent.GetWidget(), "layers-renaming");
}

}  // namespace
