#pragma once

#include "drawing/entities/TLXCurve.h"

// The entity marker of a crossing section that blocks lightening holes over
// its x-extent; set (1) by default.
constexpr int kBlocksHolesWord = 5;

inline bool BlocksHoles(const CTLXCurve& section)
{
    return section.GetOwnerState().sevenWords[kBlocksHolesWord] != 0;
}
