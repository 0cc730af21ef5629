#pragma once

#include "wing/model/Centine.h"
#include "wing/model/CentineAngled.h"
#include "wing/model/RibSection.h"
#include "wing/model/RibSectionPanel.h"

#include "drawing/entities/TLXCurve.h"

#include "platform/CString.h"

#include <cstdint>

class CPannelli;
class IWingProject;

// One spanwise panel of the half wing, between its root and tip stations:
// its leading- and trailing-edge curves, washout, dihedral and the ribs that
// lie in it. The wing tip is a panel without ribs.
class CPannello : public IRibSectionPanel
{
public:
    CPannello();
    virtual ~CPannello() = default;
    CPannello(const CPannello&) = delete;
    CPannello& operator=(const CPannello&) = delete;

    int32_t GetId() const { return m_Id; }
    bool IsWingTip() const { return m_IS_WINGTIP != 0; }
    // "Pannello_#%i": named by its place in the list, not by its Id.
    static CString GetSectionName(int index);

    // Null when the panel is in no list.
    CPannelli* GetOwner() const { return m_pOwner; }
    void SetOwner(CPannelli* owner) { m_pOwner = owner; }
    // Through the owner list; null when a link is missing.
    IWingProject* GetProject() const;
    // The panel's place in its list; -1 outside one.
    int GetIndex() const;

    // IRibSectionPanel
    double GetLengthMM() const override { return m_LunghezzaMM; }
    double GetRootStationMM() const override { return m_RootStationMM; }
    int GetPanelThicknessTransition() const override { return m_PanelThicknessTransition; }
    double GetDihedralAngle() const override { return m_DiedroAngoloApplicato; }
    bool HasProject() const override { return GetProject() != nullptr; }
    int GetSectionPointCount() const override;
    int GetRibsInterpolationType() const override;
    double GetWashoutApplicationPerc() const override;
    double GetDistanzaFraSemialiMM() const override;
    bool AppliesRootVertCorrection() const override;

    int32_t m_Id = -1;
    double m_LunghezzaMM = 0.0;
    int32_t m_IS_WINGTIP = 0;
    double m_yTEFineMM = 0.0;
    double m_yLEFineMM = 250.0;
    double m_SpessoreInizioTE = 0.0;
    double m_SpessoreFineTE = 0.0;
    // How sections between differing end airfoils are interpolated.
    int32_t m_PanelThicknessTransition = 0;
    int32_t m_DiedroTipo = 0;  // 0 by angle, 1 by elevation
    double m_DiedroAngolo = 0.0;
    double m_DiedroElevazioneMM = 0.0;
    int32_t m_WashoutTipoInizio = 0;
    double m_WashoutAngoloInizio = 0.0;
    int32_t m_WashoutTipoFine = 0;
    double m_WashoutAngoloFine = 0.0;

    // The trailing edge runs from root to tip, the leading edge from tip to
    // root.
    CTLXCurve m_CurvaTE{-1};
    CTLXCurve m_CurvaLE{-1};

    // Derived from the panels before this one.
    double m_RootStationMM = 0.0;
    double m_TipStationMM = 0.0;
    double m_RootChordMM = 0.0;
    double m_TipChordMM = 0.0;
    double m_yTEInizioMM = 0.0;
    double m_yLEInizioMM = 250.0;
    // Derived by the airfoil pass.
    double m_DiedroAngoloApplicato = 0.0;

    // The airfoils placed at the root and tip chords.
    CRibSection m_RootSection;
    CRibSection m_TipSection;

    // The stored ribs, their unsaved copy completed with auxiliary ribs for
    // the lofting, and the angled ribs.
    CCentine m_Centine;
    CCentine m_CentineAux;
    CCentineAngled m_CentineAngled;

private:
    CPannelli* m_pOwner = nullptr;
};
