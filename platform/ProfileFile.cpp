/*
 * Reads and edits settings files made of [section] headers and key=value lines. Calls keep nothing
 * between them: LoadProfile splits the file into lines with their ends, Classify tells what a line
 * is, and Profile finds sections and keys by walking the lines. A write changes the lines
 * concerned and SaveProfile puts the joined text back, so comments and unknown lines elsewhere
 * survive. Writers hold one mutex from load to save, while reads take no lock. A missing file
 * counts as an empty profile, but one that cannot be read makes a write fail rather than replace
 * it.
 */
#include "platform/ProfileFile.h"

#include "platform/CString.h"
#include "platform/SafeFileWriter.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

// Larger files are not settings files; refusing them keeps a stray path from
// swallowing memory.
constexpr int64_t kMaxProfileBytes = 64 * 1024 * 1024;

// Text and end together are the exact bytes of the line, which lets an unchanged file be rebuilt
// identically.
struct Line {
    std::string text;   // without its line end
    std::string eol;    // "\r\n", "\n", or for a last line without one "\r" (a lone CR) or ""

    // A line written after this one needs a line end here first.
    bool IsOpen() const { return eol.empty() || eol == "\r"; }
};

// Other covers blank lines as well as text that fits no form.
enum class LineKind { Section, Key, Comment, Other };

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Case is ignored for ASCII letters and outer blanks do not count, so " Width" and "WIDTH " are
// one name.
bool SameName(std::string_view a, std::string_view b) { return CompareNoCaseAscii(TrimBlanks(a), TrimBlanks(b)) == 0; }

// Section lines give the section name, key lines the key name.
LineKind Classify(std::string_view text, std::string_view& name)
{
    std::string_view t = TrimBlanks(text);
    // A name with a NUL byte cannot be asked for: the line is nobody's, and
    // writes keep it as it is.
    if (t.find('\0') != std::string_view::npos)
        return LineKind::Other;
    // Text after the first ']' is ignored: "[ Main ] x" names the section "Main". A '[' without
    // ']' falls through and may still be a key line if it holds '='.
    if (!t.empty() && t.front() == '[') {
        const size_t close = t.find(']');
        if (close != std::string_view::npos) {
            name = TrimBlanks(t.substr(1, close - 1));
            return LineKind::Section;
        }
    }
    // Tested before '=', so that ";a=1" is a comment and not a key.
    if (!t.empty() && t.front() == ';')
        return LineKind::Comment;
    // The first '=' divides the line, so "a=b=c" is key "a" with value "b=c". Lines of the last
    // two kinds leave name untouched.
    const size_t eq = t.find('=');
    if (eq != std::string_view::npos) {
        name = TrimBlanks(t.substr(0, eq));
        return LineKind::Key;
    }
    return LineKind::Other;
}

bool IsKeyLine(const Line& line, std::string_view key)
{
    std::string_view name;
    return Classify(line.text, name) == LineKind::Key && SameName(name, key);
}

// The file as a list of lines. Positions are plain indexes into it, so inserting or erasing a line
// makes later ones out of date.
struct Profile {
    std::vector<Line> lines;
    std::string original;   // the bytes as read, to skip writes that change nothing

    static constexpr size_t npos = static_cast<size_t>(-1);

    // Index of the next header of `section` at or after `from`, or npos.
    size_t FindSection(std::string_view section, size_t from = 0) const
    {
        for (size_t i = from; i < lines.size(); ++i) {
            std::string_view name;
            if (Classify(lines[i].text, name) == LineKind::Section && SameName(name, section))
                return i;
        }
        return npos;
    }

    // One past the last line of the section whose header is at `header`.
    size_t SectionEnd(size_t header) const
    {
        for (size_t i = header + 1; i < lines.size(); ++i) {
            std::string_view name;
            if (Classify(lines[i].text, name) == LineKind::Section)
                return i;
        }
        return lines.size();
    }

