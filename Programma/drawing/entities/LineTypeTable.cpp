/*
 * Stores a table of line types as one stream or as a folder with one file per line type, and gives
 * the captions shown for line-type indices. Entries are found by position and also by name through
 * m_index, so a name must not change without the index following. Reading a stream replaces the
 * table only when every record was accepted, whereas loading a folder empties it first and keeps
 * whatever files can be read.
 */
#include "drawing/entities/LineTypeTable.h"

#include "core/FileUtils.h"
#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/styles/StyleFileVersion.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/FileException.h"
#include "platform/StoredPath.h"
#include "platform/StringTable.h"

#include <set>

const char* GetLinetypeFileExtension()
{
    return ".lnp";
}

void CLineTypeTable::ClearName(int index)
{
    CLineType* lineType = GetAt(index);
    if (!lineType)
        return;
    // The key is made from the name, so it must be erased before the name is emptied. The slot
    // itself stays, and the indices of later line types do not shift.
    m_index.erase(Key(lineType->m_name));
    lineType->m_name.Empty();
}

void CLineTypeTable::CopyFrom(const CLineTypeTable& other)
{
    if (this == &other)
        return;
    RemoveAll();
    // Copies go in by position, removed slots with empty names included, so an index means the
    // same line type in both tables.
    for (int i = 0; i < other.GetSize(); ++i)
        Add(*other.GetAt(i));
}

bool CLineTypeTable::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    const uint32_t count = ar.ReadCount(kLineTypeMinRecordBytes);
    CLineTypeTable read;
    for (uint32_t i = 0; i < count; ++i) {
        auto lineType = std::make_unique<CLineType>();
        // A refused record's length is unknown, so nothing after it can be found.
        if (!lineType->Read(ar, true))
            return false;
        // Names are made unique among the records read so far, not against the table being
        // replaced. This comes before Insert, so the line type goes in under its final name.
        read.MakeNameUnique(*lineType);
        read.Insert(std::move(lineType));
    }
    *this = std::move(read);
    return true;
}

bool CLineTypeTable::Write(CArchive& ar) const
{
    return WriteRecords(ar);
}

int CLineTypeTable::Read(CFile& file)
{
    return ReadGuarded(file, [&](CArchive& ar) { return Read(ar); }) ? 1 : 0;
}

int CLineTypeTable::Write(CFile& file) const
{
    return WriteRecords(file);
}

bool CLineTypeTable::LoadFolder(const char* folder)
{
    if (!ResourceFolderExists(folder))
        return false;
    // Emptied only once the folder is known to exist; a missing folder leaves the table as it was.
    RemoveAll();
    const CString pattern = CString("*") + GetLinetypeFileExtension();
    for (const CString& fileName : ListResourceFiles(folder, pattern)) {
        auto lineType = std::make_unique<CLineType>();
        // A file that fails to load is left out and the rest still load, so true means that the
        // folder was found, not that every file was read.
        if (lineType->ReadFile(JoinPath(folder, fileName.view()).c_str()))
            Insert(std::move(lineType));
    }
    return true;
}

int CLineTypeTable::SaveFolder(const char* folder) const
{
    if (!ResourceFolderExists(folder))
        return 0;
    // Names of the files saved in this run, which the clean-up below must keep.
    std::set<std::string> written;
    bool allWritten = true;
    for (int i = 0; i < GetSize(); ++i) {
        const CLineType* lineType = m_items.GetAt(i);
        if (lineType->m_name.IsEmpty())
            continue;
        const CString fileName = lineType->m_name + GetLinetypeFileExtension();
        // The name becomes a file name, so one that is not plain is refused before any path is
        // built from it.
        if (!IsPlainResourceName(lineType->m_name) ||
            !lineType->WriteFile(JoinPath(folder, fileName.view()).c_str())) {
            allWritten = false;
            // The remaining line types are still saved. If A succeeds and B fails, A's file is
            // new, nothing is deleted and the result is 0.
            continue;
        }
        written.insert(fileName.str());
    }
    if (!allWritten)
        return 0;
    // Files of line types no longer in the library (also old spellings of a
    // renamed one) go only after the new set is safely on disk; the folder's
    // other files are the user's.
    const CString pattern = CString("*") + GetLinetypeFileExtension();
    for (const CString& fileName : ListResourceFiles(folder, pattern)) {
        if (written.count(fileName.str()))
            continue;
        try {
            CFile::Remove(JoinPath(folder, fileName.view()).c_str());
        } catch (const CFileException&) {
            // The first file that cannot be deleted ends the clean-up. The new set is complete by
            // then, but old files may remain and would load again with the folder.
            return 0;
        }
    }
    return 1;
}

CString GetLineTypeCaption(const CLineTypeTable& table, int index)
{
    // The reserved indices stand for no table entry and must be handled before the lookup.
    switch (index) {
    case kLineTypeSolid:
        return LoadResString(IDS_SOLID_LINE);
    case kLineTypeByBlock:
        return LoadResString(IDS_BY_BLOCK);
    case kLineTypeByLayer:
        return LoadResString(IDS_BY_LAYER);
    default:
        break;
    }
    const CLineType* lineType = table.GetAt(index);
    // An index without an entry gives an empty caption, and so does a slot whose name was cleared.
    return lineType ? lineType->m_name : CString();
}
