// The object properties dialog's sections by kind: their rows, the checks
// that turn the rows into changes of the group's model, and the buttons.

#include "resources/ObjectPropertiesDlg.h"

#include "resources/PrintTexts.h"
#include "resources/TextStyleDlg.h"

#include "ui/ColorPickerDlg.h"
#include "ui/ComboBoxSuper.h"
#include "ui/PropertyButtonItem.h"
#include "ui/PropertyComboBoxItem.h"
#include "ui/PropertyEditItem.h"
#include "ui/PropertyListItem.h"
#include "ui/RichTextEditorDlg.h"
#include "ui/WindowHelpers.h"
#include "drawing/document/DrawingObject.h"
#include "drawing/entities/CurveKindName.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/render/StylePreviews.h"
#include "drawing/render/SymbolDrawing.h"
#include "drawing/styles/TextStyle.h"
#include "drawing/styles/TextStyleArray.h"
#include "platform/Reporter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace objectrows;

namespace {

constexpr double kSizeStep = 0.0001;
constexpr double kPointAngleStep = 0.01;
constexpr double kRichAngleStep = 0.0001;
constexpr double kScaleStep = 0.0001;
constexpr double kHatchAngleStep = 0.01;
// Not only a marker in the list: the row value is compared with GetHatchStyle and goes through
// SetHatchStyle unchanged, so it has to be the model's own number for a region without a hatch.
constexpr int kNoHatch = -1;
// The list value of a style the collection does not hold.
constexpr int kUnlisted = -2;
// The degree sign is spelled as its two UTF-8 bytes, so the encoding of the source does not
// matter. A hexadecimal escape swallows any hex digits that follow it; here the closing bracket
// ends it.
constexpr const char* kDegrees = " (\xC2\xB0)";
constexpr int kVertexListMaxHeight = 100;
// The lists' pictures: point symbols in 32 x 32, styles in a row's height.
constexpr int kSymbolPicture = 32;
constexpr int kSymbolMargin = 2;
constexpr int kStylePictureWidth = 32;
constexpr int kStylePictureHeight = 16;
constexpr int kHatchMargin = 1;

CString Text(unsigned id)
{
    return PrintText(id);
}

double ToDegrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

double ToRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The `stored` mapping for rows whose typed number is kept as it is, such as the hatch scale. It
// refuses nothing.
std::optional<double> Same(double value)
{
    return value;
}

// The `stored` mapping for angles, which are typed in degrees and kept in radians. It neither
// refuses a number nor reduces it to one turn; the point rotation has its own mapping for that.
std::optional<double> Radians(double degrees)
{
    return ToRadians(degrees);
}

// A row with its picture in front when the list shows pictures; an empty
// picture leaves the text alone.
void AddPictureRow(CComboBox& list, const char* text, int value, CBitmap picture)
{
    AddRow(list, text, value);
    // Works on a plain combo box too: the text row is already there, and the picture is skipped
    // when the list has no image list to hold it.
    auto* pictures = dynamic_cast<CComboBoxSuper*>(&list);
    if (!pictures || picture.IsEmpty())
        return;
    // The picture is tied to the last row, which relies on AddRow having just appended the text at
    // the end of the list.
    const int image = pictures->GetImageList().Add(std::move(picture), CLR_INVALID);
    if (image >= 0)
        pictures->SetItemImage(list.GetCount() - 1, image);
}

// A picture list whose rows are the picture's height and a little more.
CComboBoxSuper* MakePictureList(CPropertyItem* row, int width, int height)
{
    // A null row is allowed, because dynamic_cast of a null pointer yields null. `row` is used
    // only after this check, so callers can pass the result of AddList straight in.
    auto* list = dynamic_cast<CComboBoxSuper*>(row);
    if (!list)
        return nullptr;
    list->GetImageList().Create(width, height);
    // A picture 32 high asks for list items of at least 34 and a tree row of at least 36. The
    // existing heights are lower limits, so small pictures do not shrink a row.
    list->SetItemHeight(std::max(CComboBoxSuper::kRowHeight, height + 2));
    row->SetHeight(std::max(row->GetHeight(), height + 4));
    return list;
}

// Shows a style list: the names preceded by two blanks, each with its
// picture, or "** VARIES **" when the entities' names differ or the name is
// "?".
template <class Table, class Picture>
void FillStyleList(CComboBox& list, const Table& table, const CString& current, bool common, Picture picture)
{
    // The row value is the style's index in the table, not its position in the list. Skipped null
    // or unnamed styles leave gaps in the values, and CheckKindChanges hands the chosen value back
    // to GetAt.
    for (int i = 0; i < table.GetSize(); ++i)
        if (const auto* style = table.GetAt(i); style && !style->m_name.IsEmpty())
            AddPictureRow(list, "  " + style->m_name, i, picture(*style));
    int value = table.Lookup(current);
    // A name shared by the whole group but absent from the table gets a row of its own at the end,
    // so the list can still show what the entities carry.
    if (value < 0 && common && current != "?") {
        AddRow(list, "  " + current, kUnlisted);
        value = kUnlisted;
    }
    ShowListValue(list, common && current != "?", value);
}

}  // namespace

