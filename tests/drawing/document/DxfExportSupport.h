#pragma once
// Helpers of the DXF export tests: drawings exported and read back.

#include "drawing/document/DxfExportExplode.h"

#include "drawing/formats/DxfTestSupport.h"

#include <memory>
#include <string>

// A drawing exported into a folder of its own, with the program's arrow
// blocks of the source tree.
struct ExportedDrawing {
    TestFolder folder;
    std::string path;
    int result = 0;
    CRecordingReporter reporter;
};

inline std::unique_ptr<ExportedDrawing> ExportDrawing(CTLXCurves& curves)
{
    auto exported = std::make_unique<ExportedDrawing>();
    exported->path = exported->folder / "out.dxf";
    const ScopedEnv data("VELMORA_DATA_DIR", SourceDataFolder());
    CScopedReporter scope(exported->reporter);
    exported->result = ExportCurvesToDxf(curves, exported->path.c_str(), false);
    return exported;
}

// The exported file read back into a store.
inline std::unique_ptr<LoadedDxf> Reload(const ExportedDrawing& exported)
{
    return LoadText(ReadBytes(exported.path));
}
