#pragma once

#include "ui/EditDouble.h"

// A decimal edit of a number above zero: no '-' is taken, and values of 0
// or less (steps down included) are written as 0.
class CEditDoublePos : public CEditDouble {
public:
    CEditDoublePos() : CEditDouble(false) {}

    void SetValue(double value, int decimals) override { CEditDouble::SetValue(value > 0 ? value : 0, decimals); }
};
