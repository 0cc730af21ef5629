#pragma once

#include "drawing/interact/GripDrag.h"

#include "drawing/entities/TLXCurve.h"

#include <cstdint>

// The entity as it was before one grip step, with its selection state, so
// that a step whose shape cannot be built puts it back and says so.
class CGripSnapshot
{
public:
    explicit CGripSnapshot(CTLXCurve& entity) : m_entity(entity), m_copy(entity.GetId(), entity.GetTolerance())
    {
        m_copy.CopyFrom(entity);
        m_flags = entity.GetFlags();
    }
    CTLXCurve& Before() { return m_copy; }
    // Puts the selection state back after a setter cleared the entity.
    void KeepFlags()
    {
        m_entity.SetSelected((m_flags & CTLXCurve::kSelected) != 0,
                             (m_flags & CTLXCurve::kGrips) ? 1 : ((m_flags & CTLXCurve::kHighlighted) ? 2 : 3));
        m_entity.SetVisible((m_flags & CTLXCurve::kDrawn) != 0);
        m_entity.SetDragged((m_flags & CTLXCurve::kDragged) != 0);
    }
    void Restore(const CGripFeedback& feedback)
    {
        m_entity.CopyFrom(m_copy);
        if (feedback.status)
            *feedback.status = GripShapeRefusedStatus();
    }

private:
    CTLXCurve& m_entity;
    CTLXCurve m_copy;
    uint16_t m_flags = 0;
};
