#pragma once

#include "drawing/styles/ColorPalette.h"
#include "drawing/entities/LayerCategories.h"
#include "drawing/styles/LineWeightTable.h"
#include "drawing/styles/NamedViews.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/formats/RasterSection.h"

#include "core/BoundingBox.h"

#include <cstdint>
#include <memory>

class CArchive;

// What a CAD and a CAM drawing store alike: the curve set and the sections
// that follow its stream in the native file. A load reads a whole new one
// and puts it in place only when every section was read.
struct CDrawingContents
{
    CDrawingContents();
    virtual ~CDrawingContents();
    CDrawingContents(const CDrawingContents&) = delete;
    CDrawingContents& operator=(const CDrawingContents&) = delete;

    // The sections after the curve stream, in file order: raster image,
    // symbol library, stored extents, named views, colour palette, line
    // weights, layer categories, limits. False when a symbol cannot be
    // written (the stream is then unusable).
    bool WriteTail(CArchive& ar) const;
    // False after the newer-version message; CArchiveException on damage.
    bool ReadTail(CArchive& ar);

    std::unique_ptr<CTLXCurves> curves;
    CRasterSection raster;
    CSymbolLibrary symbols;
    CBoundingBox storedExtents;
    CNamedViews namedViews;
    CColorPalette palette;
    CLineWeightTable lineWeights;
    CLayerCategories layerCategories;
    CBoundingBox limits;
    int32_t limitsOn = 0;
};

// The contents of one kind of drawing: its setup record, to whose tolerance
// the curve set works, beside what every drawing stores. Of reaches them
// from the contents their format made.
template <typename Kind, typename Setup>
struct CDrawingContentsOf : CDrawingContents
{
    CDrawingContentsOf() { curves->SetTolerance(setup.m_Tolerance); }
    static Kind& Of(CDrawingContents& contents) { return static_cast<Kind&>(contents); }
    static const Kind& Of(const CDrawingContents& contents) { return static_cast<const Kind&>(contents); }

    Setup setup;
};
