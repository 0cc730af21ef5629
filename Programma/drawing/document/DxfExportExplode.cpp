/*
 * Answers the DXF exporter's questions on line patterns, dimension pens and path texts with the
 * same functions the drawing code offers. ExportCurvesToDxf builds the explode over a collection
 * and passes both to the format's overload.
 */
#include "drawing/document/DxfExportExplode.h"

#include "drawing/formats/DxfExport.h"

#include "drawing/render/DimensionDrawing.h"
#include "drawing/render/EntityDrawing.h"
#include "drawing/render/TextPathDrawing.h"

#include "drawing/entities/TLXCurves.h"

CDxfExportExplode::CDxfExportExplode(CTLXCurves& curves)
{
    m_lineTypes.SetLayers(&curves.GetLayers());
    // Held by address, so the collection must outlive this object.
    m_lineTypes.ChangeResources().lineTypes = &curves.GetLineTypes();
    m_lineTypes.ChangeResources().lineTypeScale = curves.GetLineTypeScale();
}

bool CDxfExportExplode::DrawsWithPattern(int kind) const
{
    return IsPatternableKind(kind);
}

CDimPens CDxfExportExplode::DimensionPens(const CTLXCurve& dimension, int16_t blockLineType)
{
    // Just the line type is replaced, the rest of the block context being kept. It stays set
    // afterwards, so it must be set before each resolve.
    CBlockContext reference = m_lineTypes.GetBlockContext();
    reference.lineType = blockLineType;
    m_lineTypes.SetBlockContext(reference);
    return ResolveDimPens(m_lineTypes, dimension);
}

void CDxfExportExplode::PlaceTextPathGlyphs(CTLXCurve& text)
{
    BuildText14Glyphs(text);
}

int ExportCurvesToDxf(CTLXCurves& curves, const char* path, bool showProgress)
{
    CDxfExportExplode explode(curves);
    return ExportCurvesToDxf(curves, explode, path, showProgress);
}
