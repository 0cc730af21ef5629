/*
 * Fills the pattern table from a folder or an archive and keeps the family list in step with it. A
 * folder takes its families from a text file, while an archive rebuilds them from the patterns
 * themselves. Reading an archive works on a temporary table; loading a folder changes this one
 * directly once the folder is known to exist.
 */
#include "drawing/entities/HatchPatternTable.h"

#include "core/CountedString.h"
#include "core/FileUtils.h"
#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/styles/StyleFileVersion.h"
#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/StoredPath.h"
#include "platform/TextCodec.h"

bool CHatchPatternTable::LoadFolder(const char* folder)
{
    if (!ResourceFolderExists(folder))
        return false;
    RemoveAll();
    ReadFamilies(folder);
    for (const CString& fileName : ListResourceFiles(folder, "*.hst")) {
        auto pattern = std::make_unique<CHatchPattern>();
        // A file that cannot be read is left out and the loop goes on with the next one.
        if (pattern->ReadFile(JoinPath(folder, fileName.view()).c_str()))
            Insert(std::move(pattern));
    }
    return true;
}

int CHatchPatternTable::ReadFamilies(const char* folder)
{
    // Cleared before the file is opened, so a missing file leaves an empty list, not the previous
    // families.
    m_families.RemoveAll();
    std::vector<CString> lines;
    try {
        lines = ReadTextFileLines(JoinPath(folder ? folder : "", "Families.txt").c_str());
    } catch (const CFileException&) {
        return 0;
    }
    for (const CString& line : lines)
        m_families.InsertSorted(Cp1252ToUtf8(line.view()));
    return 1;
}

bool CHatchPatternTable::Read(CArchive& ar)
{
    ReadCountedString(ar);   // the table's own version is not compared
    const uint32_t count = ar.ReadCount(kHatchPatternMinRecordBytes);
    CHatchPatternTable read;
    for (uint32_t i = 0; i < count; ++i) {
        auto pattern = std::make_unique<CHatchPattern>();
        // A refused record's length is unknown, so nothing after it can be found.
        if (!pattern->Read(ar, true))
            return false;
        // The name must be unique before Insert, which would otherwise meet a name the table
        // already holds.
        read.MakeNameUnique(*pattern);
        // Copied now, because the pattern is moved into the table on the next line and the pointer
        // is null afterwards.
        const CString family = pattern->m_family;
        read.Insert(std::move(pattern));
        read.m_families.InsertSorted(family);
    }
    *this = std::move(read);
    return true;
}

bool CHatchPatternTable::Write(CArchive& ar) const
{
    return WriteRecords(ar);
}

int CHatchPatternTable::Read(CFile& file)
{
    return ReadGuarded(file, [&](CArchive& ar) { return Read(ar); }) ? 1 : 0;
}

int CHatchPatternTable::Write(CFile& file) const
{
    return WriteRecords(file);
}
