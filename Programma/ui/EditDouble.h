#pragma once

#include "platform/widgets/Wnd.h"

// An edit of a decimal number. The value is written with a chosen number of
// decimals and read back with ',' taken as the decimal point; an empty or
// non-numeric text reads 0.
class CEditDouble : public CWnd {
public:
    double GetValue() const;
    void SetValue(double value, int decimals);
    int GetDecimals() const { return m_decimals; }

private:
    int m_decimals = 2;
};
