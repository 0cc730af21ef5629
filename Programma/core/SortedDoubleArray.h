#pragma once

#include <vector>

// One entry of a CSortedDoubleArray: the item is the caller's (a value or a
// pointer), never owned by the array.
struct CSortedDoubleItem
{
    void* item = nullptr;
    double key = 0.0;
    int tag = 0;
};

// Items ordered by a double key; keys closer than 1e-7 count as equal, so no
// two entries share a key.
class CSortedDoubleArray
{
public:
    static constexpr double kKeyTolerance = 1e-7;

    CSortedDoubleArray() = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    const CSortedDoubleItem& GetAt(int index) const { return m_items.at(index); }
    CSortedDoubleItem& GetAt(int index) { return m_items.at(index); }
    void RemoveAt(int index);
    void RemoveAll() { m_items.clear(); }

    int Find(double key, int& found) const;
    // Index of the new entry, or -1 when an entry with an equal key exists.
    int InsertSorted(void* item, double key, int tag);

private:
    std::vector<CSortedDoubleItem> m_items;
};
