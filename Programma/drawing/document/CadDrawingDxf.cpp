/*
 * Moves drawings between the curve set and DXF files. An import converts into a separate target
 * set and swaps it in only after success, then renames the drawing, marks the used palette colours
 * and may restart the undo history. The export writes the current set straight out. Both run
 * inside a tolerance scope opened from this drawing.
 */
#include "drawing/document/CadDrawing.h"

#include "drawing/document/DxfExportExplode.h"
#include "drawing/formats/DxfCurvesImport.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/ColorPalette.h"

#include "platform/Reporter.h"

#include <filesystem>
#include <new>

namespace {

CString WithExtension(const CString& path, const char* extension)
{
    return CString(std::filesystem::path(path.str()).replace_extension(extension).string().c_str());
}

}  // namespace

int CCadDrawing::ConvertDxf(const CString& path, int replace, CTLXCurves& into)
{
    const GkToleranceScope scope = OpenToleranceScope();
    if (!ConvertDxfFileToCurves(path, replace != 0, into))
        return 0;
    // Extents and limits belong to this drawing, not to the target set; the limits keep their on
    // or off state.
    const CBoundingBox extents = into.GetExtents(false);
    SetStoredExtents(extents);
    SetLimits(extents, AreLimitsOn());
    return 1;
}

// Everything the import needs is made before the drawing takes the new set,
// so memory running out leaves the drawing as it was.
int CCadDrawing::ImportDxfFile(CString& path, int replace)
{
    std::unique_ptr<CTLXCurves> target;
    CString drawingPath;
    CUsedColors usedColors;
    int result = 0;
    const GkToleranceScope scope = OpenToleranceScope();
    try {
        target = NewDxfImportTarget(*GetCurves(), replace != 0);
        bool created = false;
        // The print area is remembered by id and looked up again after the conversion, since it
        // may no longer be in the set by then.
        const int32_t printArea = target->GetCurrentPrintArea(created);
        result = ConvertDxf(path, replace, *target);
        if (result) {
            if (CTLXCurve* area = target->FindById(printArea))
                area->RebuildPrintArea(target.get(), nullptr);
            drawingPath = WithExtension(path, ".kv1");
            // Read here because the target pointer is empty once ReplaceCurves has taken the set.
            usedColors = target->GetUsedColors();
        }
    } catch (const std::bad_alloc&) {
        Reporter().ShowMessage(kDxfImportOutOfMemory, MessageKind::Error);
        result = 0;
    }
    if (result) {
        ReplaceCurves(std::move(target));
        path = std::move(drawingPath);
        GetPalette().MarkUsedColors(usedColors);
        try {
            SetFileName(path);
            // Nothing before the import can be replayed on the new set.
            if (replace || GetUndoManager().GetUndoCount() == 0)
                RestartUndoHistory();
        } catch (const std::bad_alloc&) {
            Reporter().ShowMessage(kDxfImportOutOfMemory, MessageKind::Error);
        }
    }
    m_modificationsSinceSave = 0;
    m_modificationsSinceBackup = 0;
    UpdateToleranceScale();
    return result;
}

CString CCadDrawing::GetDxfExportName() const
{
    const std::filesystem::path name(GetFileName().str());
    // "parts/" has no stem and gives "parts/file.dxf", while "parts/wing.kv1" gives
    // "parts/wing.dxf".
    if (name.stem().empty())
        return CString((name.parent_path() / "file.dxf").string().c_str());
    return WithExtension(GetFileName(), ".dxf");
}

int CCadDrawing::ExportDxfFile(const CString& path)
{
    const GkToleranceScope scope = OpenToleranceScope();
    return ExportCurvesToDxf(*GetCurves(), path.c_str(), true);
}
