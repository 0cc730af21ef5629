/*
 * Runs a modal editor around a rich text control, with m_held as the block that goes in and comes
 * out. The constructor binds the menu and toolbar ids to handlers; OnInitDialog then builds the
 * menu, toolbar and boxes and loads m_held into the control. Picks in the boxes go to the control,
 * and its caret listener sends the caret's style, size and face back to them. Edits stay in the
 * control until TakeContent copies them into m_held, so the way the dialog is closed decides what
 * FreeContent returns.
 */
#include "ui/RichTextEditorDlg.h"

#include "ui/RichTextEditorDlgIds.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/WinApp.h"
#include "platform/widgets/WindowMenuBar.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr UINT kMenu = 3;
constexpr UINT kToolBar = 129;

// Menu and toolbar ids of the dialog.
enum : UINT {
    kFileNew = 57600, kFileOpen = 57601, kFileSave = 57603, kFileSaveAs = 57604, kFilePrinterSetup = 57606,
    kFilePrint = 57607, kEditCopy = 57634, kEditCut = 57635, kEditPaste = 57637, kAbout = 57664,
    kOk = 34069, kCancel = 34070, kEndOfFile = 53613, kPageMode = 53674,
    kZoomBox = 32777, kStyleBox = 32785, kFontBox = 32787, kSizeBox = 32788, kStyleCommand = 32786,
};

// Menu ids from 53610 to 53744 send the control command 53000 below them.
constexpr UINT kFirstDirect = 53610, kLastDirect = 53744, kDirectOffset = 53000;

// The other menu and toolbar ids that send a control command.
constexpr struct {
    UINT menuId;
    UINT command;
} kMappedCommands[] = {
    {32781, 747}, {32797, 696}, {32798, 644}, {32778, 677}, {32786, 730}, {59392, 681}, {59393, 682},
    {32779, 676}, {kEditCut, kRtcCut}, {kEditCopy, kRtcCopy}, {kEditPaste, kRtcPaste}, {kFilePrint, 643},
};

// Commands whose items show a check mark.
constexpr UINT kToggles[] = {kRtcBold, kRtcItalic, kRtcUnderline, kRtcAlignLeft, kRtcCentre, kRtcAlignRight,
                             kRtcJustify, kRtcParagraphMarker};

const char* const kConfirm = "Do you confirm the modifications?";
const char* const kDropsObjects =
    "This rich text holds pictures or objects that the editor cannot keep: accepting it drops them.\n"
    "Accept the text without them?";

CSettingsStore ProfileStore() { return CSettingsStore(AfxGetApp() ? AfxGetApp()->GetProfileName().c_str() : nullptr); }

}  // namespace

CRichTextEditorDlg::CRichTextEditorDlg(CWnd* parent) : CDialog(RichTextEditorDlgIds::kTemplate, parent)
{
    // The handlers capture this and read the members when they run, so they can be bound here,
    // before the child windows and the boxes exist.
    BindCommands();
}

CRichTextEditorDlg::~CRichTextEditorDlg() = default;

void CRichTextEditorDlg::SetContent(std::vector<uint8_t> block) { m_held = std::move(block); }

// Moving the block out leaves m_held empty, so a second call returns no block.
std::vector<uint8_t> CRichTextEditorDlg::FreeContent() { return std::move(m_held); }

void CRichTextEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, RichTextEditorDlgIds::kToolBarHost, m_host);
    DDX_Control(pDX, RichTextEditorDlgIds::kEditor, m_ter);
}

bool CRichTextEditorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_recent = std::make_unique<CRecentFileList>(kFirstRecentFile, kRecentFiles, kRecentFileSection);
    m_recent->ReadList(ProfileStore());
    m_menuHeight = AttachMenuBar(*this, kMenu, *this, m_recent.get());
    if (m_host.CreateToolBar(kToolBar, *this))
        MakeBoxes();
    m_ter.ToggleRuler();
    m_ter.ToggleStatusBar();
    m_ter.SetCaretListener([this] { OnCaretNews(); });
    if (!m_held.empty()) {
        // A fault only leads to a message; m_held keeps the caller's bytes, so closing without
        // accepting still hands them back.
        if (const RtfFault fault = m_ter.SetContents(m_held); fault != RtfFault::None)
            AfxMessageBox(CString(RtfFaultText(fault)) +
                              "\nThe editor opens empty; the rich text stays as it was unless you accept.",
                          MessageKind::Error);
    }
    CRect client;
    GetClientRect(client);
    // Sizes that arrive before both child windows exist are ignored by OnSize, so the layout is
    // run once by hand here.
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    OnCaretNews();
    m_ter.SetFocus();
    // False tells the dialog framework that the focus has been set here, so it does not move it to
    // the first control.
    return false;
}