    // Gives the first match, so a duplicate further down is not seen. The header must be an index
    // that FindSection returned, not npos.
    size_t FindKey(size_t header, std::string_view key) const
    {
        const size_t end = SectionEnd(header);
        for (size_t i = header + 1; i < end; ++i) {
            if (IsKeyLine(lines[i], key))
                return i;
        }
        return npos;
    }

    // New lines follow the first complete line of the file; CRLF is the choice when there is none.
    std::string NewLineEnd() const
    {
        for (const Line& line : lines) {
            if (!line.IsOpen())
                return line.eol;
        }
        return "\r\n";
    }

    void Insert(size_t at, std::string text)
    {
        // Fetched before the line above is closed. Adding after a final "a=1" with no line end
        // first completes that line, otherwise the new text would run on in its value.
        const std::string eol = NewLineEnd();
        if (at > 0 && lines[at - 1].IsOpen())
            lines[at - 1].eol = eol;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), eol});
    }

    std::string Serialise() const
    {
        std::string out;
        for (const Line& line : lines) {
            out += line.text;
            out += line.eol;
        }
        return out;
    }
};

// Why a settings file was not read; empty when it was (or does not exist).
struct ReadProblem {
    std::string what;
};

// The file's bytes: nothing when it does not exist. It is opened without
// waiting (a FIFO or device would block) and only a regular file is read.
std::optional<std::string> ReadProfileBytes(const char* path, ReadProblem& problem)
{
    const CUniqueFd fd(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) {
        // A file or folder that does not exist leaves the problem empty, which is how LoadProfile
        // tells absence from failure.
        if (errno != ENOENT && errno != ENOTDIR)
            problem.what = std::string("it cannot be opened (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        problem.what = "it is not a regular file";
        return std::nullopt;
    }
    if (st.st_size > kMaxProfileBytes) {
        problem.what = "it is too large for a settings file";
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    // The size from fstat is just a first guess, as the file may change while it is read. For 100
    // bytes the first read can fill the buffer, 4096 more are added, and the next read returns 0,
    // which proves the end.
    size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(done + 4096);
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            problem.what = std::string("it cannot be read (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
        // Checked again here because the file can grow past the limit after fstat.
        if (done > static_cast<size_t>(kMaxProfileBytes)) {
            problem.what = "it is too large for a settings file";
            return std::nullopt;
        }
    }
    bytes.resize(done);
    return bytes;
}

// nullopt when the file exists but cannot be read; an empty profile when it
// does not exist.
std::optional<Profile> LoadProfile(const char* path, ReadProblem& problem)
{
    Profile profile;
    std::optional<std::string> bytes = ReadProfileBytes(path, problem);
    // No bytes and no problem means no file, which gives an empty profile that a write can fill.
    if (!bytes)
        return problem.what.empty() ? std::optional<Profile>(profile) : std::nullopt;
    profile.original = std::move(*bytes);

    // The view points into original, which must stay unchanged during the split. "a=1\r\nb=2"
    // gives "a=1" with a CRLF end and "b=2" with an empty one.
    std::string_view rest = profile.original;
    while (!rest.empty()) {
        const size_t lf = rest.find('\n');
        std::string_view text = rest.substr(0, lf);
        const char* eol = "";
        if (lf == std::string_view::npos) {
            rest = {};
            // A lone CR ends the last line as a CRLF would, so that a line
            // added after it, which makes it a line end, changes no value.
            if (!text.empty() && text.back() == '\r') {
                text.remove_suffix(1);
                eol = "\r";
            }
        } else {
            rest.remove_prefix(lf + 1);
            const bool crlf = !text.empty() && text.back() == '\r';
            if (crlf)
                text.remove_suffix(1);
            eol = crlf ? "\r\n" : "\n";
        }
        profile.lines.push_back(Line{std::string(text), eol});
    }
    return profile;
}

std::optional<Profile> LoadProfile(const char* path)
{
    ReadProblem ignored;
    return LoadProfile(path, ignored);
}

bool SaveProfile(const Profile& profile, const char* path)
{
    const std::string bytes = profile.Serialise();
    // Equal bytes count as success without touching the disk, so removing a key from a file that
    // does not exist creates no file.
    if (bytes == profile.original)
        return true;
    try {
        CSafeFileWriter writer(path);
        size_t done = 0;
        while (done < bytes.size()) {
            // Write takes an unsigned count, so the bytes go out in pieces of at most 1 GiB.
            const auto chunk = static_cast<unsigned>(std::min<size_t>(bytes.size() - done, 1u << 30));
            writer.Write(bytes.data() + done, chunk);
            done += chunk;
        }
        writer.Commit();
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A name holding ']' would read back cut short: "a]b" would become "a".
bool IsWritableSection(std::string_view section) { return !HasLineBreak(section) && section.find(']') == std::string_view::npos; }

// Refuses keys that Classify would read back differently: '=' would cut the name, a leading ';'
// would make a comment and a leading '[' could make a header.
bool IsWritableKey(std::string_view key)
{
    key = TrimBlanks(key);
    return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos && key.front() != '['
           && key.front() != ';';
}

// Takes off one pair of equal quotes. A lone quote or an unmatched pair stays part of the value.
std::string_view Unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Read-modify-write of one file must not interleave between threads.
std::mutex& WriteMutex()
{
    static std::mutex m;
    return m;
}

}  // namespace

// Returns an empty text when there is nothing to report, which includes a null path and a missing
// file.
std::string DescribeUnreadProfile(const char* path)
{
    ReadProblem problem;
    const std::optional<Profile> profile = path ? LoadProfile(path, problem) : std::nullopt;
    if (!profile)
        return problem.what;
    int damaged = 0;
    size_t first = 0;
    bool inSection = false;
    for (size_t i = 0; i < profile->lines.size(); ++i) {
        std::string_view name;
        const std::string_view text = profile->lines[i].text;
        const LineKind kind = Classify(text, name);
        inSection = inSection || kind == LineKind::Section;
        const bool read = TrimBlanks(text).empty() || kind == LineKind::Comment || kind == LineKind::Section ||
                          (kind == LineKind::Key && inSection && !name.empty());
        if (!read && damaged++ == 0)
            first = i + 1;
    }
    if (damaged == 0)
        return std::string();
    return std::to_string(damaged) + " damaged line(s) were passed over (the first is line " + std::to_string(first) +
           ")";
}

// Looks in the first section of that name and at the first such key in it. On false, value keeps
// what the caller had in it.
bool ReadPrivateProfileValue(const char* section, const char* key, std::string& value, const char* path)
{
    if (!section || !key || !path)
        return false;
    const std::optional<Profile> profile = LoadProfile(path);
    if (!profile)
        return false;
    const size_t header = profile->FindSection(section);
    if (header == Profile::npos)
        return false;
    const size_t at = profile->FindKey(header, key);
    if (at == Profile::npos)
        return false;
    const std::string_view text = profile->lines[at].text;
    // Blanks go before quotes, so quotes protect inner blanks: k = " a " yields a with a blank on
    // each side.
    value = Unquote(TrimBlanks(text.substr(text.find('=') + 1)));
    return true;
}

unsigned GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* out, unsigned size,
                                  const char* path)
{
    if (!out || size == 0)
        return 0;
    std::string value;
    if (!ReadPrivateProfileValue(section, key, value, path)) {
        value = def ? def : "";
        // The default loses its trailing blanks but keeps leading ones and any quotes.
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
    }
    // One place is kept for the NUL, which the result does not count: "hello" with size 4 gives
    // "hel" and 3.
    const size_t n = std::min<size_t>(value.size(), size - 1);
    value.copy(out, n);
    out[n] = '\0';
    return static_cast<unsigned>(n);
}

// The default serves just for a missing value. Text that is present but starts with no number
// gives 0.
unsigned GetPrivateProfileIntA(const char* section, const char* key, int def, const char* path)
{
    std::string value;
    if (!ReadPrivateProfileValue(section, key, value, path))
        return static_cast<unsigned>(def);
    size_t i = 0;
    // Blanks can still lead here when the value was quoted.
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        negative = value[i++] == '-';
    unsigned base = 10;
    // The prefix counts only with a hex digit behind it, so "0x1F" is 31 while "0x" stops at the x
    // and gives 0.
    if (i + 2 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')
        && std::isxdigit(static_cast<unsigned char>(value[i + 2]))) {
        base = 16;
        i += 2;
    }
    unsigned result = 0;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        // Unsigned arithmetic wraps instead of failing: 4294967296 gives 0. The first character
        // that is no digit ends the number, so "12abc" is 12.
        result = result * base + digit;
    }
    // "-5" returns 4294967291, which is -5 again once converted to a 32-bit int.
    return negative ? 0u - result : result;
}

// One call does three jobs: a null key removes the section, a null value removes the key, and
// otherwise the value is set. An empty value is not a removal; it writes "key=". Arguments are
// checked before the lock is taken or the file is read.
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* path)
{
    if (!section || !path || !*path || !IsWritableSection(section))
        return false;
    if (key && !IsWritableKey(key))
        return false;
    if (value && HasLineBreak(value))
        return false;

    std::lock_guard lock(WriteMutex());
    std::optional<Profile> profile = LoadProfile(path);
    if (!profile)
        return false;
    auto& lines = profile->lines;

    if (!key) {
        // Removes each section of that name. After the erase, index h holds the line that followed
        // the section, so the search resumes there and not one further.
        for (size_t h = profile->FindSection(section); h != Profile::npos; h = profile->FindSection(section, h))
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(h),
                        lines.begin() + static_cast<std::ptrdiff_t>(profile->SectionEnd(h)));
        return SaveProfile(*profile, path);
    }
    if (!value) {
        // Duplicates in repeated sections go too, otherwise a read could find a later one after
        // the removal. The header stays, so the search moves on from h + 1.
        for (size_t h = profile->FindSection(section); h != Profile::npos; h = profile->FindSection(section, h + 1)) {
            // Runs backwards so that an erase shifts only lines already visited. With the header
            // at 2 and the end at 5 it visits 4, then 3.
            for (size_t i = profile->SectionEnd(h); i-- > h + 1;) {
                if (IsKeyLine(lines[i], key))
                    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        return SaveProfile(*profile, path);
    }

    const std::string keyName(TrimBlanks(key));
    const size_t header = profile->FindSection(section);
    if (header == Profile::npos) {
        std::string header(1, '[');
        header += TrimBlanks(section);
        header += ']';
        profile->Insert(lines.size(), std::move(header));
        // lines.size() is read anew, which puts the key right behind the header just added.
        profile->Insert(lines.size(), keyName + "=" + value);
        return SaveProfile(*profile, path);
    }
    if (const size_t at = profile->FindKey(header, keyName); at != Profile::npos) {
        std::string& text = lines[at].text;
        // What stands up to '=' keeps its spelling and spacing: "Width = 1" set to 2 becomes
        // "Width =2".
        text.erase(text.find('=') + 1);
        text += value;
        return SaveProfile(*profile, path);
    }
    // The section's end is found once: asking for it per line made adding a
    // key quadratic in the section's size.
    const size_t end = profile->SectionEnd(header);
    // The new key goes behind the section's last key, so blank lines and comments before the next
    // header stay below it. With the header at 4, keys at 5 and 6 and a blank line at 7, it is
    // inserted at 7. A section without keys gets it directly under its header.
    size_t insertAt = header + 1;
    for (size_t i = header + 1; i < end; ++i) {
        std::string_view name;
        if (Classify(lines[i].text, name) == LineKind::Key)
            insertAt = i + 1;
    }
    profile->Insert(insertAt, keyName + "=" + value);
    return SaveProfile(*profile, path);
}
