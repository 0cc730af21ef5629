/*
 * Collects the user commands described by the ".ucm" files of a folder and answers queries by name
 * or index. LoadUserCommands reads each file, checks that its script exists, loads and holds the
 * named function, and passes the command to Register, which fills the list, the lookup maps and
 * the menu slots. Files are handled in sorted order, and that order decides which of two equal
 * names is found and who gives way in the menu. A new load discards the old table first, so
 * indexes do not carry over.
 */
#include "core/UserCommandTable.h"

#include "core/FileUtils.h"
#include "core/IniFile.h"
#include "core/ScriptSource.h"
#include "core/WindowsTextFile.h"
#include "platform/File.h"
#include "platform/Reporter.h"
#include "platform/StoredPath.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

CUserCommandTable g_UserCommands;

namespace {

namespace fs = std::filesystem;

constexpr const char* kSection = "Settings";
// Lies outside the slot range, so TakeMenuSlot gives a command without a stated position no slot;
// its menu name is still entered in the menu map.
constexpr int kNoMenuPosition = 999;
constexpr int kNamedFiles = 5;

// The ".ucm" files of the folder (not folders), by name.
std::vector<std::string> CommandFileNames(const CString& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms do not throw for a missing or unreadable folder: the loop ends and the
    // names found so far are used.
    for (fs::directory_iterator it(folder.str(), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeEc;
        const std::string name = it->path().filename().string();
        if (!it->is_directory(typeEc) && FileNameMatches(name.c_str(), "*.ucm"))
            names.push_back(name);
    }
    // Directory order is unspecified. The comparison is by bytes, so "B.ucm" comes before "a.ucm".
    std::sort(names.begin(), names.end());
    return names;
}

CString IniText(CIniFile& ini, const char* key)
{
    return Cp1252ToUtf8(ini.GetString(kSection, key, "").view());
}

bool IsFile(const CString& path)
{
    CFileStatus status;
    return CFile::GetStatus(path, status) && status.m_isRegular;
}

void ReportUnreadScripts(const std::vector<CString>& files)
{
    if (files.empty())
        return;
    CString names;
    for (size_t i = 0; i < files.size() && i < kNamedFiles; ++i)
        names += (i == 0 ? "" : ", ") + files[i];
    // Seven files give five names and the dots, while the count in the message stays seven.
    if (files.size() > kNamedFiles)
        names += ", ...";
    AfxMessageBox(CString::Formatted("%i user command%s not registered: the script is not a text file or holds a line "
                                     "longer than %i characters (%s).",
                                     static_cast<int>(files.size()), files.size() == 1 ? " was" : "s were",
                                     kMaxTextLineLength, names.c_str()),
                  MessageKind::Warning);
}

}  // namespace

void CUserCommandTable::Clear()
{
    m_commands.clear();
    m_firstByName.clear();
    m_menuSlots.assign(kMenuSlots, CString());
    m_keyMap.clear();
    m_menuMap.clear();
    m_highestSlot = -1;
}

void CUserCommandTable::LoadUserCommands(const CString& folder)
{
    m_folder = folder;
    Clear();
    std::vector<CString> unread;
    for (const std::string& fileName : CommandFileNames(folder)) {
        const CString filePath(JoinPath(folder.str(), fileName));
        CIniFile ini(filePath, 1);
        ini.Load();
        CUserCommand command;
        // The four characters are ".ucm", which the name filter has made sure of: "Wall.ucm"
        // becomes "WALL". A file named just ".ucm" leaves an empty name, which Register allows
        // for.
        command.name = CString(fileName.substr(0, fileName.size() - 4));
        command.name.MakeUpper();
        command.scriptFile = IniText(ini, "ScriptFileName");
        command.function = IniText(ini, "Function");
        command.language = ini.GetInt(kSection, "ScriptLanguage", 0);
        command.menuName = IniText(ini, "MenuName");
        const int menuPosition = ini.GetInt(kSection, "MenuNamePos", kNoMenuPosition);
        const std::optional<std::string> script = ResolveStoredPath(command.scriptFile.view(), folder.str(), false);
        if (!script || !IsFile(CString(*script)))
            continue;
        command.scriptPath = CString(*script);
        CScriptSource source;
        const CScriptSource::Failure failure = source.LoadScriptSource(command.scriptPath, command.language, folder);
        // Noted before the skip below, and with the path of the ".ucm" file, not of the script.
        // The other reasons for leaving a command out are passed over without a message.
        if (failure == CScriptSource::Failure::NotText)
            unread.push_back(filePath);
        if (failure != CScriptSource::Failure::None || source.FindFunction(command.function) < 0)
            continue;
        Register(std::move(command), menuPosition);
    }
    ReportUnreadScripts(unread);
}

void CUserCommandTable::Register(CUserCommand command, int menuPosition)
{
    if (!command.name.IsEmpty()) {
        m_keyMap[MakeKey(command.scriptFile, command.function, command.language)] = command.name;
        if (!command.menuName.IsEmpty()) {
            m_menuMap[command.menuName] = command.name;
            TakeMenuSlot(command.name, menuPosition);
        }
    }
    // emplace keeps the first command of a name, whereas the maps above let a later one replace an
    // earlier. The index is taken before the push_back and so is that of the new command; the name
    // must also be read before the move.
    m_firstByName.emplace(command.name, GetCommandCount());
    m_commands.push_back(std::move(command));
}

// An occupied slot pushes the name behind it, the later names moving down
// and the last falling off; a name pushed past the last slot takes none.
void CUserCommandTable::TakeMenuSlot(const CString& name, int position)
{
    if (position < 0 || position >= kMenuSlots)
        return;
    if (m_menuSlots[static_cast<size_t>(position)].IsEmpty())
        m_menuSlots[static_cast<size_t>(position)] = name;
    else
        m_menuSlots.insert(m_menuSlots.begin() + position + 1, name);
    m_menuSlots.resize(kMenuSlots);
    const auto last = std::find_if(m_menuSlots.rbegin(), m_menuSlots.rend(),
                                   [](const CString& slot) { return !slot.IsEmpty(); });
    // The reverse distance is one more than the index: for a last name in slot 4 it is 5, giving
    // 4.
    m_highestSlot = last == m_menuSlots.rend() ? -1 : static_cast<int>(m_menuSlots.rend() - last) - 1;
}

// Index 0 is a valid hit, so test for a negative result; GetCommand, by contrast, answers 0 for
// failure.
int CUserCommandTable::FindCommand(const char* name, CString* scriptFile, CString* function, int* language,
                                   CString* menuName) const
{
    CString upper(name);
    upper.MakeUpper();
    const auto found = m_firstByName.find(upper);
    if (found == m_firstByName.end())
        return -1;
    GetCommand(found->second, nullptr, scriptFile, function, language, menuName);
    return found->second;
}

int CUserCommandTable::GetCommand(int index, CString* name, CString* scriptFile, CString* function, int* language,
                                  CString* menuName) const
{
    if (index < 0 || index >= GetCommandCount())
        return 0;
    const CUserCommand& command = Command(index);
    if (name)
        *name = command.name;
    if (scriptFile)
        *scriptFile = command.scriptFile;
    if (function)
        *function = command.function;
    if (language)
        *language = command.language;
    if (menuName)
        *menuName = command.menuName;
    return 1;
}

CString CUserCommandTable::MakeKey(const char* scriptFile, const char* function, int language)
{
    CString script(scriptFile);
    script.MakeLower();
    CString name(function);
    if (language == 0)
        name.MakeLower();
    // Look up the key map only with keys made here. "Sub\\Wall.txt" and "Main" give
    // "sub\wall.txt#main" for language 0 and "sub\wall.txt#Main" for another.
    CString key = script + "#" + name;
    key.Replace("\\\\", "\\");
    return key;
}
