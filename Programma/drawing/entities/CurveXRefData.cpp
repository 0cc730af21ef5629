/*
 * Keeps a reference to another drawing in two halves: the stored fields, which Write and Read pass
 * through the archive in the same order, and the loaded entities, which are not written. Those
 * entities are already placed, so ApplyTransform moves them together with the placement. CopyFrom
 * and Unload put a new collection in place of the old one and give it this record's tolerance
 * first.
 */
#include "drawing/entities/CurveXRefData.h"

#include "drawing/styles/StoredText.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/entities/TransformForm.h"

#include "platform/Archive.h"

#include <ctime>

CCurveXRefData::CCurveXRefData()
    : m_placement(std::make_unique<CTransform2D>()),
      m_layerStates(std::make_unique<CTLXLayers>()),
      m_curves(std::make_unique<CTLXCurves>()),
      m_fileTime(static_cast<int32_t>(std::time(nullptr)))
{
}

CCurveXRefData::~CCurveXRefData() = default;

void CCurveXRefData::CopyFrom(const CCurveXRefData& other)
{
    // Copying onto itself would replace m_curves with an empty collection before reading from it.
    if (&other == this)
        return;
    m_path = other.m_path;
    m_pathKind = other.m_pathKind;
    m_nestedSkip = other.m_nestedSkip;
    m_storedValues[0] = other.m_storedValues[0];
    m_storedValues[1] = other.m_storedValues[1];
    m_scale = other.m_scale;
    m_basePoint = other.m_basePoint;
    m_curves = std::make_unique<CTLXCurves>();
    m_curves->SetTolerance(GetTolerance());
    m_curves->CopyAllFrom(*other.m_curves);
    m_loaded = other.m_loaded;
    m_unresolved = other.m_unresolved;
    m_fileTime = other.m_fileTime;
    m_placement = std::make_unique<CTransform2D>(*other.m_placement);
    m_resolvedPath = other.m_resolvedPath;
    m_layerStates = std::make_unique<CTLXLayers>();
    m_layerStates->CopyFrom(*other.m_layerStates);
    // An unresolved reference keeps its stored path rather than losing it.
    if (!other.m_resolvedPath.IsEmpty()) {
        // The resolved location is absolute, so the kind changes with it; left at kRelativeToBase,
        // a full path would be taken as relative to the base file.
        m_path = other.m_resolvedPath;
        m_pathKind = kAsStored;
    }
}

void CCurveXRefData::Unload()
{
    m_curves = std::make_unique<CTLXCurves>();
    m_curves->SetTolerance(GetTolerance());
    m_loaded = 0;
}

void CCurveXRefData::SetTolerance(double tolerance)
{
    CCurveKindData::SetTolerance(tolerance);
    if (m_curves)
        m_curves->SetTolerance(tolerance);
}

CTransform2D CCurveXRefData::GetTransform() const
{
    CTransform2D transform;
    transform.Translate(-m_basePoint.x, -m_basePoint.y);
    // With base point (10, 0) and scale 2, the point (15, 0) moves to (5, 0), then to (10, 0), and
    // only then through the placement.
    transform.ScaleAbout(CPoint2D(0.0, 0.0), m_scale, m_scale);
    if (m_placement)
        transform.Multiply(*m_placement);
    return transform;
}

void CCurveXRefData::ApplyTransform(const CTransform2D& transform)
{
    if (!m_placement)
        m_placement = std::make_unique<CTransform2D>();
    m_placement->Multiply(transform);
    if (m_loaded && m_curves)
        m_curves->TransformAll(transform);
}

void CCurveXRefData::Write(CArchive& ar) const
{
    WriteStoredText(ar, m_path);
    ar << m_pathKind << m_nestedSkip << m_storedValues[0] << m_storedValues[1] << m_scale;
    WriteTransformForm(ar, m_placement);
    m_layerStates->Write(ar);
}

bool CCurveXRefData::Read(CArchive& ar)
{
    m_path = ReadStoredText(ar);
    ar >> m_pathKind >> m_nestedSkip >> m_storedValues[0] >> m_storedValues[1] >> m_scale;
    ReadTransformForm(ar, m_placement);
    // On false the path, scale and placement have already been replaced.
    return m_layerStates->Read(ar);
}
