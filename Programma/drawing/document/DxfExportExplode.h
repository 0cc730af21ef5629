#pragma once

#include "drawing/formats/DxfExplode.h"

#include "drawing/render/DrawContext.h"

class CTLXCurves;

// The DXF export's explode as the painting of the collection makes it: the
// kinds drawn along a line pattern, dimension pens resolved through a
// drawing context over the collection's layers, line types and line-type
// scale, and the glyphs of texts along a path placed as they are drawn.
class CDxfExportExplode final : public CDxfExplode
{
public:
    explicit CDxfExportExplode(CTLXCurves& curves);

    bool DrawsWithPattern(int kind) const override;
    CDimPens DimensionPens(const CTLXCurve& dimension, int16_t blockLineType) override;
    void PlaceTextPathGlyphs(CTLXCurve& text) override;

private:
    CDrawContext m_lineTypes;
};

// The collection written as a DXF file with the explode its painting makes
// (see ExportCurvesToDxf of the format): 1 when written and put in place,
// 0 after a message, an existing file of that name being kept.
int ExportCurvesToDxf(CTLXCurves& curves, const char* path, bool showProgress);
