#pragma once

// What a rib section reads of its panel and, through it, of the project. The
// panel implements it; a section without one fails the steps that need it.
class IRibSectionPanel
{
public:
    virtual double GetLengthMM() const = 0;
    // Distance of the panel's root end from the half-wing root.
    virtual double GetRootStationMM() const = 0;
    // 1: linear; 2: thickness interpolated by station; other: by chord.
    virtual int GetPanelThicknessTransition() const = 0;
    virtual double GetDihedralAngle() const = 0;

    // The project's values, false for each while no project is reachable.
    virtual bool HasProject() const = 0;
    // Points per airfoil side of every section of the project (even).
    virtual int GetSectionPointCount() const = 0;
    virtual int GetRibsInterpolationType() const = 0;
    virtual double GetWashoutApplicationPerc() const = 0;
    virtual double GetDistanzaFraSemialiMM() const = 0;
    // The fuselage-exchange root correction is in force.
    virtual bool AppliesRootVertCorrection() const = 0;

protected:
    ~IRibSectionPanel() = default;
};
