/*
 * Lays panels of one chord end to end along the span, then lets a test add ribs and airfoil
 * sections to them. The constructor hands over the project first, draws each panel's outline and
 * updates the stations last, once every panel is in the list.
 */
#pragma once

#include "wing/model/Pannelli.h"

#include "FakeWingProject.h"
#include "RibFixture.h"
#include "WingPanelFixture.h"

#include "airfoils/Profilo.h"

#include <gtest/gtest.h>

#include <initializer_list>

// Straight panels of the lengths with a constant chord.
struct RibbedWing
{
    FakeWingProject project;
    CPannelli panels;

    RibbedWing(std::initializer_list<double> lengths, double chord = 200.0)
    {
        panels.SetProject(&project);
        project.rootChordMM = chord;
        double station = 0.0;
        for (double length : lengths) {
            CPannello* panel = panels.AddNew();
            panel->m_LunghezzaMM = length;
            panel->m_yLEFineMM = chord;
            // Lengths {100, 50} give outlines over 0 to 100 and 100 to 150. The trailing edge runs
            // from root to tip, the leading edge back from tip to root.
            WingPanelFixture::Polyline(panel->m_CurvaTE, {{station, 0}, {station + length, 0}});
            WingPanelFixture::Polyline(panel->m_CurvaLE, {{station + length, chord}, {station, chord}});
            station += length;
        }
        panels.UpdateStations(true);
    }

    CCentina& AddRib(int panel, double position, double thickness)
    {
        CCentina& rib = *panels.GetAt(panel)->m_Centine.AddNew();
        rib.m_PosizioneDefPerc = position;
        rib.m_SpessoreMM = thickness;
        return rib;
    }

    // Root and tip sections of the airfoil at the panel's chords.
    void LoadSections(int panel, const char* file)
    {
        // A failed ASSERT_TRUE leaves only this function, so the calling test goes on.
        CProfilo airfoil;
        ASSERT_TRUE(ribfixture::ImportAirfoil(ribfixture::DataFile(file), airfoil));
        CPannello& p = *panels.GetAt(panel);
        ASSERT_TRUE(p.m_RootSection.LoadAirfoil(airfoil, p.m_RootChordMM, 0.0));
        ASSERT_TRUE(p.m_TipSection.LoadAirfoil(airfoil, p.m_TipChordMM, 1.0));
    }
};
