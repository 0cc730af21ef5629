/*
 * Runs the layer manager on private copies: the constructor copies the drawing's layers into
 * m_table and the categories into m_categories, and edits go there. FillList rebuilds m_shown, the
 * rows on view, from m_table and the layers of referenced and multi-file drawings, filtered by the
 * chosen category, so a handler changes the data first and then calls it. Changes to file layers
 * wait in m_changes. No edit reaches the drawing until Commit, which writes the tables back,
 * replays the waiting changes and reloads the references.
 */
#include "resources/LayerManagerDlg.h"

#include "resources/LayerCategoryDlg.h"
#include "resources/LayerManagerDlgIds.h"
#include "resources/ResourceStrings.h"

#include "core/Globals.h"
#include "drawing/document/CadDrawingArray.h"
#include "drawing/document/DrawingCommit.h"
#include "drawing/document/DrawingObject.h"
#include "drawing/document/UndoStep.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/FileDialog.h"
#include "ui/WindowHelpers.h"

#include <set>

namespace {

using namespace LayerManagerDlgIds;

constexpr UINT kCurrentTimer = 1;
constexpr UINT kCurrentTimerMs = 250;

struct StateButton {
    UINT id;
    UINT bitmap;
    CLayerManagerDlg::State state;
    int value;
};

// Row order matters beyond the binding: OnInitDialog pairs row i with m_stateButtons[i] and with
// the tooltip string IDS_LAYERS_TURN_ON + i. The fifth row, kLockOn, has i = 4 and takes
// IDS_LAYERS_TURN_ON + 4, so moving a row means moving its string too.
constexpr StateButton kStateButtons[] = {
    {kTurnOn, 393, CLayerManagerDlg::State::kOn, 1},
    {kTurnOff, 394, CLayerManagerDlg::State::kOn, 0},
    {kAddOn, 401, CLayerManagerDlg::State::kAdd, 1},
    {kAddOff, 399, CLayerManagerDlg::State::kAdd, 0},
    {kLockOn, 400, CLayerManagerDlg::State::kLock, 1},
    {kLockOff, 398, CLayerManagerDlg::State::kLock, 0},
    {kSelectOn, 391, CLayerManagerDlg::State::kSelect, 1},
    {kSelectOff, 396, CLayerManagerDlg::State::kSelect, 0},
    {kSnapOn, 390, CLayerManagerDlg::State::kSnap, 1},
    {kSnapOff, 395, CLayerManagerDlg::State::kSnap, 0},
    {kPrintOn, 392, CLayerManagerDlg::State::kPrint, 1},
    {kPrintOff, 397, CLayerManagerDlg::State::kPrint, 0},
};

// The list column a state is recorded under in the change lists.
int StateColumn(CLayerManagerDlg::State state)
{
    switch (state) {
    case CLayerManagerDlg::State::kOn: return CLayerListCtrl::kOn;
    case CLayerManagerDlg::State::kAdd: return CLayerListCtrl::kAdd;
    case CLayerManagerDlg::State::kLock: return CLayerListCtrl::kLock;
    case CLayerManagerDlg::State::kSelect: return CLayerListCtrl::kSelect;
    case CLayerManagerDlg::State::kSnap: return CLayerListCtrl::kSnap;
    case CLayerManagerDlg::State::kPrint: return CLayerListCtrl::kPrint;
    }
    return CLayerListCtrl::kOn;
}

void SetState(CTLXLayer& layer, CLayerManagerDlg::State state, int value)
{
    switch (state) {
    case CLayerManagerDlg::State::kOn: layer.SetOn(value); break;
    case CLayerManagerDlg::State::kAdd: layer.SetAdd(value); break;
    case CLayerManagerDlg::State::kLock: layer.SetLock(value); break;
    case CLayerManagerDlg::State::kSelect: layer.SetSelectable(value); break;
    case CLayerManagerDlg::State::kSnap: layer.SetSnappable(value); break;
    case CLayerManagerDlg::State::kPrint: layer.SetPrint(value); break;
    }
}

// An exact copy, ids and current index kept: the stored form read back.
void CopyTable(const CTLXLayers& from, CTLXLayers& to)
{
    CMemFile bytes;
    from.Write(bytes);
    // Writing leaves the position at the end of the data, so Read needs the rewind. The name map
    // is rebuilt last, from the layers just read.
    bytes.SeekToBegin();
    to.Read(bytes);
    to.RebuildNameMap();
}

CString FileNameField() { return g_SharedFolder + "*.lay"; }

constexpr unsigned IDS_CURRENT_DRAWING = 63841;
const char* const kCategoriesFilter = "Layer categories file (*.lca)|*.lca||";
const char* const kAllLayersItem = "All layers";

CString CategoriesFileField() { return g_SharedFolder + "*.lca"; }

// Exact copies through the stored form.
void CopyCategories(const CLayerCategories& from, CLayerCategories& to)
{
    CMemFile bytes;
    from.Write(bytes);
    bytes.SeekToBegin();
    // The target is emptied before reading, so none of its earlier categories stay among the
    // copied ones.
    to.RemoveAll();
    to.Read(bytes);
}

void CopyCategory(const CLayerCategory& from, CLayerCategory& to)
{
    CMemFile bytes;
    {
        // The storing archive is flushed and destroyed within this block, so the buffer holds the
        // whole category before it is rewound and read.
        CArchive out(bytes, CArchive::store, StreamPurpose::MemorySnapshot);
        from.Write(out);
        out.Flush();
    }
    bytes.SeekToBegin();
    CArchive in(bytes, CArchive::load, StreamPurpose::MemorySnapshot);
    to.Read(in);
}

// A file layer as a category judges it: its own name and its registered
// states, with the On, Snap and Print the dialog shows for it.
CTLXLayer JudgedForm(const CTLXLayer& shown, const CLayerNameMap& registry)
{
    // The registry can hold several copies of a layer under one file and name; the first stands
    // for them, and with none the shown form is judged. On, Snap and Print come from the shown
    // layer because CollectLayers has already put the waiting changes on it, so rules on these
    // states agree with the list.
    const std::vector<CTLXLayer*>* copies = registry.Find(CLayerNameMap::MakeKey(shown.m_externalFile, shown.m_name));
    if (!copies || copies->empty())
        return shown;
    CTLXLayer judged = *copies->front();
    judged.m_on = shown.m_on;
    judged.m_snap = shown.m_snap;
    judged.m_print = shown.m_print;
    return judged;
}

// Names in first-come order, each once (any case).
class CNameList {
public:
    void Add(const CString& name)
    {
        // The insert tells whether the name is new, and the set ignores case: after DASHED, a
        // later Dashed is dropped and the first spelling stays.
        if (!name.IsEmpty() && m_seen.insert(name).second)
            m_names.push_back(name);
    }
    // Moves the names out but leaves m_seen filled, so a name added again afterwards would still
    // be dropped. Call it last.
    std::vector<CString> Take() { return std::move(m_names); }

private:
    std::set<CString, CStringLessNoCase> m_seen;
    std::vector<CString> m_names;
};

}  // namespace

