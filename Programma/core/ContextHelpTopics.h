#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The pop-up texts of context help, read from a topic list: a line
// ".topic <number>" starts a topic (decimal, 0 to 4294967295), the lines up
// to the next such line are its text (empty lines around it dropped, NUL
// bytes removed). Lines before the first topic and the lines of a ".topic"
// line without a readable number are skipped; a number listed twice keeps
// its first text.
class CContextHelpTopics {
public:
    // False, with the list emptied, when the file cannot be read.
    bool Load(const char* path);
    void Parse(std::string_view text);

    // The topic's text; null when the list has none or an empty one.
    const CString* Find(uint32_t topic) const;
    int GetCount() const { return int(m_topics.size()); }
    // The topics in list form, in the order read.
    std::string Format() const;

private:
    void Add(uint32_t topic, std::vector<std::string>& lines);

    std::vector<std::pair<uint32_t, CString>> m_topics;
    std::unordered_map<uint32_t, size_t> m_index;
};
