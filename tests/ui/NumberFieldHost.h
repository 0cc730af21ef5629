#pragma once

#include "ui/NumberFieldMessage.h"
#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "platform/widgets/SpinButtonCtrl.h"
#include "platform/widgets/Wnd.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <vector>

// A shown top-level window that records the fields its number fields name
// and hands its up-down controls' steps on.
class NumberFieldHost : public CWnd, public CMessageTarget {
public:
    NumberFieldHost()
    {
        CreateChild(nullptr, 0, CRect{0, 0, 320, 200});
        GetWidget()->show();
    }
    void OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kNumberFieldChanged && wParam == 0)
            heard.push_back(reinterpret_cast<CWnd*>(lParam));
        else if (message == WM_NOTIFY && onSpin)
            onSpin(UINT(wParam), int(lParam));
        else
            ++others;
    }

    std::vector<CWnd*> heard;
    int others = 0;
    std::function<void(UINT id, int delta)> onSpin;
};

// The edit's line widget, for real key and mouse events.
inline QLineEdit& LineOf(const CWnd& edit) { return *qobject_cast<QLineEdit*>(edit.GetWidget()); }

// The program's units object for the test, in millimetres or inches.
class ScopedUnits {
public:
    explicit ScopedUnits(int code)
    {
        m_units.SetUnitCode(code);
        g_UnitsOfMeasure = &m_units;
    }
    ~ScopedUnits() { g_UnitsOfMeasure = nullptr; }
    ScopedUnits(const ScopedUnits&) = delete;
    ScopedUnits& operator=(const ScopedUnits&) = delete;

    const CDialUnitaMisura& units() const { return m_units; }

private:
    CDialUnitaMisura m_units;
};