void CLayerManagerDlg::CManagerList::OnSelectionChanged()
{
    if (!m_owner.m_selectingRows)
        m_owner.UpdateStatus();
}

// Rows selected one by one each tell the dialog; counting them after each
// would cost the square of the rows, so the status follows once at the end.
void CLayerManagerDlg::SelectRowsQuietly(const std::function<void()>& select)
{
    // The flag silences OnSelectionChanged until select returns. It is a plain bool, so select
    // must not call this method again: the inner call would clear the flag early.
    m_selectingRows = true;
    select();
    m_selectingRows = false;
    UpdateStatus();
}

CLayerManagerDlg::CLayerManagerDlg(const CLayerManagerInputs& inputs, CWnd* parent)
    : CContextDialog(kTemplate, parent), m_in(inputs)
{
    RegisterResourceStrings();
    BindCommand(kNewLayer, "CLayerManagerDlg::OnNewLayer", [this] { OnNewLayer(); });
    BindCommand(kRemoveSelected, "CLayerManagerDlg::OnRemoveSelected", [this] { OnRemoveSelected(); });
    BindCommand(kSelectAll, "CLayerManagerDlg::OnSelectAll", [this] { OnSelectAll(true); });
    BindCommand(kUnselectAll, "CLayerManagerDlg::OnUnselectAll", [this] { OnSelectAll(false); });
    BindCommand(kSaveLayers, "CLayerManagerDlg::OnSave", [this] { OnSave(); });
    BindCommand(kLoadLayers, "CLayerManagerDlg::OnLoad", [this] { OnLoad(); });
    BindCommand(kMakeCurrent, "CLayerManagerDlg::OnMakeCurrent", [this] { OnMakeCurrent(); });
    BindCommand(kNewCategory, "CLayerManagerDlg::OnNewCategory", [this] { OnNewCategory(); });
    BindCommand(kEditCategory, "CLayerManagerDlg::OnEditCategory", [this] { OnEditCategory(); });
    BindCommand(kRemoveCategory, "CLayerManagerDlg::OnRemoveCategory", [this] { OnRemoveCategory(); });
    BindCommand(kSaveCategories, "CLayerManagerDlg::OnSaveCategories", [this] { OnSaveCategories(); });
    BindCommand(kLoadCategories, "CLayerManagerDlg::OnLoadCategories", [this] { OnLoadCategories(); });
    // Both sort buttons can share one action because FillList starts by reading the radio group
    // into m_sortMode.
    BindCommand(kSortByName, "CLayerManagerDlg::OnSort", [this] { FillList(true); });
    BindCommand(kSortById, "CLayerManagerDlg::OnSort", [this] { FillList(true); });
    for (const StateButton& button : kStateButtons) {
        BindCommand(button.id, "CLayerManagerDlg::OnState",
                    [this, button] { OnState(button.state, button.value); });
    }
    if (m_in.categories)
        CopyCategories(*m_in.categories, m_categories);
    // Without curves the table stays empty, and OnInitDialog and Commit stop early on the same
    // test.
    if (!m_in.curves)
        return;
    CopyTable(m_in.curves->GetLayers(), m_table);
    for (int i = 0; i < m_table.GetCount(); ++i) {
        CTLXLayer& layer = *m_table.GetItem(i);
        layer.m_lineTypeName = GetLineTypeCaption(m_in.curves->GetLineTypes(), layer.m_lineType);
    }
}

