/*
 * Stores, copies and streams the machining record of an entity: saved display attributes, three
 * generated collections, bridges and the data of a tool move. Write and Read mirror each other
 * step by step, with the collections going straight to the file between two groups of archive
 * fields. A change to the order or type of a field in one has to be made in the other.
 */
#include "drawing/entities/CurveCamData.h"

#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/StyleFileVersion.h"

#include "platform/Archive.h"

namespace {

// Creates the target when it is empty, otherwise fills the existing one. Unit names, factor and
// scale are carried over by separate calls after the entities.
void CopyCollection(std::unique_ptr<CTLXCurves>& target, const CTLXCurves& source)
{
    if (!target)
        target = std::make_unique<CTLXCurves>();
    target->CopyAllFrom(source);
    target->SetUnits(source.GetUnitName(), source.GetUnitShortName(), source.GetUnitFactor());
    target->SetUnitScale(source.GetUnitScale());
}

} // namespace

// The three collections exist from the start, since Copy, Write and Read use them without a null
// test.
CCurveCamData::CCurveCamData()
    : m_paths(std::make_unique<CTLXCurves>()), m_workPaths(std::make_unique<CTLXCurves>()),
      m_plungePoints(std::make_unique<CTLXCurves>())
{
}

CCurveCamData::~CCurveCamData() = default;

// The target keeps its own m_moveDataSet, even though the heights and the other two move flags are
// taken over.
void CCurveCamData::Copy(const CCurveCamData& other)
{
    if (&other == this)
        return;
    m_savedLayer = other.m_savedLayer;
    m_savedLineType = other.m_savedLineType;
    m_savedLineWeight = other.m_savedLineWeight;
    m_savedColor = other.m_savedColor;
    m_savedLineTypeScale = other.m_savedLineTypeScale;
    m_savedFillColor = other.m_savedFillColor;
    m_savedFillFlag = other.m_savedFillFlag;
    m_savedFillTransparency = other.m_savedFillTransparency;
    m_savedHatchStyle = other.m_savedHatchStyle;
    m_savedHatchScale = other.m_savedHatchScale;
    m_savedHatchAngle = other.m_savedHatchAngle;
    m_approximated = other.m_approximated;
    m_approximationTolerance = other.m_approximationTolerance;
    CopyCollection(m_paths, *other.m_paths);
    CopyCollection(m_workPaths, *other.m_workPaths);
    CopyCollection(m_plungePoints, *other.m_plungePoints);
    m_bridges = other.m_bridges;
    m_moveZBefore = other.m_moveZBefore;
    m_moveZAfter = other.m_moveZAfter;
    m_moveRapid = other.m_moveRapid;
    m_moveSpecial = other.m_moveSpecial;
}

bool CCurveCamData::Write(CFile& file, StreamPurpose purpose) const
{
    CArchive ar(file, CArchive::store, purpose);
    WriteStyleVersion(ar);
    // Transparency goes before the fill flag here, the reverse of their declaration; Read follows
    // this order.
    ar << m_savedLayer << m_savedLineType << m_savedLineWeight << m_savedColor << m_savedLineTypeScale
       << m_savedFillColor << m_savedFillTransparency << m_savedFillFlag << m_savedHatchStyle
       << m_savedHatchScale << m_savedHatchAngle << m_approximated << m_approximationTolerance;
    // Stops at the first collection that fails, with the fields before it already written, so the
    // stream cannot be used after false.
    if (!m_paths->Save(file, purpose) || !m_workPaths->Save(file, purpose) ||
        !m_plungePoints->Save(file, purpose))
        return false;
    m_bridges.Write(ar);
    ar << m_moveZBefore << m_moveZAfter << m_moveRapid << m_moveSpecial << m_moveDataSet;
    return true;
}

// Reads straight into the members. When it fails after the version check, the fields read so far
// keep their new values, so a caller should not go on using the record as if it were unchanged.
bool CCurveCamData::Read(CFile& file, StreamPurpose purpose)
{
    CArchive ar(file, CArchive::load, purpose);
    if (!ReadStyleVersion(ar))
        return false;
    ar >> m_savedLayer >> m_savedLineType >> m_savedLineWeight >> m_savedColor >> m_savedLineTypeScale >>
        m_savedFillColor >> m_savedFillTransparency >> m_savedFillFlag >> m_savedHatchStyle >>
        m_savedHatchScale >> m_savedHatchAngle >> m_approximated >> m_approximationTolerance;
    // The evaluation order of this condition is the stream order: paths, work paths, plunge
    // points, then bridges.
    if (!m_paths->Load(file, purpose) || !m_workPaths->Load(file, purpose) || !m_plungePoints->Load(file, purpose) ||
        !m_bridges.Read(ar))
        return false;
    ar >> m_moveZBefore >> m_moveZAfter >> m_moveRapid >> m_moveSpecial >> m_moveDataSet;
    return true;
}

void CCurveCamData::SetTolerance(double tolerance)
{
    for (CTLXCurves* paths : {m_paths.get(), m_workPaths.get(), m_plungePoints.get()})
        if (paths)
            paths->SetTolerance(tolerance);
}
