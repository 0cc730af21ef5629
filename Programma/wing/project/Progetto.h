#pragma once

#include "wing/model/AlleggSettings.h"
#include "wing/model/MovablePartCut.h"
#include "wing/model/Pannelli.h"
#include "wing/model/SectionTemplateSettings.h"
#include "wing/model/WingProject.h"

#include "drawing/entities/TLXCurves.h"

#include "platform/CString.h"

// One wing project in memory: its general and panel settings and the panel
// list it owns. Made with empty names it is a scratch host whose panels give
// rib sections a project to read.
class CProgetto final : public IWingProject
{
public:
    explicit CProgetto(const CString& name = {}, bool fullLoad = true);
    CProgetto(const CProgetto&) = delete;
    CProgetto& operator=(const CProgetto&) = delete;

    const CString& GetName() const { return m_Name; }
    CPannelli& GetPanels() { return m_Pannelli; }
    const CPannelli& GetPanels() const { return m_Pannelli; }

    // With no panels yet, makes them from the general settings: equal
    // panels whose chord narrows along a parabola to half the root chord,
    // then the wing tip. Always 1.
    int CreateInitialPanels();

    // IWingProject
    bool IsFullLoad() const override { return m_FullLoad; }
    bool IsAlaATavoletta() const override { return m_ALA_A_TAVOLETTA != 0; }
    bool UsesAirfoils() const override { return !m_ALA_A_TAVOLETTA || m_HA_CURVANE; }
    double GetLunghezzaMM() const override { return m_LunghezzaMM; }
    double GetCordaRootMM() const override { return m_CordaRootMM; }
    double GetDistanzaFraSemialiMM() const override { return m_DistanzaFraSemialiMM; }
    int GetRibsInterpolationType() const override { return m_RibsInterpolationType; }
    int GetTEThicknessType() const override { return m_TEThicknessType; }
    double GetWashoutApplicationPerc() const override { return m_WashoutApplicationPerc; }
    int GetEreditaDiedroPerWingtip() const override { return m_EREDITA_DIEDRO_PER_WINGTIP; }
    int GetApplyRootVert() const override { return m_ApplyRootVert; }
    // The longest chord of the ribbed panels or the wing option, made even.
    int GetSectionPointCount() const override;
    int GetTipoFormatoFile() const override { return m_TipoFormatoFile; }
    // The project's folder either way until projects are read from disk.
    CString GetProjectFilePath(bool) const override { return m_Folder; }
    void SetLunghezzaMM(double lengthMM) override { m_LunghezzaMM = lengthMM; }
    void SetPanelCount(int count) override { m_NumPannelli = count; }
    int GetBTPlanformApply() const override { return m_BT_PLANFORM_APPLY; }
    double GetBTPlanformThicknessMM() const override { return m_BTPlanformThicknessMM; }
    int GetBTPlanformSmallSlots() const override { return m_BT_PLANFORM_SMALL_SLOTS; }
    double GetWingtipThicknessMM() const override { return m_ThicknessWingTipMM; }
    void SetWingtipThicknessMM(double thicknessMM) override { m_ThicknessWingTipMM = thicknessMM; }
    void TakeOlderWingtipSettings(CIniFile& ini, const char* panelSection, double thicknessMM) override;
    void SetOutlinesReset(int flag) override { m_OutlinesReset = flag; }
    CTLXCurves* GetJointSparPlans() override { return &m_JointSparPlans; }
    CMovablePartCut* GetMovablePartCut() override { return &m_MovablePartCut; }
    CAlleggSettings* GetSolidWingHoles() override { return &m_SolidWingHoles; }
    const CSectionTemplateSettings* GetSectionTemplateSettings() const override { return &m_SectionTemplates; }

    // The solid-wing flags of section "Gen" and, for a solid wing, the
    // movable-part cut and the lightening holes with their shapes of
    // section "AlaATavoletta" and the section templates' "TT" keys of
    // "NoseTemplates". A missing or damaged value takes its default.
    void ReadSolidWingSettings(CIniFile& ini);
    void WriteSolidWingSettings(CIniFile& ini);

    // Section "Gen".
    double m_LunghezzaMM = 1000.0;
    double m_DistanzaFraSemialiMM = 0.0;
    double m_CordaRootMM = 250.0;
    int m_NumPannelli = 1;
    int m_WING_TIP = 0;
    double m_LunghezzaWingTipMM = 0.0;
    int m_ALA_A_TAVOLETTA = 0;
    int m_HA_CURVANE = 0;  // a solid wing still uses airfoils
    // New projects keep their airfoils as ".pro" files.
    int m_TipoFormatoFile = 1;
    // Section "PanelsSetting".
    int m_RibsInterpolationType = 0;
    int m_TEThicknessType = 0;
    double m_WashoutApplicationPerc = 0.25;
    int m_EREDITA_DIEDRO_PER_WINGTIP = 0;
    // Section "CorpanaExchange".
    int m_ApplyRootVert = 0;
    // Section "BuildingTabs".
    int m_BT_PLANFORM_APPLY = 1;
    double m_BTPlanformThicknessMM = 6.0;
    int m_BT_PLANFORM_SMALL_SLOTS = 1;
    // Section "WingtipRibs".
    double m_ThicknessWingTipMM = 5.0;
    // Every panel's edge curves were last rebuilt straight; not stored.
    int m_OutlinesReset = 0;
    // Solid wing: every panel's joint-spar plans and the movable-part cut.
    CTLXCurves m_JointSparPlans;
    CMovablePartCut m_MovablePartCut;
    CAlleggSettings m_SolidWingHoles;
    CSectionTemplateSettings m_SectionTemplates;

private:
    void AppendPanel(double length, bool wingTip, double yTEFine, double yLEFine);
    // Straight edge curves between the panels' end positions.
    void StraightenOutlines();

    CString m_Name;
    CString m_Folder;
    bool m_FullLoad;
    CPannelli m_Pannelli;
};