bool CLayerManagerDlg::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    if (!m_in.curves || !m_in.palette || !m_in.lineTypes || !m_in.lineWeights)
        return false;
    // Counting only: the dialog changes no drawing before Commit.
    m_in.curves->CountUsedLayers(true);
    if (m_in.multiFile) {
        for (int i = 0; i < m_in.multiFile->GetCount(); ++i) {
            if (CTLXCurves* curves = m_in.multiFile->GetAt(i)->GetCurves())
                curves->CountUsedLayers(true);
        }
    }
    // The order counts: the layers must be counted before the counts are copied, and the
    // registries filled before FillList collects file layers from them.
    CopyUsageCounts();
    FillRegistries();

    // The list takes the placeholder's place. Its rectangle comes in screen coordinates, so the
    // corner is converted and the size added again: a 400 by 250 placeholder at screen (300, 200),
    // with the client area starting at (100, 120), gives the rectangle 200, 80, 600, 330.
    CWnd* placeholder = GetDlgItem(kLayers);
    CRect rect;
    placeholder->GetWindowRect(rect);
    CPoint topLeft{rect.left, rect.top};
    ScreenToClient(topLeft);
    placeholder->ShowWindow(SW_HIDE);
    m_list.Create(this, kLayers, CRect{topLeft.x, topLeft.y, topLeft.x + rect.Width(), topLeft.y + rect.Height()});
    CLayerListInputs list;
    // The list gets the dialog's own tables, m_shown for its rows and m_table as the drawing's
    // table, so the real drawing's layers stay out of its reach.
    list.working = &m_shown;
    list.drawing = &m_table;
    list.palette = m_in.palette;
    list.lineTypes = m_in.lineTypes;
    list.lineWeights = m_in.lineWeights;
    list.pickers = m_in.pickers;
    list.changes[0] = &m_changes[0];
    list.changes[1] = &m_changes[1];
    list.mayPickLineTypes = m_in.mayPickLineTypes;
    list.mayPickLineWeights = m_in.mayPickLineWeights;
    m_list.SetInputs(list);
    m_list.SetupColumns();
    m_tree.Create(this, kCategories, TakePlaceholder(*this, kCategories), false);
    // FillTree deletes and selects items itself; the flag keeps those steps from being taken for a
    // choice by the user.
    m_tree.SetSelChangedHandler([this] {
        if (!m_fillingTree)
            OnCategoryChosen();
    });
    FillTree();
    FillList(false);

    const CString suffix = LoadResString(IDS_LAYERS_SELECTED_SUFFIX);
    for (size_t i = 0; i < m_stateButtons.size(); ++i) {
        const StateButton& button = kStateButtons[i];
        m_stateButtons[i].LoadBitmaps(button.bitmap);
        m_stateButtons[i].SetToolTipText(LoadResString(IDS_LAYERS_TURN_ON + unsigned(i)) + suffix);
    }
    // The direct call does the first check at once, without waiting for the first tick.
    SetTimer(kCurrentTimer, kCurrentTimerMs);
    OnTimer(kCurrentTimer);
    return true;
}

void CLayerManagerDlg::DoDataExchange(CDataExchange* pDX)
{
    for (size_t i = 0; i < m_stateButtons.size(); ++i)
        DDX_Control(pDX, kStateButtons[i].id, m_stateButtons[i]);
    // The group's first button, kSortByName, stands for 0 and the next for 1. CollectLayers sorts
    // by name at 0 and keeps table order otherwise.
    DDX_Radio(pDX, kSortByName, m_sortMode);
}

