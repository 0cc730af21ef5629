/*
 * Manages two sets of line types side by side, the library kept as files in a folder and the table
 * of the drawing, and copies types between them. All edits go to working copies: the drawing's
 * table is copied on construction, the library's on its first change. Each handler takes the table
 * index from the selected row, changes a copy and refills the list. OnOK only takes the scales and
 * the chosen type; Commit is a separate call that moves the copies into the curves, the files and
 * the program's library. Removed types are remembered until then, by index for the drawing and by
 * name for the library.
 */
#include "resources/LineTypeManagerDlg.h"
#include "ui/WindowHelpers.h"

#include "resources/LineTypeEditorDlg.h"
#include "resources/LineTypeManagerDlgIds.h"
#include "resources/ResourceStrings.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/render/LineTypePreview.h"
#include "drawing/styles/ResourceFolder.h"
#include "platform/File.h"
#include "platform/MemFile.h"
#include "platform/StoredPath.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"
#include "platform/widgets/DataExchange.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using namespace LineTypeManagerDlgIds;

constexpr int kPreviewWidth = 150;
constexpr int kPreviewHeight = 16;
// Means that no single row is selected. It has to differ from the data of every row, which is a
// table index or kLineTypeSolid.
constexpr int kNoRow = -10;
constexpr int kUniqueNameTries = 10000;

// Key of m_removedNames, in upper case so that "Dash" and "DASH" are one entry. The unsigned char
// parameter matters, as toupper is undefined for negative char values.
std::string NameKey(const CString& name)
{
    std::string key = name.str();
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return key;
}

// The next candidate of the file-name rule: a counter of at most two digits
// after the last underscore goes up by one, else "_1" is appended.
CString NextCandidate(const CString& name)
{
    const int underscore = name.ReverseFind('_');
    // "Dash_9" gives "Dash_10" and "Dash_99" gives "Dash_100", but "Dash_100" has three characters
    // after the underscore and gives "Dash_100_1". A tail that is no positive number, as in
    // "Dash_ab", also gets "_1" appended.
    if (underscore >= 0 && name.GetLength() - underscore - 1 <= 2) {
        const int number = std::atoi(name.Mid(underscore + 1));
        if (number > 0)
            return CString::Formatted("%s_%i", name.Left(underscore).c_str(), number + 1);
    }
    return name + "_1";
}

}  // namespace

// A free name comes back unchanged; with "Dash" and "Dash_1" taken, "Dash" becomes "Dash_2". The
// limit on tries ends the loop even if the last candidate is taken too.
CString MakeUniqueLineTypeName(const CLineTypeTable& table, const CString& name)
{
    CString candidate = name;
    for (int tries = 0; table.Lookup(candidate) >= 0 && tries < kUniqueNameTries; ++tries)
        candidate = NextCandidate(candidate);
    return candidate;
}

void CLineTypeManagerDlg::CTypeList::OnSelectionChanged() { m_owner.UpdateButtons(); }

CLineTypeManagerDlg::CLineTypeManagerDlg(CTLXCurves& curves, const CLineTypeTable& library,
                                         const CString& libraryFolder, bool offerSolidLine, CWnd* parent)
    : CContextDialog(kTemplate, parent),
      m_curves(curves),
      m_libraryOnOpening(library),
      m_folder(libraryFolder),
      m_offerSolidLine(offerSolidLine)
{
    RegisterResourceStrings();
    // Working on a copy leaves the curves' own table alone until Commit, so cancelling needs no
    // undo.
    m_drawing.CopyFrom(curves.GetLineTypes());
    for (int i = 0; i < m_drawing.GetSize(); ++i)
        m_drawing.GetAt(i)->ComputePatternLength();
    BindCommand(kNewLineType, "CLineTypeManagerDlg::OnNew", [this] { OnNew(); });
    BindCommand(kModifyLibrary, "CLineTypeManagerDlg::OnModifyLibrary", [this] { OnModifyLibrary(); });
    BindCommand(kRemoveLibrary, "CLineTypeManagerDlg::OnRemoveLibrary", [this] { OnRemoveLibrary(); });
    BindCommand(kCloneLibrary, "CLineTypeManagerDlg::OnCloneLibrary", [this] { OnCloneLibrary(); });
    BindCommand(kAddToDrawing, "CLineTypeManagerDlg::OnAddToDrawing", [this] { OnAddToDrawing(); });
    BindCommand(kModifyDrawing, "CLineTypeManagerDlg::OnModifyDrawing", [this] { OnModifyDrawing(); });
    BindCommand(kRemoveDrawing, "CLineTypeManagerDlg::OnRemoveDrawing", [this] { OnRemoveDrawing(); });
    BindCommand(kCloneDrawing, "CLineTypeManagerDlg::OnCloneDrawing", [this] { OnCloneDrawing(); });
    BindCommand(kAddToLibrary, "CLineTypeManagerDlg::OnAddToLibrary", [this] { OnAddToLibrary(); });
}

