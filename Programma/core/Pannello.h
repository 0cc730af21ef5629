#pragma once

#include "core/Centine.h"

// A wing panel; only what the element references need of it: its stable id,
// the wing-tip flag and its ribs.
class CPannello
{
public:
    explicit CPannello(int id = 0, int wingTip = 0) : m_Id(id), m_WingTip(wingTip) {}

    int GetId() const { return m_Id; }
    int IsWingTip() const { return m_WingTip; }
    CCentine& GetRibs() { return m_Ribs; }
    const CCentine& GetRibs() const { return m_Ribs; }

private:
    int m_Id;
    int m_WingTip;
    CCentine m_Ribs;
};