void CLayerManagerDlg::OnDestroy()
{
    KillTimer(kCurrentTimer);
    CContextDialog::OnDestroy();
}

void CLayerManagerDlg::OnTimer(UINT id)
{
    if (id != kCurrentTimer)
        return CContextDialog::OnTimer(id);
    // The current index is polled, so a change shows within about a quarter of a second whichever
    // path made it, and the text is set only when the index differs.
    if (m_table.GetCurrentIndex() == m_shownCurrent)
        return;
    m_shownCurrent = m_table.GetCurrentIndex();
    const CTLXLayer* current = m_table.GetCurrentLayer();
    if (CWnd* name = GetDlgItem(kCurrentName))
        name->SetWindowText(current ? current->m_name.c_str() : "");
}

void CLayerManagerDlg::FillRegistries()
{
    CTLXCurves& curves = *m_in.curves;
    // Both registries are emptied before they are filled, so a repeated call does not add the same
    // layers twice.
    m_xrefLayers.RemoveAll();
    RegisterReferences(curves, 0);
    m_multiFileLayers.RemoveAll();
    if (!m_in.multiFile)
        return;
    for (int i = 0; i < m_in.multiFile->GetCount(); ++i) {
        CCadDrawing* drawing = m_in.multiFile->GetAt(i);
        if (CTLXCurves* other = drawing->GetCurves())
            m_multiFileLayers.RegisterLayers(drawing->GetFileName(), other->GetLayers(), &other->GetLineTypes());
    }
}

// Depth first in entity order. The depth is bounded: a chain of references
// a thousand deep must not exhaust the stack.
void CLayerManagerDlg::RegisterReferences(CTLXCurves& curves, int depth)
{
    // The bound also ends references that lead back to a drawing already being walked.
    if (depth >= kLayerManagerReferenceDepth)
        return;
    for (int i = 0; i < curves.GetCount(); ++i) {
        const CTLXCurve* curve = curves.GetItem(i);
        if (!curve || curve->IsErased() || curve->GetKind() != CTLXCurve::kXRef)
            continue;
        const auto* xref = curve->GetKindDataAs<CCurveXRefData>();
        CTLXCurves* referenced = curve->GetXRefCurves();
        // If either is missing, neither this reference nor anything below it is registered.
        if (!xref || !referenced)
            continue;
        m_xrefLayers.RegisterLayers(xref->m_path, referenced->GetLayers(), &referenced->GetLineTypes());
        RegisterReferences(*referenced, depth + 1);
    }
}

void CLayerManagerDlg::CopyUsageCounts()
{
    // The two tables are matched by index, so their layers must stand at the same places. Where
    // the drawing has no layer to give, as for one added in the dialog, the count is 0, which lets
    // OnRemoveSelected remove it.
    const CTLXLayers& drawing = m_in.curves->GetLayers();
    for (int i = 0; i < m_table.GetCount(); ++i) {
        const CTLXLayer* counted = drawing.GetItem(i);
        m_table.GetItem(i)->m_useCount = counted ? counted->m_useCount : 0;
    }
}

// A file layer shows the changes the dialog keeps for it.
void CLayerManagerDlg::ApplyPendingChanges(CTLXLayer& layer) const
{
    // These are the three states OnState accepts for file layers. OnState records a change in both
    // lists, so reading the first is enough here.
    for (const int column : {int(CLayerListCtrl::kOn), int(CLayerListCtrl::kSnap), int(CLayerListCtrl::kPrint)}) {
        const CLayerChangeList::Change* change = m_changes[0].Find(layer.m_name, layer.m_externalFile, column);
        if (!change)
            continue;
        if (column == CLayerListCtrl::kOn)
            layer.SetOn(change->value);
        else if (column == CLayerListCtrl::kSnap)
            layer.SetSnappable(change->value);
        else
            layer.SetPrint(change->value);
    }
}

