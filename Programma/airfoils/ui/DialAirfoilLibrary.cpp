/*
 * Lists the airfoils of one library, draws the selected one and runs the menu's actions on them.
 * The list is filled by FillList or FillListFiltered, which read the controls, let CProfilo query
 * the database into the list and note their kind in m_lastFilterKind, so that Refill can repeat
 * the last one. Both end in UpdateControls, which loads the selected airfoil into m_shown for the
 * measures and for OnPaint. The connection comes from GetAirfoilDatabase, and SaveSettings closes
 * it, so anything read from the library must be read before that call.
 */
#include "airfoils/ui/DialAirfoilLibrary.h"

#include "airfoils/AirfoilDatabase.h"
#include "airfoils/AirfoilList.h"
#include "airfoils/ui/AirfoilImportWindow.h"
#include "airfoils/ui/AirfoilOutline.h"
#include "airfoils/ui/DialAirfoilInfo.h"
#include "airfoils/ui/DialAirfoilLibraryIds.h"

#include "ui/WindowHelpers.h"

#include "core/IniFile.h"

#include "platform/Reporter.h"
#include "platform/db/Database.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/WinApp.h"
#include "platform/widgets/WindowMenuBar.h"

namespace {

constexpr const char* kSection = "ArchivioCurvane";
constexpr UINT kMenu = 169;
constexpr int kInset = 5;

enum : UINT {
    ID_CHANGE_LIBRARY = 32821,
    ID_DEFAULT_LIBRARY = 32822,
    ID_DELETE_AIRFOIL = 32827,
    ID_IMPORT_PRO = 32900,
    ID_IMPORT_DAT = 32901,
    ID_IMPORT_COR = 32902,
    ID_ADJUST_COORDINATES = 32917,
    ID_ADJUST_ON_IMPORT = 32924,
    ID_IMPORT_KOO = 33030,
};

struct ImportKind {
    AirfoilFileKind kind;
    UINT command;
    const char* fileName;
    const char* extension;
    const char* filter;
};

// One row per importable format, read both by BindCommands, to tie the menu command to its kind,
// and by OnImport, to set up the file dialog. A new format needs its row here to get either.
constexpr ImportKind kImports[] = {
    {AirfoilFileKind::Cor, ID_IMPORT_COR, "*.cor", "cor", "File COR (*.cor) | *.cor ||"},
    {AirfoilFileKind::Dat, ID_IMPORT_DAT, "*.dat", "dat", "File DAT labeled (*.dat)|*.dat||"},
    {AirfoilFileKind::Koo, ID_IMPORT_KOO, "*.koo", "koo", "File KOO  (*.koo)|*.koo||"},
    {AirfoilFileKind::Pro, ID_IMPORT_PRO, "*.pro", "pro", "File PRO (*.pro)|*.pro||"},
};

constexpr const char* kDatFilter = "File DAT labeled (*.dat)|*.dat||";

}  // namespace

// The list of airfoils: the database fills it, and it tells the dialog of
// selections, double clicks and the Delete key.
class CDialAirfoilLibrary::CAirfoilList final : public CListCtrl, public IAirfoilList {
public:
    explicit CAirfoilList(CDialAirfoilLibrary& owner) : m_owner(owner) {}

    // These overrides let CProfilo fill the list through IAirfoilList. The CListCtrl::
    // qualification matters: without it each would call itself.
    void DeleteAllItems() override { CListCtrl::DeleteAllItems(); }
    int InsertItem(int index, const CString& text) override { return CListCtrl::InsertItem(index, text.c_str()); }
    void SetItemText(int item, int column, const CString& text) override
    {
        CListCtrl::SetItemText(item, column, text.c_str());
    }

protected:
    void OnSelectionChanged() override { m_owner.OnSelectionChanged(); }
    void OnListButton(ListButton button, CPoint point, bool doubleClick) override
    {
        // The default handling comes first, so that OnListDoubleClick reads the selection as it
        // stands after the click.
        DefaultButton();
        if (button == ListButton::Left && doubleClick)
            m_owner.OnListDoubleClick();
        (void)point;
    }
    void OnKeyDown(UINT key) override
    {
        // Delete takes the same path as the menu command, including its question, and is not
        // passed on to the default handling.
        if (key == VK_DELETE)
            m_owner.OnDeleteAirfoil();
        else
            Default();
    }

private:
    CDialAirfoilLibrary& m_owner;
};

