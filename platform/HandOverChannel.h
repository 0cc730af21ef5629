#pragma once

#include "platform/UniqueFd.h"

#include <cstddef>
#include <optional>
#include <string>

// Hands a file path from one program to a running one over a local socket
// <private runtime folder>/<name>.sock. Only a peer running as the same user
// is heard. A message is a uint32 length (little-endian) and that many bytes
// of path, at most kMaxHandOverPath; the receiver answers one byte once it has
// read the path, so the sender knows it arrived.

constexpr size_t kMaxHandOverPath = 4096;

class CHandOverListener {
public:
    CHandOverListener() = default;
    ~CHandOverListener() { Close(); }
    CHandOverListener(const CHandOverListener&) = delete;
    CHandOverListener& operator=(const CHandOverListener&) = delete;

    // Only the holder of the program's instance lock listens, so a socket
    // file left by an ended instance is replaced. False when no socket could
    // be made.
    bool Listen(const std::string& name);
    void Close();
    // Becomes readable when a sender waits; -1 when not listening.
    int Descriptor() const { return m_fd.get(); }
    // Takes one waiting sender and reads its path. Nothing when none waits,
    // the peer is another user, or the message is empty, too long, holds a
    // zero byte or does not arrive within a second.
    std::optional<std::string> AcceptPath();

private:
    CUniqueFd m_fd;
    std::string m_path;
};

// True when the running program listening under the name took the path.
bool SendHandOver(const std::string& name, const std::string& path);
// True when a program listens under the name (it hears an empty knock).
bool IsHandOverListening(const std::string& name);
