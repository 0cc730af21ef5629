#pragma once

#include "core/Box3D.h"
#include "core/Point3D.h"

#include <string>

// The text by which the mesh indexes recognise equal points: coordinates
// printed in fixed notation with N = 12 - log10(model extent) decimals
// (truncated, held to 0 .. 15), so points that differ only below that
// precision share a key; -0 prints as 0.
class CPointKey
{
public:
    // A model with no extent (empty, or all on one point) gets this many.
    static constexpr int kZeroExtentDecimals = 12;
    static constexpr int kMaxDecimals = 15;

    void SetPrecision(const CBox3D& box);
    int GetDecimals() const { return m_decimals; }
    // Appends x, y and z separated by commas.
    void AppendPoint(std::string& key, const CPoint3D& p) const;
    void AppendValue(std::string& key, double value) const;

    static int DecimalsFor(const CBox3D& box);

private:
    int m_decimals = kZeroExtentDecimals;
};
