/*
 * Takes the drawing's entity lock before opening the two slot batches; destruction ends the
 * batches first.
 */
#include "drawing/entities/EntityBatch.h"

#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

CEntityBatch::CEntityBatch(const CTLXCurves& drawing)
    : m_lock(drawing.LockEntities()), m_entities(CTLXCurve::Slots()), m_texts(CCurveTextData::Slots())
{
}