// Adds the rows that depend on the group's kind. Regions get both their hatch and fill rows and
// the measures; points, texts, rich texts and dimensions get no measures from here; a kind without
// a case gets the measures alone.
void CObjectPropertiesDlg::BuildKindSection(CObjectTypeGroup& group)
{
    switch (group.key) {
    case CTLXCurve::kCircle:
        BuildCircle(group);
        break;
    case CTLXCurve::kPoint:
        BuildPoint(group);
        break;
    case CTLXCurve::kText:
        BuildText(group);
        break;
    case CTLXCurve::kRegion:
        BuildRegion(group);
        BuildMeasures(group);
        break;
    case CTLXCurve::kMetafileText:
        BuildRichText(group);
        break;
    case CTLXCurve::kDimLinear:
    case CTLXCurve::kDimFrame:
        BuildDimension(group);
        break;
    default:
        BuildMeasures(group);
        break;
    }
}

// Returns null when the tree makes no item, so callers check the result before they set a text.
CPropertyEditItem* CObjectPropertiesDlg::AddText(CPropertyItem* section, int row, unsigned labelId)
{
    auto* edit = m_tree.AddItemByIdIntKey(std::make_unique<CPropertyEditItem>(), section, row, labelId, 0);
    if (edit)
        edit->CreateEditor(0);
    return edit;
}

// The label serves twice, as the name of the row and as the caption of the button. The command is
// sent to this dialog, which is why `this` is passed along with it.
void CObjectPropertiesDlg::AddButton(CPropertyItem* section, int row, unsigned labelId, UINT command)
{
    auto* button = m_tree.AddItemByIdIntKey(std::make_unique<CPropertyButtonItem>(), section, row, labelId, 0);
    if (!button || !button->CreateButton(0))
        return;
    button->SetWindowText(Text(labelId));
    button->SetCommand(this, command);
}

