#pragma once

#include "platform/widgets/Wnd.h"

#include <memory>

// Virtual key codes of the keys the edits step with.
enum : UINT { VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_UP = 0x26, VK_DOWN = 0x28 };

// A single-line edit, or a multi-line one. Derived controls hear typed characters, text changes
// and pastes before the widget acts on them; the base handlers do what the
// edit would do on its own.
class CEdit : public CWnd {
public:
    CEdit();
    ~CEdit() override;

    bool Create(CWnd* parent, UINT id, const CRect& rect);
    // Lines broken by the text; Tab moves the focus on.
    bool CreateMultiLine(CWnd* parent, UINT id, const CRect& rect);
    void Attach(QWidget* widget, bool owns) override;
    bool IsMultiLine() const;

    // Selects from start to end (-1: to the end of the text).
    void SetSel(int start, int end);
    // Puts the text in place of the selection, or at the cursor.
    void ReplaceSel(const char* text);
    // The selection, or the cursor as an empty one.
    void GetSel(int& start, int& end) const;
    // Shows one mask character per character of the text.
    void SetPasswordMode(bool on);

protected:
    // A typed character (control keys such as backspace come below 32): the
    // base inserts it or lets the edit act on the control key.
    virtual void OnChar(UINT ch);
    // Text brought in by a paste of any kind: Ctrl+V, Shift+Insert, the
    // context menu, the middle button's selection, a drop. The base inserts it.
    virtual void OnPaste(const char* text);
    // The text changed, by the user or by the program.
    virtual void OnChange();
    // A key going down, before the edit sees it; true keeps it from the edit.
    virtual bool PreTranslateKeyDown(UINT key);

private:
    struct Impl;
    friend struct CEditFilter;
    std::unique_ptr<Impl> m_impl;
};
