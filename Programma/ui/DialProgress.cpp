/*
 * Shows the progress of an operation that runs on the same thread as the window. Each SetPosition
 * call first handles waiting messages, then moves the bar and the percentage; a Cancel click
 * handled there only sets m_cancelled, so the operation must check IsCancelled between positions.
 * The owner object is held from Create until DestroyWindow or a failed Create.
 */
#include "ui/DialProgress.h"

#include "ui/DialProgressIds.h"
#include "ui/ProgressDlg.h"
#include "platform/StringTable.h"
#include "platform/widgets/DataExchange.h"

namespace {

constexpr UINT kDefaultCaption = 62876;

}  // namespace

CDialProgress::CDialProgress(UINT captionId, bool cancelEnabled)
    : CDialog(DialProgressIds::kTemplate), m_captionId(captionId ? captionId : kDefaultCaption), m_cancelEnabled(cancelEnabled)
{
}

CDialProgress::~CDialProgress() { DestroyWindow(); }

bool CDialProgress::Create(CWnd* parent)
{
    m_owner = std::make_unique<CProgressOwner>(parent);
    if (CDialog::Create(parent))
        return true;
    m_owner.reset();
    return false;
}

bool CDialProgress::DestroyWindow()
{
    // Released first, so the owner window takes input again before this one goes.
    m_owner.reset();
    return CDialog::DestroyWindow();
}

bool CDialProgress::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bar.SetRange32(m_low, m_high);
    m_bar.SetStep(m_step);
    m_bar.SetPos(m_low);
    m_cancel.EnableWindow(m_cancelEnabled);
    SetWindowText(LoadResString(m_captionId));
    return true;
}

void CDialProgress::DoDataExchange(CDataExchange* pDX)
{
    using namespace DialProgressIds;
    DDX_Control(pDX, kCancel, m_cancel);
    DDX_Control(pDX, kBar, m_bar);
    DDX_Control(pDX, kPercent, m_percent);
}

void CDialProgress::SetRange(int low, int high)
{
    m_low = low;
    m_high = high;
    m_bar.SetRange32(low, high);
    SetPosition(0);
}

void CDialProgress::SetPosition(int position)
{
    PumpPendingMessages();
    // The messages just handled may have closed the window, so its controls are touched only after
    // this test.
    if (!IsWindow())
        return;
    m_bar.SetPos(position);
    const long long span = static_cast<long long>(m_high) - m_low;
    // Computed in long long because the product with 100 can exceed int. With a range of 0 to 250,
    // position 50 gives 20.
    const int percent = span == 0 ? 0 : int((static_cast<long long>(position) - m_low) * 100 / span);
    const CString text = CString::Formatted("%d%c", percent == 100 ? percent : percent % 100, '%');
    if (m_percent.GetWindowText() != text)
        m_percent.SetWindowText(text);
}

CString CDialProgress::GetPercentText() const { return m_percent.GetWindowText(); }

// The base class is not called, so the window stays open until the operation ends it.
void CDialProgress::OnCancel() { m_cancelled = 1; }
