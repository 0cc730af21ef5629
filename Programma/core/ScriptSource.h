#pragma once

#include "platform/CString.h"

#include <vector>

// The source of a user command's script, split into lines with comments
// removed, with the functions it defines and the files it includes. Scripts
// are only parsed here, never run. Language 0: "'" comments, "function" and
// "sub" definitions, names without regard to case; language 1: "//" and
// "/* */" comments, "function" definitions, names compared exactly. Any
// other language keeps the lines and finds nothing.
class CScriptSource {
public:
    // Why a load gave no source.
    enum class Failure { None, CannotOpen, NotText };

    // Reads and parses the file (Windows-1252). A file that cannot be opened
    // is told (file error message); one holding a NUL byte or a line longer
    // than kMaxTextLineLength is refused silently for the caller to tell.
    // Either leaves no source. Relative include paths are taken against
    // `includeFolder`.
    Failure LoadScriptSource(const char* path, int language, const CString& includeFolder);
    // Parses a source already read (lines separated by LF, CR LF or CR).
    void SetSource(const CString& text, int language, const CString& includeFolder);

    // The index of the first function of that name; -1 when none.
    int FindFunction(const char* name) const;

    const CString& GetSource() const { return m_source; }
    int GetLanguage() const { return m_language; }
    const std::vector<CString>& GetLines() const { return m_lines; }
    const std::vector<CString>& GetCodeLines() const { return m_codeLines; }
    const std::vector<CString>& GetFunctionNames() const { return m_functionNames; }
    const std::vector<int>& GetFunctionLines() const { return m_functionLines; }
    // Native paths: '\' and drive letters of the stored text converted.
    const std::vector<CString>& GetIncludeFiles() const { return m_includeFiles; }

private:
    void Clear();
    void Parse();
    void SplitLines();
    CString RemoveComments(CString line, bool& inComment) const;
    void FindDefinitions();
    void FindIncludes();

    CString m_source;
    int m_language = 0;
    CString m_includeFolder;
    std::vector<CString> m_lines;
    std::vector<CString> m_codeLines;
    std::vector<CString> m_functionNames;
    std::vector<int> m_functionLines;
    std::vector<CString> m_includeFiles;
};
