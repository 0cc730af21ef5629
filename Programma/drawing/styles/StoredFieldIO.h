#pragma once

#include "core/Point2D.h"
#include "core/PointArray.h"
#include "platform/Archive.h"
#include "platform/CString.h"

#include <optional>
#include <type_traits>
#include <vector>

// The two directions of one field list: a stored record describes its fields
// once (a static Transfer(self, io)) and these move them through an archive.
// Points store x and y only and read back with kind 1; texts are counted
// Windows-1252 strings; a char is one signed byte. An embedded record stores
// itself with its name (Write(ar, true), Read(ar, true)). A remark is a text
// stored like any other that no comparison of records looks at.
class CStoredFieldWriter
{
public:
    explicit CStoredFieldWriter(CArchive& ar) : m_ar(ar) {}

    template <typename T>
        requires std::is_arithmetic_v<T>
    CStoredFieldWriter& operator()(const T& value)
    {
        m_ar << value;
        return *this;
    }
    CStoredFieldWriter& operator()(char value);
    CStoredFieldWriter& operator()(const CPoint2D& point);
    CStoredFieldWriter& operator()(const CString& text);
    CStoredFieldWriter& Remark(const CString& text) { return (*this)(text); }
    // int32 count, then x and y of each point.
    CStoredFieldWriter& operator()(const CPointArray& points);
    // int32 count, then each text.
    CStoredFieldWriter& operator()(const std::vector<CString>& texts);
    // A byte 1 and the record, or a byte 0.
    template <typename R>
    CStoredFieldWriter& operator()(const std::optional<R>& record)
    {
        m_ar << static_cast<uint8_t>(record ? 1 : 0);
        if (record)
            R::Transfer(*record, *this);
        return *this;
    }
    template <typename R>
    CStoredFieldWriter& Nested(const R& record)
    {
        R::Transfer(record, *this);
        return *this;
    }
    template <typename R>
    CStoredFieldWriter& Embedded(const R& record)
    {
        record.Write(m_ar, true);
        return *this;
    }

private:
    CArchive& m_ar;
};

// An embedded record refused to be read (it is of a newer version and said
// so); the rest of the stream cannot be found.
struct CStoredRecordRefused
{
};

// Every count is checked against the bytes left before anything is made;
// short or damaged data throws CArchiveException, a refused embedded record
// CStoredRecordRefused.
class CStoredFieldReader
{
public:
    explicit CStoredFieldReader(CArchive& ar) : m_ar(ar) {}

    template <typename T>
        requires std::is_arithmetic_v<T>
    CStoredFieldReader& operator()(T& value)
    {
        m_ar >> value;
        return *this;
    }
    CStoredFieldReader& operator()(char& value);
    CStoredFieldReader& operator()(CPoint2D& point);
    CStoredFieldReader& operator()(CString& text);
    CStoredFieldReader& Remark(CString& text) { return (*this)(text); }
    CStoredFieldReader& operator()(CPointArray& points);
    CStoredFieldReader& operator()(std::vector<CString>& texts);
    // Any flag but 1 means no record.
    template <typename R>
    CStoredFieldReader& operator()(std::optional<R>& record)
    {
        uint8_t present = 0;
        m_ar >> present;
        record.reset();
        if (present == 1)
            R::Transfer(record.emplace(), *this);
        return *this;
    }
    template <typename R>
    CStoredFieldReader& Nested(R& record)
    {
        R::Transfer(record, *this);
        return *this;
    }
    template <typename R>
    CStoredFieldReader& Embedded(R& record)
    {
        if (!record.Read(m_ar, true))
            throw CStoredRecordRefused();
        return *this;
    }

private:
    CArchive& m_ar;
};
