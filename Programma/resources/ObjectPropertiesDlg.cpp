/*
 * Shows the selected objects grouped by kind and lets the user edit one group at a time in a
 * property tree. OnInitDialog gathers the groups and ShowGroup builds the rows from the group's
 * model curve. A committed edit reaches OnPropertyTreeNotify, which updates dependent rows and has
 * CheckChanges compare them with the model and mark what differs. Apply writes the marked values
 * into the model, passes the groups to ApplyObjectGroup and rebuilds the tree. A row whose value
 * is not common to the group reads as varying, and counts as unedited until that is replaced.
 */
#include "resources/ObjectPropertiesDlg.h"

#include "resources/ObjectPropertiesDlgIds.h"
#include "resources/PrintTexts.h"

#include "ui/ColorPickerDlg.h"
#include "ui/PropertyComboBoxItem.h"
#include "ui/PropertyEditItem.h"
#include "ui/PropertyImageComboItem.h"
#include "ui/WindowHelpers.h"
#include "drawing/document/DrawingObject.h"
#include "drawing/entities/CurveKindName.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/LineWeightTable.h"
#include "platform/Reporter.h"
#include "platform/widgets/DataExchange.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kMoreColours = -4;
// Serves both as the smallest scale that can be stored and as the smallest difference that counts
// as a change.
constexpr double kLeastLineTypeScale = 0.001;
// Matches the four decimals shown: a radius of 2.00004 reads back from its row as 2.0000, and the
// difference of 0.00004 is not taken for an edit.
constexpr double kRadiusStep = 0.0001;
constexpr int kTreeOptions = kPropertyTreeNotify | kPropertyTreeCategoryColors;

CString Text(unsigned id)
{
    return PrintText(id);
}

// The rows handled here and in WriteModelValue must stay the same as the list CheckChanges walks;
// another row would read as 0 and be written nowhere.
int ModelValue(const CTLXCurve& model, int row)
{
    switch (row) {
    case kPropLayer:
        return model.GetLayer();
    case kPropColor:
        return model.GetColor();
    case kPropLineType:
        return model.GetLineType();
    case kPropLineWeight:
        return model.GetLineWeight();
    default:
        return 0;
    }
}

// The model takes 16-bit values, so the values stored with the list rows have to fit that range.
void WriteModelValue(CTLXCurve& model, int row, int value)
{
    switch (row) {
    case kPropLayer:
        model.SetLayer(int16_t(value));
        break;
    case kPropColor:
        model.SetColor(int16_t(value));
        break;
    case kPropLineType:
        model.SetLineType(int16_t(value));
        break;
    case kPropLineWeight:
        model.SetLineWeight(int16_t(value));
        break;
    default:
        break;
    }
}

}  // namespace

using namespace objectrows;

// The drawing is held by reference and must outlive the dialog. The redraw function may be empty;
// Apply tests it before the call.
CObjectPropertiesDlg::CObjectPropertiesDlg(CDrawingObject& drawing, std::function<void()> redrawView, CWnd* parent)
    : CContextDialog(ObjectPropertiesDlgIds::kTemplate, parent), m_drawing(drawing),
      m_redrawView(std::move(redrawView))
{
}

bool CObjectPropertiesDlg::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    m_tree.Create(this, kTreeId, TakePlaceholder(*this, ObjectPropertiesDlgIds::kTreePlace), kTreeOptions);
    m_tree.SetNotifyWindow(true, this);
    BindCommand(ObjectPropertiesDlgIds::kApply, "CObjectPropertiesDlg::OnApply", [this] { Apply(); });
    BindCommand(kModifyTextStyle, "CObjectPropertiesDlg::OnModifyTextStyle", [this] { OnModifyTextStyle(); });
    BindCommand(kModifyRichText, "CObjectPropertiesDlg::OnModifyRichText", [this] { OnModifyRichText(); });
    m_typeList.SetChosenHandler([this] { OnTypeChosen(); });
    // Without curves there are no groups and the dialog opens with an empty tree. BuildGeneral,
    // Unit and Apply run their work only for a shown group, and so count on GetCurves() being
    // there.
    if (CTLXCurves* curves = m_drawing.GetCurves())
        m_groups = GatherObjectGroups(*curves);
    FillTypeList();
    ShowGroup(m_groups.empty() ? -1 : 0);
    return true;
}

void CObjectPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, ObjectPropertiesDlgIds::kTypeList, m_typeList);
    DDX_Control(pDX, ObjectPropertiesDlgIds::kApply, m_apply);
}

void CObjectPropertiesDlg::OnSize(UINT type, int cx, int cy)
{
    CContextDialog::OnSize(type, cx, cy);
    PlaceTree();
}

void CObjectPropertiesDlg::PlaceTree()
{
    // Size messages can arrive before OnInitDialog has made the tree.
    if (!m_tree.IsWindow() || !m_apply.IsWindow())
        return;
    CRect client;
    GetClientRect(client);
    const CRect list = ChildRectInClient(*this, ObjectPropertiesDlgIds::kTypeList);
    const CRect button = ChildRectInClient(*this, ObjectPropertiesDlgIds::kApply);
    // The list's left edge sets all the spacing: at 10, the tree keeps 10 from both sides of the
    // window and 5 from the list above and the button below.
    const int margin = list.left;
    m_tree.MoveWindow(CRect{margin, list.bottom + margin / 2, client.right - margin, button.top - margin / 2});
}

// The group on show, or null for -1 or an entry past the end. The pointer goes into m_groups, so
// it holds only while that vector keeps its elements in place.
CObjectTypeGroup* CObjectPropertiesDlg::Shown()
{
    return m_shownEntry >= 0 && size_t(m_shownEntry) < m_groups.size() ? &m_groups[size_t(m_shownEntry)] : nullptr;
}

// Used for the type list and for both questions, so a group is called the same in each.
CString CObjectPropertiesDlg::GroupName(const CObjectTypeGroup& group) const
{
    if (group.IsAll())
        return Text(printtext::IDS_ALL_SELECTED);
    CString name = GetCurveKindName(group.key);
    if (group.key == CTLXCurve::kMetafileText)
        name += " RTF";
    return name;
}

void CObjectPropertiesDlg::FillTypeList()
{
    m_typeList.ResetContent();
    // Rows follow the order of m_groups because OnTypeChosen uses the row's position as the group
    // index; the key stored with the row is not used for that.
    for (const CObjectTypeGroup& group : m_groups)
        AddRow(m_typeList, CString::Formatted("%s (%d)", GroupName(group).c_str(), group.count), group.key);
    m_typeList.SetCurSel(m_groups.empty() ? -1 : 0);
    m_typeList.EnableWindow(m_groups.size() > 1);
}

void CObjectPropertiesDlg::OnTypeChosen()
{
    const int entry = m_typeList.GetCurSel();
    // Choosing the same entry again must not rebuild the tree, which would drop pending edits
    // without asking.
    if (entry == m_shownEntry)
        return;
    // On refusal the list goes back to the group whose rows are still in the tree.
    if (AskToDrop())
        ShowGroup(entry);
    else
        m_typeList.SetCurSel(m_shownEntry);
}

// True when nothing is pending or the user lets it go.
bool CObjectPropertiesDlg::AskToDrop()
{
    const CObjectTypeGroup* group = Shown();
    // The rows are read again here, so the answer rests on what they hold now and not only on the
    // last notification.
    if (!group || !CheckChanges(false))
        return true;
    CString question = Text(printtext::IDS_CANCEL_MODIFICATIONS);
    question.Replace("%1", GroupName(*group));
    return AfxMessageBox(question, MessageKind::Question) == Answer::Yes;
}

