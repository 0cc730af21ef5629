#pragma once

#include "wing/model/AlleggShapeList.h"

#include "core/PointArray.h"

class CIniFile;
class CTLXCurve;

// The lightening-hole settings of one wing part: automatic holes or the
// user's shapes, the web thickness, the splitting of long holes and the web
// pattern, with the part's shapes. An automatic pass lays holes out in the
// spans that no crossing part blocks. A span is a point: x from, y to.
class CAlleggSettings
{
public:
    static constexpr int kMaxModoWeb = 8;
    // Free spans shorter than this get no hole, mm.
    static constexpr double kMinFreeSpanMM = 5.0;

    CAlleggSettings() = default;
    virtual ~CAlleggSettings() = default;
    CAlleggSettings(const CAlleggSettings&) = delete;
    CAlleggSettings& operator=(const CAlleggSettings&) = delete;

    void Clear();
    void Assign(const CAlleggSettings& other);

    // The seven keys "<prefix>_AUTO" .. "<prefix>_SplitLongFactor", then with
    // AUTO 0 the stored shapes; a missing or damaged value keeps the current
    // one. ModoWeb is read back too.
    void Read(CIniFile& ini, const char* section, const char* prefix);
    // The keys, then with AUTO 0 the shapes.
    void Write(CIniFile& ini, const char* section, const char* prefix);

    void UpdateThickness(double height);
    void MergeBlockedSpans();
    void ComputeHoleSpans(double from, double to);
    // The shapes laid out in the free spans, those whose holes would fall
    // under the least area left out; a shape whose answer was certain without
    // building it gets its holes when the cut pass builds it.
    void BuildHoles(CTLXCurve& outline);
    void BuildHolesInSpan(CTLXCurve& outline, double x0, double x1);
    void BuildAutoHole(CTLXCurve& outline, double x0, double x1);
    int GetAutoWebType(int taper) const;

    int m_AUTO = 0;
    int m_ModoWeb = 0;
    int m_THICKNESS_PERC = 1;
    double m_ThicknessMM = 5.0;
    double m_ThicknessPerc = 0.05;
    int m_SPLITS_LONG = 1;
    double m_SplitLongFactor = 1.0;
    CAlleggShapeList m_Shapes;
    CPointArray m_BlockedSpans;
    CPointArray m_MergedSpans;
    CPointArray m_FreeSpans;

private:
    class VerticalCuts;
    void BuildAutoHole(VerticalCuts& cuts, double x0, double x1);
};