void CObjectPropertiesDlg::BuildPoint(CObjectTypeGroup& group)
{
    const CTLXCurve& model = *group.model;
    const auto* point = model.GetKindDataAs<CCurvePointData>();
    if (!point)
        return;
    CPropertyItem* section = m_tree.AddCategory(GetCurveKindName(CTLXCurve::kPoint));
    // The symbol name is part of the point type.
    if (!group.common[kPropPointSymbol])
        group.common.reset(kPropPointType);
    m_pointSymbols = {CString()};
    // Runs parallel to m_pointSymbols: the same index gives the name and the symbol to draw. Both
    // start with an entry for the default, and null library slots are skipped in both, so the
    // index is not the library's own.
    std::vector<const CSymbol*> symbols = {nullptr};
    for (int i = 0; i < g_SymbolLibrary.GetSize(); ++i)
        if (const CSymbol* symbol = g_SymbolLibrary.GetAt(i)) {
            m_pointSymbols.push_back(symbol->m_name);
            symbols.push_back(symbol);
        }
    int current = 0;
    if (point->m_style == 1) {
        // The search starts after the first entry, so an empty label cannot match the blank name
        // that stands for the default.
        const auto found = std::find(m_pointSymbols.begin() + 1, m_pointSymbols.end(), point->m_label);
        current = int(found - m_pointSymbols.begin());
        // A symbol the library lacks is appended, and `current` already points at it. With three
        // library symbols the vector holds four entries, a failed search gives index 4, and the
        // push fills entry 4. The null symbol leaves the row without a picture.
        if (found == m_pointSymbols.end()) {
            m_pointSymbols.push_back(point->m_label);
            symbols.push_back(nullptr);
        }
    }
    CPropertyItem* typeRow = AddList(section, kPropPointType, printtext::IDS_POINT_TYPE, true);
    if (CComboBoxSuper* types = MakePictureList(typeRow, kSymbolPicture, kSymbolPicture)) {
        AddRow(*types, Text(printtext::IDS_DEFAULT), 0);
        for (size_t i = 1; i < m_pointSymbols.size(); ++i)
            AddPictureRow(*types, m_pointSymbols[i], int(i),
                          symbols[i] ? CreateSymbolPreview(*symbols[i], kSymbolPicture, kSymbolPicture, kSymbolMargin)
                                     : CBitmap());
        ShowListValue(*types, group.common[kPropPointType], current);
    }
    if (auto* sizes =
            dynamic_cast<CComboBox*>(AddList(section, kPropPointSizeType, printtext::IDS_POINT_SIZE_TYPE, false))) {
        AddRow(*sizes, Text(printtext::IDS_SIZE_RELATIVE), 0);
        AddRow(*sizes, Text(printtext::IDS_SIZE_ABSOLUTE), 1);
        ShowListValue(*sizes, group.common[kPropPointSizeType], point->m_sizeMode);
    }
    ShowNumber(AddNumber(section, kPropPointSize, Text(printtext::IDS_POINT_SIZE), false),
               group.common[kPropPointSize], point->m_size, 4);
    // The rotation is kept in radians and shown in degrees; CheckKindChanges converts the typed
    // number back.
    ShowNumber(AddNumber(section, kPropPointRotation, Text(printtext::IDS_POINT_ROTATION) + kDegrees, false),
               group.common[kPropPointRotation], ToDegrees(point->m_rotation), 2);
    // A position makes sense for a single point only, so a group of several ends here. The two
    // coordinate rows are read-only.
    if (group.count != 1)
        return;
    CPointArray at;
    if (!group.model->GetCharacteristicPoints(at) || at.IsEmpty())
        return;
    CPropertyItem* geometry = m_tree.AddCategoryById(printtext::IDS_GEOMETRY);
    ShowNumber(AddNumber(geometry, kPropX, Text(printtext::IDS_X_POSITION) + Unit(), true), true, at.GetAt(0)->x, 4);
    ShowNumber(AddNumber(geometry, kPropY, Text(printtext::IDS_Y_POSITION) + Unit(), true), true, at.GetAt(0)->y, 4);
}

void CObjectPropertiesDlg::BuildText(CObjectTypeGroup& group)
{
    CTLXCurve& model = *group.model;
    CPropertyItem* section = m_tree.AddCategory(GetCurveKindName(CTLXCurve::kText));
    if (CPropertyEditItem* content = AddText(section, kPropTextContent, printtext::IDS_TEXT_CONTENT))
        content->SetWindowText(group.common[kPropTextContent] ? model.GetTextContent() : Text(printtext::IDS_VARIES));
    if (CComboBoxSuper* styles = MakePictureList(AddList(section, kPropTextStyle, printtext::IDS_TEXT_STYLE, true),
                                                 kStylePictureWidth, kStylePictureHeight))
        FillStyleList(*styles, m_drawing.GetCurves()->GetTextStyles(), model.GetTextStyleName(),
                      group.common[kPropTextStyle], [](const CTextStyle& style) {
                          return DrawFontPreview(style, kStylePictureWidth, kStylePictureHeight, true);
                      });
    // The edit button is left out when the group differs in this property, so a local style edit
    // starts from a style the texts share.
    if (group.common[kPropTextStyleEdit])
        AddButton(section, kPropTextStyleEdit, printtext::IDS_MODIFY_TEXT_STYLE, kModifyTextStyle);
    // The vertex list needs a single entity whose own kind is plain text; the group's key alone
    // does not decide it.
    if (group.count == 1 && model.GetKind() == CTLXCurve::kText)
        BuildVertices(m_tree.AddCategoryById(printtext::IDS_GEOMETRY), model, false);
}

