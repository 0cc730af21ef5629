/*
 * Turns the text of a script into lines, code lines without comments, function names and include
 * paths. LoadScriptSource reads the file and passes it to SetSource, which clears the old results
 * and runs Parse. Parse splits the lines first, then finds the definitions, then the includes;
 * each step uses what the one before stored. m_lines and m_codeLines share one index, and so do
 * m_functionNames and m_functionLines, whose values are indexes into the lines.
 */
#include "core/ScriptSource.h"

#include "core/FileUtils.h"
#include "core/WindowsTextFile.h"
#include "platform/FileException.h"
#include "platform/StoredPath.h"

#include <string>
#include <string_view>

namespace {

// Tabs become blanks and every run of blanks one blank.
CString SingleBlanks(const CString& line)
{
    // Looks only at the last character written, so "a\t \tb" gives "a b". A blank at the start or
    // end is kept as one blank.
    std::string out;
    out.reserve(line.GetLength());
    for (char c : line.view()) {
        if (c == '\t')
            c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out += c;
    }
    return CString(std::move(out));
}

bool Contains(const CString& line, const char* marker) { return line.Find(marker) >= 0; }

// Block comments that open and close on the line, first to last; rounds that
// change nothing end the loop early, as further ones would change nothing too.
CString RemoveClosedBlocks(CString line)
{
    const int rounds = line.GetLength();
    for (int round = 0; round < rounds && Contains(line, "/*") && Contains(line, "*/"); ++round) {
        const int open = line.Find("/*");
        const int close = line.Find("*/");
        if (open >= close)
            break;
        line = line.Left(open) + line.Mid(close + 2);
    }
    return line;
}

CString RemoveOpenBlocks(CString line, bool& inComment)
{
    const int rounds = line.GetLength();
    for (int round = 0; round < rounds && (Contains(line, "/*") || Contains(line, "*/")); ++round) {
        const CString before = line;
        const bool wasInComment = inComment;
        if (inComment) {
            const int close = line.Find("*/");
            if (close >= 0) {
                line = line.Mid(close + 2);
                inComment = false;
            } else {
                line.Empty();
            }
        }
        const int open = line.Find("/*");
        if (open >= 0) {
            line = line.Left(open);
            inComment = true;
        }
        if (line == before && inComment == wasInComment)
            break;
    }
    return line;
}

// The name after a definition keyword: leading blanks and tabs dropped, cut
// at its first blank.
CString NameAfter(const CString& line, int keywordEnd)
{
    CString name = line.Mid(keywordEnd);
    name.TrimLeft(" \t");
    const int blank = name.Find(' ');
    return blank >= 0 ? name.Left(blank) : name;
}

}  // namespace

CScriptSource::Failure CScriptSource::LoadScriptSource(const char* path, int language, const CString& includeFolder)
{
    // Cleared before reading, so both failure returns leave no source; the language is already the
    // new one by then.
    Clear();
    m_language = language;
    std::vector<std::optional<CString>> lines;
    try {
        lines = ReadWindowsTextLines(path);
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return Failure::CannotOpen;
    }
    CString text;
    for (const std::optional<CString>& line : lines) {
        // One line without a value refuses the whole file, before anything reaches m_source.
        if (!line)
            return Failure::NotText;
        text += *line;
        text += '\n';
    }
    SetSource(text, language, includeFolder);
    return Failure::None;
}

void CScriptSource::SetSource(const CString& text, int language, const CString& includeFolder)
{
    // The text must not be the reference GetSource returns: this empties it before it is copied.
    Clear();
    m_source = text;
    m_language = language;
    m_includeFolder = includeFolder;
    Parse();
}

void CScriptSource::Clear()
{
    m_source.Empty();
    m_lines.clear();
    m_codeLines.clear();
    m_functionNames.clear();
    m_functionLines.clear();
    m_includeFiles.clear();
}

void CScriptSource::Parse()
{
    if (m_source.IsEmpty())
        return;
    // Makes CR LF a single line end; SplitLines breaks at a CR and at an LF alike.
    m_source.Replace("\r\n", "\n");
    SplitLines();
    if (m_language != 0 && m_language != 1)
        return;
    FindDefinitions();
    FindIncludes();
}

