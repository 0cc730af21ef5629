#pragma once

#include "platform/CString.h"

#include <map>
#include <unordered_map>
#include <vector>

// One user command: a ".ucm" file naming a function of a script file.
struct CUserCommand {
    CString name;        // the file's name without ".ucm", upper-cased
    CString scriptFile;  // as the file writes it
    CString scriptPath;  // native, relative ones taken against the ".ucm" file's folder
    CString function;
    int language = 0;    // of the script (ScriptSource.h)
    CString menuName;    // empty: no menu entry
};

// The user commands, one for every ".ucm" file of the user-commands folder
// whose script defines its function, with the menu slots they ask for. They
// are listed and found; nothing runs their scripts yet.
class CUserCommandTable {
public:
    static constexpr int kMenuSlots = 40;

    // Rebuilds the table from the folder's ".ucm" files, in name order.
    // Files whose scripts cannot be read as text are told once for the load.
    void LoadUserCommands(const CString& folder);

    // The index of the command of that name (any case), -1 when none; the
    // outputs given are filled for a command found.
    int FindCommand(const char* name, CString* scriptFile = nullptr, CString* function = nullptr,
                    int* language = nullptr, CString* menuName = nullptr) const;
    // 0, outputs untouched, for an index outside the table; else 1.
    int GetCommand(int index, CString* name = nullptr, CString* scriptFile = nullptr, CString* function = nullptr,
                   int* language = nullptr, CString* menuName = nullptr) const;
    int GetCommandCount() const { return static_cast<int>(m_commands.size()); }
    const CUserCommand& Command(int index) const { return m_commands[static_cast<size_t>(index)]; }

    // script + "#" + function, the script lower-cased and the function too
    // for language 0, doubled backslashes made single.
    static CString MakeKey(const char* scriptFile, const char* function, int language);

    // kMenuSlots entries, empty or a command name.
    const std::vector<CString>& GetMenuSlots() const { return m_menuSlots; }
    // The last slot holding a command; -1 when none does.
    int GetHighestSlot() const { return m_highestSlot; }
    const std::map<CString, CString>& GetKeyMap() const { return m_keyMap; }
    const std::map<CString, CString>& GetMenuMap() const { return m_menuMap; }
    const CString& GetFolder() const { return m_folder; }
    static constexpr const char* kExtension = ".ucm";

private:
    void Clear();
    void Register(CUserCommand command, int menuPosition);
    void TakeMenuSlot(const CString& name, int position);

    CString m_folder;
    std::vector<CUserCommand> m_commands;
    std::unordered_map<CString, int> m_firstByName;
    std::vector<CString> m_menuSlots;
    std::map<CString, CString> m_keyMap;
    std::map<CString, CString> m_menuMap;
    int m_highestSlot = -1;
};

extern CUserCommandTable g_UserCommands;
