#pragma once

// What every reader of the program promises, checked on one input:
// - a refused input says so exactly once and leaves the subject's saved bytes
//   as they were;
// - an accepted input says at most one thing (a warning about skipped parts),
//   and what is then saved reads back, silently, to the same saved bytes.
// Questions a reader asks on the way (answered Yes) are not counted.
// A broken promise aborts, so that the fuzzer keeps the input.

#include "platform/Reporter.h"

#include "support/TestFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<uint8_t>;

[[noreturn]] inline void BrokenPromise(const char* what, const std::vector<CRecordingReporter::Message>& said = {})
{
    std::fprintf(stderr, "broken promise: %s\n", what);
    for (const CRecordingReporter::Message& m : said)
        std::fprintf(stderr, "  said: %s\n", m.text.c_str());
    std::abort();
}

inline void Require(bool holds, const char* what, const std::vector<CRecordingReporter::Message>& said = {})
{
    if (!holds)
        BrokenPromise(what, said);
}

// One subject of a reader: its saved bytes now (nullopt when it cannot be
// saved), the reading of the input into it (false: refused), and the saved
// bytes of a fresh subject that read the given bytes (nullopt: refused).
struct ReaderCase {
    std::function<std::optional<Bytes>()> save;
    std::function<bool()> read;
    std::function<std::optional<Bytes>(const Bytes&)> reloadAndSave;
};

class PromiseChecker {
public:
    void Check(const ReaderCase& c)
    {
        const std::optional<Bytes> before = c.save();
        Require(before.has_value(), "the subject cannot be saved before reading");
        Forget();
        const bool accepted = c.read();
        const auto said = Statements();
        if (!accepted) {
            Require(said.size() == 1, "a refused input does not say so exactly once", said);
            Require(c.save() == before, "a refused input changed the subject", said);
            return;
        }
        Require(said.size() <= 1, "an accepted input raised more than one message", said);
        const std::optional<Bytes> first = c.save();
        Require(first.has_value(), "an accepted input cannot be saved", said);
        Forget();
        const std::optional<Bytes> second = c.reloadAndSave(*first);
        Require(second.has_value(), "the saved bytes of an accepted input are refused", m_reporter.messages);
        Require(*second == *first, "the saved bytes do not reload to the same bytes");
        Require(m_reporter.messages.empty(), "reloading saved bytes raised a message", m_reporter.messages);
    }

    CRecordingReporter& Recorder() { return m_reporter; }

private:
    // What the reader said, without the questions it asked on the way
    // (answered Yes, as the recording reporter answers).
    std::vector<CRecordingReporter::Message> Statements() const
    {
        std::vector<CRecordingReporter::Message> said;
        for (const CRecordingReporter::Message& m : m_reporter.messages)
            if (m.kind != MessageKind::Question)
                said.push_back(m);
        return said;
    }

    // Progress reports are not promises; kept, they would fill the run's memory.
    void Forget()
    {
        m_reporter.messages.clear();
        m_reporter.progress.clear();
    }

    CRecordingReporter m_reporter;
    CScopedReporter m_scope{m_reporter};
};

// A folder for the files of readers that take a path, kept for the run.
inline const TestFolder& ScratchFolder()
{
    static const TestFolder folder;
    return folder;
}

inline std::string PutFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = ScratchFolder() / name;
    WriteBytes(path, std::string(reinterpret_cast<const char*>(data), size));
    return path;
}

inline Bytes FileBytes(const std::string& path)
{
    const std::string bytes = ReadBytes(path);
    return Bytes(bytes.begin(), bytes.end());
}

} // namespace fuzz
