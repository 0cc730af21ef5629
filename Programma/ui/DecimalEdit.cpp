/*
 * Filters what is typed or pasted into a decimal field and works out the results of keyboard and
 * up-down steps. What the number means and how it is written is left to the derived edits, reached
 * through StepValue, WriteStepResult and RewriteAfterPaste. The typing and stepping handlers act
 * on the text first and notify the parent last, so the parent can read the new value.
 */
#include "ui/DecimalEdit.h"

#include "ui/NumberFieldMessage.h"
#include "ui/NumberText.h"
#include "platform/widgets/KeyState.h"
#include "platform/widgets/WinApp.h"

#include <cmath>

namespace {

struct StepSet {
    double fromZero;
    double minSmall;
    double minLarge;
};

constexpr StepSet kCoarseSteps{1.0, 0.5, 2.5};
constexpr StepSet kFineSteps{0.05, 0.025, 0.1};
// Below this a value counts as zero for the keyboard steps.
constexpr double kStepZero = 0.0001;
// Moves smaller than this are no move for an up-down control.
constexpr double kSpinMinimumMove = 1e-7;

bool IsDigit(UINT ch) { return ch >= '0' && ch <= '9'; }

// With the coarse steps, Up takes 200 to 202 (one hundredth), but 20 to 20.5, because 0.2 is under
// the minimum. A key other than Up and Page Up counts as a step down.
double KeyStep(double v, UINT key, const StepSet& steps)
{
    const bool up = key == VK_UP || key == VK_PRIOR;
    if (std::fabs(v) < kStepZero)
        return up ? steps.fromZero : -steps.fromZero;
    const bool large = key == VK_PRIOR || key == VK_NEXT;
    const double minimum = large ? steps.minLarge : steps.minSmall;
    double s = v * (large ? 0.1 : 0.01);
    if (!(s > minimum))
        s = minimum;
    return up ? v + std::fabs(s) : v - std::fabs(s);
}

}  // namespace

CDecimalEdit::CDecimalEdit(bool signedValues)
    : m_decimalSeparator(FormatFixed(0.0, 2)[1]), m_signed(signedValues)
{
}

void CDecimalEdit::Attach(QWidget* widget, bool owns)
{
    CEdit::Attach(widget, owns);
    ApplyColors();
}

double CDecimalEdit::ReadNumber() const
{
    CString text = GetWindowText();
    text.Replace(',', m_decimalSeparator);
    return ReadLeadingDouble(text.view());
}

double CDecimalEdit::SpinResult(double v, int delta, double step, double bigStep, double min, double max,
                                bool& moved)
{
    // The delta is subtracted: from 10 with step 0.5, a delta of 1 gives 9.5 and a delta of -1
    // gives 10.5.
    double r = v - delta * (IsShiftKeyDown() ? bigStep : step);
    // Written as a negated test so that a result that is not a number also ends up at min.
    if (!(r > min))
        r = min;
    if (!(r < max))
        r = max;
    moved = std::isfinite(r) && !(std::fabs(r - v) < kSpinMinimumMove);
    if (!moved) {
        PlayWarningBeep();
        return v;
    }
    return r;
}

void CDecimalEdit::OnChar(UINT ch)
{
    // The comma is only tested as a point. It enters the text as typed, and ReadNumber converts it
    // in its own copy.
    const UINT tested = ch == ',' ? '.' : ch;
    if (IsDigit(tested) || tested < 0x20 || tested == UINT(m_decimalSeparator) || (m_signed && tested == '-'))
        CEdit::OnChar(ch);
    NotifyNumberFieldParent(*this, this);
}

void CDecimalEdit::OnPaste(const char* text)
{
    CEdit::OnPaste(text);
    CString kept;
    // The base class has already inserted the paste, so the filter runs over the whole text, not
    // just the new part.
    const CString pasted = GetWindowText();
    for (const char ch : pasted.view()) {
        const auto code = static_cast<unsigned char>(ch);
        // ',' stays: read as the decimal point, as when it is typed.
        if (IsDigit(code) || code < 0x20 || ch == m_decimalSeparator || ch == ',' || (m_signed && ch == '-'))
            kept += ch;
    }
    SetWindowText(kept);
    RewriteAfterPaste();
}

void CDecimalEdit::OnChange() { NotifyNumberFieldParent(*this, this); }

void CDecimalEdit::OnSetFocus() { NotifyNumberFieldParent(*this, this); }

void CDecimalEdit::OnKillFocus() { NotifyNumberFieldParent(*this, nullptr); }

bool CDecimalEdit::PreTranslateKeyDown(UINT key)
{
    const double v = StepValue();
    const double result = KeyStep(v, key, FineSteps() ? kFineSteps : kCoarseSteps);
    // Far out at the end of the doubles a step would leave them: the value stays.
    WriteStepResult(std::isfinite(result) ? result : v);
    NotifyNumberFieldParent(*this, this);
    return true;
}
