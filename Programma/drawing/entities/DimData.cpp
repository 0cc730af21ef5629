#include "drawing/entities/DimData.h"

#include "drawing/entities/PatternPath.h"
#include "drawing/entities/TLXCurves.h"

CDimData::CDimData() = default;
CDimData::~CDimData() = default;

void CDimData::FreeCaches()
{
    m_textBox.reset();
}

void CDimData::EmptyPatterns()
{
    for (auto& pattern : m_patterns)
        if (pattern)
            pattern->RemoveAll();
}

void CDimData::CopyCommonFrom(const CDimData& other)
{
    m_forcedText = other.m_forcedText;
    m_measuredValue = other.m_measuredValue;
    m_textBox = CopyCurveRecord(other.m_textBox.get());
    m_generated.reset();
    if (other.m_generated) {
        m_generated = std::make_unique<CTLXCurves>();
        m_generated->CopyAllFrom(*other.m_generated);
    }
    for (int i = 0; i < 2; ++i) {
        m_patterns[i].reset();
        if (other.m_patterns[i]) {
            m_patterns[i] = std::make_unique<CPatternPath>();
            m_patterns[i]->CopyFrom(*other.m_patterns[i]);
        }
    }
}