void CObjectPropertiesDlg::BuildRegion(const CObjectTypeGroup& group)
{
    const CTLXCurve& model = *group.model;
    CPropertyItem* section = m_tree.AddCategory(GetCurveKindName(CTLXCurve::kRegion));
    if (CComboBoxSuper* hatches = MakePictureList(AddList(section, kPropHatchStyle, printtext::IDS_HATCH_STYLE, true),
                                                  kStylePictureWidth, kStylePictureHeight)) {
        AddRow(*hatches, "  " + Text(printtext::IDS_NO_STYLE), kNoHatch);
        const CHatchPatternTable& table = m_drawing.GetCurves()->GetHatchStyles();
        // As in FillStyleList, the row value is the index in the table, and null patterns are
        // skipped without renumbering the rest.
        for (int i = 0; i < table.GetSize(); ++i)
            if (const CHatchPattern* pattern = table.GetAt(i))
                AddPictureRow(*hatches, "  " + pattern->m_name, i,
                              DrawHatchPreview(*pattern, kStylePictureWidth, kStylePictureHeight, kHatchMargin,
                                               m_drawing.GetPalette(), true));
        ShowListValue(*hatches, group.common[kPropHatchStyle], model.GetHatchStyle());
    }
    ShowNumber(AddNumber(section, kPropHatchScale, Text(printtext::IDS_HATCH_SCALE), false),
               group.common[kPropHatchScale], model.GetHatchScale(), 4);
    ShowNumber(AddNumber(section, kPropHatchAngle, Text(printtext::IDS_HATCH_ANGLE) + kDegrees, false),
               group.common[kPropHatchAngle], ToDegrees(model.GetHatchAngle()), 2);
    if (auto* colours = dynamic_cast<CComboBoxSuper*>(AddList(section, kPropFillColor, printtext::IDS_FILL_COLOR, true))) {
        CColorPickerDlg::FillImageList(*colours, m_drawing.GetPalette(), 7, true);
        // Removes the picker's row with the value -4, so that it cannot be chosen here and written
        // as a fill colour. A list without such a row is left alone.
        if (const int more = FindValue(*colours, -4); more >= 0)
            colours->DeleteString(more);
        ShowListValue(*colours, group.common[kPropFillColor], model.GetFillColor());
    }
    if (auto* percents =
            dynamic_cast<CComboBox*>(AddList(section, kPropFillTransparency, printtext::IDS_FILL_TRANSPARENCY, false))) {
        FillPercentCombo(*percents);
        // Gives each row its percentage as its value, read from the row's own text: atoi stops at
        // the first character that is not a digit, so "25%" becomes 25. ShowListValue and the
        // later check then work with the percentage instead of the row's position.
        for (int i = 0; i < percents->GetCount(); ++i)
            percents->SetItemData(i, std::atoi(percents->GetLBText(i).c_str()));
        ShowListValue(*percents, group.common[kPropFillTransparency], model.GetFillTransparency());
    }
}

void CObjectPropertiesDlg::BuildRichText(CObjectTypeGroup& group)
{
    const auto* data = group.model->GetKindDataAs<CCurveMetafileTextData>();
    if (!data)
        return;
    CPropertyItem* section = m_tree.AddCategory(GetCurveKindName(CTLXCurve::kMetafileText) + " RTF");
    ShowNumber(AddNumber(section, kPropRtfRotation, Text(printtext::IDS_RTF_ROTATION) + kDegrees, false),
               group.common[kPropRtfRotation], ToDegrees(data->m_rotation), 2);
    ShowNumber(AddNumber(section, kPropRtfMargin, Text(printtext::IDS_RTF_MARGIN), false),
               group.common[kPropRtfMargin], data->m_margin, 0);
    ShowNumber(AddNumber(section, kPropRtfScale, Text(printtext::IDS_RTF_SCALE), false), group.common[kPropRtfScale],
               data->m_textScale, 4);
    if (auto* white =
            dynamic_cast<CComboBox*>(AddList(section, kPropRtfBackground, printtext::IDS_RTF_BACKGROUND, false))) {
        AddRow(*white, Text(printtext::IDS_YES), 1);
        AddRow(*white, Text(printtext::IDS_NO), 0);
        // Any nonzero flag is shown as 1. CheckKindChanges reduces it in the same way, so a stored
        // 5 does not look like a change while "Yes" stays chosen.
        ShowListValue(*white, group.common[kPropRtfBackground], data->m_opaque != 0 ? 1 : 0);
    }
    // Content and vertices belong to one entity, so groups of several get neither the button nor
    // the list.
    if (group.count == 1) {
        AddButton(section, kPropRtfContent, printtext::IDS_MODIFY_TEXT, kModifyRichText);
        BuildVertices(m_tree.AddCategoryById(printtext::IDS_GEOMETRY), *group.model, false);
    }
}

