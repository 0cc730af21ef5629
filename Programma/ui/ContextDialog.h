#pragma once

#include "platform/widgets/Dialog.h"

// The base of most of the program's dialogs: short static texts keep to one
// line, and Help (or F1) shows the dialog's help topic. Context help stays
// off for the rest of the run once its help file is found missing.
class CContextDialog : public CDialog {
public:
    CContextDialog(UINT templateId, CWnd* parent);

    CWnd* GetParentWindow() const { return m_parentWindow; }

protected:
    bool OnInitDialog() override;
    // Help for the whole dialog: topic 0x20000 + the template id.
    void OnHelpButton();

private:
    CWnd* m_parentWindow;
};

// The topics of the dialogs' help requests.
constexpr unsigned kResourceHelpBase = 0x20000;
