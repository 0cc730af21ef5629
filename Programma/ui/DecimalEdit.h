#pragma once

#include "ui/ColorCtrl.h"
#include "platform/widgets/Edit.h"

// What the four decimal edits share: the typed keys they take (digits,
// control keys, the decimal point, ',' read as the point and, when signed,
// '-'), the parent told of every change, typed key, keyboard step and focus
// change, the paste that keeps only such characters and writes the number
// again, and the keyboard steps that move the value by a share of itself.
class CDecimalEdit : public CEdit, public CColorCtrl {
public:
    void Attach(QWidget* widget, bool owns) override;

protected:
    explicit CDecimalEdit(bool signedValues);

    // The number of the text as it stands, ',' read as the decimal point.
    double ReadNumber() const;
    // The number the keyboard steps move (millimetres for the unit edits).
    virtual double StepValue() const = 0;
    virtual void WriteStepResult(double value) = 0;
    // The number written again after a paste.
    virtual void RewriteAfterPaste() = 0;
    // Whether the keyboard steps are the fine ones of inch lengths.
    virtual bool FineSteps() const = 0;
    // One step of an up-down control from v (see SpinStep of the edits):
    // the result, or v itself with a beep when the limits leave no room.
    static double SpinResult(double v, int delta, double step, double bigStep, double min, double max,
                             bool& moved);

    void OnChar(UINT ch) override;
    void OnPaste(const char* text) override;
    void OnChange() override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    bool PreTranslateKeyDown(UINT key) override;
    CWnd& ColoredWindow() override { return *this; }

    // The decimal point: '.', as numbers are written in the "C" form.
    char m_decimalSeparator;

private:
    bool m_signed;
};
