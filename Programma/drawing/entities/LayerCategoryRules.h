#pragma once

#include "core/PtrArray.h"
#include "platform/CString.h"

#include <cstdint>

class CArchive;
class CTLXLayer;

// Where a layer list comes from.
enum LayerSource : int { kLayersOfDrawing = 0, kLayersOfXRef = 1, kLayersOfMultiFile = 2 };

// One rule of a layer category: the layers it describes. -1 in an integer
// field and "*" or an empty pattern mean "any".
class CLayerCategoryRule {
public:
    // True when the layer, from a list of the given source, meets every set field.
    bool Matches(const CTLXLayer& layer, int source) const;

    void Write(CArchive& ar) const;
    // False after the version message; CArchiveException on damage. The rule
    // is changed only on success.
    bool Read(CArchive& ar);

    int32_t m_firstId = -1;          // above 0: the layer's id is at least this
    int32_t m_lastId = -1;           // above 0: the layer's id is at most this
    CString m_namePattern = "*";
    int32_t m_on = -1;               // 0 or 1: the layer's flag must equal it
    int32_t m_add = -1;
    int32_t m_lock = -1;
    int32_t m_select = -1;
    int32_t m_snap = -1;
    int32_t m_print = -1;
    int32_t m_color = -1;            // 0 or more: the layer's colour index
    CString m_lineTypePattern = "*";
    int32_t m_lineWeight = -1;       // 0 or more: the layer's weight
    CString m_filePattern = "*";     // "Current drawing": the drawing's own layers only
    int32_t m_fileType = -1;         // 0 or more: the source of the layer list
};

// The owning list of a category's rules.
class CLayerCategoryRules {
public:
    int GetSize() const { return m_rules.GetSize(); }
    // Null outside 0 .. count - 1.
    CLayerCategoryRule* GetAt(int index) const { return m_rules.GetItem(index); }

    // Appends a rule that matches every layer and returns it.
    CLayerCategoryRule* AddNew();
    void RemoveAt(int index) { m_rules.RemoveAndDelete(index); }
    void RemoveAll() { m_rules.RemoveAll(); }

    // Stream: version text, int32 count, the rules.
    void Write(CArchive& ar) const;
    // False after the version message (of the list or a rule); CArchiveException
    // on damage. The list is changed only on success.
    bool Read(CArchive& ar);

private:
    CPtrArrayEx<CLayerCategoryRule> m_rules;
};

// Matches a text against a pattern whose '*' stands for any run of characters
// (letter case ignored, ASCII); a lone "*" matches every text, the empty one too.
bool MatchWildcard(const char* text, const char* pattern);
