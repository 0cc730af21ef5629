#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Text keys with a number each, for the mesh indexes: the texts lie end to
// end in one buffer and an open-addressing table of hashes finds them, so a
// million keys cost one allocation per growth rather than one per key.
class CKeyTable
{
public:
    void Clear();
    void Reserve(size_t keys);
    size_t GetCount() const { return m_live; }
    bool IsEmpty() const { return m_live == 0; }

    // The key's number and false, or, for a new key, number and true.
    std::pair<int, bool> FindOrInsert(std::string_view key, int number);
    // The key's number, or -1.
    int Find(std::string_view key) const;
    void Erase(std::string_view key);
    // Numbers the keys 0, 1, 2 ... in byte order of their texts.
    void RenumberInKeyOrder();

private:
    struct Slot {
        uint64_t hash = 0;
        uint32_t key = kEmpty;   // index into m_starts, or kEmpty / kErased
        int32_t number = 0;
    };
    static constexpr uint32_t kEmpty = UINT32_MAX;
    static constexpr uint32_t kErased = UINT32_MAX - 1;

    std::string_view KeyText(uint32_t key) const;
    // The slot holding the key, or the empty slot where it belongs.
    size_t Probe(std::string_view key, uint64_t hash) const;
    void Grow();

    std::string m_texts;
    std::vector<size_t> m_starts;   // one past the last is m_texts' size
    std::vector<Slot> m_slots;
    size_t m_live = 0;
    size_t m_used = 0;   // live and erased slots
};
