/*
 * Manages the parts every dimension record owns: style, generated entities and pattern paths are
 * made by the constructor, dropped by FreeGeometry and made anew by CopyCommonFrom. The archive
 * gets only the style and, for some kinds, the forced text. WriteTail and ReadTail must be given
 * the same withForcedText for a kind, or reading goes out of step.
 */
#include "drawing/entities/DimData.h"

#include "drawing/entities/DimGeometry.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/styles/StoredText.h"
#include "drawing/entities/TLXCurves.h"

#include "platform/Archive.h"

CDimData::CDimData(int pathCount)
    : m_style(std::make_unique<CDimStyle>()),
      m_generated(std::make_unique<CTLXCurves>()),
      m_pathCount(pathCount)
{
    // Entries from m_pathCount on stay null, which is why EmptyPatterns tests each one.
    for (int i = 0; i < m_pathCount; ++i)
        m_patterns[i] = std::make_unique<CPatternPath>();
}

CDimData::~CDimData() = default;

void CDimData::FreeCaches()
{
    m_textBox.reset();
}

void CDimData::FreeGeometry()
{
    m_style.reset();
    m_textBox.reset();
    m_generated.reset();
    for (auto& pattern : m_patterns)
        pattern.reset();
}

void CDimData::EmptyPatterns()
{
    for (auto& pattern : m_patterns)
        if (pattern)
            pattern->RemoveAll();
}

void CDimData::SetTolerance(double tolerance)
{
    CCurveKindData::SetTolerance(tolerance);
    if (m_generated)
        m_generated->SetTolerance(tolerance);
}

void CDimData::CopyCommonFrom(const CDimData& other)
{
    // This drops the record's own style and entities before the other's are read, so the caller
    // must rule out copying onto itself, as CDimRecord::CopyFrom does.
    FreeGeometry();
    m_forcedText = other.m_forcedText;
    m_measuredValue = other.m_measuredValue;
    m_style = other.m_style ? std::make_unique<CDimStyle>(*other.m_style) : std::make_unique<CDimStyle>();
    m_generated = std::make_unique<CTLXCurves>();
    m_generated->SetTolerance(GetTolerance());
    if (other.m_generated)
        m_generated->CopyAllFrom(*other.m_generated);
    for (int i = 0; i < m_pathCount; ++i)
        m_patterns[i] = std::make_unique<CPatternPath>();
}

void CDimData::WriteTail(CArchive& ar, bool withForcedText) const
{
    if (withForcedText)
        WriteStoredText(ar, m_forcedText);
    // A record always has its style; a default one stands in after FreeGeometry.
    (m_style ? *m_style : CDimStyle()).Write(ar, true);
}

bool CDimData::ReadTail(CArchive& ar, bool withForcedText)
{
    if (withForcedText)
        m_forcedText = ReadStoredText(ar);
    if (!m_style)
        m_style = std::make_unique<CDimStyle>();
    return m_style->Read(ar, true);
}

bool LinearArrowsSuppressed(const CDimLinearData& dim, const CDimStyle& style)
{
    // For a line from 0 to 100, piece ends at 0 and 100 suppress the arrows, and ends at 40 and 60
    // do not. Equal piece ends mean an unbroken line and answer false.
    return style.m_suppressArrowsNotFitting && !DimSamePoint(dim.m_pieceEnd1, dim.m_pieceEnd2) &&
           DimSamePoint(dim.m_pieceEnd1, dim.m_dimLineStart) && DimSamePoint(dim.m_pieceEnd2, dim.m_dimLineEnd);
}