CLayerManagerDlg::LayerSpans CLayerManagerDlg::CollectLayers(CTLXLayers& into) const
{
    // The set orders the names without regard to case and the layers are then fetched by name.
    // Both branches leave out layers with an empty name.
    if (m_sortMode == 0) {
        std::set<CString, CStringLessNoCase> names;
        for (int i = 0; i < m_table.GetCount(); ++i) {
            const CTLXLayer& layer = *m_table.GetItem(i);
            if (!layer.m_name.IsEmpty())
                names.insert(layer.m_name);
        }
        for (const CString& name : names)
            into.AddLayer(*m_table.FindLayerByName(name), true);
    } else {
        for (int i = 0; i < m_table.GetCount(); ++i) {
            const CTLXLayer& layer = *m_table.GetItem(i);
            if (!layer.m_name.IsEmpty())
                into.AddLayer(layer, true);
        }
    }
    // The spans are end indices into the table being filled, which must be empty on entry. With 5
    // own layers, 3 from references and 2 from multi-file drawings, ownEnd is 5 and xrefEnd is 8,
    // so rows 0 to 4, 5 to 7 and 8 to 9 belong to the three sources.
    LayerSpans spans{into.GetCount(), 0};
    m_xrefLayers.CollectLayers("XRef", into, m_sortMode);
    spans.xrefEnd = into.GetCount();
    m_multiFileLayers.CollectLayers("MFile", into, m_sortMode);
    // Own layers are skipped because their changes are already in m_table; file layers are
    // collected from the registries, which learn of the changes only in Commit.
    for (int i = spans.ownEnd; i < into.GetCount(); ++i)
        ApplyPendingChanges(*into.GetItem(i));
    return spans;
}

void CLayerManagerDlg::BuildFilter(const CTLXLayers& all, LayerSpans spans, CLayerCategoryFilter& filter) const
{
    // The spans fit only the table CollectLayers has just filled. Once layers are filtered or
    // reordered, an index no longer tells the source.
    for (int i = 0; i < all.GetCount(); ++i) {
        const CTLXLayer& shown = *all.GetItem(i);
        if (i < spans.ownEnd)
            filter.Add(shown, kLayersOfDrawing);
        else if (i < spans.xrefEnd)
            filter.Add(shown, JudgedForm(shown, m_xrefLayers), kLayersOfXRef);
        else
            filter.Add(shown, JudgedForm(shown, m_multiFileLayers), kLayersOfMultiFile);
    }
}

void CLayerManagerDlg::FillList(bool keepSelection)
{
    // Reads the sort buttons into m_sortMode, which CollectLayers depends on.
    UpdateData(true);
    m_shown.RemoveAll();
    const LayerSpans spans = CollectLayers(m_shown);
    // Without a chosen category the list costs no judging.
    if (const CLayerCategory* category = m_categories.GetAt(m_category)) {
        CLayerCategoryFilter filter;
        BuildFilter(m_shown, spans, filter);
        // The filter's entries hold their own copies of the layers, so m_shown can be emptied and
        // refilled from them.
        m_shown.RemoveAll();
        filter.Collect(category, m_shown);
    }
    bool found = false;
    const CTLXLayer* current = m_table.GetCurrentLayer();
    // The current layer is looked up by name because sorting and filtering give m_shown other
    // indices than m_table.
    m_shown.SetCurrent(current ? m_shown.FindIndexByName(current->m_name, found) : -1);
    SelectRowsQuietly([&] { m_list.RefreshRows(keepSelection); });
}

void CLayerManagerDlg::UpdateStatus()
{
    const int selected = m_list.CountRows(kRowSelected);
    if (CWnd* status = GetDlgItem(kStatus)) {
        status->SetWindowText(
            CString::Formatted(LoadResString(IDS_LAYERS_SELECTED_OF).c_str(), selected, m_list.GetItemCount()));
    }
    // One selected row is enough to enable the button, even a file layer's; OnMakeCurrent then
    // does nothing, as OwnLayer returns null for it.
    if (CWnd* makeCurrent = GetDlgItem(kMakeCurrent))
        makeCurrent->EnableWindow(selected == 1);
}

std::vector<int> CLayerManagerDlg::SelectedRows() const
{
    std::vector<int> rows;
    // The search goes on behind the row given, hence -1 to start. With rows 2 and 5 selected it
    // yields 2, then 5, then a negative value that ends the loop. The numbers hold only until the
    // list is refilled.
    for (int row = m_list.FindNextRow(kRowSelected, -1); row >= 0; row = m_list.FindNextRow(kRowSelected, row))
        rows.push_back(row);
    return rows;
}

CTLXLayer* CLayerManagerDlg::OwnLayer(int row) const
{
    // Text in the file column marks a layer from another drawing, which m_table does not own.
    // Callers must handle the null.
    if (!m_list.GetItemText(row, CLayerListCtrl::kFile).IsEmpty())
        return nullptr;
    return m_table.FindLayerByName(m_list.GetItemText(row, CLayerListCtrl::kName));
}

void CLayerManagerDlg::SelectOnly(const CString& name)
{
    SelectRowsQuietly([&] {
        m_list.SetAllRowsState(kRowsAny, kRowNotSelected);
        const int row = m_list.FindRowByName(name);
        // The row can be missing, for instance when the chosen category does not take the layer.
        // Then nothing is selected.
        if (row >= 0) {
            m_list.SetRowState(row, kRowSelected | kRowFocused);
            m_list.EnsureVisible(row);
        }
    });
}

