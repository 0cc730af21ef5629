#pragma once

#include "platform/CString.h"

#include <unordered_map>

class CUserCommandTable;

// The program-wide command aliases, kept in both directions so that a
// command has at most one alias and an alias names one command. Read at
// start-up from "Graviel.als" and in force for the whole run; the alias list
// edits them.
class CCommandAliases {
public:
    // Empties both maps and reads the folder's "Graviel.als": one
    // "command","alias" pair per line, a later line replacing an earlier
    // value of the same key. A command beginning with "M_" is taken only
    // when the user commands hold it. False when there is no file (nothing
    // told); a file that cannot be read is told, its malformed lines told
    // once.
    bool LoadAliases(const CString& folder, const CUserCommandTable& userCommands);
    // The folder's "Graviel.als" read over the aliases already held, as
    // LoadAliases reads it: the user's file after the installed one.
    bool ReadAliasFile(const CString& folder, const CUserCommandTable& userCommands);
    // Every pair into the folder's "Graviel.als", replacing the file only once
    // all is written; false after a message naming the file.
    bool SaveAliases(const CString& folder) const;

    // The command of an alias; false when it is none.
    bool LookupAlias(const CString& alias, CString& command) const;
    // The alias of a command; empty when it has none.
    CString AliasOf(const CString& command) const;
    // Removes the command's pair (its alias too) and, when the alias is not
    // empty, gives the command that alias in both directions.
    void SetAlias(const CString& command, const CString& alias);
    void RemoveAll();

    int GetCount() const { return static_cast<int>(m_aliasToCommand.size()); }
    const std::unordered_map<CString, CString>& AliasToCommand() const { return m_aliasToCommand; }
    const std::unordered_map<CString, CString>& CommandToAlias() const { return m_commandToAlias; }

    static constexpr const char* kFileName = "Graviel.als";

private:
    std::unordered_map<CString, CString> m_aliasToCommand;
    std::unordered_map<CString, CString> m_commandToAlias;
};

extern CCommandAliases g_CommandAliases;
