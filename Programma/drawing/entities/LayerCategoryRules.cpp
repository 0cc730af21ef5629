/*
 * Decides whether a layer fits a rule, and stores rules and lists of them. Matches is a chain of
 * refusals, so the set fields combine as "and", while a field left at its default lets every layer
 * pass. Reading builds a separate rule or list first and replaces the held one at the end.
 */
#include "drawing/entities/LayerCategoryRules.h"

#include "drawing/styles/StoredText.h"
#include "drawing/styles/StyleFileVersion.h"
#include "drawing/entities/TLXLayer.h"
#include "core/Wildcard.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

#include <memory>
#include <string_view>

namespace {

constexpr unsigned IDS_CURRENT_DRAWING = 63841;

// Version, two ids, name pattern, six flags, colour, line-type pattern,
// weight, file pattern, file type: the least bytes a stored rule takes.
constexpr uint64_t kRuleMinBytes = 4 + 2 * 4 + 4 + 6 * 4 + 4 + 4 + 4 + 4 + 4;

// Any negative wanted value passes, not just -1. Zero is a real demand: m_on = 0 accepts only
// layers whose flag is 0.
bool FlagMatches(int32_t wanted, int32_t actual)
{
    return wanted < 0 || wanted == actual;
}

// An empty pattern accepts every text here, whereas MatchWildcard itself lets an empty pattern
// match only an empty text. Rule fields must therefore go through this check or one like it.
bool PatternMatches(const CString& pattern, const CString& text)
{
    return pattern.IsEmpty() || MatchWildcard(text, pattern);
}

} // namespace

bool MatchWildcard(const char* text, const char* pattern)
{
    // The third argument selects the overload from the core header; without it this function would
    // call itself.
    return pattern && *pattern ? ::MatchWildcard(text, pattern, 1) != 0 : !(text && *text);
}

bool CLayerCategoryRule::Matches(const CTLXLayer& layer, int source) const
{
    // Each limit works alone and is off at 0 or below: first 5 with last -1 accepts ids from 5
    // upwards, and first 5 with last 5 only id 5.
    if (m_firstId > 0 && layer.m_id < m_firstId)
        return false;
    if (m_lastId > 0 && layer.m_id > m_lastId)
        return false;
    if (!FlagMatches(m_on, layer.m_on) || !FlagMatches(m_add, layer.m_add) || !FlagMatches(m_lock, layer.m_lock) ||
        !FlagMatches(m_select, layer.m_select) || !FlagMatches(m_snap, layer.m_snap) ||
        !FlagMatches(m_print, layer.m_print))
        return false;
    if (!FlagMatches(m_color, layer.m_color) || !FlagMatches(m_lineWeight, layer.m_lineWeight))
        return false;
    if (!PatternMatches(m_namePattern, layer.m_name) || !PatternMatches(m_lineTypePattern, layer.m_lineTypeName))
        return false;
    if (!m_filePattern.IsEmpty()) {
        // This one text is a keyword, not a wildcard. It is compared with the loaded resource
        // string, letter case ignored, and tests the source of the list instead of the layer's
        // file name.
        if (m_filePattern.CompareNoCase(LoadResString(IDS_CURRENT_DRAWING)) == 0) {
            if (source != kLayersOfDrawing)
                return false;
        } else if (!MatchWildcard(layer.m_externalFile, m_filePattern)) {
            return false;
        }
    }
    return m_fileType < 0 || m_fileType == source;
}

void CLayerCategoryRule::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    ar << m_firstId << m_lastId;
    WriteStoredText(ar, m_namePattern);
    ar << m_on << m_add << m_lock << m_select << m_snap << m_print << m_color;
    WriteStoredText(ar, m_lineTypePattern);
    ar << m_lineWeight;
    WriteStoredText(ar, m_filePattern);
    ar << m_fileType;
}

bool CLayerCategoryRule::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    CLayerCategoryRule read;
    ar >> read.m_firstId >> read.m_lastId;
    read.m_namePattern = ReadStoredText(ar);
    ar >> read.m_on >> read.m_add >> read.m_lock >> read.m_select >> read.m_snap >> read.m_print >> read.m_color;
    read.m_lineTypePattern = ReadStoredText(ar);
    ar >> read.m_lineWeight;
    read.m_filePattern = ReadStoredText(ar);
    ar >> read.m_fileType;
    *this = read;
    return true;
}

CLayerCategoryRule* CLayerCategoryRules::AddNew()
{
    // The list owns the rule; the returned pointer is only borrowed and must not be used after the
    // rule is removed or a successful Read replaces the list.
    return m_rules.GetAt(m_rules.Add(std::make_unique<CLayerCategoryRule>()));
}

void CLayerCategoryRules::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    ar << int32_t(GetSize());
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->Write(ar);
}

bool CLayerCategoryRules::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    const uint32_t count = ar.ReadCount(kRuleMinBytes);
    CPtrArrayEx<CLayerCategoryRule> rules;
    for (uint32_t i = 0; i < count; ++i) {
        auto rule = std::make_unique<CLayerCategoryRule>();
        if (!rule->Read(ar))
            return false;
        rules.Add(std::move(rule));
    }
    m_rules = std::move(rules);
    return true;
}
