#pragma once

#include "ui/EditorToolBarHost.h"
#include "ui/FontComboBox.h"
#include "ui/Ter.h"
#include "platform/widgets/Dialog.h"
#include "platform/widgets/RecentFileList.h"

#include <cstdint>
#include <memory>
#include <vector>

// The "RTF Editor": edits the rich text of a drawing's text object. The
// caller hands in the object's block (SetContent) and takes back, after
// DoModal, what the user decided (FreeContent): its own bytes when the edit
// was not accepted, the new document after an accept, or no block when the
// accepted document was empty. The dialog's end code carries nothing.
class CRichTextEditorDlg : public CDialog {
public:
    explicit CRichTextEditorDlg(CWnd* parent = nullptr);
    ~CRichTextEditorDlg() override;

    void SetContent(std::vector<uint8_t> block);
    std::vector<uint8_t> FreeContent();

    // Where the editor's own recent files are kept, apart from the drawings'.
    static constexpr const char* kRecentFileSection = "RTF Editor Recent File List";
    static constexpr UINT kFirstRecentFile = 57616;
    static constexpr int kRecentFiles = 4;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;

private:
    void MakeBoxes();
    void BindCommands();
    void BindControlCommand(UINT menuId, UINT command);
    // Replaces the held block by the document; false when the user chose
    // to keep the block rather than lose what the editor cannot carry.
    bool TakeContent();
    void FillStyleList();
    void OnCaretNews();
    void Remember(const CString& file);
    void UpdateToolBar();

    std::vector<uint8_t> m_held;
    CEditorToolBarHost m_host;
    CTer m_ter;
    CToolBarComboBox* m_zoom = nullptr;
    CToolBarComboBox* m_style = nullptr;
    CToolBarComboBox* m_size = nullptr;
    std::unique_ptr<CFontComboBox> m_font;
    std::unique_ptr<CRecentFileList> m_recent;
    int m_menuHeight = 0;
};