void CLineTypeManagerDlg::SetUpList(CTypeList& list, CImageList& images, UINT id)
{
    list.Create(this, id, TakePlaceholder(*this, id));
    list.InsertColumn(0, LoadResString(IDS_LINETYPE_PREVIEW_COLUMN), LVCFMT_LEFT, 300);
    list.InsertColumn(1, LoadResString(IDS_DESCRIPTION_COLUMN), LVCFMT_LEFT, 180);
    list.SetSingleSelection(true);
    images.Create(kPreviewWidth, kPreviewHeight);
    list.SetImageList(&images);
}

bool CLineTypeManagerDlg::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    CenterWindow();
    // Looked up once: selection changes enable them, and a lookup walks every control.
    for (const UINT id : {kModifyLibrary, kRemoveLibrary, kCloneLibrary, kAddToDrawing})
        if (CWnd* button = GetDlgItem(id))
            m_libraryButtons.push_back(button);
    for (const UINT id : {kModifyDrawing, kRemoveDrawing, kCloneDrawing, kAddToLibrary})
        if (CWnd* button = GetDlgItem(id))
            m_drawingButtons.push_back(button);
    SetUpList(m_libraryList, m_libraryImages, kLibrary);
    SetUpList(m_drawingList, m_drawingImages, kDrawing);
    // Both lists must exist before the first fill, because UpdateButtons, called at its end, reads
    // the selection of both.
    FillLibrary(Library().GetSize() - 1);
    FillDrawing(m_drawing.GetSize() - 1);
    return true;
}

void CLineTypeManagerDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, kGlobalScale, m_globalScale);
    DDX_Text(pDX, kObjectScale, m_objectScale);
}

