#pragma once

#include "core/PtrArray.h"
#include "drawing/styles/StyleFileVersion.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/CString.h"

#include <memory>
#include <string>
#include <unordered_map>

// The common core of the named resource tables (line types, hatch patterns,
// dimension styles): records addressed by position, the index entities
// store, with a name index keyed by the upper-cased name. Records without a
// name are kept but not indexed. T has a CString m_name.
template <typename T>
class CNamedResourceTable {
public:
    CNamedResourceTable() = default;
    CNamedResourceTable(const CNamedResourceTable&) = delete;
    CNamedResourceTable& operator=(const CNamedResourceTable&) = delete;
    CNamedResourceTable(CNamedResourceTable&&) noexcept = default;
    CNamedResourceTable& operator=(CNamedResourceTable&&) noexcept = default;
    virtual ~CNamedResourceTable() = default;

    int GetSize() const { return m_items.GetSize(); }
    // Null outside 0 .. count - 1.
    T* GetAt(int index) const { return m_items.GetItem(index); }

    // Index of the record of that name (letter case ignored), or -1.
    int Lookup(const char* name) const
    {
        const auto it = m_index.find(Key(name));
        return it == m_index.end() ? -1 : it->second;
    }
    T* FindByName(const char* name) const { return GetAt(Lookup(name)); }
    // 1 when the index holds a record with a name.
    int IsValidIndex(int index) const
    {
        const T* item = GetAt(index);
        return item && !item->m_name.IsEmpty() ? 1 : 0;
    }

    // Append a copy / the object itself; -1 (nothing appended, and for
    // Insert the object dropped) when a non-empty name is already present.
    int Add(const T& item) { return Insert(std::make_unique<T>(item)); }
    int Insert(std::unique_ptr<T> item)
    {
        if (!item)
            return -1;
        const bool named = !item->m_name.IsEmpty();
        if (named && Lookup(item->m_name) >= 0)
            return -1;
        const std::string key = Key(item->m_name);
        const int index = m_items.Add(std::move(item));
        if (named)
            m_index[key] = index;
        return index;
    }

    // Gives the record the first of name, name_1, name_2 ... the table lacks.
    void MakeNameUnique(T& item) const
    {
        const CString base = item.m_name;
        // Each try takes a name the table may hold, so count + 1 tries always end it.
        for (int suffix = 1; Lookup(item.m_name) >= 0 && suffix <= GetSize() + 1; ++suffix)
            item.m_name = CString::Formatted("%s_%i", base.c_str(), suffix);
    }

    void RemoveAt(int index)
    {
        if (m_items.RemoveAndDelete(index))
            RebuildIndex();
    }
    void RemoveByName(const char* name) { RemoveAt(Lookup(name)); }
    // Deletes every record and clears the index.
    void RemoveAll()
    {
        m_items.RemoveAll();
        m_index.clear();
    }
    void RebuildIndex()
    {
        m_index.clear();
        for (int i = 0; i < GetSize(); ++i) {
            const CString& name = m_items.GetAt(i)->m_name;
            if (!name.IsEmpty())
                m_index.emplace(Key(name), i);
        }
    }

protected:
    // The table stream: the style version, the count, then every record with
    // its name. False when a record could not be written.
    bool WriteRecords(CArchive& ar) const
    {
        WriteStyleVersion(ar);
        ar << static_cast<int32_t>(GetSize());
        for (int i = 0; i < GetSize(); ++i)
            if (!m_items.GetAt(i)->Write(ar, true))
                return false;
        return true;
    }
    int WriteRecords(CFile& file) const
    {
        CArchive ar(file, CArchive::store);
        const bool written = WriteRecords(ar);
        ar.Flush();
        return written ? 1 : 0;
    }

    static std::string Key(const char* name)
    {
        CString key(name);
        key.MakeUpper();
        return key.str();
    }

    CPtrArrayEx<T> m_items;
    std::unordered_map<std::string, int> m_index;   // upper-cased name -> index
};
