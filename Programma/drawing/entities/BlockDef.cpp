/*
 * Copies and streams one block definition: its stored values plus two entity collections, both
 * built on the same owner. Write and Read handle the fields in the same fixed order, with the
 * collections saved through the archive's file between the plain values. Read fills a temporary
 * definition and takes over its contents at the end, so a failure midway changes nothing. The
 * memory-file methods wrap these two and turn their outcome into 1 or 0.
 */
#include "drawing/entities/BlockDef.h"

#include "drawing/entities/MioMemFile.h"
#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/StoredText.h"
#include "drawing/styles/StyleFileVersion.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "platform/Archive.h"
#include "platform/File.h"

CBlockDef::CBlockDef(CTLXCurves& owner)
    : m_owner(&owner),
      m_curves(std::make_unique<CTLXCurves>(owner)),
      m_attributeDefs(std::make_unique<CTLXCurves>(owner))
{
}

CBlockDef::~CBlockDef() = default;

void CBlockDef::CopyFrom(const CBlockDef& other)
{
    // Copying onto itself would empty the collections below before they were read.
    if (&other == this)
        return;
    m_curves->RemoveAll();
    for (int i = 0; i < other.m_curves->GetCount(); ++i)
        m_curves->AddNew()->CopyFrom(*other.m_curves->GetItem(i));
    m_attributeDefs->RemoveAll();
    // The layer comes from this definition's owner, not the other's, since the copies live on this
    // owner's tables.
    const int16_t currentLayer = m_owner->GetTableOwner().GetLayers().GetCurrentIndex();
    for (int i = 0; i < other.m_attributeDefs->GetCount(); ++i) {
        CTLXCurve* copy = m_attributeDefs->AddNew();
        copy->CopyFrom(*other.m_attributeDefs->GetItem(i));
        copy->SetLayer(currentLayer);
    }
    CopyValuesFrom(other);
}

// Read relies on this after swapping the collections, so a new stored field must be added here as
// well as to Write and Read, or it is lost on loading.
void CBlockDef::CopyValuesFrom(const CBlockDef& other)
{
    m_name = other.m_name;
    m_flags = other.m_flags;
    m_basePoint = other.m_basePoint;
    for (int i = 0; i < 2; ++i)
        m_texts2[i] = other.m_texts2[i];
    m_unitFactor = other.m_unitFactor;
    m_unitsRatio = other.m_unitsRatio;
    m_explodable = other.m_explodable;
    for (int i = 0; i < 3; ++i)
        m_texts3[i] = other.m_texts3[i];
    m_value = other.m_value;
    m_byteFlags[0] = other.m_byteFlags[0];
    m_byteFlags[1] = other.m_byteFlags[1];
    m_eraseStamp = other.m_eraseStamp;
}

bool CBlockDef::Write(CArchive& ar) const
{
    CFile& file = *ar.GetFile();
    WriteStyleVersion(ar);
    WriteStoredText(ar, m_name);
    ar << m_flags;
    // Read tests the same condition. If the two differed, the fields that follow would be read
    // from the wrong place.
    if (ar.HoldsMemoryOnlyFields())
        ar << m_eraseStamp;
    if (!m_curves->Save(file, ar.GetPurpose()))
        return false;
    ar << m_basePoint.x << m_basePoint.y;
    if (!m_attributeDefs->Save(file, ar.GetPurpose()))
        return false;
    for (const CString& text : m_texts2)
        WriteStoredText(ar, text);
    ar << m_unitFactor << m_unitsRatio << m_explodable;
    for (const CString& text : m_texts3)
        WriteStoredText(ar, text);
    ar << m_value << m_byteFlags[0] << m_byteFlags[1];
    return true;
}

bool CBlockDef::Read(CArchive& ar)
{
    CFile& file = *ar.GetFile();
    if (!ReadStyleVersion(ar))
        return false;
    // The temporary shares this definition's owner, so its collections can be handed over as they
    // are. An early return or an exception destroys it and leaves this definition as it was.
    CBlockDef read(*m_owner);
    read.m_name = ReadStoredText(ar);
    ar >> read.m_flags;
    if (ar.HoldsMemoryOnlyFields())
        ar >> read.m_eraseStamp;
    // The collections report their own damage.
    if (!read.m_curves->Load(file, ar.GetPurpose()))
        return false;
    ar >> read.m_basePoint.x >> read.m_basePoint.y;
    if (!read.m_attributeDefs->Load(file, ar.GetPurpose()))
        return false;
    for (CString& text : read.m_texts2)
        text = ReadStoredText(ar);
    ar >> read.m_unitFactor >> read.m_unitsRatio >> read.m_explodable;
    for (CString& text : read.m_texts3)
        text = ReadStoredText(ar);
    ar >> read.m_value >> read.m_byteFlags[0] >> read.m_byteFlags[1];

    // The old collections end up in the temporary and are destroyed on return. References obtained
    // earlier from GetCurves or GetAttributeDefs are therefore invalid after a successful read.
    std::swap(m_curves, read.m_curves);
    std::swap(m_attributeDefs, read.m_attributeDefs);
    CopyValuesFrom(read);
    return true;
}

int CBlockDef::WriteToMemFile(CFile& file, StreamPurpose purpose) const
{
    CArchive ar(file, CArchive::store, purpose);
    return Write(ar) ? 1 : 0;
}

int CBlockDef::ReadFromMemFile(CFile& file, StreamPurpose purpose)
{
    // A refusal inside leaves the file where the read began, as damage does.
    const uint64_t start = file.GetPosition();
    if (ReadGuarded(file, [this](CArchive& ar) { return Read(ar); }, purpose))
        return 1;
    file.Seek(static_cast<int64_t>(start), CFile::begin);
    return 0;
}
