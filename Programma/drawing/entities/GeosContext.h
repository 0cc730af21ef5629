#pragma once

#include <geos_c.h>

#include <memory>
#include <string>

// One GEOS context for the operations of one thread. Errors GEOS reports
// are kept here, so a failing call is a failure of that operation only;
// nothing is installed process-wide.
class CGeosContext
{
public:
    CGeosContext();
    ~CGeosContext();
    CGeosContext(const CGeosContext&) = delete;
    CGeosContext& operator=(const CGeosContext&) = delete;

    GEOSContextHandle_t Handle() const { return m_handle; }
    // True when GEOS reported an error since the last ClearError.
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    void ClearError() { m_error.clear(); }
    // A conversion of ours around GEOS failed (memory): a failure of the
    // operation too. The short text allocates nothing.
    void SetConversionFailed() { m_error = "not converted"; }

private:
    static void RecordError(const char* message, void* context);

    GEOSContextHandle_t m_handle;
    std::string m_error;
};

// A geometry owned by the caller, destroyed in its context.
struct CGeosGeometryFree
{
    GEOSContextHandle_t handle = nullptr;
    void operator()(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(handle, geometry); }
};
using GeosGeometryPtr = std::unique_ptr<GEOSGeometry, CGeosGeometryFree>;

inline GeosGeometryPtr OwnGeos(const CGeosContext& context, GEOSGeometry* geometry)
{
    return GeosGeometryPtr(geometry, CGeosGeometryFree{context.Handle()});
}