void CScriptSource::SplitLines()
{
    std::string text = m_source.str();
    // The loop only takes text that ends in a line break, so a last line without one would be
    // lost.
    if (!text.ends_with('\n'))
        text += '\n';
    std::string_view rest(text);
    bool inComment = false;
    for (size_t end = rest.find_first_of("\r\n"); end != std::string_view::npos; end = rest.find_first_of("\r\n")) {
        CString line(rest.substr(0, end));
        rest.remove_prefix(end + 1);
        // LF is not among the skipped characters, so an empty line ended by LF keeps its entry and
        // the line indexes stay in step: "a\n\nb" gives three lines. remove_prefix must not get
        // npos, hence the test below.
        const size_t kept = rest.find_first_not_of(" \r\t");
        rest.remove_prefix(kept == std::string_view::npos ? rest.size() : kept);
        line.Trim(" \n\r\t");
        line = SingleBlanks(line);
        m_lines.push_back(line);
        m_codeLines.push_back(RemoveComments(line, inComment));
    }
}

CString CScriptSource::RemoveComments(CString line, bool& inComment) const
{
    if (m_language == 0) {
        const int mark = line.Find('\'');
        return mark >= 0 ? line.Left(mark) : line;
    }
    if (m_language != 1)
        return line;
    const int slashes = line.Find("//");
    if (slashes >= 0)
        return line.Left(slashes);
    return RemoveOpenBlocks(RemoveClosedBlocks(line), inComment);
}

// Finds at most one definition a line. Brackets become blanks so that the name ends at one: in
// language 0 "Function Foo(a)" becomes "function foo a " and gives "foo". A line that is just "end
// function" or "end sub" does not match, as the keywords end in a blank and the line was trimmed.
void CScriptSource::FindDefinitions()
{
    for (size_t i = 0; i < m_codeLines.size(); ++i) {
        if (m_codeLines[i].IsEmpty())
            continue;
        CString line = m_codeLines[i];
        line.Replace('(', ' ');
        line.Replace(')', ' ');
        line = SingleBlanks(line);
        const char* keyword = "function ";
        if (m_language == 0) {
            line.MakeLower();
            if (!Contains(line, keyword))
                keyword = "sub ";
        }
        const int at = line.Find(keyword);
        if (at < 0)
            continue;
        m_functionNames.push_back(NameAfter(line, at + static_cast<int>(std::char_traits<char>::length(keyword))));
        m_functionLines.push_back(static_cast<int>(i));
    }
}

void CScriptSource::FindIncludes()
{
    // Only the lines before the first function are searched, so FindDefinitions must have run.
    const size_t end = m_functionLines.empty() ? m_codeLines.size() : static_cast<size_t>(m_functionLines.front());
    const char* keyword = m_language == 0 ? "includescriptfile" : "eval(IncludeScriptFile";
    for (size_t i = 0; i < end; ++i) {
        CString line = m_codeLines[i];
        if (line.IsEmpty())
            continue;
        // Without blanks, one keyword matches however the call is spaced. In language 1, eval(
        // IncludeScriptFile("a\\b.js")); is cut after the keyword, trimmed to a\\b.js, and its
        // doubled backslash made single: a\b.js.
        line.Replace(" ", "");
        if (m_language == 0)
            line.MakeLower();
        const int at = line.Find(keyword);
        if (at < 0)
            continue;
        CString name = line.Mid(at + static_cast<int>(std::char_traits<char>::length(keyword)));
        name.TrimLeft(" \t\"(");
        name.TrimRight(" \t\");");
        name.Replace("\\\\", "\\");
        const std::optional<std::string> path = ResolveStoredPath(name.view(), m_includeFolder.str(), false);
        // An include that does not resolve still gets an entry, made from the stored name.
        m_includeFiles.emplace_back(path ? *path : StoredPathToNative(name.view()));
    }
}

// The result indexes GetFunctionNames and GetFunctionLines alike; of several definitions with one
// name the first wins.
int CScriptSource::FindFunction(const char* name) const
{
    if (m_language != 0 && m_language != 1)
        return -1;
    for (size_t i = 0; i < m_functionNames.size(); ++i) {
        const CString& defined = m_functionNames[i];
        if (m_language == 0 ? defined.CompareNoCase(name) == 0 : defined == name)
            return static_cast<int>(i);
    }
    return -1;
}
