#pragma once

// What the panels and ribs read of the project that owns their panel list;
// the project implements it.
class IWingProject
{
public:
    // Set while the project reads itself completely, clear while it reads
    // only what the views need because they come from the geometry cache.
    virtual bool IsFullLoad() const = 0;
    // A solid (flat, rib-less) wing.
    virtual bool IsAlaATavoletta() const = 0;
    // Section "Gen".
    virtual double GetLunghezzaMM() const = 0;  // half-wing length
    virtual double GetCordaRootMM() const = 0;
    virtual double GetDistanzaFraSemialiMM() const = 0;
    // Section "PanelsSetting".
    virtual int GetRibsInterpolationType() const = 0;
    virtual int GetTEThicknessType() const = 0;
    virtual double GetWashoutApplicationPerc() const = 0;
    virtual int GetEreditaDiedroPerWingtip() const = 0;
    // Section "CorpanaExchange": the root rib's correction to the vertical.
    virtual int GetApplyRootVert() const = 0;
    // Points per airfoil side of the rib sections.
    virtual int GetSectionPointCount() const = 0;

protected:
    ~IWingProject() = default;
};
