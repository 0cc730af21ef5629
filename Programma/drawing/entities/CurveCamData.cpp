#include "drawing/entities/CurveCamData.h"

#include "drawing/entities/TLXCurves.h"

namespace {

std::unique_ptr<CTLXCurves> CopyCollection(const std::unique_ptr<CTLXCurves>& source)
{
    if (!source)
        return nullptr;
    auto copy = std::make_unique<CTLXCurves>();
    copy->CopyAllFrom(*source);
    return copy;
}

} // namespace

CCurveCamData::CCurveCamData() = default;
CCurveCamData::~CCurveCamData() = default;

void CCurveCamData::Copy(const CCurveCamData& other)
{
    if (&other == this)
        return;
    m_savedLayer = other.m_savedLayer;
    m_savedLineType = other.m_savedLineType;
    m_savedHatchStyle = other.m_savedHatchStyle;
    m_bridges = other.m_bridges;
    m_paths = CopyCollection(other.m_paths);
    m_workPaths = CopyCollection(other.m_workPaths);
    m_plungePoints = CopyCollection(other.m_plungePoints);
}
