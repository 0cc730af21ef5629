#pragma once

#include "platform/widgets/Edit.h"

// An edit of a whole number: digits, control keys and '-' are taken; every
// text change is told to the parent; Up and Down step by 1, Page Up and Page
// Down by 10; a paste keeps only such characters and writes the number again.
class CEditInt : public CEdit {
public:
    CEditInt() = default;

    int GetValue() const;
    long GetLong() const;
    virtual void SetValue(int value);
    // Written as given, whatever the kind of edit.
    void SetLong(long value);

protected:
    explicit CEditInt(bool signedValues) : m_signed(signedValues) {}

    // The step result as written; the non-negative edit stops at 0.
    virtual long StepResult(long value) const { return value; }

    void OnChar(UINT ch) override;
    void OnPaste(const char* text) override;
    void OnChange() override;
    bool PreTranslateKeyDown(UINT key) override;

private:
    bool m_signed = true;
};
