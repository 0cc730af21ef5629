/*
 * Reads the text -5 as 5 but writes the value -5 as 0.
 */
#include "ui/EditDoubleUMPos.h"

#include <cmath>

double CEditDoubleUMPos::GetValue(bool raw) const { return std::fabs(CEditDoubleUM::GetValue(raw)); }

void CEditDoubleUMPos::SetValue(double value, int decimals, bool raw)
{
    CEditDoubleUM::SetValue(value > 0 ? value : 0, decimals, raw);
}
