#pragma once

#include "platform/widgets/EditView.h"

class CViewCad;

// The command line under a CAD drawing: it shows the view's transcript and
// hands what is typed to it; Enter runs the typed line, Esc cancels.
class CViewCad_EditPanel : public CEditView {
public:
    explicit CViewCad_EditPanel(CViewCad& view);
    ~CViewCad_EditPanel() override;

    bool Create(CWnd* parent, UINT id, const CRect& rect);
    CViewCad& GetView() const { return m_view; }

protected:
    void OnTyped(const CString& text) override;
    bool OnEditKey(UINT key) override;

private:
    void Refresh();

    CViewCad& m_view;
};