class CDialAirfoilLibrary::CSortCombo final : public CComboBox {
public:
    explicit CSortCombo(CDialAirfoilLibrary& owner) : m_owner(owner) {}

protected:
    void OnSelEndOk() override
    {
        m_owner.UpdateData(true);
        m_owner.Refill();
    }

private:
    CDialAirfoilLibrary& m_owner;
};

CDialAirfoilLibrary::CDialAirfoilLibrary(bool selectMode, CWnd* parent)
    : CContextDialog(DialAirfoilLibraryIds::kTemplate, parent),
      m_list(std::make_unique<CAirfoilList>(*this)), m_sort(std::make_unique<CSortCombo>(*this)), m_filter(this),
      m_selectMode(selectMode)
{
    CIniFile ini;
    m_currentLibrary = ini.GetString(kSection, "LibreriaAttuale", GetDefaultLibraryPath().c_str());
    m_nameFilter = ini.GetString(kSection, "Filtro", "");
    // Stored values are brought into range: a filter kind of 2 stays 2 and anything else becomes
    // 1, so a stored 7 lists by name. Likewise a sort order other than 1 becomes 0, and any
    // nonzero adjust flag becomes 1.
    m_lastFilterKind = ini.GetInt(kSection, "TipoUltimoFiltraggioApplicato", 1) == 2 ? 2 : 1;
    m_sortOrder = ini.GetInt(kSection, "Ordine", 0) == 1 ? 1 : 0;
    m_adjustOnImport = ini.GetInt(kSection, "Normalizza", 1) != 0 ? 1 : 0;
    BindCommands();
}

// Defined here rather than in the header because the unique_ptr members can delete CAirfoilList
// and CSortCombo only where both classes are complete.
CDialAirfoilLibrary::~CDialAirfoilLibrary() = default;

void CDialAirfoilLibrary::BindCommands()
{
    using namespace DialAirfoilLibraryIds;
    BindCommand(kSelectDatFile, "CDialAirfoilLibrary::OnSelectDatFile", [this] { OnSelectDatFile(); });
    BindCommand(kFilterByName, "CDialAirfoilLibrary::FillList", [this] { FillList(); });
    BindCommand(kFilterByParameters, "CDialAirfoilLibrary::OnFilterByParameters", [this] { OnFilterByParameters(); });
    BindCommand(kPreview, "CDialAirfoilLibrary::OnPreview", [this] { OnPreview(); });
    BindCommand(ID_CHANGE_LIBRARY, "CDialAirfoilLibrary::OnChangeLibrary", [this] { OnChangeLibrary(); });
    BindCommand(ID_DEFAULT_LIBRARY, "CDialAirfoilLibrary::OnDefaultLibrary", [this] { OnDefaultLibrary(); });
    BindCommand(ID_DELETE_AIRFOIL, "CDialAirfoilLibrary::OnDeleteAirfoil", [this] { OnDeleteAirfoil(); });
    for (const ImportKind& import : kImports) {
        // The lambda captures this copy by value, so each import command keeps its own kind after
        // the loop has ended.
        const AirfoilFileKind kind = import.kind;
        BindCommand(import.command, "CDialAirfoilLibrary::OnImport", [this, kind] { OnImport(kind); });
    }
    BindCommand(ID_ADJUST_COORDINATES, "CDialAirfoilLibrary::OnAdjustCoordinates", [this] { OnAdjustCoordinates(); });
    // Uses the flag that LoadShownAirfoil worked out at the last selection change, so updating the
    // menu needs no database access.
    BindUpdate(ID_ADJUST_COORDINATES, [this](CCmdUI& ui) { ui.Enable(m_canAdjust); });
    BindCommand(ID_ADJUST_ON_IMPORT, "CDialAirfoilLibrary::OnToggleAdjustOnImport", [this] {
        m_adjustOnImport = m_adjustOnImport ? 0 : 1;
        UpdateControls();
    });
    BindUpdate(ID_ADJUST_ON_IMPORT, [this](CCmdUI& ui) { ui.SetCheck(m_adjustOnImport ? 1 : 0); });
}

