#include "ui/ProgressCancelDlg.h"

#include "ui/ProgressPercent.h"

#include "ui/ProgressCancelDlgIds.h"
#include "platform/StringTable.h"
#include "platform/widgets/DataExchange.h"

CProgressCancelDlg::CProgressCancelDlg(int* cancelFlag, CWnd* parent, UINT captionId, UINT textId)
    : CDialog(ProgressCancelDlgIds::kTemplate, parent), m_cancelFlag(cancelFlag), m_owner(parent)
{
    const CString caption = LoadResString(captionId);
    const CString text = LoadResString(textId);
    Show(parent, captionId ? &caption : nullptr, textId ? &text : nullptr, true);
}

CProgressCancelDlg::CProgressCancelDlg(int* cancelFlag, const CString& caption, const CString& text, CWnd* parent)
    : CDialog(ProgressCancelDlgIds::kTemplate, parent), m_cancelFlag(cancelFlag), m_owner(parent)
{
    Show(parent, &caption, &text, false);
}

CProgressCancelDlg::~CProgressCancelDlg()
{
    m_owner.Restore();
    DestroyWindow();
}

void CProgressCancelDlg::Show(CWnd* parent, const CString* caption, const CString* text, bool hideButton)
{
    if (m_cancelFlag)
        *m_cancelFlag = 0;
    if (!Create(parent))
        return;
    m_bar.SetRange32(0, 100);
    if (caption)
        SetWindowText(*caption);
    if (text)
        m_text.SetWindowText(*text);
    if (!m_cancelFlag) {
        m_stop.EnableWindow(false);
        if (hideButton)
            m_stop.ShowWindow(SW_HIDE);
    }
}

void CProgressCancelDlg::DoDataExchange(CDataExchange* pDX)
{
    using namespace ProgressCancelDlgIds;
    DDX_Control(pDX, kStatus, m_text);
    DDX_Control(pDX, kBar, m_bar);
    DDX_Control(pDX, kStop, m_stop);
}

void CProgressCancelDlg::SetProgress(int position, int total)
{
    if (IsWindow())
        m_bar.SetPos(ProgressPercent(position, total));
}

void CProgressCancelDlg::OnOK()
{
    if (m_cancelFlag)
        *m_cancelFlag = 1;
    EndDialog(IDOK);
}
