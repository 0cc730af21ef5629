/*
 * Builds the table of built-in commands and the list of category names. Load takes the names from
 * the string table, then turns each line of the command file into an entry through ParseLine and
 * Append. Entries are addressed by their index in file order, and a hash map leads from a word to
 * its first index. A new Load discards the earlier contents, so indexes and references taken
 * before it no longer hold.
 */
#include "core/CommandCategories.h"

#include "core/FileUtils.h"
#include "core/MalformedLines.h"
#include "core/RecordParser.h"
#include "core/WindowsTextFile.h"
#include "platform/FileException.h"
#include "platform/StringTable.h"

#include <iterator>
#include <optional>

CCommandCategories g_CommandCategories;

namespace {

// Each id is the base plus the category number, which lets Load fetch the names with a plain
// counter.
const StringRow kNames[] = {
    {CCommandCategories::kFirstNameId + kCategoryMacro, "Macro"},
    {CCommandCategories::kFirstNameId + kCategoryDraw, "Draw"},
    {CCommandCategories::kFirstNameId + kCategoryModify, "Modify"},
    {CCommandCategories::kFirstNameId + kCategorySelection, "Selection"},
    {CCommandCategories::kFirstNameId + kCategoryEdit, "Edit"},
    {CCommandCategories::kFirstNameId + kCategoryTools, "Tools"},
    {CCommandCategories::kFirstNameId + kCategoryWindow, "Window"},
    {CCommandCategories::kFirstNameId + kCategoryFormat, "Format"},
    {CCommandCategories::kFirstNameId + kCategorySnap, "Snap"},
    {CCommandCategories::kFirstNameId + kCategoryInsert, "Insert"},
    {CCommandCategories::kFirstNameId + kCategoryDimensions, "Dimensions"},
    {CCommandCategories::kFirstNameId + kCategoryFile, "File"},
    {CCommandCategories::kFirstNameId + kCategoryPrint, "Print"},
    {CCommandCategories::kFirstNameId + kCategoryCam, "Cam"},
    {CCommandCategories::kFirstNameId + kCategoryMore, "More..."},
};
// Stops the build when a category is added to the enum without a name here.
static_assert(std::size(kNames) == kCategoryCount);

CString FirstLine(const CString& text)
{
    // Cuts at the first LF and then at the first CR, so "Line\r\nDraws a line" gives "Line" and a
    // lone CR ends the line as well.
    const int end = text.Find('\n');
    CString line = end >= 0 ? text.Left(end) : text;
    return line.Find('\r') >= 0 ? line.Left(line.Find('\r')) : line;
}

// Word, description, text id and category of one line; nullopt when a field
// cannot be taken.
std::optional<CBuiltInCommand> ParseLine(const CString& line)
{
    CRecordParser parser;
    parser.SetQuiet(true);
    CString record = line + "\n";
    CBuiltInCommand command;
    int textId = 0;
    // Each call takes the next field off the record, so the order of the calls is the column order
    // of the file.
    if (!parser.ReadField(record, command.word) || !parser.ReadField(record, command.description) ||
        !parser.ReadKeyField(record, textId) || !parser.ReadKeyField(record, command.category))
        return std::nullopt;
    // The text id is needed only here and is not kept in the entry.
    if (command.description.IsEmpty())
        command.description = FirstLine(LoadResString(static_cast<unsigned>(textId)));
    return command;
}

}  // namespace

void CCommandCategories::Load(const CString& folder)
{
    // Must come before the LoadResString calls below, which look up these very ids.
    RegisterDefaultStrings(kNames, std::size(kNames));
    m_names.clear();
    for (int i = 0; i < kCategoryCount; ++i)
        m_names.push_back(LoadResString(kFirstNameId + static_cast<unsigned>(i)));
    m_commands.clear();
    m_firstByWord.clear();
    const CString path = folder + kFileName;
    std::vector<std::optional<CString>> lines;
    try {
        lines = ReadWindowsTextLines(path);
    } catch (const CFileException& e) {
        // The category names are already loaded at this point and remain usable; only the command
        // list stays empty.
        ReportFileError(path, e);
        return;
    }
    m_commands.reserve(lines.size());
    m_firstByWord.reserve(lines.size());
    CMalformedLines malformed;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::optional<CBuiltInCommand> command = lines[i] ? ParseLine(*lines[i]) : std::nullopt;
        // A line is either appended or, unless blank, noted as malformed by its number from 1, so
        // one bad line does not cost the rest.
        if (command)
            Append(*command);
        else if (!lines[i] || !IsBlankLine(*lines[i]))
            malformed.Add(static_cast<int>(i) + 1);
    }
    malformed.Report(path);
}

void CCommandCategories::Append(CBuiltInCommand command)
{
    // The count before push_back is the index the new entry will get, so this line has to come
    // first. emplace leaves an existing word alone, which keeps the first of several equal words
    // findable; the later ones are still reachable by index.
    m_firstByWord.emplace(command.word, GetCommandCount());
    m_commands.push_back(std::move(command));
}

int CCommandCategories::FindCommand(const char* word) const
{
    const auto found = m_firstByWord.find(CString(word));
    return found == m_firstByWord.end() ? -1 : found->second;
}