void CLayerManagerDlg::OnNewLayer()
{
    // Numbering starts at the table's size and goes up until a name is free: with 4 layers and
    // Layer4 taken, the new one becomes Layer5.
    int number = m_table.GetCount();
    bool found = true;
    CString name;
    while (found) {
        name = CString::Formatted("Layer%i", number++);
        m_table.FindIndexByName(name, found);
    }
    const std::vector<int> rows = SelectedRows();
    // The first selected row serves as the model if it is an own layer. It is copied by value
    // before AddLayer changes the table, and the copied use count is reset because no entity is on
    // the new layer yet.
    const CTLXLayer* model = rows.empty() ? nullptr : OwnLayer(rows.front());
    CTLXLayer layer = model ? *model : CTLXLayer();
    layer.m_name = name;
    layer.m_useCount = 0;
    m_table.AddLayer(layer);
    FillList(false);
    SelectOnly(name);
    m_list.SetFocus();
}

void CLayerManagerDlg::OnRemoveSelected()
{
    // The layers are deleted before the user is asked, so that the question can give the real
    // numbers. This snapshot is what a refusal restores, so it must be taken before the first
    // deletion.
    CMemFile snapshot;
    m_table.Write(snapshot);
    const std::vector<int> rows = SelectedRows();
    int deleted = 0;
    for (const int row : rows) {
        CTLXLayer* layer = OwnLayer(row);
        bool found = false;
        const int index = layer ? m_table.FindIndexByName(layer->m_name, found) : -1;
        // File layers, the current layer and layers in use are kept. The test of found comes first
        // because layer is null for a file row, and found is then false.
        if (!found || index == m_table.GetCurrentIndex() || layer->m_useCount > 0)
            continue;
        m_table.DeleteLayer(index);
        ++deleted;
    }
    // Nothing was deleted, so there is nothing to restore.
    if (deleted == 0) {
        AfxMessageBox(IDS_LAYERS_NONE_REMOVED, MessageKind::Info);
        UpdateStatus();
        return;
    }
    const int selected = int(rows.size());
    // With 5 rows selected, of which one is the current layer and one is in use, the question
    // receives 5, 3 and 2.
    const CString question = CString::Formatted(LoadResString(IDS_LAYERS_REMOVE_CONFIRM).c_str(), selected, deleted,
                                                selected - deleted);
    if (AfxMessageBox(question, MessageKind::Question) != Answer::Yes) {
        snapshot.SeekToBegin();
        m_table.Read(snapshot);
        m_table.RebuildNameMap();
        // The counts are taken from the drawing again, since the layers were replaced by the ones
        // read from the snapshot.
        CopyUsageCounts();
    }
    m_table.RebuildNameMap();
    FillList(true);
}

void CLayerManagerDlg::OnSelectAll(bool select)
{
    SelectRowsQuietly([&] { m_list.SetAllRowsState(kRowsAny, select ? kRowSelected : kRowNotSelected); });
    if (select)
        m_list.SetFocus();
}

void CLayerManagerDlg::OnState(State state, int value)
{
    // File layers can change only in these three states, the same ones ApplyPendingChanges shows
    // and Commit replays. Own layers take all six.
    const bool fileMayChange = state == State::kOn || state == State::kSnap || state == State::kPrint;
    for (const int row : SelectedRows()) {
        if (CTLXLayer* own = OwnLayer(row)) {
            SetState(*own, state, value);
            continue;
        }
        // The row's text is only the displayed name; the shown layer supplies the external file
        // that the change is recorded under.
        CTLXLayer* shown = m_shown.FindLayerByName(m_list.GetItemText(row, CLayerListCtrl::kName));
        if (!shown || !fileMayChange)
            continue;
        for (CLayerChangeList& changes : m_changes)
            changes.Record(shown->m_name, shown->m_externalFile, StateColumn(state), value);
    }
    FillList(true);
}

void CLayerManagerDlg::OnSave()
{
    CFileDialog dialog(false, "lay", FileNameField(), LoadResString(IDS_LAYERS_FILE_FILTER), this);
    if (dialog.DoModal() != IDOK)
        return;
    // Saves m_table as it stands in the dialog, with edits not yet committed. Changes waiting for
    // file layers are not part of it.
    m_table.SaveToFile(dialog.GetPathName());
}

void CLayerManagerDlg::OnLoad()
{
    CFileDialog dialog(true, "lay", FileNameField(), LoadResString(IDS_LAYERS_FILE_FILTER), this);
    if (dialog.DoModal() != IDOK)
        return;
    // The file is read into a separate table, so a failed load leaves m_table as it was.
    CTLXLayers loaded;
    if (!loaded.LoadFromFile(dialog.GetPathName()))
        return;
    m_table.MergeFromFile(loaded, m_in.curves->GetLineTypes());
    CopyUsageCounts();
    FillList(true);
}