// The select argument is a table index, not a row. The two differ once a type without a name is
// skipped or the solid row comes first: for types A, unnamed, B the rows are 0 and 1 but carry the
// data 0 and 2.
void CLineTypeManagerDlg::FillList(CTypeList& list, CImageList& images, const CLineTypeTable& table, bool withSolid,
                                   int select)
{
    list.DeleteAllItems();
    images.RemoveAll();
    std::vector<CListCtrl::Item> rows;
    rows.reserve(size_t(table.GetSize()) + 1);
    if (withSolid) {
        CLineType solid(LoadResString(IDS_SOLID_LINE));
        // The images have just been cleared, so this one gets number 0, which the row below names
        // directly.
        images.Add(DrawLineTypePreview(solid, kPreviewWidth, kPreviewHeight), CLR_INVALID);
        rows.push_back({{solid.m_name}, 0, kLineTypeSolid});
    }
    int selectRow = -1;
    for (int i = 0; i < table.GetSize(); ++i) {
        const CLineType& lineType = *table.GetAt(i);
        // Removing a type from the drawing clears its name and leaves the record in place; such
        // records are not offered.
        if (lineType.m_name.IsEmpty())
            continue;
        // Every change of the table fills the list again, so the row's type
        // is still the one at this index when its row first shows.
        const int image = images.AddDeferred(
            [&table, i] {
                // Runs later, when the image is needed, and reads the table through a reference,
                // so the table has to outlive the list's images.
                const CLineType* shown = table.GetAt(i);
                return shown ? DrawLineTypePreview(*shown, kPreviewWidth, kPreviewHeight) : CBitmap();
            },
            CLR_INVALID);
        // Taken before the row is appended, so the current size is the number this row will get.
        if (i == select)
            selectRow = int(rows.size());
        rows.push_back({{lineType.m_name, lineType.m_description}, image, i});
    }
    list.AppendItems(rows);
    if (selectRow >= 0) {
        list.SetItemState(selectRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.EnsureVisible(selectRow);
    }
    UpdateButtons();
}

// The library as it stands now. Call it again after EditLibrary: a reference taken before the
// first edit still means the opening table.
const CLineTypeTable& CLineTypeManagerDlg::Library() const
{
    return m_editedLibrary ? *m_editedLibrary : m_libraryOnOpening;
}

// Makes the working copy on first use. Handlers call it only once a change is certain, because the
// mere existence of the copy tells Commit to look at the files.
CLineTypeTable& CLineTypeManagerDlg::EditLibrary()
{
    if (!m_editedLibrary) {
        m_editedLibrary.emplace();
        m_editedLibrary->CopyFrom(m_libraryOnOpening);
    }
    return *m_editedLibrary;
}

void CLineTypeManagerDlg::FillLibrary(int select) { FillList(m_libraryList, m_libraryImages, Library(), false, select); }

void CLineTypeManagerDlg::FillDrawing(int select)
{
    FillList(m_drawingList, m_drawingImages, m_drawing, m_offerSolidLine, select);
}

int CLineTypeManagerDlg::SelectedData(const CTypeList& list) const
{
    const std::vector<int> rows = list.GetSelectedRows();
    return rows.size() == 1 ? int(list.GetItemData(rows.front())) : kNoRow;
}

void CLineTypeManagerDlg::UpdateButtons()
{
    // Selection changes may arrive while only one of the lists has been created.
    if (!m_libraryList.IsWindow() || !m_drawingList.IsWindow())
        return;
    const bool library = SelectedData(m_libraryList) >= 0;
    for (CWnd* button : m_libraryButtons)
        button->EnableWindow(library);
    // Data below 0 leaves the buttons disabled, since the handlers need a real table index.
    const bool drawing = SelectedData(m_drawingList) >= 0;
    for (CWnd* button : m_drawingButtons)
        button->EnableWindow(drawing);
}

void CLineTypeManagerDlg::OnNew()
{
    CLineType lineType(LoadResString(IDS_LINETYPE_NONAME));
    // A new type begins with its start point, a pen-down step with X 5 and a pen-up step with X 5.
    lineType.m_dashPoints.AddXY(0.0, 0.0, 0);
    lineType.m_dashPoints.AddXY(5.0, 0.0, 1);
    lineType.m_dashPoints.AddXY(5.0, 0.0, 0);
    CLineTypeEditorDlg editor(lineType, Library(), m_globalScale, true, this);
    if (editor.DoModal() != IDOK)
        return;
    // EditLibrary runs before FillLibrary looks up the table, so the list is filled from the
    // edited copy even on the first change.
    FillLibrary(EditLibrary().Add(lineType));
}

void CLineTypeManagerDlg::OnModifyLibrary()
{
    const int index = SelectedData(m_libraryList);
    if (index < 0)
        return;
    CLineType edited(*Library().GetAt(index));
    const CString before = edited.m_name;
    CLineTypeEditorDlg editor(edited, Library(), m_globalScale, true, this);
    if (editor.DoModal() != IDOK)
        return;
    // After a rename the old name's file has to go, so Commit is told about it. A change of case
    // alone is no removal; Commit then writes the file under the new spelling.
    if (edited.m_name.CompareNoCase(before) != 0)
        m_removedNames.insert(NameKey(before));
    CLineTypeTable& library = EditLibrary();
    // The old record goes before the new one is added, so an unchanged name does not clash with
    // itself. The type may land at another index, hence the selection by the result of Add.
    library.RemoveAt(index);
    FillLibrary(library.Add(edited));
}

void CLineTypeManagerDlg::OnRemoveLibrary()
{
    const int index = SelectedData(m_libraryList);
    if (index < 0 || AfxMessageBox(IDS_ARE_YOU_SURE, MessageKind::Question) != Answer::Yes)
        return;
    CLineTypeTable& library = EditLibrary();
    // The name must be noted before the record holding it is removed.
    m_removedNames.insert(NameKey(library.GetAt(index)->m_name));
    library.RemoveAt(index);
    // Selects the type that moved up, or the new last one; an emptied library gives -1 and no
    // selection.
    FillLibrary(std::min(index, library.GetSize() - 1));
}

void CLineTypeManagerDlg::OnCloneLibrary()
{
    const int index = SelectedData(m_libraryList);
    if (index < 0)
        return;
    CLineType clone(*Library().GetAt(index));
    clone.m_name = MakeUniqueLineTypeName(Library(), clone.m_name);
    FillLibrary(EditLibrary().Add(clone));
}

void CLineTypeManagerDlg::OnAddToDrawing()
{
    const int index = SelectedData(m_libraryList);
    if (index < 0)
        return;
    // A negative result is taken to mean that the drawing already has a type of this name.
    const int added = m_drawing.Add(*Library().GetAt(index));
    if (added < 0) {
        AfxMessageBox(IDS_LINETYPE_EXISTS, MessageKind::Info);
        return;
    }
    FillDrawing(added);
}

void CLineTypeManagerDlg::OnModifyDrawing()
{
    const int index = SelectedData(m_drawingList);
    if (index < 0)
        return;
    CLineType edited(*m_drawing.GetAt(index));
    // The name field is disabled here, so the user can change the pattern of a drawing's type but
    // not type another name.
    CLineTypeEditorDlg editor(edited, Library(), m_globalScale, false, this);
    if (editor.DoModal() != IDOK)
        return;
    // The record keeps its index: entities and layers store it.
    m_drawing.GetAt(index)->CopyFrom(edited);
    FillDrawing(index);
}

void CLineTypeManagerDlg::OnRemoveDrawing()
{
    const int index = SelectedData(m_drawingList);
    if (index < 0)
        return;
    // Counts the curves that carry the type themselves and adds the use count of each named layer
    // that has it: 3 such curves and a layer used 4 times make 7. A layer with a use count of 0
    // adds nothing, so it alone raises no question.
    int references = 0;
    for (int i = 0; i < m_curves.GetCount(); ++i) {
        const CTLXCurve* curve = m_curves.GetItem(i);
        if (curve && !curve->IsErased() && curve->GetLineType() == index)
            ++references;
    }
    // Has to come before the loop over the layers, which reads m_useCount.
    m_curves.CountUsedLayers(true);
    const CTLXLayers& layers = m_curves.GetLayers();
    for (int i = 0; i < layers.GetCount(); ++i) {
        const CTLXLayer& layer = *layers.GetItem(i);
        if (!layer.m_name.IsEmpty() && layer.m_lineType == index)
            references += layer.m_useCount;
    }
    if (references > 0) {
        const CString question =
            CString::Formatted(LoadResString(IDS_LINETYPE_REFERENCED).c_str(), references);
        if (AfxMessageBox(question, MessageKind::Question) != Answer::Yes)
            return;
    }
    // The curves and layers are not touched yet; Commit redirects whatever still has this index.
    m_removedDrawingTypes.insert(index);
    // Clearing the name instead of removing the record keeps the indexes of later types valid for
    // the entities and layers that store them.
    m_drawing.ClearName(index);
    FillDrawing(-1);
}

void CLineTypeManagerDlg::OnCloneDrawing()
{
    const int index = SelectedData(m_drawingList);
    if (index < 0)
        return;
    CLineType clone(*m_drawing.GetAt(index));
    clone.m_name = MakeUniqueLineTypeName(m_drawing, clone.m_name);
    FillDrawing(m_drawing.Add(clone));
}

void CLineTypeManagerDlg::OnAddToLibrary()
{
    const int index = SelectedData(m_drawingList);
    if (index < 0)
        return;
    const CLineType& lineType = *m_drawing.GetAt(index);
    // Library names become file names.
    if (!IsLineTypeFileName(lineType.m_name)) {
        AfxMessageBox(LineTypeNameRefusal(), MessageKind::Error);
        return;
    }
    if (Library().Lookup(lineType.m_name) >= 0) {
        AfxMessageBox(IDS_LINETYPE_EXISTS, MessageKind::Info);
        return;
    }
    // The name is in use again, so its earlier removal no longer applies.
    m_removedNames.erase(NameKey(lineType.m_name));
    FillLibrary(EditLibrary().Add(lineType));
}

void CLineTypeManagerDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // The sign is dropped and small values are raised: a global scale of -2 becomes 2 and 0
    // becomes 0.01, while an object scale of 0 becomes 0.0001.
    m_globalScale = std::max(std::fabs(m_globalScale), 0.01);
    m_objectScale = std::max(std::fabs(m_objectScale), 0.0001);
    const int chosen = SelectedData(m_drawingList);
    // Tested against kNoRow and not for being negative, so the solid line row counts as a choice
    // too. Without a selection m_chosen keeps its earlier value.
    if (chosen != kNoRow)
        m_chosen = chosen;
    EndDialog(IDOK);
}

