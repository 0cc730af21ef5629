#include "view3d/KeyTable.h"

#include <algorithm>
#include <functional>

namespace {

constexpr size_t kFirstSlots = 64;

} // namespace

void CKeyTable::Clear()
{
    m_texts.clear();
    m_starts.clear();
    m_slots.clear();
    m_live = 0;
    m_used = 0;
}

void CKeyTable::Reserve(size_t keys)
{
    size_t slots = kFirstSlots;
    while (slots < 2 * keys)
        slots *= 2;
    if (slots <= m_slots.size())
        return;
    m_starts.reserve(keys);
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(slots, Slot{});
    m_used = m_live;
    for (const Slot& slot : old) {
        if (slot.key != kEmpty && slot.key != kErased)
            m_slots[Probe(KeyText(slot.key), slot.hash)] = slot;
    }
}

void CKeyTable::Grow()
{
    Reserve(std::max<size_t>(m_live + 1, m_slots.size()));
}

std::string_view CKeyTable::KeyText(uint32_t key) const
{
    const size_t start = m_starts[key];
    const size_t end = key + 1 < m_starts.size() ? m_starts[key + 1] : m_texts.size();
    return std::string_view(m_texts).substr(start, end - start);
}

size_t CKeyTable::Probe(std::string_view key, uint64_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    // At most half the slots are used, so an empty one ends every probe.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.key == kEmpty)
            return at;
        if (slot.key != kErased && slot.hash == hash && KeyText(slot.key) == key)
            return at;
    }
}

std::pair<int, bool> CKeyTable::FindOrInsert(std::string_view key, int number)
{
    if (2 * (m_used + 1) > m_slots.size())
        Grow();
    const uint64_t hash = std::hash<std::string_view>{}(key);
    Slot& slot = m_slots[Probe(key, hash)];
    if (slot.key != kEmpty)
        return {slot.number, false};
    slot = {hash, static_cast<uint32_t>(m_starts.size()), number};
    m_starts.push_back(m_texts.size());
    m_texts.append(key);
    ++m_live;
    ++m_used;
    return {number, true};
}

int CKeyTable::Find(std::string_view key) const
{
    if (m_slots.empty())
        return -1;
    const Slot& slot = m_slots[Probe(key, std::hash<std::string_view>{}(key))];
    return slot.key == kEmpty ? -1 : slot.number;
}

void CKeyTable::Erase(std::string_view key)
{
    if (m_slots.empty())
        return;
    Slot& slot = m_slots[Probe(key, std::hash<std::string_view>{}(key))];
    if (slot.key == kEmpty)
        return;
    slot.key = kErased;
    --m_live;
}

void CKeyTable::RenumberInKeyOrder()
{
    std::vector<Slot*> live;
    live.reserve(m_live);
    for (Slot& slot : m_slots) {
        if (slot.key != kEmpty && slot.key != kErased)
            live.push_back(&slot);
    }
    std::sort(live.begin(), live.end(), [this](const Slot* a, const Slot* b) { return KeyText(a->key) < KeyText(b->key); });
    for (size_t n = 0; n < live.size(); ++n)
        live[n]->number = static_cast<int32_t>(n);
}