void CLayerManagerDlg::OnMakeCurrent()
{
    const std::vector<int> rows = SelectedRows();
    CTLXLayer* layer = rows.size() == 1 ? OwnLayer(rows.front()) : nullptr;
    if (!layer)
        return;
    bool found = false;
    // The name is copied because FillList may move the layer to another row, which is then found
    // again by name. Only m_table's current layer changes here; the drawing follows in Commit.
    const CString name = layer->m_name;
    m_table.SetCurrent(m_table.FindIndexByName(name, found));
    FillList(true);
    m_list.EnsureVisible(m_list.FindRowByName(name));
}

void CLayerManagerDlg::Commit()
{
    if (!m_in.curves)
        return;
    CTLXCurves& curves = *m_in.curves;
    CopyTable(m_table, curves.GetLayers());
    if (m_in.categories)
        CopyCategories(m_categories, *m_in.categories);
    for (const auto& [key, change] : m_changes[0].GetChanges()) {
        (void)key;
        // A change does not say which registry its file belongs to, so it is offered to both, with
        // the file and layer name to find it by.
        for (CLayerNameMap* registry : {&m_xrefLayers, &m_multiFileLayers}) {
            switch (change.column) {
            case CLayerListCtrl::kOn: registry->SetOn(change.fileName, change.layerName, change.value); break;
            case CLayerListCtrl::kSnap: registry->SetSnap(change.fileName, change.layerName, change.value); break;
            case CLayerListCtrl::kPrint: registry->SetPrint(change.fileName, change.layerName, change.value); break;
            default: break;
            }
        }
    }
    // Reloading follows the registry updates. Counting and the selection filter come last, so that
    // they work on the new layer table and the reloaded references.
    curves.ReloadXRefs();
    if (m_in.multiFile)
        m_in.multiFile->ResetLayers();
    curves.CountUsedLayers(true);
    curves.ApplySelectionFilter();
}

int CLayerManagerDlg::MoveStrayEntities(CUndoStep& step)
{
    CTLXCurves& curves = *m_in.curves;
    int moved = 0;
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        if (entity.IsErased() || entity.GetKind() <= 0)
            continue;
        // An entity is a stray when its layer is missing or has an empty name. This is judged by
        // the drawing's own table, as the method runs before Commit copies m_table over it.
        const CTLXLayer* layer = curves.GetCurveLayer(entity);
        if (layer && !layer->m_name.IsEmpty())
            continue;
        // The old layer must be recorded before it is overwritten: for an entity on nameless layer
        // 7 the step keeps 7 while the entity goes to layer 0. Recorded afterwards, it would keep
        // 0.
        step.m_propertyChanges.AddLayerChange(entity.GetId(), int16_t(entity.GetLayer()));
        entity.SetLayer(0);
        ++moved;
    }
    return moved;
}

void CLayerManagerDlg::Commit(CDrawingObject& drawing)
{
    // Undo steps belong to one drawing, so for a different drawing the tables are committed
    // without moving strays.
    if (!m_in.curves || m_in.curves != drawing.GetCurves())
        return Commit();
    drawing.RunCommand([&] {
        // The lock is declared before the commit object and so is released after it, which keeps
        // the entities locked until the commit object is gone.
        auto lock = m_in.curves->LockEntities();
        CDrawingCommit commit(drawing, CUndoStep::kProperties);
        const int moved = MoveStrayEntities(commit.Step());
        if (moved > 0)
            commit.Push(CString::Formatted(LoadResString(IDS_LAYERS_STRAYS_MOVED).c_str(), moved));
        Commit();
    });
}

void CLayerManagerDlg::FillTree()
{
    // While this is set, selecting an item does not reach OnCategoryChosen. The list is therefore
    // not refilled from here, and callers whose change affects it call FillList themselves.
    m_fillingTree = true;
    m_tree.DeleteAllItems();
    const HTREEITEM all = m_tree.InsertItem(kAllLayersItem);
    HTREEITEM chosen = all;
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        const HTREEITEM item = m_tree.InsertItem(m_categories.GetAt(i)->m_name, all);
        // The index is stored plus one, leaving 0 for the root. OnCategoryChosen subtracts it
        // again: the third category is stored as 3 and read as 2, and the root's 0 becomes -1,
        // meaning no category.
        m_tree.SetItemData(item, uintptr_t(i + 1));
        if (i == m_category)
            chosen = item;
    }
    m_tree.Expand(all, TVE_EXPAND);
    m_tree.SelectItem(chosen);
    m_fillingTree = false;
    UpdateCategoryButtons();
}