// The style buttons of dimensions and framed texts stay hidden: no editor
// for them exists.
void CObjectPropertiesDlg::BuildDimension(const CObjectTypeGroup& group)
{
    const CTLXCurve& model = *group.model;
    CPropertyItem* section = m_tree.AddCategory(GetCurveKindName(CTLXCurve::kDimLinear));
    // The measurement and the forced text are shown for one linear dimension only. A framed text
    // reaches this function too, but gets just the style list.
    if (group.count == 1 && group.key == CTLXCurve::kDimLinear) {
        bool angle = false;
        // GetDimMeasurement reports through `angle` that the value is an angle; it then comes in
        // radians and is turned into degrees for display.
        double measured = model.GetDimMeasurement(angle);
        if (angle)
            measured = ToDegrees(measured);
        ShowNumber(AddNumber(section, kPropMeasurement, Text(printtext::IDS_MEASUREMENT), true), true, measured, 4);
        if (CPropertyEditItem* forced = AddText(section, kPropForcedText, printtext::IDS_FORCED_TEXT))
            forced->SetWindowText(model.GetDimText());
    }
    // The preview function returns an empty bitmap, so FillStyleList adds the names alone.
    if (auto* styles = dynamic_cast<CComboBox*>(AddList(section, kPropDimStyle, printtext::IDS_DIM_STYLE, false)))
        FillStyleList(*styles, m_drawing.GetCurves()->GetDimensionStyles(), model.GetDimStyleName(),
                      group.common[kPropDimStyle], [](const CDimStyle&) { return CBitmap(); });
}

// Fills a read-out table from the characteristic points. An entity that yields no points gets no
// list row, since the check comes before the item is added.
void CObjectPropertiesDlg::BuildVertices(CPropertyItem* section, CTLXCurve& entity, bool withSpans)
{
    CPointArray points;
    if (!entity.GetCharacteristicPoints(points) || points.IsEmpty())
        return;
    auto* list = m_tree.AddItemByIdIntKey(std::make_unique<CPropertyListItem>(), section, kPropVertices,
                                          printtext::IDS_VERTICES, 0);
    if (!list || !list->CreateList(0))
        return;
    const CString unit = Unit();
    std::vector<CString> headings = {Text(printtext::IDS_VERTEX_NUMBER), Text(printtext::IDS_VERTEX_X) + unit,
                                     Text(printtext::IDS_VERTEX_Y) + unit};
    if (withSpans) {
        headings.push_back(Text(printtext::IDS_VERTEX_ANGLE) + kDegrees);
        headings.push_back(Text(printtext::IDS_VERTEX_LENGTH) + unit);
    }
    std::vector<std::vector<CString>> rows;
    int island = 0;
    int number = 0;
    const CPoint2D* previous = nullptr;
    for (int i = 0; i < points.GetSize(); ++i) {
        const CPoint2D& p = *points.GetAt(i);
        // A point of kind 0 opens a new island: a title row goes in, numbering restarts at 1, and
        // the previous vertex is forgotten so that no span is measured across two islands.
        if (p.kind == 0) {
            rows.push_back({CString::Formatted(Text(printtext::IDS_ISLAND).c_str(), ++island)});
            number = 0;
            previous = nullptr;
        }
        std::vector<CString> row = {CString::Formatted("%d ", ++number), CString::Formatted("%.4f", p.x),
                                    CString::Formatted("%.4f", p.y)};
        if (withSpans) {
            // The span runs from the previous vertex to this one, and the first vertex of an
            // island shows zeros. From (0, 0) to (3, 4) the row gets the direction 53.1301 and the
            // length 5.0000.
            const double dx = previous ? p.x - previous->x : 0.0;
            const double dy = previous ? p.y - previous->y : 0.0;
            row.push_back(CString::Formatted("%.4f", previous ? ToDegrees(std::atan2(dy, dx)) : 0.0));
            row.push_back(CString::Formatted("%15.4f", std::hypot(dx, dy)));
        }
        rows.push_back(std::move(row));
        // Points into `points`, which must not change during the loop.
        previous = &p;
    }
    std::vector<size_t> widest(headings.size());
    for (size_t c = 0; c < headings.size(); ++c)
        widest[c] = size_t(headings[c].GetLength());
    // Columns are as wide as their longest text. Cells are trimmed first because the length is
    // padded to 15 characters. The first column is skipped, so the long island titles do not widen
    // it; it keeps the width of its heading.
    for (const auto& row : rows)
        for (size_t c = 1; c < row.size(); ++c)
        {
            CString cell = row[c];
            cell.Trim();
            widest[c] = std::max(widest[c], size_t(cell.GetLength()));
        }
    constexpr int kCharWidth = 7;
    constexpr int kPadding = 12;
    // Width is estimated from the character count: a longest text of 9 characters gives 9 * 7 + 12
    // = 75.
    for (size_t c = 0; c < headings.size(); ++c)
        list->InsertColumn(int(c), headings[c], c == 0 ? LVCFMT_CENTER : LVCFMT_RIGHT,
                           int(widest[c]) * kCharWidth + kPadding);
    for (const auto& row : rows) {
        const int at = list->InsertItem(list->GetItemCount(), row[0]);
        // Island titles have one cell, so this loop does nothing for them and their other columns
        // stay blank.
        for (size_t c = 1; c < row.size(); ++c)
            list->SetItemText(at, int(c), row[c]);
    }
    constexpr int kRowHeight = 17;
    // One extra row is counted for the headings. Four rows give 5 * 17 + 4 = 89; five would give
    // 106 and are held at 100.
    list->SetHeight(std::min(kVertexListMaxHeight, (int(rows.size()) + 1) * kRowHeight + 4));
}