// Looked up at each use instead of being kept in a member, because SwitchLibrary and SaveSettings
// change or close the connection. The result can be null when no library is open.
IDatabase* CDialAirfoilLibrary::Database() const { return GetAirfoilDatabase(); }

bool CDialAirfoilLibrary::OnInitDialog()
{
    using namespace DialAirfoilLibraryIds;
    CContextDialog::OnInitDialog();
    AttachMenuBar(*this, kMenu, *this);
    m_sort->ResetContent();
    // The position of each text is the value of m_sortOrder, 0 by name and 1 by age, so the order
    // is fixed. Both must be present before UpdateData(false) selects one by index.
    m_sort->AddString("Alphabetical sorting");
    m_sort->AddString("Chronological sorting");
    UpdateData(false);
    CenterWindow();
    if (!m_selectMode) {
        GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
        GetDlgItem(IDCANCEL)->SetWindowText("Exit");
        GetDlgItem(kSelectDatFile)->ShowWindow(SW_HIDE);
        ShowMenuBarItem(*this, kSelectDatFile, false);
    }
    m_list->Create(this, kList, TakePlaceholder(*this, kList));
    m_list->InsertColumn(0, "Name", LVCFMT_LEFT, 200);
    m_list->InsertColumn(1, "Note", LVCFMT_LEFT, 220);
    // Comes after the columns exist and after UpdateData(false), because the refill reads the
    // controls back and needs the stored filter in them. If the library does not open, the dialog
    // still runs with an empty list.
    if (IsValidAirfoilLibrary(m_currentLibrary) && OpenAirfoilDatabase(m_currentLibrary))
        Refill();
    UpdateControls();
    return true;
}

void CDialAirfoilLibrary::DoDataExchange(CDataExchange* pDX)
{
    using namespace DialAirfoilLibraryIds;
    DDX_Control(pDX, kSortOrder, *m_sort);
    DDX_Text(pDX, kNameFilter, m_nameFilter);
    DDX_Text(pDX, kCurrentLibrary, m_currentLibrary);
    DDX_CBIndex(pDX, kSortOrder, m_sortOrder);
    // An index other than 1, such as -1 for no selection, falls back to sorting by name.
    if (m_sortOrder != 1)
        m_sortOrder = 0;
}

void CDialAirfoilLibrary::FillList()
{
    // Reads the typed filter and the sort order from the controls. Code that sets m_nameFilter
    // itself must call UpdateData(false) first, or the old text of the control overwrites it here.
    UpdateData(true);
    int count = 0;
    if (IDatabase* database = Database())
        count = CProfilo::FillListByName(*m_list, m_nameFilter, *database, m_sortOrder == 1);
    else
        m_list->DeleteAllItems();
    ShowCount(count);
    m_lastFilterKind = 1;
    UpdateControls();
}

void CDialAirfoilLibrary::FillListFiltered()
{
    UpdateData(true);
    int count = 0;
    if (IDatabase* database = Database())
        count = CProfilo::BuildQuery(*m_list, m_filter.GetSettings(), *database, m_sortOrder == 1);
    else
        m_list->DeleteAllItems();
    ShowCount(count);
    // Makes later refills, after a delete or a change of sorting, use the filter dialog's settings
    // again. The value is also saved, so the next run starts with the same kind of list.
    m_lastFilterKind = 2;
    UpdateControls();
}

