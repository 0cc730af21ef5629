/*
 * Stores hatch patterns, with their lines and symbols, in archives and reads them back. Each level
 * starts with its own version text, followed by fields whose order and types must be the same in
 * Read and Write. Each archive Read fills a temporary and moves it over the object as its last
 * step, so a refusal or an exception on the way leaves the object as it was. The file overloads
 * wrap the archive ones.
 */
#include "drawing/entities/HatchPattern.h"

#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/styles/StoredText.h"
#include "drawing/styles/StyleFileVersion.h"
#include "platform/Archive.h"

bool CHatchLine::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    CHatchLine read;
    if (!read.m_lineType.Read(ar, true))
        return false;
    ar >> read.m_color >> read.m_lineWeight >> read.m_angle >> read.m_shift >> read.m_spacing >> read.m_originX >>
        read.m_originY;
    *this = std::move(read);
    return true;
}

bool CHatchLine::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    if (!m_lineType.Write(ar, true))
        return false;
    ar << m_color << m_lineWeight << m_angle << m_shift << m_spacing << m_originX << m_originY;
    return true;
}

bool CHatchSymbol::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    CHatchSymbol read;
    if (!read.m_symbol.Read(ar, true))
        return false;
    ar >> read.m_color >> read.m_lineWeight >> read.m_rotation >> read.m_scale >> read.m_gridAngle >>
        read.m_skewAngle >> read.m_spacing >> read.m_rowSpacing >> read.m_originX >> read.m_originY;
    *this = std::move(read);
    return true;
}

bool CHatchSymbol::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    if (!m_symbol.Write(ar, true))
        return false;
    ar << m_color << m_lineWeight << m_rotation << m_scale << m_gridAngle << m_skewAngle << m_spacing
       << m_rowSpacing << m_originX << m_originY;
    return true;
}

template <typename T>
bool CHatchRecordArray<T>::Read(CArchive& ar, uint64_t minRecordBytes)
{
    if (!ReadStyleVersion(ar))
        return false;
    const uint32_t count = ar.ReadCount(minRecordBytes);
    CHatchRecordArray read;
    for (uint32_t i = 0; i < count; ++i) {
        // The new record is appended with its defaults and then filled in place; if it is refused,
        // the temporary array is dropped with it.
        if (!read.AddNew()->Read(ar))
            return false;
    }
    *this = std::move(read);
    return true;
}

template <typename T>
bool CHatchRecordArray<T>::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    ar << static_cast<int32_t>(this->GetSize());
    for (int i = 0; i < this->GetSize(); ++i) {
        if (!this->GetAt(i)->Write(ar))
            return false;
    }
    return true;
}

// The member templates are defined in this source file, so other sources can link only against the
// types instantiated here. A new record type needs its own line.
template class CHatchRecordArray<CHatchLine>;
template class CHatchRecordArray<CHatchSymbol>;

bool CHatchPattern::Read(CArchive& ar, bool withName)
{
    if (!ReadStyleVersion(ar))
        return false;
    CHatchPattern read;
    // Carries the present name over, since the final move replaces every field and a record
    // without a name would otherwise blank it.
    read.m_name = m_name;
    if (withName)
        read.m_name = ReadStoredText(ar);
    read.m_comment = ReadStoredText(ar);
    read.m_family = ReadStoredText(ar);
    ar >> read.m_scale >> read.m_angle >> read.m_solidFill >> read.m_fillColor >> read.m_fillTransparency;
    // The lines must be read in full before the symbols, which have no position of their own in
    // the stream.
    if (!read.m_lines.Read(ar, kHatchLineMinBytes) || !read.m_symbols.Read(ar, kHatchSymbolMinBytes))
        return false;
    *this = std::move(read);
    return true;
}

bool CHatchPattern::Write(CArchive& ar, bool withName) const
{
    WriteStyleVersion(ar);
    if (withName)
        WriteStoredText(ar, m_name);
    WriteStoredText(ar, m_comment);
    WriteStoredText(ar, m_family);
    ar << m_scale << m_angle << m_solidFill << m_fillColor << m_fillTransparency;
    return m_lines.Write(ar) && m_symbols.Write(ar);
}

int CHatchPattern::Read(CFile& file, bool withName)
{
    return ReadGuarded(file, [&](CArchive& ar) { return Read(ar, withName); }) ? 1 : 0;
}

int CHatchPattern::Write(CFile& file, bool withName) const
{
    CArchive ar(file, CArchive::store);
    const bool written = Write(ar, withName);
    // Flushes even when a record failed, so a result of 0 can leave a partly written file behind.
    ar.Flush();
    return written ? 1 : 0;
}

int CHatchPattern::ReadFile(const char* path)
{
    CHatchPattern read(*this);
    // The name is set on the copy before reading, and the nameless Read preserves it. The object
    // itself changes only after the load has succeeded.
    read.m_name = ResourceBaseName(path);
    if (!LoadResourceFile(path, [&](CFile& file) { return read.Read(file, false) != 0; }))
        return 0;
    *this = std::move(read);
    return 1;
}