void CLayerManagerDlg::OnCategoryChosen()
{
    const HTREEITEM item = m_tree.GetSelectedItem();
    m_category = item ? int(m_tree.GetItemData(item)) - 1 : -1;
    UpdateCategoryButtons();
    FillList(true);
}

void CLayerManagerDlg::UpdateCategoryButtons()
{
    const bool categories = m_in.categories != nullptr;
    // An m_category of -1 has to give null from GetAt; FillList and the handlers for editing and
    // removing rely on this as well.
    const bool chosen = categories && m_categories.GetAt(m_category);
    for (const UINT id : {kNewCategory, kSaveCategories, kLoadCategories}) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(categories);
    }
    for (const UINT id : {kEditCategory, kRemoveCategory}) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(chosen);
    }
}

bool CLayerManagerDlg::EditCategory(CLayerCategory& category, int index)
{
    // All layers are collected anew instead of taking m_shown, which may already be narrowed to
    // the chosen category.
    CTLXLayers all;
    const LayerSpans spans = CollectLayers(all);
    CLayerCategoryFilter filter;
    BuildFilter(all, spans, filter);

    CLayerCategoryInputs in;
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        // The category being edited is left out so that it may keep its own name. A new one passes
        // -1, which matches no index, so every existing name is taken.
        if (i != index)
            in.takenNames.push_back(m_categories.GetAt(i)->m_name);
    }
    // This points to a local object, which is enough because DoModal returns before the filter
    // goes out of scope.
    in.layers = &filter;
    in.drawingLayers = &m_table;
    in.palette = m_in.palette;
    in.lineTypes = m_in.lineTypes;
    in.lineWeights = m_in.lineWeights;
    in.pickers = m_in.pickers;
    CNameList lineTypes;
    // The wildcard goes in first and so heads the choices. Names from the drawing's line type
    // table follow, then those of the layers, each kept once.
    lineTypes.Add("*");
    const CLineTypeTable& table = m_in.curves->GetLineTypes();
    for (int i = 0; i < table.GetSize(); ++i)
        lineTypes.Add(table.GetAt(i)->m_name);
    CNameList files;
    files.Add("*");
    files.Add(LoadResString(IDS_CURRENT_DRAWING));
    for (int i = 0; i < all.GetCount(); ++i) {
        lineTypes.Add(all.GetItem(i)->m_lineTypeName);
        if (i >= spans.ownEnd)
            files.Add(all.GetItem(i)->m_externalFile);
    }
    in.lineTypeNames = lineTypes.Take();
    in.fileNames = files.Take();
    CLayerCategoryDlg dialog(category, std::move(in), this);
    return dialog.DoModal() == IDOK;
}

void CLayerManagerDlg::OnNewCategory()
{
    if (!m_in.categories)
        return;
    CLayerCategory category;
    category.m_name = m_categories.MakeUniqueName();
    if (!EditCategory(category, -1))
        return;
    // The category joins the list only after OK, so cancelling leaves no trace. It is added at the
    // end, which makes its index the size minus one: the fourth category gets 3.
    CopyCategory(category, *m_categories.AddNew());
    m_category = m_categories.GetSize() - 1;
    FillTree();
    FillList(true);
}

void CLayerManagerDlg::OnEditCategory()
{
    CLayerCategory* chosen = m_categories.GetAt(m_category);
    if (!chosen)
        return;
    CLayerCategory edited;
    // The dialog changes rules as they are edited, so it works on a copy that replaces the
    // original only after OK.
    CopyCategory(*chosen, edited);
    if (!EditCategory(edited, m_category))
        return;
    CopyCategory(edited, *chosen);
    FillTree();
    FillList(true);
}

void CLayerManagerDlg::OnRemoveCategory()
{
    if (!m_categories.GetAt(m_category))
        return;
    m_categories.RemoveAt(m_category);
    // Reset before FillTree, which then selects the root instead of the category that moved into
    // the freed index.
    m_category = -1;
    FillTree();
    FillList(true);
}

void CLayerManagerDlg::OnSaveCategories()
{
    CFileDialog dialog(false, "lca", CategoriesFileField(), kCategoriesFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Writes the dialog's categories, including changes that Commit has not yet passed on.
    m_categories.SaveFile(dialog.GetPathName());
}

// A damaged or newer file is refused with its message and adds nothing.
void CLayerManagerDlg::OnLoadCategories()
{
    // Commit passes categories on only when the caller supplied a list, so without one nothing is
    // loaded.
    if (!m_in.categories)
        return;
    CFileDialog dialog(true, "lca", CategoriesFileField(), kCategoriesFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    if (m_categories.LoadFile(dialog.GetPathName()))
        FillTree();
}
