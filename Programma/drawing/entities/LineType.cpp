/*
 * Copies, measures and stores line types. Read(CArchive&) fills a local line type, derives its
 * pattern length and only then copies it over this one; the stream and file forms all lead to it
 * or to Write(CArchive&). The record has no field tags, so both must keep the same order and
 * widths. The name is in the record only when withName is set, and reader and writer must agree on
 * that flag.
 */
#include "drawing/entities/LineType.h"

#include "core/CountedString.h"
#include "core/Tolerances.h"
#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/styles/StoredText.h"
#include "drawing/styles/StyleFileVersion.h"
#include "platform/Archive.h"
#include "platform/FileException.h"

#include <cmath>

CLineType& CLineType::operator=(const CLineType& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void CLineType::CopyFrom(const CLineType& other)
{
    // Without this test a self-copy would empty m_symbols below before reading from it.
    if (this == &other)
        return;
    m_name = other.m_name;
    m_description = other.m_description;
    m_scale = other.m_scale;
    m_weight = other.m_weight;
    m_solid = other.m_solid;
    m_adjustPatternLength = other.m_adjustPatternLength;
    m_dashPoints = other.m_dashPoints;
    m_patternLength = other.m_patternLength;
    m_hasOffsets = other.m_hasOffsets;
    m_symbols.RemoveAll();
    // The array owns its entries, so each symbol entry is duplicated and the two line types share
    // none.
    for (int i = 0; i < other.m_symbols.GetSize(); ++i)
        m_symbols.Add(std::make_unique<CLineTypeSymbol>(*other.m_symbols.GetAt(i)));
}

void CLineType::ComputePatternLength()
{
    m_patternLength = 0.0;
    m_hasOffsets = 0;
    // Dashes take precedence over symbols: steps of 5 and 2 give 7 even if a symbol is spaced at
    // 10. A solid type ignores its dash points and takes the 10. The result is not refreshed by
    // itself, so call this after changing the dash points, the solid flag or the symbols.
    if (m_solid == 0 && !m_dashPoints.IsEmpty()) {
        for (int i = 0; i < m_dashPoints.GetSize(); ++i) {
            const CPoint2D* point = m_dashPoints.GetAt(i);
            m_patternLength += point->x;
            if (std::fabs(point->y) > kLengthTolMm)
                m_hasOffsets = 1;
        }
        return;
    }
    if (!m_symbols.IsEmpty())
        m_patternLength = m_symbols.GetAt(0)->m_spacing;
}

int CLineType::IsAllPenDown() const
{
    // The first point is skipped whatever its pen state, so a list of no points or one point also
    // gives 1.
    for (int i = 1; i < m_dashPoints.GetSize(); ++i) {
        if (m_dashPoints.GetAt(i)->kind == 0)
            return 0;
    }
    return 1;
}

bool CLineType::Read(CArchive& ar, bool withName)
{
    if (!ReadStyleVersion(ar))
        return false;
    CLineType read;
    // Without withName the stream holds no name, and the final copy would otherwise replace the
    // current one with the default.
    read.m_name = m_name;
    read.m_description = ReadStoredText(ar);
    ar >> read.m_adjustPatternLength >> read.m_solid >> read.m_scale >> read.m_weight;
    const uint32_t pointCount = ar.ReadCount(kLineTypeDashPointBytes);
    for (uint32_t i = 0; i < pointCount; ++i) {
        CPoint2D point;
        // Two 8-byte doubles and one pen byte make up the 17 bytes of kLineTypeDashPointBytes;
        // changing a field here means changing that constant too.
        ar >> point.x >> point.y >> point.kind;
        read.m_dashPoints.Add(point);
    }
    ReadCountedString(ar);   // the symbol list's version is not compared
    const uint32_t symbolCount = ar.ReadCount(kLineTypeSymbolMinBytes);
    for (uint32_t i = 0; i < symbolCount; ++i) {
        auto entry = std::make_unique<CLineTypeSymbol>();
        // The text still has to be read, or the symbol after it would start at the wrong byte.
        ReadCountedString(ar);   // nor is the entry's
        if (!entry->m_symbol.Read(ar, true))
            return false;
        ar >> entry->m_scale >> entry->m_offset >> entry->m_spacing >> entry->m_angle >> entry->m_align;
        read.m_symbols.Add(std::move(entry));
    }
    if (withName)
        read.m_name = ReadStoredText(ar);
    // The derived fields are not in the record, so they must be computed before the copy carries
    // them over.
    read.ComputePatternLength();
    CopyFrom(read);
    return true;
}

bool CLineType::Write(CArchive& ar, bool withName) const
{
    WriteStyleVersion(ar);
    WriteStoredText(ar, m_description);
    ar << m_adjustPatternLength << m_solid << m_scale << m_weight;
    ar << static_cast<int32_t>(m_dashPoints.GetSize());
    for (int i = 0; i < m_dashPoints.GetSize(); ++i) {
        const CPoint2D* point = m_dashPoints.GetAt(i);
        ar << point->x << point->y << point->kind;
    }
    WriteStyleVersion(ar);
    ar << static_cast<int32_t>(m_symbols.GetSize());
    for (int i = 0; i < m_symbols.GetSize(); ++i) {
        const CLineTypeSymbol* entry = m_symbols.GetAt(i);
        WriteStyleVersion(ar);
        if (!entry->m_symbol.Write(ar, true))
            return false;
        ar << entry->m_scale << entry->m_offset << entry->m_spacing << entry->m_angle << entry->m_align;
    }
    if (withName)
        WriteStoredText(ar, m_name);
    return true;
}

int CLineType::Read(CFile& file, bool withName)
{
    return ReadGuarded(file, [&](CArchive& ar) { return Read(ar, withName); }) ? 1 : 0;
}

int CLineType::Write(CFile& file, bool withName) const
{
    CArchive ar(file, CArchive::store);
    const bool written = Write(ar, withName);
    // Flushed even when a symbol failed, so the file may then hold part of a record; the result 0
    // tells the caller.
    ar.Flush();
    return written ? 1 : 0;
}

int CLineType::ReadFile(const char* path)
{
    CLineType read(*this);
    // Set on the copy before reading, because the record is read without a name and Read keeps the
    // one it finds.
    read.m_name = ResourceBaseName(path);
    const bool ok = LoadResourceFile(path, [&](CFile& file) { return read.Read(file, false) != 0; });
    if (!ok)
        return 0;
    CopyFrom(read);
    return 1;
}

int CLineType::WriteFile(const char* path) const
{
    bool written = false;
    // Write reports a failed symbol by its result, while the save helper takes no result from this
    // callback, so the failure is turned into an exception.
    const bool saved = SaveResourceFile(path, [&](CArchive& ar) {
        written = Write(ar, false);
        if (!written)   // nothing of it may replace the old file
            throw CFileException(CFileException::genericException, 0, path);
    });
    return saved && written ? 1 : 0;
}
