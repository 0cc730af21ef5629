/*
 * Keeps the text in the display unit while callers and steps work in millimetres, converting on
 * each read and write unless raw is asked for or there is no units object.
 */
#include "ui/EditDoubleUM.h"

#include "ui/NumberText.h"
#include "core/DialUnitaMisura.h"
#include "core/Globals.h"

#include <cmath>

double CEditDoubleUM::GetValue(bool raw) const
{
    const double number = ReadNumber();
    return raw || !g_UnitsOfMeasure ? number : g_UnitsOfMeasure->ToInternal(number);
}

void CEditDoubleUM::SetValue(double value, int decimals, bool raw)
{
    // Infinity and not-a-number are written as 0.
    const double shown = std::isfinite(value) ? value : 0;
    // Raw turns 0 decimals into 2, while the other branches accept 0. FormatNumber is handed the
    // millimetre value, whereas FormatFixed needs it converted by ToDisplay first.
    if (raw)
        SetWindowText(FormatFixed(shown, decimals >= 1 ? decimals : 2));
    else if (!g_UnitsOfMeasure)
        SetWindowText(FormatFixed(shown, decimals >= 0 ? decimals : 2));
    else if (decimals < 0)
        SetWindowText(g_UnitsOfMeasure->FormatNumber(shown));
    else
        SetWindowText(FormatFixed(g_UnitsOfMeasure->ToDisplay(shown), decimals));
}

bool CEditDoubleUM::SpinStep(int delta, double step, double bigStep, double min, double max)
{
    bool moved = false;
    const double result = SpinResult(GetValue(false), delta, step, bigStep, min, max, moved);
    if (moved)
        SetValue(result, -1, false);
    return moved;
}

bool CEditDoubleUM::FineSteps() const { return g_UnitsOfMeasure && g_UnitsOfMeasure->IsInches(); }
