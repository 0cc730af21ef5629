#pragma once

#include "platform/CString.h"

class CAlleggSettings;
struct CSectionTemplateSettings;
class CIniFile;
class CMovablePartCut;
class CTLXCurves;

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
    // False only for a solid wing without airfoils.
    virtual bool UsesAirfoils() const = 0;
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
    // Where the panels keep their airfoils: 0 in the project file, 1 as
    // ".pro" files in the project folder.
    virtual int GetTipoFormatoFile() const = 0;
    // The working folder when reading, the project's own folder when
    // writing; ends with a separator.
    virtual CString GetProjectFilePath(bool forReading) const = 0;
    // The stations pass keeps the half-wing length and the panel count.
    virtual void SetLunghezzaMM(double lengthMM) = 0;
    virtual void SetPanelCount(int count) = 0;
    // Section "BuildingTabs": the building board is made (its thickness
    // counts) and has small slots the tabs' tongues reach through.
    virtual int GetBTPlanformApply() const = 0;
    virtual double GetBTPlanformThicknessMM() const = 0;
    virtual int GetBTPlanformSmallSlots() const = 0;
    // Section "WingtipRibs".
    virtual double GetWingtipThicknessMM() const = 0;
    virtual void SetWingtipThicknessMM(double thicknessMM) = 0;
    // A project of the older layout kept the wing tip's settings in the tip
    // panel's section: its thickness and material move to the wing-tip rib
    // settings, which are written into "WingtipRibs" of the file in memory.
    virtual void TakeOlderWingtipSettings(CIniFile& ini, const char* panelSection, double thicknessMM) = 0;
    // Set when every panel's edge curves were rebuilt as straight lines.
    virtual void SetOutlinesReset(int flag) = 0;
    // A solid wing's shared parts: the plan rectangles of every panel's
    // joint spars, and the cut that splits off the movable part; null
    // where the project keeps none.
    virtual CTLXCurves* GetJointSparPlans() { return nullptr; }
    virtual CMovablePartCut* GetMovablePartCut() { return nullptr; }
    // A solid wing's lightening-hole settings, whose shapes are cut through
    // the plates of both half-wings; null where the project keeps none.
    virtual CAlleggSettings* GetSolidWingHoles() { return nullptr; }
    // How a solid wing's section templates are laid out and shaped; null
    // where the project keeps none.
    virtual const CSectionTemplateSettings* GetSectionTemplateSettings() const { return nullptr; }

protected:
    ~IWingProject() = default;
};