// Locks the rows that have no effect under the hatch choice now in the list, which may not be
// applied yet. It does nothing unless a region group is shown and its hatch row exists.
void CObjectPropertiesDlg::FollowRegionRows()
{
    const CObjectTypeGroup* group = Shown();
    auto* hatch = group && group->key == CTLXCurve::kRegion
                      ? dynamic_cast<CComboBox*>(m_tree.FindItemIntKey(kPropHatchStyle))
                      : nullptr;
    if (!hatch)
        return;
    const int style = ListValue(*hatch);
    // Without a hatch, scale and angle are locked and the fill rows are open; with a pattern it is
    // the other way round. While the row shows that the regions vary, both pairs stay open, as the
    // group may hold regions of either sort.
    const bool patternRowsFixed = style == kNoHatch;
    const bool fillRowsFixed = style != kNoHatch && style != kVaries;
    for (int row : {kPropHatchScale, kPropHatchAngle})
        if (CPropertyItem* item = m_tree.FindItemIntKey(row))
            item->SetReadOnly(patternRowsFixed);
    for (int row : {kPropFillColor, kPropFillTransparency})
        if (CPropertyItem* item = m_tree.FindItemIntKey(row))
            item->SetReadOnly(fillRowsFixed);
}

// Compares the kind's rows with the model and queues one write for each change; the model itself
// is not touched here. The queued functions hold pointers and references to the model, the style
// tables and this dialog, so they must run while the group's model and its data still exist.
void CObjectPropertiesDlg::CheckKindChanges(CObjectTypeGroup& group, PendingWrites& writes)
{
    CTLXCurve& model = *group.model;
    CTLXCurves& curves = *m_drawing.GetCurves();
    // Queues a list row's choice. The value is copied into the queued function, so a later change
    // in the list does not alter it.
    auto pick = [&](int row, int current, std::function<void(int)> write) {
        if (const std::optional<int> value = ChosenChange(group, row, current))
            writes.emplace_back(row, [write, v = *value] { write(v); });
    };
    // The same for a numeric row; `stored` turns the typed number into the stored unit, or refuses
    // it.
    auto type = [&](int row, double current, double step, const std::function<std::optional<double>(double)>& stored,
                    std::function<void(double)> write) {
        if (const std::optional<double> value = TypedChange(group, row, current, step, stored))
            writes.emplace_back(row, [write, v = *value] { write(v); });
    };
    switch (group.key) {
    case CTLXCurve::kPoint: {
        auto* point = model.GetKindDataAs<CCurvePointData>();
        if (!point)
            return;
        // Relies on BuildPoint having filled m_pointSymbols for this group: the search skips the
        // first entry, so the vector must not be empty.
        const auto found = std::find(m_pointSymbols.begin() + 1, m_pointSymbols.end(), point->m_label);
        const int symbol = point->m_style == 1 && found != m_pointSymbols.end() ? int(found - m_pointSymbols.begin()) : 0;
        // One choice sets two fields that have to agree: a symbol row sets style 1 and its name,
        // while the default row sets style 0 and clears the name.
        pick(kPropPointType, symbol, [this, point](int v) {
            point->m_style = v > 0 ? 1 : 0;
            point->m_label = v > 0 && size_t(v) < m_pointSymbols.size() ? m_pointSymbols[size_t(v)] : CString();
        });
        // The type write above already sets the symbol name, so this entry carries only the
        // property number and writes nothing. It must directly follow that pick: the queue may
        // hold earlier rows, and its last entry tells whether the type has changed.
        if (!writes.empty() && writes.back().first == kPropPointType)
            writes.emplace_back(kPropPointSymbol, [] {});
        pick(kPropPointSizeType, point->m_sizeMode, [point](int v) { point->m_sizeMode = v; });
        // Zero, negative and tiny sizes are raised to 0.0001 instead of being refused, so a point
        // keeps a positive size.
        type(kPropPointSize, point->m_size, kSizeStep,
             [](double v) -> std::optional<double> { return v > kSizeStep ? v : kSizeStep; },
             [point](double v) { point->m_size = v; });
        // A turn the other way is kept as the same direction within one turn.
        type(kPropPointRotation, point->m_rotation, kPointAngleStep,
             [](double degrees) -> std::optional<double> {
                 const double turn = 2.0 * std::numbers::pi;
                 // fmod keeps the sign of the typed angle, hence the added turn: -90 degrees
                 // becomes 270, and 450 becomes 90.
                 const double r = std::fmod(ToRadians(degrees), turn);
                 return r < 0.0 ? r + turn : r;
             },
             [point](double v) { point->m_rotation = v; });
        break;
    }
    case CTLXCurve::kText: {
        // An emptied content row is not taken as a change, so a text cannot be blanked from here.
        if (const std::optional<CString> text = TextChange(group, kPropTextContent, model.GetTextContent());
            text && !text->IsEmpty())
            writes.emplace_back(kPropTextContent, [&model, t = *text] { model.SetTextString(t); });
        const CTextStyleArray& styles = curves.GetTextStyles();
        const int named = styles.Lookup(model.GetTextStyleName());
        // A style name missing from the table is compared as kUnlisted, the value FillStyleList
        // gave to its extra row, so leaving that row chosen is no change.
        pick(kPropTextStyle, named < 0 ? kUnlisted : named, [&model, &styles](int v) {
            if (const CTextStyle* style = styles.GetAt(v))
                model.ApplyTextStyle(*style);
        });
        // The style is read when the write runs, not when it is queued, so m_localTextStyle has to
        // stay set until then.
        if (group.modified[kPropTextStyleEdit] && m_localTextStyle)
            writes.emplace_back(kPropTextStyleEdit, [this, &model] { model.ApplyTextStyle(*m_localTextStyle); });
        break;
    }
    case CTLXCurve::kRegion:
        pick(kPropHatchStyle, model.GetHatchStyle(), [&model](int v) { model.SetHatchStyle(int16_t(v)); });
        type(kPropHatchScale, model.GetHatchScale(), kScaleStep, Same, [&model](double v) { model.SetHatchScale(v); });
        type(kPropHatchAngle, model.GetHatchAngle(), kHatchAngleStep, Radians,
             [&model](double v) { model.SetHatchAngle(v); });
        pick(kPropFillColor, model.GetFillColor(), [&model](int v) { model.SetFillColor(int16_t(v)); });
        pick(kPropFillTransparency, model.GetFillTransparency(),
             [&model](int v) { model.SetFillTransparency(v); });
        break;
    case CTLXCurve::kMetafileText: {
        auto* data = model.GetKindDataAs<CCurveMetafileTextData>();
        if (!data)
            return;
        type(kPropRtfRotation, data->m_rotation, kRichAngleStep, Radians, [data](double v) { data->m_rotation = v; });
        // The margin is kept as a whole number from 0 to 100: 12.6 is stored as 13 and 150 is
        // refused. The condition is written as a negation so that a NaN is refused as well. A step
        // of 0.5 suits a row shown without decimals.
        type(kPropRtfMargin, data->m_margin, 0.5,
             [](double v) -> std::optional<double> {
                 if (!(v >= 0.0 && v <= 100.0))
                     return std::nullopt;
                 return std::round(v);
             },
             [data](double v) { data->m_margin = v; });
        type(kPropRtfScale, data->m_textScale, kScaleStep, Same, [data](double v) { data->m_textScale = v; });
        pick(kPropRtfBackground, data->m_opaque != 0 ? 1 : 0, [data](int v) { data->m_opaque = v; });
        if (group.modified[kPropRtfContent] && m_localRichText)
            writes.emplace_back(kPropRtfContent, [this, data] { data->m_richText = *m_localRichText; });
        break;
    }
    case CTLXCurve::kDimLinear:
    case CTLXCurve::kDimFrame: {
        const CDimStyleArray& styles = curves.GetDimensionStyles();
        const int named = styles.Lookup(model.GetDimStyleName());
        pick(kPropDimStyle, named < 0 ? kUnlisted : named, [&model, &styles](int v) {
            if (const CDimStyle* style = styles.GetAt(v))
                model.SetDimStyle(*style);
        });
        // Asked for framed texts and larger groups too, though BuildDimension makes this row only
        // for one linear dimension; it relies on TextChange giving none when the row is not in the
        // tree.
        if (const std::optional<CString> text = TextChange(group, kPropForcedText, model.GetDimText()))
            writes.emplace_back(kPropForcedText, [&model, t = *text] { model.SetDimText(t); });
        break;
    }
    default:
        break;
    }
}

