#pragma once

#include "wing/model/AlleggSettings.h"
#include "wing/model/ElementGeometry.h"
#include "wing/model/ElementSpan.h"
#include "wing/model/Material.h"
#include "wing/model/RibAffectingTypes.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Point2D.h"
#include "core/Point3D.h"

#include "platform/CString.h"

#include <cstdint>

class CCentineAngled;
class CIniFile;

// One angled (geodetic) rib of a panel, crossing it obliquely between two
// ribs or placed freely: its settings, the placement derived from them, its
// outline in its own plane and its lightening holes.
class CCentinaAngled : public CElementSpan, public CElementGeometry
{
public:
    // Placement types; the free ones take their ends from the stored
    // fractions, the geodetic ones from the span's ribs.
    enum Tipo {
        kPositiveAngle = 0,
        kNegativeAngle = 1,
        kPositiveFrontDBox = 2,
        kNegativeFrontDBox = 3,
        kPositiveRearDBox = 4,
        kNegativeRearDBox = 5,
        kFreeTwoPoints = 6,
        kFreeFrontPointAngle = 7,
        kFreeRearPointAngle = 8,
    };
    static constexpr int kTipoCount = 9;
    // The placement combo's texts, by Tipo.
    static const char* GetTipoText(int tipo);

    CCentinaAngled() = default;
    CCentinaAngled(const CCentinaAngled&) = delete;
    CCentinaAngled& operator=(const CCentinaAngled&) = delete;

    int32_t GetId() const { return m_Id; }
    void SetId(int32_t id) { m_Id = id; }
    CCentineAngled* GetOwner() const { return m_pOwner; }
    void SetOwner(CCentineAngled* owner) { m_pOwner = owner; }

    // "%s_CentinaAngled_#%i" with the panel's section name and the index.
    static CString GetSectionName(const char* panelSection, int index);
    void Save(CIniFile& ini, int index, const char* panelSection);
    // What Save wrote; missing or damaged keys keep the current values. The
    // rib then needs building.
    void Load(CIniFile& ini, int index, const char* panelSection);
    // The stored settings of another rib; the copy needs building.
    void CopySettingsFrom(const CCentinaAngled& other);
    // Marks the rib and its list for building and drops the derived outlines.
    void ResetGeometry();

    CPoint3D m_PlaneNormal;
    CPoint3D m_PlaneOrigin;
    int m_Tipo = kPositiveAngle;
    double m_xPosFrontPerc = 0.0;
    double m_xPosRearPerc = 0.1;
    double m_yPosCordaFrontPerc = 0.0;
    double m_yPosCordaRearPerc = 1.0;
    double m_Angle = 0.2;  // of the plane normal; the rib runs along Angle - pi/2
    double m_SpessoreMM = 2.0;
    CAlleggSettings m_RibAlleggs;
    CRibAffectingTypes m_AffectingTypes;
    CMaterial m_Material;
    double m_xPosFrontMM = 0.0;
    double m_xPosRearMM = 0.0;
    double m_yPosCordaFrontMM = 0.0;
    double m_yPosCordaRearMM = 0.0;
    // Leading- and trailing-edge points at the front and rear stations.
    CPoint2D m_FrontLEPoint;
    CPoint2D m_FrontTEPoint;
    CPoint2D m_RearLEPoint;
    CPoint2D m_RearTEPoint;
    double m_FrontChordMM = 0.0;
    double m_RearChordMM = 0.0;
    CPoint2D m_FrontPoint;
    CPoint2D m_RearPoint;
    int m_FirstRibIndex = -1;
    int m_LastRibIndex = -1;
    // Washout and dihedral placement.
    CPoint2D m_WashoutRefPoint;
    double m_WashoutAngle = 0.0;
    double m_WashoutOffsetFront = 0.0;
    double m_WashoutOffsetRear = 0.0;
    double m_BaseHeight = 0.0;
    double m_DihedralPlaneAngle = 0.0;
    double m_Stretch = 1.0;
    CTLXCurves m_CutPieces;
    CTLXCurves m_Crossings;
    CTLXCurve m_ProfileOutline{-1};
    CTLXCurves m_RibPieces;
    CTLXCurves m_HoleBase;
    CTLXCurves m_FinalPieces;
    int m_NeedsBuild = 1;
    int m_EndsValid = 0;

private:
    CCentineAngled* m_pOwner = nullptr;
    int32_t m_Id = -1;
};
