/*
 * Keeps a named set of curves and moves it between memory, its own resource file and a larger
 * stream. Read and Write are the shared core: a version text first, then the curve list, then the
 * name if asked for. The file methods leave the name out of the data, and ReadFile takes it from
 * the path. Reading fills a separate collection and replaces the held one only at the end.
 */
#include "drawing/entities/Symbol.h"

#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/RegionData.h"
#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/styles/StoredText.h"
#include "drawing/styles/StyleFileVersion.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "platform/Archive.h"

#include <vector>

namespace {

// The stored form of an entity without its leading id.
std::vector<uint8_t> RecordWithoutId(CTLXCurve& entity)
{
    // The record is written to memory in its disk form and its first four bytes, the int32 id, are
    // cut off: 60 bytes become 56. The min keeps the erase inside the buffer when fewer than four
    // bytes were written.
    CMioMemFile file;
    entity.Write(file, StreamPurpose::DiskImage);
    std::vector<uint8_t> bytes = file.Detach();
    const size_t idBytes = sizeof(int32_t);
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<long>(std::min(idBytes, bytes.size())));
    return bytes;
}

} // namespace

CSymbol::CSymbol() : m_name("Still unnamed"), m_curves(std::make_unique<CTLXCurves>()) {}

CSymbol::CSymbol(const CSymbol& other) : m_name(other.m_name), m_curves(other.m_curves->MakeSnapshot())
{
    m_curves->RecalcExtents(false);
}

CSymbol& CSymbol::operator=(const CSymbol& other)
{
    if (this != &other) {
        m_name = other.m_name;
        m_curves = other.m_curves->MakeSnapshot();
        m_curves->RecalcExtents(false);
    }
    return *this;
}

CSymbol::~CSymbol() = default;

bool CSymbol::ReadFile(const char* path)
{
    // Named only once read: a refused file leaves the symbol as it was.
    if (!LoadResourceFile(path, [this](CFile& file) {
            // The name is not part of this stream, so Read is told not to expect one.
            return ReadGuarded(file, [this](CArchive& ar) { return Read(ar, false); });
        }))
        return false;
    m_name = ResourceBaseName(path);
    return true;
}

bool CSymbol::WriteFile(const char* path) const
{
    bool written = true;
    // The callback returns nothing, so a refusal by the curves comes out through the captured
    // flag. Both results are needed: a file that fails before the callback runs leaves the flag
    // true.
    const bool saved = SaveResourceFile(path, [&](CArchive& ar) { written = Write(ar, false); });
    return saved && written;
}

bool CSymbol::Read(CArchive& ar, bool withName)
{
    if (!ReadStyleVersion(ar))
        return false;
    auto curves = std::make_unique<CTLXCurves>();
    // The collection reports its own refusals and damage.
    if (!curves->Load(*ar.GetFile(), ar.GetPurpose(), true, true))
        return false;
    // Without a stored name the present one stays. The name is read before either member changes,
    // because ReadStoredText can throw on damaged data.
    CString name = m_name;
    if (withName)
        name = ReadStoredText(ar);
    m_curves = std::move(curves);
    m_name = name;
    return true;
}

bool CSymbol::Write(CArchive& ar, bool withName) const
{
    WriteStyleVersion(ar);
    if (!m_curves->Save(*ar.GetFile(), ar.GetPurpose(), false, true))
        return false;
    if (withName)
        WriteStoredText(ar, m_name);
    return true;
}

// Entities are compared pairwise by position, so the same two lines in swapped order count as
// different. The names play no part.
bool CSymbol::HasSameCurves(const CSymbol& other) const
{
    const CTLXCurves& mine = *m_curves;
    const CTLXCurves& theirs = *other.m_curves;
    if (mine.GetCount() != theirs.GetCount())
        return false;
    for (int i = 0; i < mine.GetCount(); ++i)
        if (RecordWithoutId(*mine.GetItem(i)) != RecordWithoutId(*theirs.GetItem(i)))
            return false;
    return true;
}

// The passed entity itself is changed, even when its kind is then refused and no copy is added.
// The changes come before CopyFrom so that the copy carries them.
void NormalizeCurveForSymbol(CSymbol& symbol, CTLXCurve& entity)
{
    entity.SetLineType(-3);
    if (entity.GetKind() == CTLXCurve::kRegion) {
        if (auto* region = entity.GetKindDataAs<CRegionData>()) {
            region->m_fillTransparency = 0;
            region->m_hatchStyle = -1;
        }
    }
    if (!IsSymbolKind(entity.GetKind()))
        return;
    CTLXCurves& curves = symbol.GetCurves();
    CTLXCurve* copy = curves.AddNew();
    copy->CopyFrom(entity);
    // Set after CopyFrom, which brings along the source's layer index; that index belongs to
    // another collection's layer table.
    copy->SetLayer(curves.GetLayers().GetCurrentIndex());
}

bool IsSymbolKind(int kind)
{
    // The range test relies on the kind constants from kArc to kEllipticalArc staying contiguous;
    // a new kind numbered between them would be accepted too.
    return kind == CTLXCurve::kLine || (kind >= CTLXCurve::kArc && kind <= CTLXCurve::kEllipticalArc) ||
           kind == CTLXCurve::kSmartShape || kind == CTLXCurve::kRegion;
}

CString GetSymbolName(const CSymbol& symbol)
{
    return symbol.m_name;
}

const char* GetSymbolFileExtension()
{
    return ".kvs";
}
