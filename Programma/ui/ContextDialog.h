#pragma once

#include "platform/widgets/ContextHelp.h"
#include "platform/widgets/Dialog.h"

// The base of most of the program's dialogs: short static texts keep to one
// line, Help shows the dialog's help topic, and F1 (or the title bar's
// question mark, offered while context help is on) shows the pop-up text of
// the control under the pointer. Context help stays off for the rest of the
// run once its topic list is found missing.
class CContextDialog : public CDialog {
public:
    CContextDialog(UINT templateId, CWnd* parent);

    CWnd* GetParentWindow() const { return m_parentWindow; }

protected:
    bool OnInitDialog() override;
    // A help request: the pop-up of the control under the request's point
    // (topic template id x 65536 + control id), else the dialog's topic; true
    // when a pop-up was shown or the default help opened.
    virtual bool OnHelp(HELPINFO* info);
    // Help for the whole dialog: topic 0x20000 + the template id.
    void OnHelpButton();

private:
    CWnd* m_parentWindow;
};

// The topics of the dialogs' help requests.
constexpr unsigned kResourceHelpBase = 0x20000;

// Asks the application's help for the topic of a whole dialog or sheet.
void ShowResourceHelp(UINT resourceId);
// Hands the window's help requests to the handler, guarded as an event handler.
void InstallGuardedHelp(CWnd& window, const char* place, std::function<bool(HELPINFO&)> handler);