void CDialAirfoilLibrary::Refill()
{
    if (m_lastFilterKind == 2)
        FillListFiltered();
    else
        FillList();
}

void CDialAirfoilLibrary::ShowCount(int count)
{
    GetDlgItem(DialAirfoilLibraryIds::kCount)->SetWindowText(CString::Formatted("%i airfoils in list", count).c_str());
}

CString CDialAirfoilLibrary::GetSelectedName() const
{
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (m_list->GetItemState(row) & LVIS_SELECTED)
            return m_list->GetItemText(row, 0);
    }
    return {};
}

void CDialAirfoilLibrary::SelectAirfoil(const CString& name)
{
    // The name becomes the name filter, so the list is refilled around it and any parameter filter
    // stops applying. The loop then looks for the exact name, since the filtered list may hold
    // other rows too.
    m_nameFilter = name;
    UpdateData(false);
    FillList();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (m_list->GetItemText(row, 0) == name) {
            m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_list->EnsureVisible(row);
            break;
        }
    }
    // FillList updated the controls before the row was selected, so they are brought up to date
    // once more.
    UpdateControls();
}

void CDialAirfoilLibrary::OnSelectionChanged() { UpdateControls(); }

void CDialAirfoilLibrary::OnListDoubleClick()
{
    // In browse mode a double click does nothing, as there is no caller to receive an airfoil.
    if (m_selectMode && !GetSelectedName().IsEmpty())
        OnOK();
}

void CDialAirfoilLibrary::UpdateControls()
{
    using namespace DialAirfoilLibraryIds;
    const bool selected = !GetSelectedName().IsEmpty();
    GetDlgItem(IDOK)->EnableWindow(selected);
    GetDlgItem(kPreview)->EnableWindow(selected);
    // Must precede the measures below and the repaint, which both rely on m_hasShown and m_shown.
    LoadShownAirfoil();
    GetDlgItem(kMeasures)->SetWindowText(
        m_hasShown ? CString::Formatted("Max thickness %.2f%% at %.1f%% of the chord\nMax camber  %.2f%% at %.1f%% of "
                                        "the chord",
                                        m_shown.m_maxThickness, m_shown.m_maxThicknessPos, m_shown.m_maxCamber,
                                        m_shown.m_maxCamberPos)
                         .c_str()
                   : "");
    Invalidate();
}

void CDialAirfoilLibrary::LoadShownAirfoil()
{
    const CString name = GetSelectedName();
    IDatabase* database = Database();
    // The tests run left to right, so nothing is loaded without a name and a connection. When this
    // is false, m_shown may still hold an earlier airfoil and must not be used.
    m_hasShown = !name.IsEmpty() && database && m_shown.LoadByName(name, false, *database) == 1;
    // Adjusting is offered only in the default library and only for an airfoil that is not yet
    // normalized.
    m_canAdjust = m_hasShown && m_currentLibrary == GetDefaultLibraryPath() && !m_shown.IsNormalized();
}

void CDialAirfoilLibrary::OnPaint()
{
    CPaintDC dc(this);
    DrawSelectedAirfoil(dc);
}

void CDialAirfoilLibrary::DrawSelectedAirfoil(CDC& dc)
{
    const CRect control = ChildRectInClient(*this, DialAirfoilLibraryIds::kDrawing);
    // One pixel is left free on each side for the control's edge: a control from 10 to 110 gives a
    // frame from 11 to 109. The white fill is unconditional, so the outline of an airfoil no
    // longer selected is wiped.
    const CRect frame{control.left + 1, control.top + 1, control.right - 1, control.bottom - 1};
    dc.FillSolidRect(frame, RgbColor(255, 255, 255));
    if (m_hasShown)
        DrawAirfoilOutline(dc, m_shown, frame, kInset);
}