// Rebuilds the tree for an entry and starts it with no pending edits; -1 leaves it empty. Apply
// also uses it to show the group afresh after writing.
void CObjectPropertiesDlg::ShowGroup(int entry)
{
    // While set, OnPropertyTreeNotify ignores commits, so filling the rows is not taken for
    // editing by the user.
    m_building = true;
    m_shownEntry = entry;
    m_tree.DeleteAllItems();
    m_apply.EnableWindow(false);
    // What these hold belongs to the rows just deleted and must not carry over to the next group.
    m_localTextStyle.reset();
    m_localRichText.reset();
    CObjectTypeGroup* group = Shown();
    if (group) {
        group->modified.reset();
        BuildGeneral(*group, m_tree.AddCategoryById(printtext::IDS_GENERAL));
        BuildKindSection(*group);
        m_tree.ExpandAll();
        // Has to be called here because notifications are ignored during the build; later commits
        // make the same call.
        FollowRegionRows();
    }
    m_tree.UpdateAndRedraw();
    m_building = false;
}

// Adds a drop-down row, with pictures or plain, and returns it as the common item type.
// BuildGeneral casts it back to a combo box to fill it; a null result fails that cast, and the row
// is then left out.
CPropertyItem* CObjectPropertiesDlg::AddList(CPropertyItem* section, int row, unsigned labelId, bool image)
{
    CPropertyItem* item = nullptr;
    if (image) {
        auto* list = m_tree.AddItemByIdIntKey(std::make_unique<CPropertyImageComboItem>(), section, row, labelId, 0);
        if (list)
            list->CreateEditor();
        item = list;
    } else {
        auto* list = m_tree.AddItemByIdIntKey(std::make_unique<CPropertyComboBoxItem>(), section, row, labelId, 0);
        if (list)
            list->CreateEditor();
        item = list;
    }
    return item;
}

// Calculated rows are made read-only, which also makes TypedChange pass over them.
CPropertyEditItem* CObjectPropertiesDlg::AddNumber(CPropertyItem* section, int row, const CString& label,
                                                   bool readOnly)
{
    auto* edit = m_tree.AddItemIntKey(std::make_unique<CPropertyEditItem>(), section, row, label, nullptr);
    if (!edit)
        return nullptr;
    edit->CreateEditor(readOnly ? 0 : UINT(CPropertyEditItem::kRealNumber));
    edit->SetReadOnly(readOnly);
    return edit;
}

// Accepts null so that AddNumber can be nested in the call. Without a common value the row gets
// the "varies" text in place of a number.
void CObjectPropertiesDlg::ShowNumber(CPropertyEditItem* item, bool common, double value, int decimals)
{
    if (!item)
        return;
    if (common)
        item->SetDoubleText(value, decimals);
    else
        item->SetWindowText(Text(printtext::IDS_VARIES));
}

