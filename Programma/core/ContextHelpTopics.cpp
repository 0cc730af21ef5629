/*
 * Splits a topic list into numbered help texts and finds them by number. Load joins the file's
 * lines and hands them to Parse, which gathers lines until the next topic line and passes them to
 * Add. The texts stand in a vector in reading order, and a hash map holds each number's position
 * there, so the two must grow together. Format writes the list in a form Parse can read again.
 */
#include "core/ContextHelpTopics.h"

#include "core/FileUtils.h"
#include "platform/FileException.h"

#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kTopicWord = ".topic";

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

bool IsTopicLine(std::string_view line)
{
    // The word must be followed by a blank or the line end: ".topic 12" starts a topic, ".topics"
    // is ordinary text. The size test comes first and guards the index after it.
    return line.substr(0, kTopicWord.size()) == kTopicWord &&
           (line.size() == kTopicWord.size() || IsBlank(line[kTopicWord.size()]));
}

// The number of a ".topic" line; none when the rest is not one number.
std::optional<uint32_t> TopicNumber(std::string_view line)
{
    std::string_view rest = line.substr(kTopicWord.size());
    while (!rest.empty() && IsBlank(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && IsBlank(rest.back()))
        rest.remove_suffix(1);
    uint32_t number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // from_chars stops at the first character that does not fit, so "12 a" fails because the end
    // is not reached, and 4294967296 fails as out of range.
    if (rest.empty() || error != std::errc() || end != rest.data() + rest.size())
        return std::nullopt;
    return number;
}

// The line without NUL bytes and its CR line end.
std::string CleanLine(std::string_view raw)
{
    std::string line;
    for (const char ch : raw) {
        if (ch != '\0')
            line.push_back(ch);
    }
    // Runs after the NUL bytes are gone, so a CR that stood before a trailing NUL is removed too.
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

}  // namespace

bool CContextHelpTopics::Load(const char* path)
{
    std::vector<CString> lines;
    try {
        lines = ReadTextFileLines(path);
    } catch (const CFileException&) {
        // Parsing an empty text clears both the vector and the map.
        Parse({});
        return false;
    }
    std::string text;
    for (const CString& line : lines)
        text.append(line.view()).push_back('\n');
    Parse(text);
    return true;
}

void CContextHelpTopics::Parse(std::string_view text)
{
    m_topics.clear();
    m_index.clear();
    std::optional<uint32_t> topic;
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t lf = text.find('\n');
        std::string line = CleanLine(text.substr(0, lf));
        // A last line without LF gives npos; the whole rest was then taken as the line, and the
        // loop ends.
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        if (!IsTopicLine(line)) {
            lines.push_back(std::move(line));
            continue;
        }
        // The topic is unset before the first topic line and after one without a readable number,
        // so the lines gathered there are dropped.
        if (topic)
            Add(*topic, lines);
        lines.clear();
        topic = TopicNumber(line);
    }
    // No further topic line follows the last topic, so it is added here.
    if (topic)
        Add(*topic, lines);
}

void CContextHelpTopics::Add(uint32_t topic, std::vector<std::string>& lines)
{
    // Only the outer empty lines go: "", "A", "", "B", "" becomes "A\n\nB".
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    size_t first = 0;
    while (first < lines.size() && lines[first].empty())
        ++first;
    std::string text;
    for (size_t i = first; i < lines.size(); ++i) {
        if (i > first)
            text.push_back('\n');
        text += lines[i];
    }
    // The map is asked first, with the position the text is about to take; if the number is
    // already there, nothing is appended and the positions stay right.
    if (m_index.emplace(topic, m_topics.size()).second)
        m_topics.emplace_back(topic, CString(std::move(text)));
}

const CString* CContextHelpTopics::Find(uint32_t topic) const
{
    const auto it = m_index.find(topic);
    // A topic with an empty text counts as not found here, though GetCount and Format still
    // include it.
    if (it == m_index.end() || m_topics[it->second].second.IsEmpty())
        return nullptr;
    return &m_topics[it->second].second;
}

std::string CContextHelpTopics::Format() const
{
    std::string text;
    for (const auto& [topic, topicText] : m_topics) {
        text.append(kTopicWord).push_back(' ');
        text.append(std::to_string(topic)).push_back('\n');
        // One LF ends the text and the other makes an empty separating line, which Add drops on
        // reading.
        text.append(topicText.view()).append("\n\n");
    }
    return text;
}