void CRichTextEditorDlg::MakeBoxes()
{
    m_zoom = m_host.InsertComboBox(kZoomBox, CRect{0, 0, 60, 120});
    if (m_zoom) {
        for (const int percent : {200, 150, 100, 75, 50, 25, 10})
            m_zoom->SetItemData(m_zoom->AddString(CString::Formatted("%d%%", percent)), percent);
        // Row 2 is 100%, as 200 and 150 are added before it. The number is also kept as item data,
        // so the handler need not parse the label.
        m_zoom->SetCurSel(2);
        m_zoom->SetOnSelEndOk([this] {
            if (const int row = m_zoom->GetCurSel(); row >= 0)
                m_ter.SetZoom(int(m_zoom->GetItemData(row)));
        });
    }
    m_style = m_host.InsertComboBox(kStyleBox, CRect{0, 0, 120, 120});
    if (m_style) {
        FillStyleList();
        m_style->SetCurSel(0);
        m_style->SetOnSelEndOk([this] {
            if (const int row = m_style->GetCurSel(); row >= 0)
                m_ter.ApplyStyle(int(m_style->GetItemData(row)));
        });
    }
    // Unlike the other boxes, which are raw pointers obtained from the host, this one is owned by
    // the dialog and released in OnDestroy.
    m_font = std::make_unique<CFontComboBox>();
    m_font->SetSelectedColors(RgbColor(255, 255, 187), RgbColor(17, 39, 198));
    if (m_font->Create(&m_host.GetToolBar(), kFontBox, CRect{0, 0, 150, 120}) &&
        m_host.InsertControl(*m_font, kFontBox, CRect{0, 0, 150, 120})) {
        m_font->SetOnSelEndOk([this] {
            if (const int row = m_font->GetCurSel(); row >= 0)
                m_ter.SetTypeFace(m_font->GetLBText(row));
        });
    }
    m_size = m_host.InsertComboBox(kSizeBox, CRect{0, 0, 60, 120});
    if (m_size) {
        for (const int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
            m_size->SetItemData(m_size->AddString(CString::Formatted("%d", points)), points);
        m_size->SetOnSelEndOk([this] {
            if (const int row = m_size->GetCurSel(); row >= 0)
                m_ter.SetPointSize(int(m_size->GetItemData(row)));
        });
    }
}

void CRichTextEditorDlg::BindControlCommand(UINT menuId, UINT command)
{
    BindCommand(menuId, "CRichTextEditorDlg::OnControlCommand", [this, command] {
        m_ter.Command(command);
        UpdateToolBar();
    });
    const bool toggle = std::find(std::begin(kToggles), std::end(kToggles), command) != std::end(kToggles);
    BindUpdate(menuId, [this, command, toggle](CCmdUI& ui) {
        ui.Enable(m_ter.IsCommandEnabled(command));
        if (toggle)
            ui.SetCheck(m_ter.IsCommandChecked(command) ? 1 : 0);
    });
}

void CRichTextEditorDlg::BindCommands()
{
    // Id 53610 sends command 610 and id 53744 sends 744. The two ids skipped get handlers of their
    // own further down.
    for (UINT id = kFirstDirect; id <= kLastDirect; ++id) {
        if (id != kEndOfFile && id != kPageMode)
            BindControlCommand(id, id - kDirectOffset);
    }
    for (const auto& mapped : kMappedCommands)
        BindControlCommand(mapped.menuId, mapped.command);
    BindUpdate(kStyleCommand, [this](CCmdUI& ui) {
        // The names are read again at each update, so the box follows the styles the document has
        // now.
        FillStyleList();
        ui.Enable(m_ter.IsCommandEnabled(730));
    });
    BindCommand(kPageMode, "CRichTextEditorDlg::OnPageMode", [this] { m_ter.TogglePageMode(); });
    BindUpdate(kPageMode, [this](CCmdUI& ui) { ui.Enable(m_ter.IsCommandEnabled(CTer::kTogglePageMode)); });
    BindCommand(kFileNew, "CRichTextEditorDlg::OnFileNew", [this] {
        m_ter.NewDocument();
        // Marked as modified so that OnCancel offers to keep the new document; m_held still has
        // the old one.
        m_ter.SetModified(true);
    });
    BindCommand(kFileOpen, "CRichTextEditorDlg::OnFileOpen", [this] {
        if (m_ter.OpenDocument())
            Remember(m_ter.GetLastFile());
        m_ter.SetModified(true);
        FillStyleList();
    });
    const auto saveAs = [this] {
        // Saving to a file does not put the text into m_held, so the flag is restored afterwards
        // and OnCancel still asks about edits not yet accepted.
        const bool modified = m_ter.IsModified();
        if (m_ter.SaveAs())
            Remember(m_ter.GetLastFile());
        m_ter.SetModified(modified);
    };
    BindCommand(kFileSaveAs, "CRichTextEditorDlg::OnFileSaveAs", saveAs);
    BindCommand(kFileSave, "CRichTextEditorDlg::OnFileSave", saveAs);
    for (const UINT unavailable : {UINT(kFilePrinterSetup), UINT(kAbout)})
        BindUpdate(unavailable, [](CCmdUI& ui) { ui.Enable(false); });
    BindCommand(kOk, "CRichTextEditorDlg::OnOk", [this] {
        // The dialog stays open when the user refuses to lose objects. The end code is IDCANCEL
        // even after an accept, because the result travels in m_held.
        if (TakeContent())
            EndDialog(IDCANCEL);
    });
    // Closes without the question that OnCancel asks, leaving m_held as it was last set.
    BindCommand(kCancel, "CRichTextEditorDlg::OnCancelCommand", [this] { EndDialog(IDCANCEL); });
    BindCommand(kEndOfFile, "CRichTextEditorDlg::OnEndOfFile", [this] {
        TakeContent();
        m_ter.EndOfFile();
    });
    BindCommandRange(kFirstRecentFile, kFirstRecentFile + kRecentFiles - 1, "CRichTextEditorDlg::OnRecentFile",
                     [this](UINT id) {
                         // Ids 57616 to 57619 give indexes 0 to 3; an index beyond the list's
                         // current size is ignored.
                         const int index = int(id - kFirstRecentFile);
                         if (m_recent && index < m_recent->GetSize())
                             m_ter.OpenFile((*m_recent)[index]);
                     });
}

void CRichTextEditorDlg::OnCancel()
{
    // Refusing to drop objects in TakeContent leaves m_held alone, but the dialog closes all the
    // same.
    if (m_ter.IsModified() && AfxMessageBox(kConfirm, MessageKind::Question) == Answer::Yes)
        TakeContent();
    EndDialog(IDCANCEL);
}

bool CRichTextEditorDlg::TakeContent()
{
    // Asked first, because TakeContents overwrites m_held and the old block could not be brought
    // back.
    if (m_ter.DroppedObjects() && AfxMessageBox(kDropsObjects, MessageKind::Question) != Answer::Yes)
        return false;
    m_ter.TakeContents(m_held);
    return true;
}

void CRichTextEditorDlg::FillStyleList()
{
    if (!m_style)
        return;
    const int selected = m_style->GetCurSel();
    m_style->ResetContent();
    CString name;
    // The call for index 0 is made for its return value, the number of styles; the loop then
    // fetches each name. ResetContent empties the box, which is why the selected row was saved
    // before it.
    const int count = m_ter.GetStyleName(0, name);
    for (int index = 0; index < count; ++index) {
        m_ter.GetStyleName(index, name);
        m_style->SetItemData(m_style->AddString(name), index);
    }
    m_style->SetCurSel(selected);
}

// What the caret stands in shows in the boxes; a box without a matching
// row keeps its selection.
void CRichTextEditorDlg::OnCaretNews()
{
    if (m_style)
        m_style->SetCurSel(m_ter.GetCaretStyle());
    if (m_size) {
        const int points = m_ter.GetCaretPointSize();
        for (int row = 0; row < m_size->GetCount(); ++row) {
            if (m_size->GetItemData(row) == points)
                m_size->SetCurSel(row);
        }
    }
    if (m_font) {
        const CString face = m_ter.GetCaretFace();
        for (int row = 0; row < m_font->GetCount(); ++row) {
            if (m_font->GetLBText(row).CompareNoCase(face) == 0)
                m_font->SetCurSel(row);
        }
    }
    UpdateToolBar();
}

void CRichTextEditorDlg::UpdateToolBar() { m_host.GetToolBar().UpdateButtons(*this); }

void CRichTextEditorDlg::Remember(const CString& file)
{
    if (!m_recent || file.IsEmpty())
        return;
    m_recent->Add(file);
    CSettingsStore store = ProfileStore();
    m_recent->WriteList(store);
}

void CRichTextEditorDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (!m_host.IsWindow() || !m_ter.IsWindow())
        return;
    CRect host;
    m_host.GetWindowRect(host);
    const int h = host.Height();
    // With a menu height of 20 and a host 30 high, the host spans 20 to 50 and the editor starts
    // at 48, overlapping it by 2 pixels. Only the host's height is taken from its window
    // rectangle, so no conversion from screen coordinates is needed.
    m_ter.MoveWindow(CRect{0, m_menuHeight + h - 2, cx, cy});
    m_host.MoveWindow(CRect{0, m_menuHeight, cx, m_menuHeight + h});
    m_host.FitToolBar(cx);
}

void CRichTextEditorDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // After these resets, OnCaretNews, Remember and the recent file handler rely on their null
    // tests of the two pointers.
    m_font.reset();
    m_recent.reset();
}
