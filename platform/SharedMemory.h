#pragma once

#include "platform/UniqueFd.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A named block of shared memory that only this user can open: the POSIX
// object "/<name>.<uid>" of mode 0600, mapped whole. Whoever holds a block
// keeps a shared flock on it, so a block left behind by an ended program (no
// holder) is told from one in use and replaced. The creator unlinks the name
// when its object goes; a reader only unmaps.
class CSharedMemory {
public:
    enum class Status {
        ok,
        failed,    // cannot be made, opened or mapped
        inUse,     // the name is held by another running program
        notOwned,  // the object is not this user's alone
    };

    ~CSharedMemory();
    CSharedMemory(const CSharedMemory&) = delete;
    CSharedMemory& operator=(const CSharedMemory&) = delete;

    // A new zero-filled block of exactly `size` bytes (at least 1).
    static std::unique_ptr<CSharedMemory> Create(const std::string& name, size_t size, Status& status);
    static std::unique_ptr<CSharedMemory> Open(const std::string& name, Status& status);

    uint8_t* Data() { return m_data; }
    const uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    CSharedMemory(CUniqueFd fd, uint8_t* data, size_t size, std::string unlinkName);
    static std::unique_ptr<CSharedMemory> Map(CUniqueFd fd, size_t size, std::string unlinkName, Status& status);

    CUniqueFd m_fd;
    uint8_t* m_data;
    size_t m_size;
    std::string m_unlinkName;  // empty for a reader
};

// The system-wide name of a block for this user.
std::string SharedMemoryObjectName(const std::string& name);