void CDialAirfoilLibrary::SaveSettings()
{
    // The connection is closed on every call, but the settings are written only on the first, so a
    // repeated call cannot overwrite them.
    CloseAirfoilDatabase();
    if (m_settingsSaved)
        return;
    m_settingsSaved = true;
    CIniFile ini;
    ini.WriteString(kSection, "LibreriaAttuale", m_currentLibrary.c_str());
    ini.WriteInt(kSection, "Normalizza", m_adjustOnImport);
    ini.WriteString(kSection, "Filtro", m_nameFilter.c_str());
    ini.WriteInt(kSection, "TipoUltimoFiltraggioApplicato", m_lastFilterKind);
    ini.WriteInt(kSection, "Ordine", m_sortOrder);
}

void CDialAirfoilLibrary::OnOK()
{
    m_selectedName = GetSelectedName();
    IDatabase* database = Database();
    // Done before SaveSettings, which closes the connection this load needs. The caller's copy is
    // normalized and then measured again, so its thickness and camber belong to the normalized
    // outline; the library itself is not changed.
    if (m_callerAirfoil && database && m_callerAirfoil->LoadByName(m_selectedName, false, *database) == 1) {
        m_callerAirfoil->Normalize();
        m_callerAirfoil->ComputeThicknessCamber();
    }
    // Takes in filter text that was typed but not yet applied, so that it is saved too.
    UpdateData(true);
    SaveSettings();
    EndDialog(IDOK);
}

void CDialAirfoilLibrary::OnCancel()
{
    UpdateData(true);
    SaveSettings();
    EndDialog(IDCANCEL);
}

