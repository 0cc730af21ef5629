#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// Calls back from the event loop whenever a descriptor (a listening socket)
// has something to read.
class CDescriptorWatcher {
public:
    CDescriptorWatcher();
    ~CDescriptorWatcher();
    CDescriptorWatcher(const CDescriptorWatcher&) = delete;
    CDescriptorWatcher& operator=(const CDescriptorWatcher&) = delete;

    void Watch(int fd, std::function<void()> onReadable);
    void Stop();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};
