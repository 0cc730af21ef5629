#pragma once

#include "ui/DecimalEdit.h"

// A decimal edit of a length: the text is in the program's display unit,
// the value in millimetres (raw: the number as it stands). Keyboard steps
// move the millimetre value.
class CEditDoubleUM : public CDecimalEdit {
public:
    CEditDoubleUM() : CDecimalEdit(true) {}

    virtual double GetValue(bool raw) const;
    // Decimals below 0: the unit's own number format; raw writes the value
    // unconverted with the decimals (2 when below 1).
    virtual void SetValue(double value, int decimals, bool raw);
    // As CEditDouble::SpinStep, in millimetres, written in the unit's format.
    bool SpinStep(int delta, double step, double bigStep, double min, double max);

protected:
    explicit CEditDoubleUM(bool signedValues) : CDecimalEdit(signedValues) {}

    double StepValue() const override { return GetValue(false); }
    void WriteStepResult(double value) override { SetValue(value, -1, false); }
    void RewriteAfterPaste() override { SetValue(GetValue(false), -1, false); }
    bool FineSteps() const override;
};
