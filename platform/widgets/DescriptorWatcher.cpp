/*
 * Turns a descriptor's readiness into a callback from Qt's event loop, with one notifier at a time
 * whose deletion ends the watch.
 */
#include "platform/widgets/DescriptorWatcher.h"

#include "platform/widgets/HandlerGuard.h"

#include <QSocketNotifier>

// Defined here, where QSocketNotifier is complete, as the unique_ptr member needs for deleting it.
CDescriptorWatcher::CDescriptorWatcher() = default;

CDescriptorWatcher::~CDescriptorWatcher() = default;

void CDescriptorWatcher::Watch(int fd, std::function<void()> onReadable)
{
    Stop();
    if (fd < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [onReadable = std::move(onReadable)] { RunHandler("CDescriptorWatcher::OnReadable", onReadable); });
}

void CDescriptorWatcher::Stop() { m_notifier.reset(); }
