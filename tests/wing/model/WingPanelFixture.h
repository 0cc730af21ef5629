/*
 * Builds a project around a single panel for tests that need a panel with an owner. Stations and
 * chords are set by hand to agree with the outlines, as no station update runs here.
 */
#pragma once

#include "wing/model/Pannelli.h"

#include "FakeWingProject.h"

#include "drawing/entities/TLXCurve.h"

#include <vector>

// A project with one panel of the given length and chord whose edges are
// straight, or bent at mid-span when bent.
struct WingPanelFixture
{
    FakeWingProject project;
    CPannelli panels;
    CPannello* panel = nullptr;

    explicit WingPanelFixture(double length = 300.0, double chord = 250.0, bool bent = false)
    {
        panels.SetProject(&project);
        panel = panels.AddNew();
        panel->m_LunghezzaMM = length;
        panel->m_TipStationMM = length;
        panel->m_RootChordMM = panel->m_TipChordMM = chord;
        panel->m_yLEFineMM = chord;
        // With the default sizes, a bent trailing edge passes (0, 0), (150, 25) and (300, 0); the
        // leading edge stays straight.
        const double middle = bent ? 0.1 * chord : 0.0;
        Polyline(panel->m_CurvaTE, bent ? std::vector<CPoint2D>{{0, 0}, {length / 2, middle}, {length, 0}}
                                        : std::vector<CPoint2D>{{0, 0}, {length, 0}});
        Polyline(panel->m_CurvaLE, {{length, chord}, {0, chord}});
    }

    static void Polyline(CTLXCurve& curve, const std::vector<CPoint2D>& points)
    {
        // Needs at least one point, since the first is read without a check.
        curve.BeginPolyline(points.front().x, points.front().y);
        for (size_t i = 1; i < points.size(); ++i)
            curve.AppendVertex(points[i].x, points[i].y);
    }
};
