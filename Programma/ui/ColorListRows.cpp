#include "ui/ColorListRows.h"

#include "drawing/styles/ColorPalette.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

constexpr unsigned kByLayerText = 63385;
constexpr unsigned kByBlockText = 63386;
constexpr unsigned kByBoundaryText = 63387;
constexpr unsigned kMoreColorsText = 63257;
constexpr int kStandardColors = 10;

CString RowText(const CString& name) { return "  " + name; }

int ImageOf(const CColorListRows& list, int index)
{
    const auto it = std::find(list.swatches.begin(), list.swatches.end(), index);
    return it == list.swatches.end() ? -1 : int(it - list.swatches.begin());
}

template <class Shown>
void AddColors(CColorListRows& list, bool allColors, Shown shown)
{
    for (int index = 1; index < CColorPalette::kColorCount; ++index) {
        if (allColors || index < kStandardColors || shown(index))
            list.swatches.push_back(index);
    }
    for (size_t image = 0; image < list.swatches.size(); ++image) {
        const int index = list.swatches[image];
        list.rows.push_back({RowText(CColorPalette::GetColorName(index)), index, int(image)});
    }
    if (!allColors)
        list.rows.push_back({RowText(LoadResString(kMoreColorsText)), kColorMore, -1});
}

}  // namespace

CColorListRows MakeLineColorRows(const CColorPalette& palette, int currentLayerColor, bool allColors)
{
    CColorListRows list;
    AddColors(list, allColors, [&](int index) { return palette.IsColorUsed(index) || palette.IsFillColorUsed(index); });
    list.rows.insert(list.rows.begin(),
                     {{RowText(LoadResString(kByLayerText)), kColorByLayer, ImageOf(list, currentLayerColor)},
                      {RowText(LoadResString(kByBlockText)), kColorByBlock, ImageOf(list, 7)}});
    return list;
}

CColorListRows MakeFillColorRows(const CColorPalette& palette, bool allColors)
{
    CColorListRows list;
    AddColors(list, allColors, [&](int index) { return palette.IsFillColorUsed(index); });
    list.rows.insert(list.rows.begin(), {RowText(LoadResString(kByBoundaryText)), kColorByLayer, -1});
    return list;
}
