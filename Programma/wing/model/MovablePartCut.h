#pragma once

#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"

class CIniFile;
class CTLXCurves;

// The stored settings of the movable-part cut, at their defaults.
struct CMovablePartCutSettings
{
    int m_APPLY_HINGE_CUT = 0;
    int m_APPLY_HINGE_CUT_LIMIT_ROOT = 0;
    int m_APPLY_HINGE_CUT_LIMIT_TIP = 0;
    int m_APPLY_HINGE_CUT_FIRST_PANEL = 1;
    int m_APPLY_HINGE_CUT_LAST_PANEL = 1;
    double m_HingeCutChordPosMM = 50.0;
    double m_HingeCutAngle = 0.0;  // 0: spanwise
    double m_HingeCutThicknessMM = 1.0;
    double m_HingeCutLimitRootMM = 10.0;
    double m_HingeCutAngleRoot = 0.0;
    double m_HingeCutLimitTipMM = 100.0;
    double m_HingeCutAngleTip = 0.0;
};

// The cut that splits a solid wing's plates into the fixed part and the
// movable part (aileron or elevon) along a hinge line, the cut as wide as
// the settings say. Plan frame: x spanwise from the wing's centre line, y
// chordwise with the root trailing edge at 0.
class CMovablePartCut : public CMovablePartCutSettings
{
public:
    static constexpr const char* kSection = "AlaATavoletta";

    // Section "AlaATavoletta"; a missing or damaged key keeps the current
    // value, a cut width must be positive.
    void Read(CIniFile& ini);
    void Write(CIniFile& ini) const;
    void ResetSettings() { static_cast<CMovablePartCutSettings&>(*this) = CMovablePartCutSettings{}; }

    // The movable region, shrunk and grown by half the cut width, from the
    // box around every panel's plates and the distance between the
    // half-wings. 0 when a limit misses the hinge line, the cut path does
    // not cross the box exactly twice or an offset fails.
    int BuildMovableRegions(const CBoundingBox& plates, double halfWingGapMM);
    // One panel's plates become the fixed part less the grown region, then
    // the movable part inside the shrunk one; beside a panel left uncut the
    // movable part keeps a cut width away from the joint. 1; 0 when the
    // cut failed, the plates then left as they were.
    int ApplyTo(CTLXCurves& plates, int panelIndex, int panelCount);

    CTLXCurve m_Shrunk{-1};
    CTLXCurve m_Grown{-1};
};
