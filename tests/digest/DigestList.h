#pragma once

#include "Sha256.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// The lines of the digest: "<name> <sha-256>" for each output, or
// "<name> refused <sha-256 of the messages>" for an input that was refused.
// Names hold no spaces and stay the same from run to run.
class CDigestList
{
public:
    // With a folder, every hashed output is kept there too, as the file
    // named by the line's name with ':' read as '/'.
    explicit CDigestList(std::string keepFolder = "") : m_keepFolder(std::move(keepFolder)) {}

    void Add(const std::string& name, const std::string& bytes)
    {
        Keep(name, bytes);
        Put(name, CSha256::Of(bytes));
    }
    // The messages go to standard error as well, for the reader of a changed line.
    void AddRefused(const std::string& name, const std::string& messages)
    {
        std::fprintf(stderr, "refused: %s\n%s", name.c_str(), messages.c_str());
        Keep(name, messages);
        Put(name, "refused " + CSha256::Of(messages));
        ++m_refused;
    }

    void Print(std::FILE* out) const
    {
        for (const auto& [name, value] : m_lines)
            std::fprintf(out, "%s %s\n", name.c_str(), value.c_str());
    }
    size_t Count() const { return m_lines.size(); }
    int Refused() const { return m_refused; }

private:
    void Keep(const std::string& name, const std::string& bytes) const
    {
        if (m_keepFolder.empty())
            return;
        std::string relative = name;
        for (char& c : relative)
            if (c == ':')
                c = '/';
        const std::filesystem::path path = std::filesystem::path(m_keepFolder) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    void Put(std::string name, std::string value)
    {
        for (char& c : name)
            if (c == ' ')
                c = '_';
        m_lines.emplace_back(std::move(name), std::move(value));
    }

    std::string m_keepFolder;
    std::vector<std::pair<std::string, std::string>> m_lines;
    int m_refused = 0;
};
