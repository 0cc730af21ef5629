#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// An owning array of pointers to objects (deleted through their own, usually
// virtual, destructor, or through the deleter D). Element pointers stay valid
// until that element is removed; the array deletes what it still holds when
// it dies.
template <typename T, typename D = std::default_delete<T>>
class CPtrArrayEx
{
public:
    CPtrArrayEx() = default;
    CPtrArrayEx(const CPtrArrayEx&) = delete;
    CPtrArrayEx& operator=(const CPtrArrayEx&) = delete;
    CPtrArrayEx(CPtrArrayEx&&) noexcept = default;
    CPtrArrayEx& operator=(CPtrArrayEx&&) noexcept = default;
    virtual ~CPtrArrayEx() = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetCapacity() const { return static_cast<int>(m_items.capacity()); }
    bool IsEmpty() const { return m_items.empty(); }

    // Unchecked: the caller keeps the index within 0 .. count - 1.
    T* GetAt(int index) const
    {
        assert(index >= 0 && index < GetSize());
        return m_items[index].get();
    }
    // Null when the index is negative or not below the count.
    T* GetItem(int index) const
    {
        if (index < 0 || index >= GetSize())
            return nullptr;
        return m_items[index].get();
    }

    // Takes ownership; returns the new element's index.
    int Add(std::unique_ptr<T, D> item)
    {
        m_items.push_back(std::move(item));
        return GetSize() - 1;
    }
    // Room for that many elements without moving the slots again.
    void Reserve(int count)
    {
        if (count > 0)
            m_items.reserve(static_cast<size_t>(count));
    }
    // An index past the end appends, a negative one inserts at the front.
    void InsertAt(int index, std::unique_ptr<T, D> item)
    {
        if (index < 0)
            index = 0;
        if (index > GetSize())
            index = GetSize();
        m_items.insert(m_items.begin() + index, std::move(item));
    }
    // Deletes the element and removes its slot; 0 (nothing done) when the
    // index is out of range.
    int RemoveAndDelete(int index)
    {
        if (index < 0 || index >= GetSize())
            return 0;
        m_items.erase(m_items.begin() + index);
        return 1;
    }
    // Removes the slot and hands the element over; null when out of range.
    std::unique_ptr<T, D> Detach(int index)
    {
        if (index < 0 || index >= GetSize())
            return nullptr;
        std::unique_ptr<T, D> item = std::move(m_items[index]);
        m_items.erase(m_items.begin() + index);
        return item;
    }
    // Deletes every element whose slot is flagged (flags run parallel to the
    // slots; slots past the flags stay) in one pass; the number deleted.
    int RemoveAndDeleteFlagged(const std::vector<char>& flags)
    {
        return RemoveAndDeleteIf(0, [&flags](size_t slot, const T*) { return slot < flags.size() && flags[slot]; });
    }
    // Deletes, in one pass that keeps the order of the rest, every element
    // from slot first on for which picked(slot, element) holds; the number
    // deleted.
    template <typename Picked>
    int RemoveAndDeleteIf(int first, Picked picked)
    {
        size_t kept = static_cast<size_t>(std::clamp(first, 0, GetSize()));
        for (size_t slot = kept; slot < m_items.size(); ++slot) {
            if (picked(slot, m_items[slot].get()))
                continue;
            if (kept != slot)
                m_items[kept] = std::move(m_items[slot]);
            ++kept;
        }
        const int count = static_cast<int>(m_items.size() - kept);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(kept), m_items.end());
        return count;
    }
    // Slot slots[k] takes the element that stood in slot from[k]; from must
    // list the same slots in another order (a sort within those slots).
    void Rearrange(const std::vector<int>& slots, const std::vector<int>& from)
    {
        std::vector<std::unique_ptr<T, D>> moved;
        moved.reserve(from.size());
        for (int index : from)
            moved.push_back(std::move(m_items[index]));
        for (size_t k = 0; k < slots.size() && k < moved.size(); ++k)
            m_items[slots[k]] = std::move(moved[k]);
    }
    // Exchanges two slots (for sorts); out-of-range indices do nothing.
    void Swap(int i, int j)
    {
        if (i >= 0 && i < GetSize() && j >= 0 && j < GetSize())
            std::swap(m_items[i], m_items[j]);
    }
    // Deletes every element and empties the array.
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<T, D>> m_items;
};

// Deletes every element of an owning array and empties it.
template <typename T>
void FreePtrArrayItems(CPtrArrayEx<T>& array)
{
    array.RemoveAll();
}

// The same as FreePtrArrayItems.
template <typename T>
void DeleteAllOwned(CPtrArrayEx<T>& array)
{
    array.RemoveAll();
}

template <typename T>
int GetArraySize(const CPtrArrayEx<T>& array)
{
    return array.GetSize();
}
