#pragma once

#include "ui/EditDoubleUM.h"

// A length edit of a size: no '-' is taken, the text reads as its absolute
// value, and values of 0 or less are written as 0.
class CEditDoubleUMPos : public CEditDoubleUM {
public:
    CEditDoubleUMPos() : CEditDoubleUM(false) {}

    double GetValue(bool raw) const override;
    void SetValue(double value, int decimals, bool raw) override;
};