void CObjectPropertiesDlg::BuildGeneral(const CObjectTypeGroup& group, CPropertyItem* section)
{
    const CTLXCurve& model = *group.model;
    CTLXCurves& curves = *m_drawing.GetCurves();
    if (group.applicable[kPropId]) {
        auto* id = m_tree.AddItemIntKey(std::make_unique<CPropertyEditItem>(), section, kPropId, "Id", nullptr);
        if (id) {
            id->CreateEditor(0);
            id->SetReadOnly(true);
            // An id means something for a single object only, so several show as varying.
            id->SetWindowText(group.count == 1 ? CString::Formatted("%d", int(group.firstId))
                                               : Text(printtext::IDS_VARIES));
        }
    }
    if (group.applicable[kPropColor]) {
        if (auto* colours = dynamic_cast<CComboBoxSuper*>(AddList(section, kPropColor, printtext::IDS_COLOR, true))) {
            CColorPickerDlg::FillImageList(*colours, m_drawing.GetPalette(), 7, true);
            // The entry with this value is taken out, so that -4 cannot be picked and written to
            // the model as a colour.
            if (const int more = FindValue(*colours, kMoreColours); more >= 0)
                colours->DeleteString(more);
            ShowListValue(*colours, group.common[kPropColor], model.GetColor());
        }
    }
    if (group.applicable[kPropLayer]) {
        if (auto* layers = dynamic_cast<CComboBox*>(AddList(section, kPropLayer, printtext::IDS_LAYER, false))) {
            const CTLXLayers& table = curves.GetLayers();
            for (int i = 0; i < table.GetCount(); ++i)
                AddRow(*layers, table.GetLayer(i).m_name, i);
            ShowListValue(*layers, group.common[kPropLayer], model.GetLayer());
        }
    }
    if (group.applicable[kPropLineType]) {
        if (auto* types = dynamic_cast<CComboBox*>(AddList(section, kPropLineType, printtext::IDS_LINETYPE, false))) {
            const CLineTypeTable& table = curves.GetLineTypes();
            // These three are added apart from the table's own entries, with their special index
            // as the row's value.
            for (int index : {kLineTypeByLayer, kLineTypeByBlock, kLineTypeSolid})
                AddRow(*types, GetLineTypeCaption(table, index), index);
            // Entries without a caption are skipped, so position and index can part: if entry 1
            // has none, entry 2 stands in row 4 after the three special rows and entry 0. The
            // index is therefore stored as the row's value.
            for (int i = 0; i < table.GetSize(); ++i)
                if (const CString caption = GetLineTypeCaption(table, i); !caption.IsEmpty())
                    AddRow(*types, caption, i);
            ShowListValue(*types, group.common[kPropLineType], model.GetLineType());
        }
    }
    if (group.applicable[kPropLineWeight]) {
        if (auto* weights =
                dynamic_cast<CComboBox*>(AddList(section, kPropLineWeight, printtext::IDS_LINEWEIGHT, false))) {
            const CLineWeightTable& table = m_drawing.GetLineWeights();
            // The row's value is the weight itself, not its place in the table, because that is
            // what the model holds.
            for (int i = 0; i < table.GetWeightCount(); ++i)
                AddRow(*weights, table.GetWeightName(i), table.GetWeightAt(i));
            ShowListValue(*weights, group.common[kPropLineWeight], model.GetLineWeight());
        }
    }
    if (group.applicable[kPropLineTypeScale])
        ShowNumber(AddNumber(section, kPropLineTypeScale, Text(printtext::IDS_LINETYPE_SCALE), false),
                   group.common[kPropLineTypeScale], model.GetLineTypeScale(), 3);
}

CString CObjectPropertiesDlg::Unit() const
{
    return " (" + m_drawing.GetCurves()->GetUnitShortName() + ")";
}

CString CObjectPropertiesDlg::AreaUnit() const
{
    return " (" + m_drawing.GetCurves()->GetUnitShortName() + Text(printtext::IDS_SQUARE) + ")";
}

