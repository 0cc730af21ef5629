/*
 * Keeps text styles in insertion order beside a hash index from name to position. Additions from
 * copies, folders, streams and EnsureStandard all pass through Insert, which keeps the two in
 * step. Positions stay valid because styles are only appended or removed all together. The index
 * takes a name as it stands at insertion.
 */
#include "drawing/styles/TextStyleArray.h"

#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/styles/StyleFileVersion.h"
#include "drawing/styles/StyleTableRead.h"
#include "platform/Archive.h"
#include "platform/StoredPath.h"

namespace {

const char kStandardName[] = "Standard";

} // namespace

CTextStyleArray::CTextStyleArray()
{
    EnsureStandard();
}

std::string CTextStyleArray::Key(const char* name)
{
    // The upper-casing works on a copy, so "Standard" and "STANDARD" share one key while the style
    // keeps its own spelling.
    CString key(name);
    key.MakeUpper();
    return key.str();
}

int CTextStyleArray::Lookup(const char* name) const
{
    const auto it = m_index.find(Key(name));
    return it == m_index.end() ? -1 : it->second;
}

int CTextStyleArray::IsValidIndex(int index) const
{
    const CTextStyle* style = GetAt(index);
    return style && !style->m_name.IsEmpty() ? 1 : 0;
}

int CTextStyleArray::AddStyle(const CTextStyle& style)
{
    return Insert(std::make_unique<CTextStyle>(style));
}

int CTextStyleArray::Insert(std::unique_ptr<CTextStyle> style)
{
    if (!style)
        return -1;
    const bool named = !style->m_name.IsEmpty();
    // Only named styles can collide; several styles without a name may stand side by side,
    // reachable by position alone.
    if (named && Lookup(style->m_name) >= 0)
        return -1;
    // The key is built before the move, because the pointer is null afterwards.
    const std::string key = Key(style->m_name);
    const int index = m_styles.Add(std::move(style));
    if (named)
        m_index.emplace(key, index);
    return index;
}

void CTextStyleArray::MakeNameUnique(CTextStyle& style) const
{
    if (style.m_name.IsEmpty() || Lookup(style.m_name) < 0)
        return;
    // Candidates ignore letter case as well: with "Dim" and "DIM_1" in the table, "dim" becomes
    // "dim_2".
    const CString base = style.m_name;
    // At most GetSize() names are taken, so one of the first GetSize() + 1 is free.
    for (int suffix = 1; suffix <= GetSize() + 1; ++suffix) {
        const CString candidate = CString::Formatted("%s_%i", base.c_str(), suffix);
        if (Lookup(candidate) < 0) {
            style.m_name = candidate;
            return;
        }
    }
}

void CTextStyleArray::EnsureStandard()
{
    if (Lookup(kStandardName) >= 0)
        return;
    // The added style has the millimetre defaults, height 5, whatever g_CurrentUnitFactor holds.
    auto standard = std::make_unique<CTextStyle>();
    standard->m_name = kStandardName;
    Insert(std::move(standard));
}

void CTextStyleArray::RemoveAll()
{
    m_styles.RemoveAll();
    m_index.clear();
}

bool CTextStyleArray::LoadFolder(const char* folder)
{
    if (!ResourceFolderExists(folder))
        return false;
    // From here the old styles are gone, so pointers taken from GetAt before the call must not be
    // used.
    RemoveAll();
    for (const CString& fileName : ListResourceFiles(folder, "*.tst")) {
        auto style = std::make_unique<CTextStyle>();
        // A file that cannot be read is skipped without ending the load, and a name already
        // present makes Insert drop the later style.
        if (style->ReadFile(JoinPath(folder, fileName.view()).c_str()))
            Insert(std::move(style));
    }
    EnsureStandard();
    return true;
}

void CTextStyleArray::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    ar << static_cast<int32_t>(GetSize());
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->Write(ar, true);
}

int CTextStyleArray::Write(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    Write(ar);
    ar.Flush();
    return 1;
}

bool CTextStyleArray::Read(CArchive& ar)
{
    // The shared reader fills a separate table and moves it over this one at the end. It first
    // empties that table, or the constructor's "Standard" would force a stored one to be renamed
    // "Standard_1".
    return ReadStyleTable<CTextStyle>(ar, kTextStyleMinRecordBytes, *this);
}

int CTextStyleArray::Read(CFile& file)
{
    return ReadGuarded(file, [&](CArchive& ar) { return Read(ar); }) ? 1 : 0;
}