// Applies the edits to the curves first, then to the files and last to the program's library. The
// result speaks only for the files: on false, the drawing and the library have taken the edits all
// the same.
bool CLineTypeManagerDlg::Commit(CLineTypeTable& programLibrary)
{
    for (int i = 0; i < m_curves.GetCount(); ++i) {
        CTLXCurve* curve = m_curves.GetItem(i);
        // Erased curves are included, although OnRemoveDrawing does not count them, because they
        // still hold the index.
        if (curve && m_removedDrawingTypes.count(curve->GetLineType()))
            curve->SetLineType(kLineTypeByLayer);
    }
    CTLXLayers& layers = m_curves.GetLayers();
    for (int i = 0; i < layers.GetCount(); ++i) {
        CTLXLayer& layer = *layers.GetItem(i);
        if (m_removedDrawingTypes.count(layer.m_lineType))
            layer.m_lineType = kLineTypeSolid;
    }
    m_curves.GetLineTypes().CopyFrom(m_drawing);
    // Without library edits no file is touched, and the copy is skipped when both names refer to
    // the same table.
    if (!m_editedLibrary) {
        if (&programLibrary != &m_libraryOnOpening)
            programLibrary.CopyFrom(m_libraryOnOpening);
        return true;
    }

    // The files first: the program's library may be the one the dialog was
    // opened on, and its types are what the edits are compared with.
    const CLineTypeTable& library = *m_editedLibrary;
    CString failed;
    for (int i = 0; i < library.GetSize(); ++i) {
        const CLineType& lineType = *library.GetAt(i);
        if (lineType.m_name.IsEmpty())
            continue;
        const CLineType* before = m_libraryOnOpening.FindByName(lineType.m_name);
        CMemFile now;
        CMemFile then;
        lineType.Write(now, false);
        // A type whose spelling and written bytes both match the opening library needs no new
        // file. A different spelling, even in case only, is written again.
        if (before && before->m_name == lineType.m_name) {
            before->Write(then, false);
            if (now.Data() == then.Data())
                continue;
        }
        const std::string path = JoinPath(m_folder.view(), (lineType.m_name + GetLinetypeFileExtension()).view());
        // The name is tested first, so a name that cannot be a file never reaches WriteFile;
        // either failure adds the path to the message and the loop goes on.
        if (!IsLineTypeFileName(lineType.m_name) || !lineType.WriteFile(path.c_str()))
            failed += "\n" + CString(path);
    }
    // The removed names are kept in upper case only, so the folder is listed to get the real
    // spelling of each file to delete.
    for (const CString& fileName : ListResourceFiles(m_folder, CString("*") + GetLinetypeFileExtension())) {
        const CString title = fileName.Left(fileName.GetLength() - int(std::strlen(GetLinetypeFileExtension())));
        // A removed name that is back in the library, say after "Dash" was renamed and a new
        // "Dash" made, keeps its file, which the loop above may just have written.
        if (!m_removedNames.count(NameKey(title)) || library.Lookup(title) >= 0)
            continue;
        const std::string path = JoinPath(m_folder.view(), fileName.view());
        // One file that cannot be removed is reported and does not stop the others.
        try {
            CFile::Remove(path.c_str());
        } catch (const CFileException&) {
            failed += "\n" + CString(path);
        }
    }
    programLibrary.CopyFrom(library);
    if (failed.IsEmpty())
        return true;
    AfxMessageBox("These line type files could not be written or removed:" + failed, MessageKind::Error);
    return false;
}
