/*
 * Keeps named dimension styles and loads them from a folder or a stream. The constructor and
 * LoadFolder both finish with EnsureStandard, so that a style named "Standard" can be looked up
 * afterwards. Write puts a version and a count before the named records, and Read leaves the
 * stream to ReadStyleTable.
 */
#include "drawing/entities/DimStyleArray.h"

#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/styles/StyleFileVersion.h"
#include "drawing/styles/StyleTableRead.h"
#include "platform/Archive.h"
#include "platform/StoredPath.h"

namespace {
const char kStandardName[] = "Standard";
}

CDimStyleArray::CDimStyleArray()
{
    EnsureStandard();
}

void CDimStyleArray::EnsureStandard()
{
    if (Lookup(kStandardName) >= 0)
        return;
    auto style = std::make_unique<CDimStyle>();
    style->m_name = kStandardName;
    Insert(std::move(style));
}

bool CDimStyleArray::LoadFolder(const char* folder)
{
    if (!ResourceFolderExists(folder))
        return false;
    // Cleared only once the folder is known to exist; after that the old styles are gone, and a
    // folder without readable files leaves just "Standard".
    RemoveAll();
    for (const CString& fileName : ListResourceFiles(folder, "*.qst")) {
        auto style = std::make_unique<CDimStyle>();
        if (style->ReadFile(JoinPath(folder, fileName.view()).c_str()))
            Insert(std::move(style));
    }
    EnsureStandard();
    return true;
}

bool CDimStyleArray::Read(CArchive& ar)
{
    return ReadStyleTable<CDimStyle>(ar, kDimStyleMinRecordBytes, *this);
}

void CDimStyleArray::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    ar << static_cast<int32_t>(GetSize());
    for (int i = 0; i < GetSize(); ++i)
        m_items.GetAt(i)->Write(ar, true);
}

int CDimStyleArray::Read(CFile& file)
{
    return ReadGuarded(file, [&](CArchive& ar) { return Read(ar); }) ? 1 : 0;
}

int CDimStyleArray::Write(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    Write(ar);
    ar.Flush();
    return 1;
}
