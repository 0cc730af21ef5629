#pragma once

#include "drawing/interact/SnapPoints.h"

#include <cstdint>
#include <optional>
#include <vector>

class CDrawingOptions;
class CSnapCandidateArray;
class CSnapSettings;
class CTLXCurve;
class CTLXCurves;
class IKeyState;
class IViewClock;
struct CViewTransform;

// The snap aperture in drawing units: the options' "AperturSizePixel" at the
// view's scale, times "MagnifyFactor" while Ctrl is held and extended
// intersections are enabled.
double SnapSearchDistance(const CViewTransform& view, const CDrawingOptions& options, const IKeyState& keys,
                          int32_t mask);

// The object-snap search of one view around the cursor. It fills the view's
// candidate array with the snap points of the enabled types, visiting at
// most kBudget drawn entities a call and going on where it stopped at the
// next call, so that a huge drawing is covered over several timer ticks.
// It keeps what lasts from call to call (where to resume, the entity last
// examined for extended intersections, the hovered and acquired entities of
// the extension and parallel snaps); each view owns its own.
class CObjectSnapSearch
{
public:
    static constexpr int kBudget = 500;
    // More than this many milliseconds over one entity acquires it.
    static constexpr int64_t kHoverMilliseconds = 500;

    // The clock must outlive the search. extentsPercent: the options'
    // "PercAumentoIngombroPerIntersezioniEstese".
    CObjectSnapSearch(const IViewClock& clock, int extentsPercent = 100);

    // drawing: the entity the running command is drawing, or null. Non-zero
    // when any routine reported a point.
    int Search(CTLXCurves& curves, CSnapCandidateArray& candidates, const CSnapQuery& query, CTLXCurve* drawing,
               const CSnapSettings& settings);

    // Each adds at most one candidate of its type; non-zero when it found a point.
    int SnapIntersections(CTLXCurves& curves, CSnapCandidateArray& candidates, const CSnapQuery& query, int index);
    int SnapExtendedIntersections(CTLXCurves& curves, CSnapCandidateArray& candidates, const CSnapQuery& query,
                                  int index);
    int SnapExtendedSelfIntersections(CTLXCurves& curves, CSnapCandidateArray& candidates,
                                      const CSnapQuery& query, int index);
    int SnapExtension(CTLXCurves& curves, CSnapCandidateArray& candidates, const CSnapQuery& query,
                      CTLXCurve& drawing);
    // Non-zero also when a Parallel candidate already stands.
    int SnapParallel(CTLXCurves& curves, CSnapCandidateArray& candidates, const CSnapQuery& query,
                     CTLXCurve& drawing);

    int GetResumeIndex() const { return m_resumeIndex; }
    int GetExtensionAcquired() const { return m_extension.acquired; }
    int GetParallelAcquired() const { return m_parallel.acquired; }
    void SetExtentsPercent(int percent) { m_extentsPercent = percent; }

private:
    // Hovering over one entity (and span) long enough acquires it.
    struct Hover
    {
        int hovered = -1;
        int hoveredSpan = -1;
        std::optional<int64_t> since;
        int acquired = -1;
        int acquiredSpan = -1;
        // True when the entity was acquired by this call.
        bool Track(int index, int span, int64_t now);
    };

    // partners: the entities under the cursor after the first hit entity of
    // the call, found when first needed.
    int SnapIntersections(CTLXCurves& curves, CSnapCandidateArray& candidates, const CSnapQuery& query, int index,
                          std::optional<std::vector<int>>& partners);

    const IViewClock& m_clock;
    int m_extentsPercent;
    int m_resumeIndex = 0;
    int m_previousExtended = -1;
    CPoint2D m_previousCursor;
    Hover m_extension;
    Hover m_parallel;
};
