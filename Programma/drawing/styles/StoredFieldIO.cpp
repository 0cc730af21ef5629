/*
 * Moves single fields between a record and an archive, in the order in which the record's Transfer
 * names them. Writer and reader overloads mirror each other, so a change to one needs the same
 * change in the other. Lists hand each element to the overload for a single point or text.
 */
#include "drawing/styles/StoredFieldIO.h"

#include "drawing/styles/StoredText.h"

namespace {

constexpr uint64_t kStoredPointBytes = 2 * sizeof(double);
// Even an empty text takes up its four-byte count.
constexpr uint64_t kLeastTextBytes = sizeof(int32_t);

} // namespace

CStoredFieldWriter& CStoredFieldWriter::operator()(char value)
{
    m_ar << static_cast<int8_t>(value);
    return *this;
}

CStoredFieldWriter& CStoredFieldWriter::operator()(const CPoint2D& point)
{
    m_ar << point.x << point.y;
    return *this;
}

CStoredFieldWriter& CStoredFieldWriter::operator()(const CString& text)
{
    WriteStoredText(m_ar, text);
    return *this;
}

CStoredFieldWriter& CStoredFieldWriter::operator()(const CPointArray& points)
{
    m_ar << static_cast<int32_t>(points.GetSize());
    for (int i = 0; i < points.GetSize(); ++i)
        (*this)(*points.GetAt(i));
    return *this;
}

CStoredFieldWriter& CStoredFieldWriter::operator()(const std::vector<CString>& texts)
{
    m_ar << static_cast<int32_t>(texts.size());
    for (const CString& text : texts)
        (*this)(text);
    return *this;
}

CStoredFieldReader& CStoredFieldReader::operator()(char& value)
{
    // Whether char is signed depends on the platform, so the value passes through int8_t in both
    // directions.
    int8_t stored = 0;
    m_ar >> stored;
    value = static_cast<char>(stored);
    return *this;
}

CStoredFieldReader& CStoredFieldReader::operator()(CPoint2D& point)
{
    double x = 0.0;
    double y = 0.0;
    m_ar >> x >> y;
    point = CPoint2D(x, y, 1);
    return *this;
}

CStoredFieldReader& CStoredFieldReader::operator()(CString& text)
{
    text = ReadStoredText(m_ar);
    return *this;
}

CStoredFieldReader& CStoredFieldReader::operator()(CPointArray& points)
{
    points.RemoveAll();
    // Each point takes 16 bytes, so with 40 bytes left a count of 3 is refused before the loop
    // starts.
    const uint32_t count = m_ar.ReadCount(kStoredPointBytes);
    for (uint32_t i = 0; i < count; ++i) {
        CPoint2D point;
        (*this)(point);
        points.Add(point);
    }
    return *this;
}

CStoredFieldReader& CStoredFieldReader::operator()(std::vector<CString>& texts)
{
    texts.clear();
    const uint32_t count = m_ar.ReadCount(kLeastTextBytes);
    texts.reserve(count);
    // The new empty text is read in place, through the overload for one CString.
    for (uint32_t i = 0; i < count; ++i)
        (*this)(texts.emplace_back());
    return *this;
}
