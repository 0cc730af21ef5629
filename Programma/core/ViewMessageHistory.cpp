/*
 * Records command steps as entries of four kinds, each built by its own method and all passed
 * through Add, which drops an immediate repeat.
 */
#include "core/ViewMessageHistory.h"

// Only the last entry is compared: states 5, 5, 6, 5 of one kind give three entries. On a repeat
// the earlier entry keeps its text, values and blocks, and the new ones are lost.
int CViewMessageHistory::Add(const CViewMessageEntry& entry)
{
    if (!m_entries.empty() && m_entries.back().SameStepAs(entry))
        return -1;
    m_entries.push_back(entry);
    return GetSize() - 1;
}

// The second block stays all zero for this kind.
int CViewMessageHistory::AddText(int state, const CString& text, int value, const CPointStateBlock& first)
{
    CViewMessageEntry entry;
    entry.kind = CViewMessageEntry::kText;
    entry.state = state;
    entry.prompt = text;
    entry.callerValue = value;
    entry.firstBlock = first;
    return Add(entry);
}

// Only the id is kept and prompt stays empty, so a reader must go by kind to know where the prompt
// is.
int CViewMessageHistory::AddResourceText(int state, int stringId, int value, const CPointStateBlock& first,
                                         const CPointStateBlock& second)
{
    CViewMessageEntry entry;
    entry.kind = CViewMessageEntry::kResourceText;
    entry.state = state;
    entry.promptValue = stringId;
    entry.callerValue = value;
    entry.firstBlock = first;
    entry.secondBlock = second;
    return Add(entry);
}

int CViewMessageHistory::AddWithObject(int state, int promptValue, int value, const CPointStateBlock& first,
                                       const CPointStateBlock& second, int32_t extra1, int32_t extra2)
{
    CViewMessageEntry entry;
    entry.kind = CViewMessageEntry::kWithObject;
    entry.state = state;
    entry.promptValue = promptValue;
    entry.callerValue = value;
    entry.firstBlock = first;
    entry.secondBlock = second;
    entry.extra1 = extra1;
    entry.extra2 = extra2;
    return Add(entry);
}

// The one kind here that fills both promptValue and prompt.
int CViewMessageHistory::AddTwoStates(int state, int promptValue, int value, const CString& text,
                                      const CPointStateBlock& first, const CPointStateBlock& second)
{
    CViewMessageEntry entry;
    entry.kind = CViewMessageEntry::kTwoStates;
    entry.state = state;
    entry.promptValue = promptValue;
    entry.callerValue = value;
    entry.prompt = text;
    entry.firstBlock = first;
    entry.secondBlock = second;
    return Add(entry);
}
