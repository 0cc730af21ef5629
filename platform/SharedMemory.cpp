/*
 * Creates or opens a named block and keeps a shared flock on it while the object lives. Create
 * makes the object exclusively, after removing an abandoned one, and sets its size; Open checks
 * the owner and takes the size from the object. Both end in Map, which locks, maps and is the one
 * place where status becomes ok.
 */
#include "platform/SharedMemory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <utility>

namespace {

bool ValidName(const std::string& name) { return !name.empty() && name.find('/') == std::string::npos; }

// An object of this user that no one else may open.
bool OwnedPrivately(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// Replaces a leftover that no running program holds; false when one does.
bool RemoveIfAbandoned(const std::string& objectName)
{
    const CUniqueFd old(::shm_open(objectName.c_str(), O_RDWR | O_CLOEXEC, 0));
    // ENOENT means the name went after the caller's attempt, so it is free.
    if (!old.valid())
        return errno == ENOENT;
    // The exclusive lock is refused while any holder keeps its shared one. An object that is not
    // this user's alone also gives false, which Create reports as inUse.
    if (!OwnedPrivately(old.get()) || ::flock(old.get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    return ::shm_unlink(objectName.c_str()) == 0 || errno == ENOENT;
}

}  // namespace

std::string SharedMemoryObjectName(const std::string& name) { return "/" + name + "." + std::to_string(::getuid()); }

CSharedMemory::CSharedMemory(CUniqueFd fd, uint8_t* data, size_t size, std::string unlinkName)
    : m_fd(std::move(fd)), m_data(data), m_size(size), m_unlinkName(std::move(unlinkName))
{
}

CSharedMemory::~CSharedMemory()
{
    ::munmap(m_data, m_size);
    // m_fd closes after this body, so the shared lock still stops another Create from replacing
    // the name before it is unlinked.
    if (!m_unlinkName.empty())
        ::shm_unlink(m_unlinkName.c_str());
}

std::unique_ptr<CSharedMemory> CSharedMemory::Create(const std::string& name, size_t size, Status& status)
{
    status = Status::failed;
    if (!ValidName(name) || size == 0)
        return nullptr;
    const std::string objectName = SharedMemoryObjectName(name);
    CUniqueFd fd(::shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd.valid() && errno == EEXIST) {
        if (!RemoveIfAbandoned(objectName)) {
            status = Status::inUse;
            return nullptr;
        }
        // Still exclusive: if another program takes the name first, this fails and status stays
        // failed.
        fd.Reset(::shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    }
    if (!fd.valid())
        return nullptr;
    if (::ftruncate(fd.get(), static_cast<off_t>(size)) != 0) {
        ::shm_unlink(objectName.c_str());
        return nullptr;
    }
    auto block = Map(std::move(fd), size, objectName, status);
    // Without a block no destructor will unlink the name.
    if (!block)
        ::shm_unlink(objectName.c_str());
    return block;
}

std::unique_ptr<CSharedMemory> CSharedMemory::Open(const std::string& name, Status& status)
{
    status = Status::failed;
    if (!ValidName(name))
        return nullptr;
    CUniqueFd fd(::shm_open(SharedMemoryObjectName(name).c_str(), O_RDWR | O_CLOEXEC, 0));
    if (!fd.valid())
        return nullptr;
    if (!OwnedPrivately(fd.get())) {
        status = Status::notOwned;
        return nullptr;
    }
    struct stat st {};
    // A new object has length zero until its creator reaches ftruncate, and an empty one cannot be
    // mapped.
    if (::fstat(fd.get(), &st) != 0 || st.st_size <= 0)
        return nullptr;
    return Map(std::move(fd), static_cast<size_t>(st.st_size), std::string(), status);
}

std::unique_ptr<CSharedMemory> CSharedMemory::Map(CUniqueFd fd, size_t size, std::string unlinkName, Status& status)
{
    if (::flock(fd.get(), LOCK_SH | LOCK_NB) != 0)
        return nullptr;
    void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
    if (data == MAP_FAILED)
        return nullptr;
    status = Status::ok;
    return std::unique_ptr<CSharedMemory>(
        new CSharedMemory(std::move(fd), static_cast<uint8_t*>(data), size, std::move(unlinkName)));
}