// One circle gets its own measures, several get totals. For r = 3 the rows read 6.0000 for the
// diameter, 18.8496 for the circumference and 28.2743 for the area.
void CObjectPropertiesDlg::BuildCircle(const CObjectTypeGroup& group)
{
    const CString unit = Unit();
    const CString area = AreaUnit();
    CPropertyItem* section = m_tree.AddCategoryById(printtext::IDS_GEOMETRY);
    const double r = group.firstRadius;
    const bool one = group.count == 1;
    ShowNumber(AddNumber(section, kPropRadius, Text(printtext::IDS_RADIUS) + unit, false), group.common[kPropRadius],
               r, 4);
    if (one) {
        // CheckChanges reads the radius row, not this one, among its common rows; an edit here
        // gets there through FollowCircleRows, which rewrites the radius.
        ShowNumber(AddNumber(section, kPropDiameter, Text(printtext::IDS_DIAMETER) + unit, false), true, 2.0 * r, 4);
        ShowNumber(AddNumber(section, kPropCircumference, Text(printtext::IDS_CIRCUMFERENCE) + unit, true), true,
                   2.0 * std::numbers::pi * r, 4);
        ShowNumber(AddNumber(section, kPropArea, Text(printtext::IDS_AREA) + area, true), true,
                   std::numbers::pi * r * r, 4);
        CPoint2D centre;
        group.model->GetSegmentCentre(0, centre);
        ShowNumber(AddNumber(section, kPropX, Text(printtext::IDS_X_CENTER) + unit, true), true, centre.x, 4);
        ShowNumber(AddNumber(section, kPropY, Text(printtext::IDS_Y_CENTER) + unit, true), true, centre.y, 4);
    } else {
        ShowNumber(AddNumber(section, kPropCircumference, Text(printtext::IDS_TOTAL_LENGTH) + unit, true), true,
                   group.totalLength, 4);
        ShowNumber(AddNumber(section, kPropArea, Text(printtext::IDS_AREA) + area, true), true, group.totalArea, 4);
    }
}

void CObjectPropertiesDlg::BuildMeasures(CObjectTypeGroup& group)
{
    const int kind = group.key;
    // Polylines are in neither set, since they may be open or closed. A kind in neither set that
    // is not a polyline gets no section here.
    const bool lengthOnly = kind == CTLXCurve::kLine || kind == CTLXCurve::kArc || kind == CTLXCurve::kSpline ||
                            kind == CTLXCurve::kEllipticalArc;
    const bool closedKind = kind == CTLXCurve::kEllipse || kind == CTLXCurve::kSmartShape ||
                            kind == CTLXCurve::kRegion;
    if (!lengthOnly && !closedKind && kind != CTLXCurve::kPolyline)
        return;
    CPropertyItem* section = m_tree.AddCategoryById(printtext::IDS_GEOMETRY);
    if (group.count == 1) {
        // A single curve is asked whether it is closed. A closed spline thus gets an area too but
        // keeps the label "length", while a closed polyline gets "perimeter".
        const bool closed = closedKind || !group.model->IsOpenCurve();
        const unsigned lengthLabel = closed && !lengthOnly ? printtext::IDS_PERIMETER : printtext::IDS_LENGTH;
        ShowNumber(AddNumber(section, kPropCircumference, Text(lengthLabel) + Unit(), true), true, group.firstLength,
                   4);
        if (closed)
            ShowNumber(AddNumber(section, kPropArea, Text(printtext::IDS_AREA) + AreaUnit(), true), true,
                       group.firstArea, 4);
        BuildVertices(section, *group.model, kind == CTLXCurve::kLine || kind == CTLXCurve::kPolyline);
        return;
    }
    ShowNumber(AddNumber(section, kPropCircumference, Text(printtext::IDS_TOTAL_LENGTH) + Unit(), true), true,
               group.totalLength, 4);
    // With several objects the kind alone decides, so splines show no area here even when some are
    // closed.
    if (!lengthOnly) {
        const unsigned areaLabel = kind == CTLXCurve::kSmartShape ? printtext::IDS_AREA : printtext::IDS_TOTAL_AREA;
        ShowNumber(AddNumber(section, kPropArea, Text(areaLabel) + AreaUnit(), true), true, group.totalArea, 4);
    }
}

