#pragma once

#include "core/Point2D.h"
#include "platform/Archive.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>

class CFile;
class CTLXCurves;

// A named piece of drawing placed by block references: its entities and
// attribute definitions in block coordinates, and its base point. Both
// collections are views on the tables of the collection owning the
// definition's table.
class CBlockDef
{
public:
    explicit CBlockDef(CTLXCurves& owner);
    virtual ~CBlockDef();
    CBlockDef(const CBlockDef&) = delete;
    CBlockDef& operator=(const CBlockDef&) = delete;

    // Copies of the other's entities (attribute definitions on the current
    // layer) and every stored value, the erase stamp included.
    void CopyFrom(const CBlockDef& other);

    // The definition record; the erase stamp only into a memory snapshot. 1.
    int WriteToMemFile(CFile& file, StreamPurpose purpose) const;
    // 1, or 0 after the newer-version message or a damaged record (reported);
    // the definition changes only on success.
    int ReadFromMemFile(CFile& file, StreamPurpose purpose);
    // For enclosing streams: false after the version message or when an
    // entity collection could not be read, CArchiveException on damage; the
    // definition changes only on success.
    bool Write(CArchive& ar) const;
    bool Read(CArchive& ar);

    bool IsErased() const { return m_eraseStamp > 0; }

    CTLXCurves& GetCurves() const { return *m_curves; }
    CTLXCurves& GetAttributeDefs() const { return *m_attributeDefs; }
    CTLXCurves& GetOwner() const { return *m_owner; }

    CString m_name;
    int16_t m_flags = 0;
    CPoint2D m_basePoint{0.0, 0.0, 1};
    CString m_texts2[2];
    double m_unitFactor = 1.0;
    double m_unitsRatio = 1.0;   // block units to the owning drawing's
    uint8_t m_explodable = 1;
    CString m_texts3[3];         // [0]: the block record's group-3 text of DXF
    int32_t m_value = -1;
    uint8_t m_byteFlags[2] = {1, 0};
    int16_t m_eraseStamp = 0;    // > 0: erased by an undoable delete

private:
    // Every stored value, not the entities.
    void CopyValuesFrom(const CBlockDef& other);

    CTLXCurves* m_owner;
    std::unique_ptr<CTLXCurves> m_curves;
    std::unique_ptr<CTLXCurves> m_attributeDefs;
};
