#pragma once

#include "platform/UniqueFd.h"

#include <cstddef>
#include <memory>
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
    CHandOverListener();
    ~CHandOverListener();
    CHandOverListener(const CHandOverListener&) = delete;
    CHandOverListener& operator=(const CHandOverListener&) = delete;

    // Only the holder of the program's instance lock listens, so a socket
    // file left by an ended instance is replaced. Senders are served on a
    // thread of the listener's own, several at once, each within one second
    // of its connection, so a slow or silent one holds nobody up. False when
    // no socket could be made.
    bool Listen(const std::string& name);
    void Close();
    // Becomes readable when a sender has been served; -1 when not listening.
    int Descriptor() const { return m_served.get(); }
    // What the next served sender brought, without waiting: its path, or
    // nothing when the peer was another user, or the message was empty, too
    // long, held a zero byte or did not arrive whole within its second.
    // Nothing as well when no sender was served.
    std::optional<std::string> AcceptPath();

private:
    struct Worker;
    CUniqueFd m_served;
    std::unique_ptr<Worker> m_worker;
};

// True when the running program listening under the name took the path.
bool SendHandOver(const std::string& name, const std::string& path);
// True when a program listens under the name (it hears an empty knock).
bool IsHandOverListening(const std::string& name);
