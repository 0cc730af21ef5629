#pragma once

#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <memory>
#include <string>

// The drawing's block table as the block code sees it.
inline CBlockDefArray& BlockTable(CTLXCurves& drawing)
{
    return dynamic_cast<CBlockDefArray&>(drawing.GetItemTable());
}

// A kind-25 entity of the collection referring to the named definition.
inline CTLXCurve& AddReference(CTLXCurves& into, CTLXCurves& drawing, const std::string& name)
{
    CTLXCurve& entity = *into.AddNew();
    entity.BeginPolyline(0.0, 0.0);
    entity.AppendVertex(1.0, 0.0);
    entity.AppendVertex(1.0, 1.0);
    entity.SetGeometry(entity.DetachGeometry(), false, CTLXCurve::kBlock);
    auto data = std::make_unique<CCurveBlockData>(drawing);
    data->m_blockName = name.c_str();
    entity.SetKindData(std::move(data));
    return entity;
}

// A definition with one line and references to the named definitions.
inline CBlockDef& AddDefinition(CTLXCurves& drawing, const std::string& name,
                                std::initializer_list<std::string> refs = {})
{
    CBlockDef& def = *BlockTable(drawing).Add(drawing, name.c_str());
    def.m_name = name.c_str();
    def.GetCurves().AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(10, 5, 1), CTLXCurve::kLine);
    for (const std::string& ref : refs)
        AddReference(def.GetCurves(), drawing, ref);
    return def;
}
