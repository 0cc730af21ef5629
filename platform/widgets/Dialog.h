#pragma once

#include "platform/widgets/Wnd.h"

class CDataExchange;

// A dialog box made from its template (FormResource.h). Buttons send their
// id as a command: handlers bound to it run first; IDOK and IDCANCEL
// otherwise end in OnOK and OnCancel. Escape and the close box are Cancel,
// Enter presses the default button. Data exchange moves values between the
// controls and the dialog's fields (DoDataExchange).
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally: the result given to EndDialog (IDOK, IDCANCEL
    // ...), -1 when the template cannot be loaded.
    virtual int DoModal();
    // Makes and shows the dialog without a modal loop; false when the
    // template cannot be loaded.
    bool Create(CWnd* parent = nullptr);
    // Makes the dialog's form, hidden, as a child window of the parent (a
    // window a frame shows in place of its view), of any size; false when
    // the template cannot be loaded.
    bool CreateChildForm(CWnd& parent);
    // Ends a modal run with the result; a modeless dialog is hidden.
    void EndDialog(int result);
    // Controls to fields (saveAndValidate) or fields to controls; false when a
    // value was refused (the user has been told).
    bool UpdateData(bool saveAndValidate = true);

    UINT GetTemplateId() const { return m_templateId; }
    // The made dialog may grow from its template's size (never shrink below
    // it), with a size grip in its corner.
    void AllowResize();
    bool OnCmdMsg(UINT id) override;

protected:
    // UpdateData(false); true leaves the focus to the dialog.
    virtual bool OnInitDialog();
    // UpdateData(true), then EndDialog(IDOK).
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);

protected:
    // Loads the template as a window of the parent (a page's form becomes a
    // child); false when it cannot be loaded.
    bool MakeWindow(CWnd* parent);
    void RunOnInitDialog();

private:
    void WireButtons();

    UINT m_templateId;
    CWnd* m_parent;
    int m_result = IDCANCEL;
    bool m_ended = false;
};
