#pragma once

#include "platform/CString.h"

#include <memory>

class CWnd;

// A tooltip over one window's client area: it shows its text while the
// pointer rests there, and only while active. Once made, it stands in for
// the window's own tip, so an inactive one keeps the window silent.
class CToolTipCtrl {
public:
    CToolTipCtrl();
    ~CToolTipCtrl();
    CToolTipCtrl(const CToolTipCtrl&) = delete;
    CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;

    // Made inactive and without a tool, over the window.
    bool Create(CWnd& window);
    bool IsCreated() const;
    // The window's client area becomes the tool, showing the text.
    bool AddTool(const char* text);
    int GetToolCount() const;
    void UpdateTipText(const char* text);
    CString GetTipText() const;
    // An inactive tooltip hides what it shows and shows nothing more.
    void Activate(bool active);
    bool IsActive() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
