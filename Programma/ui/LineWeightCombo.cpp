/*
 * Fills a combo box with line weights, pairing each weight's row with a drawn sample of it.
 */
#include "ui/LineWeightCombo.h"

#include "ui/ComboBoxSuper.h"
#include "drawing/render/StylePreviews.h"
#include "drawing/styles/LineWeightTable.h"
#include "platform/StringTable.h"

namespace {

constexpr COLORREF kSampleMask = RgbColor(0, 0, 128);
constexpr int kSpecialCount = 5;
constexpr unsigned kManagerTextId = 63272;

}  // namespace

void FillWeightCombo(CComboBoxSuper& combo, const CLineWeightTable& table, bool realOnly, int cx, int cy, int weightA,
                     int weightB, int weightC)
{
    CImageList& images = combo.GetImageList();
    images.Create(cx, cy);
    for (const int weight : {weightA, 0, 0, weightB, weightC})
        images.Add(DrawLineWeightSample(weight, cx, cy), kSampleMask);
    // Samples are added for the whole table even when realOnly leaves out the special rows, so
    // entry i can use image i: the first real weight is entry 5 with image 5.
    for (int i = kSpecialCount; i < table.GetWeightCount(); ++i)
        images.Add(DrawLineWeightSample(table.GetWeightAt(i), cx, cy), kSampleMask);

    CString remembered;
    const int selected = combo.GetCurSel();
    // Only the special values, from kWeightDefault up to kWeightByLayer, are remembered; a
    // selected real weight is not. The text has to be read before ResetContent drops the rows.
    if (selected >= 0 && combo.GetItemValue(selected) <= kWeightByLayer && combo.GetItemValue(selected) >= kWeightDefault)
        remembered = combo.GetLBText(selected);
    combo.ResetContent();
    const auto addRow = [&combo](const CString& text, int value, int image) {
        const int row = combo.AddString("  " + text);
        combo.SetItemValue(row, value);
        combo.SetItemImage(row, image);
    };
    for (int i = realOnly ? kSpecialCount : 0; i < table.GetWeightCount(); ++i)
        addRow(table.GetWeightName(i), table.GetWeightAt(i), i);
    if (!realOnly)
        addRow(LoadResString(kManagerTextId), kOpenLineWeightManager, -1);
    // The remembered text already starts with the two spaces addRow puts in front, so it matches
    // as it is.
    if (!remembered.IsEmpty())
        combo.SelectString(-1, remembered);
}
