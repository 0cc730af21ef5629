#pragma once

// Targets of the drawing files' readers: the program's folders (settings,
// shared data, documents) in the run's scratch folder, so that no reader
// meets the user's files, and a drawing's native bytes.

#include "ReaderPromises.h"

#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/formats/DrawingFormat.h"

#include "core/Globals.h"

namespace fuzz {

inline void UseScratchFolders()
{
    static const bool set = [] {
        const CString folder = (ScratchFolder().path() + "/").c_str();
        g_SettingsFolder = folder;
        g_SharedFolder = folder;
        g_DocumentsFolder = folder;
        return true;
    }();
    (void)set;
}

// The plain stream of the contents' native file; nullopt when it cannot be
// written.
inline std::optional<Bytes> NativeBytes(const CDrawingFormat& format, const CDrawingContents& contents)
{
    CMioMemFile file;
    if (!format.Write(file, contents, false))
        return std::nullopt;
    return file.Data();
}

// What a drawing open in the program holds before a read.
inline void AddSmallDrawing(CTLXCurves& curves)
{
    curves.GetLayers().AddLayer(CTLXLayer("Kept"));
    curves.AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(5, 5, 1), CTLXCurve::kLine);
}

} // namespace fuzz
