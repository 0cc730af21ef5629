/*
 * Passes typed text and keys to the view's transcript and command line. The transcript reports
 * each change through a callback, and Refresh then shows its whole text again.
 */
#include "cad/ui/ViewCadEditPanel.h"

#include "cad/ViewCad.h"

CViewCad_EditPanel::CViewCad_EditPanel(CViewCad& view) : m_view(view) {}

// The callback holds this panel's pointer, so it must be removed before the panel goes.
CViewCad_EditPanel::~CViewCad_EditPanel() { m_view.Transcript().SetChangedCallback(nullptr); }

bool CViewCad_EditPanel::Create(CWnd* parent, UINT id, const CRect& rect)
{
    if (!CEditView::Create(parent, id, rect))
        return false;
    m_view.Transcript().SetChangedCallback([this] { Refresh(); });
    Refresh();
    return true;
}

void CViewCad_EditPanel::Refresh() { SetTextAndCaret(m_view.Transcript().GetText()); }

void CViewCad_EditPanel::OnTyped(const CString& text)
{
    // A pasted line break runs the line typed so far.
    const std::string& typed = text.str();
    std::size_t start = 0;
    for (;;) {
        const std::size_t lineEnd = typed.find_first_of("\r\n", start);
        // Without a further break lineEnd is npos, and substr takes all that is left.
        m_view.Transcript().Type(CString(typed.substr(start, lineEnd - start)));
        if (lineEnd == std::string::npos)
            return;
        m_view.ExecuteCommandLine();
        // A run of breaks counts as one: "A\r\n\r\nB" runs A once and leaves B typed but not run.
        start = typed.find_first_not_of("\r\n", lineEnd);
        if (start == std::string::npos)
            return;
    }
}

bool CViewCad_EditPanel::OnEditKey(UINT key)
{
    switch (key) {
    case VK_BACK:
        m_view.Transcript().Backspace();
        return true;
    case VK_RETURN:
        m_view.ExecuteCommandLine();
        return true;
    case VK_ESCAPE:
        m_view.CancelCommand(true);
        return true;
    default:
        // The arrows would only move a caret the user cannot type at.
        return true;
    }
}
