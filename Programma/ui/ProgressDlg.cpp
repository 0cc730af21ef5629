#include "ui/ProgressDlg.h"

#include "ui/ProgressPercent.h"

#include "ui/ProgressDlgIds.h"
#include "platform/StringTable.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/WinApp.h"


CProgressDlg::CProgressDlg(UINT textId, CWnd* parent) : CDialog(ProgressDlgIds::kTemplate, parent), m_owner(parent)
{
    const CString text = LoadResString(textId);
    Show(textId ? &text : nullptr, parent);
}

CProgressDlg::CProgressDlg(const CString& text, CWnd* parent) : CDialog(ProgressDlgIds::kTemplate, parent), m_owner(parent)
{
    Show(&text, parent);
}

CProgressDlg::~CProgressDlg()
{
    m_owner.Restore();
    DestroyWindow();
}

void CProgressDlg::Show(const CString* text, CWnd* parent)
{
    if (!Create(parent))
        return;
    m_bar.SetRange32(0, 100);
    if (text)
        m_text.SetWindowText(*text);
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, ProgressDlgIds::kStatus, m_text);
    DDX_Control(pDX, ProgressDlgIds::kBar, m_bar);
}

void CProgressDlg::SetProgress(int position, int total)
{
    if (!IsWindow())
        return;
    m_bar.SetPos(ProgressPercent(position, total));
    m_text.UpdateWindow();
    if (CWinApp* app = AfxGetApp())
        app->RunIdle();
    if (!m_wait)
        m_wait = std::make_unique<CWaitCursor>();
}
