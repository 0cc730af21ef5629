#include "wing/model/AlleggShapeList.h"

#include "wing/model/ClipInset.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/IniFile.h"
#include "core/ProgramOptions.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>

namespace {

// Null when the shape clips nothing or the inset failed: the shape then
// builds, and falls back, on its own.
const CClipInset* SharedInset(std::map<double, std::unique_ptr<CClipInset>>& insets,
                              CTLXCurves& outlines, const CAlleggShape& shape)
{
    if (shape.m_TipoGeom != CAlleggShape::kShaped || shape.m_ClipOutline)
        return nullptr;
    std::unique_ptr<CClipInset>& inset = insets[shape.m_ThicknessMM];
    if (!inset) {
        auto made = std::make_unique<CClipInset>();
        try {
            made->AddInsets(outlines, shape.m_ThicknessMM);
        } catch (const std::exception&) {
            insets.erase(shape.m_ThicknessMM);
            return nullptr;
        }
        inset = std::move(made);
    }
    return inset.get();
}

// Points the shape at the shared insets while it builds, and away from them
// however the build ends: the insets go with the collection.
class InsetUse
{
public:
    InsetUse(CAlleggShape& shape, const CClipInset* inset) : m_shape(shape) { m_shape.m_ClipInsets = inset; }
    ~InsetUse() { m_shape.m_ClipInsets = nullptr; }
    InsetUse(const InsetUse&) = delete;
    InsetUse& operator=(const InsetUse&) = delete;

private:
    CAlleggShape& m_shape;
};

// The area of a hole of the shape just built: a lone hole's is the sum the
// build left.
double BuiltHoleArea(const CAlleggShape& shape, CTLXCurve& hole)
{
    return shape.m_HoleRegions.GetCount() == 1 ? shape.m_HolesArea : std::fabs(hole.GetArea());
}

} // namespace

CAlleggShape* CAlleggShapeList::AddNew()
{
    m_shapes.push_back(std::make_unique<CAlleggShape>());
    return m_shapes.back().get();
}

int CAlleggShapeList::AddCopyOf(const CAlleggShape& shape)
{
    AddNew()->CopyFrom(shape);
    return GetSize() - 1;
}

void CAlleggShapeList::CopyFrom(const CAlleggShapeList& other)
{
    if (&other == this)
        return;
    m_shapes.clear();
    for (const auto& shape : other.m_shapes)
        AddCopyOf(*shape);
}

void CAlleggShapeList::RemoveLast()
{
    if (!m_shapes.empty())
        m_shapes.pop_back();
}

void CAlleggShapeList::RemoveEmpty()
{
    std::erase_if(m_shapes, [](const auto& shape) { return shape->m_HasHoles == 0; });
}

CString CAlleggShapeList::MakeCountKey(const char* prefix)
{
    return CString(prefix) + "_NumItems";
}

CString CAlleggShapeList::MakeItemPrefix(const char* prefix, int index)
{
    return CString::Formatted("%s_#%i", prefix, index);
}

void CAlleggShapeList::Write(CIniFile& ini, const char* section, const char* prefix)
{
    RemoveEmpty();
    ini.WriteInt(section, MakeCountKey(prefix), GetSize());
    for (int i = 0; i < GetSize(); ++i)
        m_shapes[i]->Write(ini, section, MakeItemPrefix(prefix, i));
}

int CAlleggShapeList::Read(CIniFile& ini, const char* section, const char* prefix)
{
    const int count = ini.GetInt(section, MakeCountKey(prefix), 0);
    if (count < 0 || count > kMaxStoredShapes)
        return 0;
    m_shapes.clear();
    for (int i = 0; i < count; ++i) {
        auto shape = std::make_unique<CAlleggShape>();
        if (shape->Read(ini, section, MakeItemPrefix(prefix, i)))
            m_shapes.push_back(std::move(shape));
    }
    return 1;
}

void CAlleggShapeList::CollectHoles(CTLXCurves& outlines, CTLXCurves& holes, double minHoleArea)
{
    // Shapes of one web thickness share the inset outlines they clip to.
    std::map<double, std::unique_ptr<CClipInset>> insets;
    for (const auto& shape : m_shapes) {
        if (shape->m_HasHoles != 1)
            continue;
        shape->m_ClipOutlines = &outlines;
        {
            const InsetUse use(*shape, SharedInset(insets, outlines, *shape));
            shape->BuildGeometry();
        }
        // A shape that did not fit its inset outline is drawn, not cut.
        if (shape->m_IsCuttable != 1)
            continue;
        for (int i = 0; i < shape->m_HoleRegions.GetCount(); ++i) {
            CTLXCurve& hole = *shape->m_HoleRegions.GetItem(i);
            if (BuiltHoleArea(*shape, hole) >= minHoleArea)
                holes.AddCopy(hole, nullptr, CTLXCurves::kKeepLayer);
        }
    }
}

bool CAlleggShapeList::CutInto(CTLXCurves& outlines, int fillColor, double minHoleArea)
{
    if (m_shapes.empty())
        return true;
    CTLXCurves holes;
    CollectHoles(outlines, holes, minHoleArea);
    if (outlines.GetCount() > 0) {
        CTLXCurves pieces;
        if (!pieces.AddListDifference(outlines, holes))
            return false;
        outlines.CopyFrom(pieces);
    }
    for (int i = 0; i < outlines.GetCount(); ++i) {
        CTLXCurve& piece = *outlines.GetItem(i);
        piece.SetFillColor(static_cast<int16_t>(fillColor));
        piece.RebuildSpans(g_WingOptions.m_TollMM);
    }
    return true;
}