void CObjectPropertiesDlg::SettleTextStyles(CObjectTypeGroup& group)
{
    if (group.key != CTLXCurve::kText || !group.modified[kPropTextStyle] || !group.modified[kPropTextStyleEdit])
        return;
    // For one text the local edit wins without a question, and the named style is dropped.
    if (group.count == 1) {
        group.modified.reset(kPropTextStyle);
        return;
    }
    CString chosen;
    if (auto* list = dynamic_cast<CComboBox*>(m_tree.FindItemIntKey(kPropTextStyle)); list && list->GetCurSel() >= 0)
    {
        // The list text starts with the two blanks FillStyleList adds, which must not show up in
        // the question.
        chosen = list->GetLBText(list->GetCurSel());
        chosen.Trim();
    }
    CString reapply = Text(printtext::IDS_REAPPLY_TEXT_STYLE);
    reapply.Replace("%1", chosen);
    // Yes keeps the named style and drops the local edit. No drops the named style and leads to a
    // second question about the local edit; a second No leaves neither pending.
    if (AfxMessageBox(reapply, MessageKind::Question) == Answer::Yes) {
        group.modified.reset(kPropTextStyleEdit);
        return;
    }
    group.modified.reset(kPropTextStyle);
    if (AfxMessageBox(Text(printtext::IDS_APPLY_LOCAL_TEXT_STYLE), MessageKind::Question) != Answer::Yes)
        group.modified.reset(kPropTextStyleEdit);
}

