/*
 * Ties a GEOS context's lifetime to the object and stores its errors; a blank message gets a
 * default text so that Failed() still turns true.
 */
#include "drawing/entities/GeosContext.h"

CGeosContext::CGeosContext() : m_handle(GEOS_init_r())
{
    GEOSContext_setErrorMessageHandler_r(m_handle, &CGeosContext::RecordError, this);
}

CGeosContext::~CGeosContext()
{
    GEOS_finish_r(m_handle);
}

void CGeosContext::RecordError(const char* message, void* context)
{
    auto* self = static_cast<CGeosContext*>(context);
    self->m_error = message && *message ? message : "GEOS error";
}
