#pragma once

#include "support/TestFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

// A time zone for the scope, the previous one back afterwards.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone) : m_env(std::make_unique<ScopedEnv>("TZ", zone)) { tzset(); }
    ~ScopedTimeZone()
    {
        m_env.reset();
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::unique_ptr<ScopedEnv> m_env;
};

// Little-endian fields of archive bytes, read independently of the writer.
inline uint32_t LeAt(const std::vector<uint8_t>& bytes, size_t offset, int width)
{
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | bytes.at(offset + static_cast<size_t>(i));
    return value;
}

inline std::vector<uint8_t> ToBytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Runs a command through the shell; its exit status and standard output.
struct CommandResult
{
    int status = -1;
    std::string output;
};

inline CommandResult RunCommand(const std::string& command)
{
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// What Debian's unzip says of an archive: status 0 when every entry tests good.
inline CommandResult UnzipTest(const std::string& path)
{
    return RunCommand("unzip -t '" + path + "'");
}

// Python's zipfile: prints every entry's name and size, status 0 when its
// own test passes.
inline CommandResult PythonZipList(const std::string& path)
{
    return RunCommand("python3 -c \"import sys, zipfile\n"
                      "z = zipfile.ZipFile(sys.argv[1])\n"
                      "assert z.testzip() is None\n"
                      "for i in z.infolist(): print(i.filename, i.file_size, len(z.read(i)))\" '" +
                      path + "'");
}