// Keeps radius and diameter in step after one of them was edited, and recalculates the measures of
// a single circle. It changes rows only; the model waits for Apply.
void CObjectPropertiesDlg::FollowCircleRows(int editedRow)
{
    CObjectTypeGroup* group = Shown();
    if (!group || group->key != CTLXCurve::kCircle || (editedRow != kPropRadius && editedRow != kPropDiameter))
        return;
    auto* edited = dynamic_cast<CPropertyEditItem*>(m_tree.FindItemIntKey(editedRow));
    // With mixed radii, a row still reading as varying has no number to follow.
    if (!edited || (ReadsVaries(*edited) && !group->common[kPropRadius]))
        return;
    const double typed = ReadNumber(*edited);
    // Text that gives no finite number leaves the other rows as they were.
    if (!std::isfinite(typed))
        return;
    const double r = editedRow == kPropRadius ? typed : typed / 2.0;
    // A missing row is passed over, as the diameter is when several circles are shown.
    auto show = [this](int row, double value) {
        if (auto* item = dynamic_cast<CPropertyEditItem*>(m_tree.FindItemIntKey(row)))
            item->SetDoubleText(value, 4);
    };
    // A typed diameter of 10 gives r = 5 and puts 5.0000 in the radius row; a typed radius of 5
    // puts 10.0000 in the diameter row.
    show(editedRow == kPropRadius ? kPropDiameter : kPropRadius, editedRow == kPropRadius ? 2.0 * r : r);
    // For several circles these rows hold totals, which one radius cannot give without the count,
    // so they stay until the tree is rebuilt.
    if (group->count == 1) {
        show(kPropCircumference, 2.0 * std::numbers::pi * r);
        show(kPropArea, std::numbers::pi * r * r);
    }
    m_tree.UpdateAndRedraw();
}

std::optional<int> CObjectPropertiesDlg::ChosenChange(const CObjectTypeGroup& group, int row, int current)
{
    auto* list = dynamic_cast<CComboBox*>(m_tree.FindItemIntKey(row));
    if (!list || !group.applicable[size_t(row)])
        return std::nullopt;
    const int value = ListValue(*list);
    // The model's own value counts as a choice when the group is mixed: if the model is on layer 3
    // and others are not, picking 3 must still reach those others.
    if (value == kVaries || (value == current && group.common[size_t(row)]))
        return std::nullopt;
    return value;
}

// Returns the value to store for an edited number, or nothing when the row is untouched,
// unreadable or unchanged. The stored function turns what was typed into what the model would
// hold, and may refuse it.
std::optional<double> CObjectPropertiesDlg::TypedChange(const CObjectTypeGroup& group, int row, double current,
                                                        double step,
                                                        const std::function<std::optional<double>(double)>& stored)
{
    auto* edit = dynamic_cast<CPropertyEditItem*>(m_tree.FindItemIntKey(row));
    if (!edit || edit->IsReadOnly())
        return std::nullopt;
    const bool common = group.common[size_t(row)];
    if (ReadsVaries(*edit) && !common)
        return std::nullopt;
    const double typed = ReadNumber(*edit);
    if (!std::isfinite(typed))
        return std::nullopt;
    // Conversion comes before the comparison: a scale typed as 0 becomes 0.001, which is no change
    // if the model already has 0.001.
    const std::optional<double> value = stored(typed);
    // The step matters only for a common value; in a mixed group even the model's own number is a
    // change for the rest.
    if (!value || (std::fabs(*value - current) < step && common))
        return std::nullopt;
    return value;
}

std::optional<CString> CObjectPropertiesDlg::TextChange(const CObjectTypeGroup& group, int row,
                                                        const CString& current)
{
    auto* edit = dynamic_cast<CPropertyEditItem*>(m_tree.FindItemIntKey(row));
    if (!edit)
        return std::nullopt;
    const bool common = group.common[size_t(row)];
    const CString text = edit->GetWindowText();
    // Text is compared exactly, and clearing a text that was not empty is a change too.
    if ((ReadsVaries(*edit) && !common) || (text == current && common))
        return std::nullopt;
    return text;
}

