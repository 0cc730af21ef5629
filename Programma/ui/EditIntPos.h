#pragma once

#include "ui/EditInt.h"

// An edit of a whole number of zero or more: no '-' is taken, values below
// 1 are written as 0 and steps down stop at 0.
class CEditIntPos : public CEditInt {
public:
    CEditIntPos() : CEditInt(false) {}

    void SetValue(int value) override { CEditInt::SetValue(value > 0 ? value : 0); }

protected:
    long StepResult(long value) const override { return value < 0 ? 0 : value; }
};
