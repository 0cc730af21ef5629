/*
 * Reads a language file into the string table. Each line passes through ParseLine and Unescape;
 * good texts move into a permanent store, and their rows are registered together at the end.
 */
#include "app/LanguageStrings.h"

#include "core/FileUtils.h"
#include "platform/File.h"
#include "platform/FileException.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

#include <charconv>
#include <deque>
#include <optional>
#include <string>

namespace {

// The texts live as long as the program: the string table keeps pointers.
std::deque<std::string>& Texts()
{
    // A deque does not move its elements when it grows at the end, so the c_str() pointers already
    // handed out stay valid. Texts are never removed, not even when another file is loaded.
    static std::deque<std::string> texts;
    return texts;
}

// The two characters \n become one line break. An unknown escape or a lone backslash at the end
// refuses the whole text.
std::optional<std::string> Unescape(std::string_view text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case 'n': result += '\n'; break;
        case 't': result += '\t'; break;
        case '\\': result += '\\'; break;
        default: return std::nullopt;
        }
    }
    return result;
}

// One line's row; nothing for a damaged line.
std::optional<std::pair<unsigned, std::string>> ParseLine(std::string_view line)
{
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0)
        return std::nullopt;
    unsigned id = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + tab, id);
    // The number must fill everything before the tab and lie in 1..65535: "120" passes, while
    // "12x", " 12" and "0" are refused.
    if (error != std::errc() || end != line.data() + tab || id == 0 || id > 0xFFFF)
        return std::nullopt;
    auto text = Unescape(line.substr(tab + 1));
    if (!text)
        return std::nullopt;
    return std::make_pair(id, std::move(*text));
}

}  // namespace

bool LoadLanguageStrings(const CString& path)
{
    CFileStatus status;
    if (path.IsEmpty() || !CFile::GetStatus(path, status))
        return false;
    std::vector<CString> lines;
    try {
        lines = ReadTextFileLines(path);
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return false;
    }
    std::vector<StringRow> rows;
    int damaged = 0;
    int firstDamaged = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i].view();
        if (line.empty() || line.front() == '#')
            continue;
        auto row = ParseLine(line);
        if (!row) {
            // Line numbers count from 1 and include comments and empty lines, so they match what
            // an editor shows.
            if (damaged++ == 0)
                firstDamaged = int(i) + 1;
            continue;
        }
        Texts().push_back(std::move(row->second));
        rows.push_back(StringRow{row->first, Texts().back().c_str()});
    }
    // The good rows are registered even when others were damaged, which is also why the result is
    // still true.
    RegisterStrings(rows.data(), rows.size());
    if (damaged > 0)
        AfxMessageBox(CString::Formatted("%d damaged line(s) of the language file '%s' were not read (the first is "
                                         "line %d); English texts stand in for them.",
                                         damaged, path.c_str(), firstDamaged),
                      MessageKind::Warning);
    return true;
}
