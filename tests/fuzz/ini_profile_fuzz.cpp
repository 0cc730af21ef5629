// INI files in the direct mode (the profile functions). The input's first line
// says what to write, tab-separated: a section alone deletes it, section and
// key delete the key, section, key and value write the value. Its second line
// names another section and key whose value must survive the write. The rest
// is the file.
//
// A refused write leaves the file's bytes as they were; an accepted one reads
// back as the same line in a file of its own would, changes no other key, and
// writing it again changes nothing.

#include "ReaderPromises.h"

#include "core/IniFile.h"
#include "platform/ProfileFile.h"

#include <cstring>
#include <string_view>

using namespace fuzz;

namespace {

std::vector<std::string> Split(std::string_view line, char separator)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t at; (at = line.find(separator, start)) != std::string_view::npos; start = at + 1)
        fields.emplace_back(line.substr(start, at - start));
    fields.emplace_back(line.substr(start));
    return fields;
}

std::optional<std::string> Value(const std::string& section, const std::string& key, const std::string& path)
{
    std::string value;
    if (!ReadPrivateProfileValue(section.c_str(), key.c_str(), value, path.c_str()))
        return std::nullopt;
    return value;
}

// Names match without regard to ASCII case after blanks and tabs are trimmed.
std::string NameKey(const std::string& name)
{
    const size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    std::string key = name.substr(first, name.find_last_not_of(" \t") - first + 1);
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

// The readers of the direct mode on any file: short buffers stay terminated.
void ReadEveryWay(const std::string& section, const std::string& key, const std::string& path)
{
    char small[3] = {'x', 'x', 'x'};
    const unsigned n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "default", small, 2, path.c_str());
    Require(n <= 1 && small[n] == '\0' && small[2] == 'x', "a short buffer was overrun or left unterminated");
    GetPrivateProfileIntA(section.c_str(), key.c_str(), 7, path.c_str());
    CIniFile direct(path.c_str());
    direct.GetDouble(section.c_str(), key.c_str(), 1.5);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t firstEnd = input.find('\n');
    const size_t secondEnd = firstEnd == std::string_view::npos ? firstEnd : input.find('\n', firstEnd + 1);
    if (secondEnd == std::string_view::npos || input.substr(0, secondEnd).find('\0') != std::string_view::npos)
        return 0;
    const std::vector<std::string> write = Split(input.substr(0, firstEnd), '\t');
    const std::vector<std::string> probe = Split(input.substr(firstEnd + 1, secondEnd - firstEnd - 1), '\t');
    if (write.size() > 3 || probe.size() != 2)
        return 0;
    const std::string path = PutFile("profile.ini", data + secondEnd + 1, size - secondEnd - 1);
    const Bytes original = FileBytes(path);
    const std::string& section = write[0];
    const std::string key = write.size() > 1 ? write[1] : std::string();
    const char* const keyArg = write.size() > 1 ? key.c_str() : nullptr;
    const char* const valueArg = write.size() > 2 ? write[2].c_str() : nullptr;

    ReadEveryWay(section, key, path);
    ReadEveryWay(probe[0], probe[1], path);
    const std::optional<std::string> probeBefore = Value(probe[0], probe[1], path);

    if (!WritePrivateProfileStringA(section.c_str(), keyArg, valueArg, path.c_str())) {
        Require(FileBytes(path) == original, "a refused write changed the file");
        return 0;
    }
    const Bytes written = FileBytes(path);
    const bool sameSection = NameKey(probe[0]) == NameKey(section);
    if (valueArg) {
        const std::string alone = PutFile("alone.ini", nullptr, 0);
        Require(WritePrivateProfileStringA(section.c_str(), keyArg, valueArg, alone.c_str()),
                "a write accepted in one file is refused in an empty one");
        Require(Value(section, key, path) == Value(section, key, alone),
                "a written value does not read back as it does from a file of its own");
        Require(WritePrivateProfileStringA(section.c_str(), keyArg, valueArg, path.c_str()) &&
                    FileBytes(path) == written,
                "writing the same value again changed the file");
    } else {
        Require(!Value(section, key, path).has_value() || !keyArg, "a deleted key still reads");
        Require(!sameSection || keyArg || !Value(probe[0], probe[1], path).has_value(),
                "a key of a deleted section still reads");
    }
    if (!sameSection || (keyArg && NameKey(probe[1]) != NameKey(key)))
        Require(Value(probe[0], probe[1], path) == probeBefore, "a write changed another key");
    return 0;
}