// Compares the rows with the model, marks those that differ and enables Apply by the result. With
// write false the model's values are not touched by the collected writes; with true they are
// carried out as well. The return value tells whether any row is marked.
bool CObjectPropertiesDlg::CheckChanges(bool write)
{
    CObjectTypeGroup* group = Shown();
    if (!group)
        return false;
    CTLXCurve& model = *group->model;
    // Writes are collected first and run later, so every row is compared with the model as it was.
    PendingWrites writes;
    for (int row : {kPropColor, kPropLayer, kPropLineType, kPropLineWeight})
        if (const std::optional<int> value = ChosenChange(*group, row, ModelValue(model, row)))
            writes.emplace_back(row, [&model, row, v = *value] { WriteModelValue(model, row, v); });
    if (group->applicable[kPropLineTypeScale])
        if (const auto scale = TypedChange(*group, kPropLineTypeScale, model.GetLineTypeScale(),
                                           kLeastLineTypeScale, [](double v) -> std::optional<double> {
                                               return v > kLeastLineTypeScale ? v : kLeastLineTypeScale;
                                           }))
            writes.emplace_back(kPropLineTypeScale, [&model, v = *scale] { model.SetLineTypeScale(float(v)); });
    if (group->applicable[kPropRadius])
        if (const auto radius = TypedChange(*group, kPropRadius, group->firstRadius, kRadiusStep,
                                            [](double v) -> std::optional<double> { return v; }))
            writes.emplace_back(kPropRadius, [&model, v = *radius] {
                CPoint2D centre;
                // A circle is set as a whole, so its present centre is read and given back; if
                // there is none, the radius is not written.
                if (model.GetSegmentCentre(0, centre))
                    model.SetCircle(centre.x, centre.y, v);
            });
    // Rows of the particular kind add to the same list, and are marked and written with the
    // general ones.
    CheckKindChanges(*group, writes);
    for (const auto& [row, take] : writes)
        group->modified.set(size_t(row));
    if (write) {
        SettleTextStyles(*group);
        // The mark is tested again, so a write runs only if its row is still marked after
        // SettleTextStyles.
        for (const auto& [row, take] : writes)
            if (group->modified[size_t(row)])
                take();
    }
    const bool any = group->modified.any();
    m_apply.EnableWindow(any);
    return any;
}

// Asks, then writes the edits of the shown group. False means nothing was pending, the user said
// no, or ApplyObjectGroup reported no change; after a no the edits stay in the tree.
bool CObjectPropertiesDlg::Apply()
{
    CObjectTypeGroup* group = Shown();
    if (!group || !CheckChanges(false))
        return false;
    CString question = Text(printtext::IDS_APPLY_MODIFICATIONS);
    question.Replace("%1", GroupName(*group));
    if (AfxMessageBox(question, MessageKind::Question) != Answer::Yes)
        return false;
    // The model must hold the new values before the next call, which is given the groups and not
    // what was typed.
    CheckChanges(true);
    const bool changed = ApplyObjectGroup(*m_drawing.GetCurves(), m_groups, size_t(m_shownEntry));
    if (changed) {
        m_result = 1;
        if (m_redrawView)
            m_redrawView();
    }
    // BuildCircle and CheckChanges work from this copy, so it is renewed before the tree is built
    // again; otherwise the old radius would show.
    group->firstRadius = CircleRadius(*group->model);
    ShowGroup(m_shownEntry);
    return changed;
}

void CObjectPropertiesDlg::OnOK()
{
    // The result is not used: OK closes the dialog even when the user refuses the question, and
    // the edits are then dropped.
    Apply();
    EndDialog(IDOK);
}

void CObjectPropertiesDlg::OnCancel()
{
    // A no keeps the dialog open with its edits. Groups already applied are not taken back here.
    if (AskToDrop())
        EndDialog(IDCANCEL);
}

intptr_t CObjectPropertiesDlg::OnPropertyTreeNotify(const PropertyTreeNotify& notify)
{
    if (m_building || notify.code != kPropertyCommitted || !notify.item)
        return 0;
    // The order counts: a typed diameter must reach the radius row before CheckChanges reads it.
    FollowCircleRows(m_tree.GetItemIntKey(notify.item));
    FollowRegionRows();
    CheckChanges(false);
    return 0;
}
