/*
 * Holds command aliases in two hash maps, one for each direction, and moves them between memory
 * and a quoted text file. Loading fills both maps line by line, and since each map is overwritten
 * by its own key, they need not mirror each other. The alias map decides what an alias means;
 * SaveAliases and SetAlias check against it before they write or erase a pair.
 */
#include "core/CommandAliases.h"

#include "core/FileUtils.h"
#include "core/MalformedLines.h"
#include "core/RecordParser.h"
#include "core/UserCommandTable.h"
#include "core/WindowsTextFile.h"
#include "platform/File.h"
#include "platform/FileException.h"
#include "platform/SafeFileWriter.h"
#include "platform/TextCodec.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

CCommandAliases g_CommandAliases;

bool CCommandAliases::LoadAliases(const CString& folder, const CUserCommandTable& userCommands)
{
    RemoveAll();
    return ReadAliasFile(folder, userCommands);
}

bool CCommandAliases::ReadAliasFile(const CString& folder, const CUserCommandTable& userCommands)
{
    const CString path = folder + kFileName;
    CFileStatus status;
    // A missing file is an ordinary case and gives no message, unlike one that exists but cannot
    // be read.
    if (!CFile::GetStatus(path, status))
        return false;
    std::vector<std::optional<CString>> lines;
    try {
        lines = ReadWindowsTextLines(path);
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return false;
    }
    m_aliasToCommand.reserve(m_aliasToCommand.size() + lines.size());
    m_commandToAlias.reserve(m_commandToAlias.size() + lines.size());
    CRecordParser parser;
    parser.SetQuiet(true);
    CMalformedLines malformed;
    for (size_t i = 0; i < lines.size(); ++i) {
        CString command;
        CString alias;
        CString record = lines[i] ? *lines[i] + "\n" : CString();
        if (!lines[i] || !parser.ReadField(record, command) || !parser.ReadField(record, alias)) {
            // Blank lines are passed over silently; other lines that fail are noted by their
            // number, counted from 1.
            if (!lines[i] || !IsBlankLine(*lines[i]))
                malformed.Add(static_cast<int>(i) + 1);
            continue;
        }
        if (command.IsEmpty() || alias.IsEmpty())
            continue;
        // A user command that no longer exists would leave an alias leading nowhere, so its line
        // is dropped without being counted as malformed.
        if (command.Left(2) == "M_" && userCommands.FindCommand(command) < 0)
            continue;
        // After "LINE","L" and then "CIRCLE","L", L means CIRCLE, while the command map still
        // lists L for LINE too.
        m_aliasToCommand[alias] = command;
        m_commandToAlias[command] = alias;
    }
    malformed.Report(path);
    return true;
}

bool CCommandAliases::SaveAliases(const CString& folder) const
{
    const CString path = folder + kFileName;
    // The hash maps have no fixed order; sorting by command makes equal contents give an equal
    // file.
    const std::map<CString, CString> sorted(m_commandToAlias.begin(), m_commandToAlias.end());
    const CRecordParser parser;
    CString text;
    for (const auto& [command, alias] : sorted) {
        // Only the pairs the alias map holds too: a later line may have taken the alias.
        const auto reverse = m_aliasToCommand.find(alias);
        if (reverse == m_aliasToCommand.end() || reverse->second != command)
            continue;
        CString record;
        parser.AppendQuotedField(record, command);
        parser.AppendQuotedField(record, alias);
        parser.TerminateRecord(record);
        // The last character of the terminated record is cut off and a Windows line end put in its
        // place.
        text += record.Left(record.GetLength() - 1) + "\r\n";
    }
    // The file is Windows-1252 text, as the reader takes it.
    const std::string bytes = Utf8ToCp1252(text.view());
    try {
        CSafeFileWriter writer;
        CFileException error;
        // Thrown so that a failed opening reaches the same handler as a failed write.
        if (!writer.Open(path, CFile::modeWrite, &error))
            throw error;
        if (!bytes.empty())
            writer.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        // Without this call the new text does not replace the old file; an exception before it
        // leaves that file in place.
        writer.Commit();
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return false;
    }
    return true;
}

bool CCommandAliases::LookupAlias(const CString& alias, CString& command) const
{
    const auto found = m_aliasToCommand.find(alias);
    if (found == m_aliasToCommand.end())
        return false;
    command = found->second;
    return true;
}

CString CCommandAliases::AliasOf(const CString& command) const
{
    const auto found = m_commandToAlias.find(command);
    return found == m_commandToAlias.end() ? CString() : found->second;
}

void CCommandAliases::SetAlias(const CString& command, const CString& alias)
{
    // The old pair goes first, so that the former alias stops working. With L held by LINE,
    // SetAlias("LINE", "LN") removes L and then enters LN both ways; an empty alias stops after
    // the removal.
    const auto old = m_commandToAlias.find(command);
    if (old != m_commandToAlias.end()) {
        // An alias a later file line gave another command stays that command's.
        const auto reverse = m_aliasToCommand.find(old->second);
        if (reverse != m_aliasToCommand.end() && reverse->second == command)
            m_aliasToCommand.erase(reverse);
        m_commandToAlias.erase(old);
    }
    if (alias.IsEmpty())
        return;
    m_aliasToCommand[alias] = command;
    m_commandToAlias[command] = alias;
}

void CCommandAliases::RemoveAll()
{
    m_aliasToCommand.clear();
    m_commandToAlias.clear();
}
