/*
 * Compares text styles and carries one style to and from its stored record. The CFile overloads
 * open an archive and delegate to the CArchive overloads, which hold the record layout; ReadFile
 * goes through the CFile reader. The fields carry no tags, so Write and Read must keep the same
 * order and types.
 */
#include "drawing/styles/TextStyle.h"

#include "core/Tolerances.h"
#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/styles/StoredText.h"
#include "drawing/styles/StyleFileVersion.h"
#include "platform/Archive.h"
#include "platform/FileException.h"

#include <cmath>
#include <string_view>

namespace {

constexpr float kDefaultHeightMm = 5.0f;

// The millimetre height divided by millimetres per unit: a factor of 25.4 gives 5 / 25.4, about
// 0.197 inch. Zero, negative and NaN factors all fail the test and give 5.
float DefaultHeight(double unitFactor)
{
    return unitFactor > 0.0 ? static_cast<float>(kDefaultHeightMm / unitFactor) : kDefaultHeightMm;
}

// A record with a value no text can be drawn with is damaged, not a style.
float ReadFiniteFloat(CArchive& ar)
{
    float value = 0.0f;
    ar >> value;
    if (!std::isfinite(value))
        throw CArchiveException(CArchiveException::generic, ar.GetFile()->GetFilePath());
    return value;
}

} // namespace

int IsEngravingFont(const char* face)
{
    // A string_view must not be built from a null pointer, so a null face is treated as empty and
    // gives 0.
    const std::string_view text(face ? face : "");
    if (text.starts_with("Graviel_Engrave#"))
        return 1;
    if (text.starts_with("Engr#"))
        return 2;
    return 0;
}

CTextStyle::CTextStyle() : CTextStyle(1.0) {}

CTextStyle::CTextStyle(double unitFactor) : m_height(DefaultHeight(unitFactor)) {}

int CTextStyle::IsEqual(const CTextStyle& other) const
{
    if (m_name != other.m_name || m_face != other.m_face)
        return 0;
    if (m_fontStyle != other.m_fontStyle || m_upsideDown != other.m_upsideDown || m_backwards != other.m_backwards)
        return 0;
    if (std::fabs(double(m_widthFactor) - other.m_widthFactor) >= kFactorTol ||
        std::fabs(double(m_obliqueAngle) - other.m_obliqueAngle) >= kAngleTolRad)
        return 0;
    // A height that is not fixed matches every height, so the relation is not transitive: 0
    // matches both 3 and 5, yet those two differ from each other by 2.
    if (m_height <= kLengthTolMm || other.m_height <= kLengthTolMm)
        return 1;
    return std::fabs(double(m_height) - other.m_height) <= kLengthTolMm ? 1 : 0;
}

void CTextStyle::Write(CArchive& ar, bool withName) const
{
    WriteStyleVersion(ar);
    WriteStoredText(ar, m_face);
    ar << m_fontStyle << m_height << m_backwards << m_upsideDown << m_widthFactor << m_obliqueAngle;
    if (withName)
        WriteStoredText(ar, m_name);
}

int CTextStyle::Write(CFile& file, bool withName) const
{
    CArchive ar(file, CArchive::store);
    Write(ar, withName);
    ar.Flush();
    return 1;
}

bool CTextStyle::Read(CArchive& ar, bool withName)
{
    if (!ReadStyleVersion(ar))
        return false;
    // Reading into a copy keeps the style unchanged when a later field throws. Starting from the
    // current style also keeps its name when the record has none.
    CTextStyle read(*this);
    read.m_face = ReadStoredText(ar);
    ar >> read.m_fontStyle;
    read.m_height = ReadFiniteFloat(ar);
    ar >> read.m_backwards >> read.m_upsideDown;
    read.m_widthFactor = ReadFiniteFloat(ar);
    read.m_obliqueAngle = ReadFiniteFloat(ar);
    if (withName)
        read.m_name = ReadStoredText(ar);
    *this = read;
    return true;
}

int CTextStyle::Read(CFile& file, bool withName)
{
    return ReadGuarded(file, [&](CArchive& ar) { return Read(ar, withName); }) ? 1 : 0;
}

int CTextStyle::ReadFile(const char* path)
{
    const bool read = LoadResourceFile(path, [&](CFile& file) { return Read(file, false) == 1; });
    if (!read)
        return 0;
    // The record was read without a name, so the name is replaced only here, after success; a
    // failed load keeps the old one.
    m_name = ResourceBaseName(path);
    return 1;
}
