/*
 * Builds airfoils from point lists written in a test and turns point arrays back into plain pairs,
 * in index order, so that surfaces can be compared as vectors.
 */
#pragma once

#include "airfoils/Profilo.h"

#include <initializer_list>
#include <utility>
#include <vector>

using XY = std::pair<double, double>;

inline CProfilo MakeAirfoil(std::initializer_list<XY> upper, std::initializer_list<XY> lower)
{
    CProfilo p;
    for (const auto& [x, y] : upper)
        p.m_upper.AddXY(x, y);
    for (const auto& [x, y] : lower)
        p.m_lower.AddXY(x, y);
    return p;
}

inline std::vector<XY> Points(const CPointArray& a)
{
    std::vector<XY> out;
    for (int i = 0; i < a.GetSize(); ++i)
        out.emplace_back(a.GetAt(i)->x, a.GetAt(i)->y);
    return out;
}
