/*
 * Keeps, names and stores a list of layer categories. Saving runs from SaveFile to
 * Write(CArchive&), loading from LoadFile through Read(CFile&) to Read(CArchive&), which does the
 * parsing. Loading adds to the list instead of replacing it, and names are not compared on the way
 * in, so two categories can share a name afterwards; FindByName then gives the first.
 */
#include "drawing/entities/LayerCategories.h"

#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/StyleFileVersion.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

#include <memory>
#include <vector>

namespace {

constexpr unsigned IDS_CATEGORY_NUMBER = 63853;   // "Category %i"

// Version, name, value, and the rule list's version and count: the least
// bytes a stored category takes.
constexpr uint64_t kCategoryMinBytes = 4 + 4 + 4 + 4 + 4;

} // namespace

CLayerCategory* CLayerCategories::AddNew()
{
    auto category = std::make_unique<CLayerCategory>();
    // Named before it is added, so the count behind the name excludes this category and it cannot
    // collide with itself.
    category->m_name = MakeUniqueName();
    return m_categories.GetAt(m_categories.Add(std::move(category)));
}

CLayerCategory* CLayerCategories::FindByName(const char* name) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->m_name.CompareNoCase(name) == 0)
            return GetAt(i);
    }
    return nullptr;
}

CString CLayerCategories::MakeUniqueName() const
{
    CString name = LoadResString(IDS_CATEGORY_NUMBER);
    // The number comes from the count, not from the highest number in use. With "Category 1" and
    // "Category 3" left after a removal, the first try is "Category 3", which is taken, and the
    // result is "Category 3~".
    name.Replace("%i", CString::Formatted("%i", GetSize() + 1));
    // Each "~" gives a new name and at most GetSize() are taken.
    for (int tries = 0; tries < GetSize() && FindByName(name); ++tries)
        name += "~";
    return name;
}

void CLayerCategories::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    ar << int32_t(GetSize());
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->Write(ar);
}

int CLayerCategories::Write(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    Write(ar);
    ar.Flush();
    return 1;
}

bool CLayerCategories::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    const uint32_t count = ar.ReadCount(kCategoryMinBytes);
    // Categories gather here and move to m_categories only after the last one is parsed, so a
    // return or exception midway appends nothing.
    std::vector<std::unique_ptr<CLayerCategory>> read;
    for (uint32_t i = 0; i < count; ++i) {
        auto category = std::make_unique<CLayerCategory>();
        // A newer record's length is unknown, so nothing after it can be found.
        if (!category->Read(ar))
            return false;
        read.push_back(std::move(category));
    }
    for (auto& category : read)
        m_categories.Add(std::move(category));
    return true;
}

int CLayerCategories::Read(CFile& file)
{
    return ReadGuarded(file, [&](CArchive& ar) { return Read(ar); }) ? 1 : 0;
}

bool CLayerCategories::SaveFile(const char* path) const
{
    return SaveResourceFile(path, [&](CArchive& ar) { Write(ar); });
}

bool CLayerCategories::LoadFile(const char* path)
{
    return LoadResourceFile(path, [&](CFile& file) { return Read(file) == 1; });
}
