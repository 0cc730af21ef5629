/*
 * Gives the decimal edit a plain number as its value, without unit conversion, and remembers the
 * decimals last used.
 */
#include "ui/EditDouble.h"

#include "ui/NumberText.h"
#include "core/DialUnitaMisura.h"
#include "core/Globals.h"

#include <algorithm>

double CEditDouble::GetValue() const { return ReadNumber(); }

void CEditDouble::SetValue(double value, int decimals)
{
    m_decimals = std::clamp(decimals, 0, kMaxFieldDecimals);
    SetWindowText(FormatFixed(value, m_decimals));
}

bool CEditDouble::SpinStep(int delta, double step, double bigStep, double min, double max)
{
    bool moved = false;
    const double result = SpinResult(GetValue(), delta, step, bigStep, min, max, moved);
    // This also sets m_decimals to 2, so later keyboard steps write 2 decimals as well.
    if (moved)
        SetValue(result, 2);
    return moved;
}

bool CEditDouble::FineSteps() const
{
    // Without a units object the steps are the coarse ones.
    return m_lengthSteps != 0 && g_UnitsOfMeasure && g_UnitsOfMeasure->IsInches();
}
