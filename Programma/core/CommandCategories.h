#pragma once

#include "core/CommandCategory.h"
#include "platform/CString.h"

#include <unordered_map>
#include <vector>

// One built-in command word as "CadComm.cmd" describes it.
struct CBuiltInCommand {
    CString word;
    CString description;
    int category = 0;  // as the file gives it; CommandCategory.h numbers them
};

// The built-in command words with their descriptions and categories, read
// from "CadComm.cmd", and the names of the command categories.
class CCommandCategories {
public:
    // The category names (string table), then the folder's "CadComm.cmd":
    // one line per command, "word","description",text id,category. An empty
    // description takes the text id's text up to its first line break. The
    // malformed lines are passed over and told once for the file.
    void Load(const CString& folder);

    int GetCommandCount() const { return static_cast<int>(m_commands.size()); }
    const CString& GetCommandName(int index) const { return Command(index).word; }
    const CString& GetCommandDescription(int index) const { return Command(index).description; }
    int GetCommandCategory(int index) const { return Command(index).category; }
    // The first command of exactly that word; -1 when none.
    int FindCommand(const char* word) const;

    int GetCount() const { return static_cast<int>(m_names.size()); }
    const CString& GetName(int index) const { return m_names[static_cast<size_t>(index)]; }

    static constexpr const char* kFileName = "CadComm.cmd";
    // The string-table id of the name of category 0; the others follow.
    static constexpr unsigned kFirstNameId = 64720;

private:
    const CBuiltInCommand& Command(int index) const { return m_commands[static_cast<size_t>(index)]; }
    void Append(CBuiltInCommand command);

    std::vector<CBuiltInCommand> m_commands;
    std::unordered_map<CString, int> m_firstByWord;
    std::vector<CString> m_names;
};

extern CCommandCategories g_CommandCategories;
