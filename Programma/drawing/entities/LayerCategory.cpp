/*
 * Tests a layer against a category's rules, which combine as "or", and stores the category as one
 * versioned record without field tags, so Write and Read must keep the same field order.
 */
#include "drawing/entities/LayerCategory.h"

#include "drawing/styles/StoredText.h"
#include "drawing/styles/StyleFileVersion.h"
#include "platform/Archive.h"

#include <utility>

bool CLayerCategory::Matches(const CTLXLayer& layer, int source) const
{
    for (int i = 0; i < m_rules.GetSize(); ++i) {
        if (m_rules.GetAt(i)->Matches(layer, source))
            return true;
    }
    return false;
}

void CLayerCategory::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    WriteStoredText(ar, m_name);
    ar << m_value;
    m_rules.Write(ar);
}

bool CLayerCategory::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    CString name = ReadStoredText(ar);
    int32_t value = 0;
    ar >> value;
    // Name, value and rules wait in locals until the rule list, the last part that can be refused,
    // has been read.
    CLayerCategoryRules rules;
    if (!rules.Read(ar))
        return false;
    m_name = std::move(name);
    m_value = value;
    m_rules = std::move(rules);
    return true;
}
