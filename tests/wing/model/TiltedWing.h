#pragma once

#include "RibbedWing.h"

// A 400 mm panel of 200 mm ribs of the airfoil every 100 mm; the middle rib
// tilted by the angle.
struct TiltedWing : RibbedWing
{
    TiltedWing(const char* airfoil, double tilt) : RibbedWing({400.0})
    {
        LoadSections(0, airfoil);
        for (double position : {0.0, 0.25, 0.5, 0.75, 1.0})
            AddRib(0, position, 3.0);
        Section().m_APPLY_ANGLE_VERT = 1;
        Section().m_AngleVertDialog = tilt;
    }

    // The ribs shaped, then prepared for cutting; every rib starts on the
    // tilted set, so the preparation must set the plain ones back.
    void Build()
    {
        EXPECT_TRUE(panels.RebuildRibs());
        EXPECT_EQ(Panel().ComputeRibShapes(0, false), 1);
        for (int i = 0; i < Panel().m_Centine.GetSize(); ++i)
            Panel().m_Centine.GetAt(i)->m_Section.m_TiltedSet = 1;
        panels.PrepareTiltedRibCuts();
    }

    CPannello& Panel() { return *panels.GetAt(0); }
    CRibSection& Section(int i = 2) { return Panel().m_Centine.GetAt(i)->m_Section; }
};
