#pragma once

#include "platform/widgets/Wnd.h"

#include <memory>

// A multi-line text window whose text only its program writes: the user's
// characters, pastes and editing keys go to the handlers, the text wraps,
// and a click selects for copying but never places a cursor for editing.
class CEditView : public CWnd {
public:
    CEditView();
    ~CEditView() override;

    bool Create(CWnd* parent, UINT id, const CRect& rect);

    // The whole text (lines end in "\r\n"), the caret after its last character, in view.
    void SetTextAndCaret(const CString& text);
    void SetColors(COLORREF text, COLORREF background);
    // style: 0 regular, 1 bold, 2 italic, 3 bold italic.
    void SetTextFont(const CString& face, int height, int style);

protected:
    // Characters typed or pasted (UTF-8).
    virtual void OnTyped(const CString& text);
    // Backspace, Enter, Esc, the arrows: true when the key was used.
    virtual bool OnEditKey(UINT key);

private:
    struct Impl;
    friend struct CEditViewFilter;
    std::unique_ptr<Impl> m_impl;
};
