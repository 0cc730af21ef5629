#include "app/ProgramServices.h"

#include "drawing/entities/SnapMarkerShapes.h"
#include "platform/gui/Picture.h"

#include <utility>

namespace {

// The parts that exist so far.
CProgramServices MadeServices()
{
    CProgramServices services;
    services.loadSnapMarkers = [](const CString& path) { LoadSnapMarkerShapes(SnapMarkerShapes(), path); };
    services.loadPicture = [](const CString& path, CBitmap& picture) {
        CPicture decoded;
        CString error;
        if (!LoadPictureFile(path, decoded, error))
            return false;
        picture = std::move(decoded.pixels);
        return true;
    };
    return services;
}

}  // namespace

CProgramServices& ProgramServices()
{
    static CProgramServices services = MadeServices();
    return services;
}
