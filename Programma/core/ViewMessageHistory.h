#pragma once

#include "platform/CString.h"

#include <array>
#include <cstdint>
#include <vector>

// A snapshot of one of a view's point-state blocks.
using CPointStateBlock = std::array<uint8_t, 32>;

// One command step's prompt as a view recorded it when the step began.
struct CViewMessageEntry {
    enum Kind : int { kNew = -1, kText = 0, kResourceText = 1, kWithObject = 3, kTwoStates = 4 };

    int kind = kNew;
    int32_t value = 0;
    int32_t extra1 = 0;  // kind 3: an object and a window of the view
    int32_t extra2 = 0;
    CString secondText;
    std::array<int32_t, 4> viewValues{};  // kept for the view's use
    uint8_t viewFlag = 1;
    int state = 0;       // the command step's state number
    CString prompt;
    int promptValue = 0; // kind 1: the prompt's string id; kinds 3 and 4: the caller's value
    int callerValue = 0;
    CPointStateBlock firstBlock{};
    CPointStateBlock secondBlock{};

    // The same step: the same kind and state number.
    bool SameStepAs(const CViewMessageEntry& other) const { return kind == other.kind && state == other.state; }
};

// The prompts of the command steps a view entered since its command began,
// one entry per step begun: a step begun again at once is not recorded twice.
class CViewMessageHistory {
public:
    int AddText(int state, const CString& text, int value, const CPointStateBlock& first);
    int AddResourceText(int state, int stringId, int value, const CPointStateBlock& first,
                        const CPointStateBlock& second);
    int AddWithObject(int state, int promptValue, int value, const CPointStateBlock& first,
                      const CPointStateBlock& second, int32_t extra1, int32_t extra2);
    int AddTwoStates(int state, int promptValue, int value, const CString& text, const CPointStateBlock& first,
                     const CPointStateBlock& second);
    // The new entry's index; -1 when it is the same step as the last entry.
    int Add(const CViewMessageEntry& entry);

    void RemoveAll() { m_entries.clear(); }
    int GetSize() const { return static_cast<int>(m_entries.size()); }
    const CViewMessageEntry& GetAt(int index) const { return m_entries[static_cast<size_t>(index)]; }

private:
    std::vector<CViewMessageEntry> m_entries;
};