// Edits a copy of the model's style, so the entities stay as they are until Apply. The command is
// ignored when no text group is shown or the model has no style.
void CObjectPropertiesDlg::OnModifyTextStyle()
{
    CObjectTypeGroup* group = Shown();
    const CTextStyle* style = group && group->key == CTLXCurve::kText ? group->model->GetTextStyle() : nullptr;
    if (!style)
        return;
    // Only the first opening copies the model's style; later ones go on from the earlier edit.
    if (!m_localTextStyle)
        m_localTextStyle = *style;
    // Kept for comparison, so that confirming the dialog without altering anything does not mark
    // the row as changed.
    const CTextStyle before = *m_localTextStyle;
    CTextStyleDlg dialog(*m_localTextStyle, m_drawing.GetCurves()->GetTextStyles(), this);
    if (dialog.DoModal() == IDOK && !before.IsEqual(*m_localTextStyle))
        group->modified.set(kPropTextStyleEdit);
    // Passing false only refreshes the marks on the changed rows; nothing goes into the model yet.
    CheckChanges(false);
}

void CObjectPropertiesDlg::OnModifyRichText()
{
    CObjectTypeGroup* group = Shown();
    const auto* data = group && group->key == CTLXCurve::kMetafileText
                           ? group->model->GetKindDataAs<CCurveMetafileTextData>()
                           : nullptr;
    if (!data)
        return;
    CRichTextEditorDlg editor(this);
    // Reopening the editor continues from the text edited before, not from the one still stored in
    // the model.
    editor.SetContent(m_localRichText ? *m_localRichText : data->m_richText);
    editor.DoModal();
    // The edited text waits here; the model's own text is replaced only when the write queued by
    // CheckKindChanges runs.
    m_localRichText = editor.FreeContent();
    group->modified.set(kPropRtfContent);
    CheckChanges(false);
}