void CDialAirfoilLibrary::OnSelectDatFile()
{
    if (!m_selectMode || !m_callerAirfoil)
        return;
    CFileDialog dialog(true, "dat", "*.dat", kDatFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    CProfilo read;
    // Reading into a local airfoil first leaves the caller's untouched when the file cannot be
    // read.
    if (!read.ImportDatFile(dialog.GetPathName().c_str(), true, m_adjustOnImport != 0))
        return;
    CProfilo& caller = *m_callerAirfoil;
    caller.m_id = read.m_id;
    caller.m_name = read.m_name;
    caller.m_note = read.m_note;
    caller.m_maxThickness = read.m_maxThickness;
    caller.m_maxThicknessPos = read.m_maxThicknessPos;
    caller.m_maxCamber = read.m_maxCamber;
    caller.m_maxCamberPos = read.m_maxCamberPos;
    caller.m_upper = read.m_upper;
    caller.m_lower = read.m_lower;
    caller.m_version = read.m_version;
    // Measures the copied coordinates afresh, so the copied thickness and camber do not have to be
    // relied on.
    caller.ComputeThicknessCamber();
    m_selectedName = caller.m_name;
    UpdateData(true);
    SaveSettings();
    EndDialog(IDOK);
}

void CDialAirfoilLibrary::OnChangeLibrary()
{
    CFileDialog dialog(true, ".mdb", "*.mdb", "Curvane 2 Library (*.mdb)|*.mdb||", this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const CString import = PendingAirfoilLibraryImport(path);
    // The question is asked only when opening this path would import it into a new library; any
    // answer but yes keeps the current one open.
    if (!import.IsEmpty() &&
        AfxMessageBox("The library '" + path + "' is an Access file. Import it once into the new library '" + import +
                          "' and open that?",
                      MessageKind::Question) != Answer::Yes)
        return;
    SwitchLibrary(path);
}

void CDialAirfoilLibrary::OnDefaultLibrary() { SwitchLibrary(GetDefaultLibraryPath()); }

void CDialAirfoilLibrary::SwitchLibrary(const CString& path)
{
    if (!IsValidAirfoilLibrary(path)) {
        // A path the driver cannot take has been refused with its own message.
        if (IsUsableAirfoilLibraryPath(path))
            AfxMessageBox("The selected file is NOT a valid Airfoils Library", MessageKind::Warning);
        return;
    }
    const CString previous = m_currentLibrary;
    if (!OpenAirfoilDatabase(path)) {
        // The failed attempt may have cost the old connection, so the previous library is opened
        // again before the message appears. m_currentLibrary has not been changed yet.
        OpenAirfoilDatabase(previous);
        AfxMessageBox("The selected file is NOT a valid Airfoils Library", MessageKind::Warning);
        return;
    }
    // The library actually opened can differ from the chosen path, as with an imported Access
    // file. This resolved path is the one shown, saved and compared with the default library.
    m_currentLibrary = ResolveAirfoilLibrary(path);
    m_lastFilterKind = 1;
    m_nameFilter.Empty();
    // Puts the cleared filter into the control before FillList reads it back.
    UpdateData(false);
    FillList();
}

void CDialAirfoilLibrary::OnDeleteAirfoil()
{
    IDatabase* database = Database();
    if (!database || GetSelectedName().IsEmpty())
        return;
    if (AfxMessageBox("Are you sure you want to delete the selected airfoil?", MessageKind::Question) != Answer::Yes)
        return;
    // The names of all selected rows are collected before the first delete, so the loop below does
    // not depend on the list, which is refilled only once at the end.
    std::vector<CString> names;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (m_list->GetItemState(row) & LVIS_SELECTED)
            names.push_back(m_list->GetItemText(row, 0));
    }
    for (const CString& name : names)
        CProfilo::DeleteByName(name, *database);
    Refill();
}

void CDialAirfoilLibrary::OnImport(AirfoilFileKind kind)
{
    IDatabase* database = Database();
    if (!database)
        return;
    const ImportKind* import = &kImports[0];
    for (const ImportKind& candidate : kImports) {
        if (candidate.kind == kind)
            import = &candidate;
    }
    CFileDialog dialog(true, import->extension, import->fileName, import->filter, this);
    dialog.SetMultipleSelection(true);
    if (dialog.DoModal() != IDOK)
        return;
    const std::vector<CString>& paths = dialog.GetPathNames();
    if (paths.size() > 1) {
        ImportMany(kind, paths);
        return;
    }
    // One file keeps the readers' own messages.
    CProfilo airfoil;
    if (ImportAirfoilFile(kind, paths.front(), m_adjustOnImport != 0, airfoil, *database))
        SelectAirfoil(airfoil.m_name);
    else
        Refill();
}

void CDialAirfoilLibrary::ImportMany(AirfoilFileKind kind, const std::vector<CString>& paths)
{
    // OnImport has already checked that a connection exists; the dereference relies on that.
    const std::vector<CAirfoilImportResult> results =
        ImportAirfoilFilesWithProgress(kind, paths, m_adjustOnImport != 0, *Database(), this);
    Refill();
    // Fewer results than paths means the run stopped early: 3 results for 5 files pass true as the
    // second argument. The list is refilled first, so it already shows the imports behind the
    // message.
    AfxMessageBox(DescribeAirfoilImport(results, results.size() < paths.size()), MessageKind::Info);
}

void CDialAirfoilLibrary::OnAdjustCoordinates()
{
    IDatabase* database = Database();
    const CString name = GetSelectedName();
    if (!database || name.IsEmpty())
        return;
    // Works on a fresh copy from the library, not on m_shown. Selecting the airfoil again
    // afterwards reloads m_shown and with it m_canAdjust.
    CProfilo airfoil;
    if (airfoil.LoadByName(name, false, *database) != 1)
        return;
    airfoil.Normalize();
    airfoil.SaveToDatabase(-1, 0, *database);
    SelectAirfoil(airfoil.m_name);
}

void CDialAirfoilLibrary::OnPreview()
{
    IDatabase* database = Database();
    const CString name = GetSelectedName();
    if (!database || name.IsEmpty())
        return;
    CDialAirfoilInfo info(name, *database, this);
    info.DoModal();
    m_list->SetFocus();
}

void CDialAirfoilLibrary::OnFilterByParameters()
{
    // Set before each run, because the library may have been switched since the last one. Cancel
    // leaves the list as it is.
    m_filter.SetDatabase(Database());
    if (m_filter.DoModal() == IDOK)
        FillListFiltered();
}
