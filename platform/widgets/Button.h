#pragma once

#include "platform/widgets/Wnd.h"

#include <memory>

class QObject;

// A push button, check box or radio button.
class CButton : public CWnd {
public:
    CButton();
    ~CButton() override;
    // A push button made in code.
    bool Create(CWnd* parent, UINT id, const CRect& rect, const char* caption);
    void Attach(QWidget* widget, bool owns) override;

    // 0 unchecked, 1 checked.
    int GetCheck() const;
    void SetCheck(int check);

protected:
    // The button was pressed.
    virtual void OnClicked();

private:
    std::unique_ptr<QObject> m_signals;
};
