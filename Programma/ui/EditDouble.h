#pragma once

#include "ui/DecimalEdit.h"

// An edit of a decimal number. The value is written with a chosen number of
// decimals and read back with ',' taken as the decimal point; an empty or
// non-numeric text reads 0. Up and Down step by a hundredth of the value
// (at least 0.5), Page Up and Page Down by a tenth (at least 2.5), from zero
// to 1; lengths in inches step finer when the length-step flag is set.
class CEditDouble : public CDecimalEdit {
public:
    CEditDouble() : CDecimalEdit(true) {}

    double GetValue() const;
    virtual void SetValue(double value, int decimals);
    int GetDecimals() const { return m_decimals; }
    // One step of an up-down control: the value less delta times the step
    // (the big step with Shift held), kept within min and max, written with
    // 2 decimals; false, with a beep and the text untouched, when it would
    // not move.
    bool SpinStep(int delta, double step, double bigStep, double min, double max);

    // Set: in inches the keyboard steps are those of lengths.
    int m_lengthSteps = 0;

protected:
    explicit CEditDouble(bool signedValues) : CDecimalEdit(signedValues) {}

    double StepValue() const override { return GetValue(); }
    void WriteStepResult(double value) override { SetValue(value, m_decimals); }
    void RewriteAfterPaste() override { SetValue(GetValue(), 2); }
    bool FineSteps() const override;

private:
    int m_decimals = 2;
};
