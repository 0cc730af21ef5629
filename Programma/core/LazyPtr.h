#pragma once

#include <atomic>
#include <memory>
#include <utility>

// A cache made on first need and published safely to every thread that reads
// its owner at once: the first finished block wins, a thread that loses the
// race frees its own copy and takes the winner's. Once published a block is
// never changed. Reading costs one acquire load when the block exists.
//
// The contract: the const calls (Get, GetOrMake, Publish) may run on several
// threads at once; the others (Reset, Release, assignment) change the owner
// and run on one thread with no reader beside it, as edits never run beside
// drawing.
template <typename T, typename Deleter = std::default_delete<T>>
class CLazyPtr
{
public:
    using Owned = std::unique_ptr<T, Deleter>;

    CLazyPtr() = default;
    explicit CLazyPtr(Owned block) : m_block(block.release()) {}
    CLazyPtr(const CLazyPtr&) = delete;
    CLazyPtr& operator=(const CLazyPtr&) = delete;
    CLazyPtr(CLazyPtr&& other) noexcept : m_block(other.Release().release()) {}
    CLazyPtr& operator=(CLazyPtr&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    CLazyPtr& operator=(Owned block)
    {
        Reset(std::move(block));
        return *this;
    }
    ~CLazyPtr() { Reset(); }

    T* Get() const { return m_block.load(std::memory_order_acquire); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // The published block, or the one make() returns (an Owned, null when it
    // cannot be made; then nothing is published and the next call tries again).
    template <typename Make>
    T* GetOrMake(Make&& make) const
    {
        if (T* block = Get())
            return block;
        return Publish(make());
    }

    // Publishes block unless another thread was first; the published block.
    T* Publish(Owned block) const
    {
        if (!block)
            return Get();
        T* expected = nullptr;
        return PublishOver(expected, block) ? block.release() : expected;
    }

    // Puts block in place of seen; false, with seen set to the block in
    // place, when another thread changed it first. block is kept on success
    // (the caller releases it) and freed on failure.
    bool PublishOver(T*& seen, Owned& block) const
    {
        if (m_block.compare_exchange_strong(seen, block.get(), std::memory_order_acq_rel,
                                            std::memory_order_acquire))
            return true;
        block.reset();
        return false;
    }

    // Resetting an empty cache to nothing stores nothing: entities reset
    // their caches many times while they are built, and the exchange is a
    // locked bus operation.
    void Reset(Owned block = Owned())
    {
        if (!block && !m_block.load(std::memory_order_relaxed))
            return;
        Owned old(m_block.exchange(block.release(), std::memory_order_acq_rel));
    }
    Owned Release()
    {
        if (!m_block.load(std::memory_order_relaxed))
            return Owned();
        return Owned(m_block.exchange(nullptr, std::memory_order_acq_rel));
    }

private:
    mutable std::atomic<T*> m_block{nullptr};
};

// A cache remade on first need when what it was made for (a drawing scale)
// has changed. The block it replaces stays alive until the next replacement
// or reset, for the threads still reading it: so within one concurrent pass
// all threads must want the block for the same thing, and it is remade at
// most once. Same contract as CLazyPtr otherwise.
template <typename T, typename Deleter = std::default_delete<T>>
class CLazyRemadePtr
{
public:
    using Owned = std::unique_ptr<T, Deleter>;

    CLazyRemadePtr() = default;
    CLazyRemadePtr(const CLazyRemadePtr&) = delete;
    CLazyRemadePtr& operator=(const CLazyRemadePtr&) = delete;
    ~CLazyRemadePtr() { Reset(); }

    T* Get() const { return m_current.Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Puts made in place of seen (the block read before, null when none);
    // the block in place after it, made's or another thread's.
    T* Replace(const T* seen, Owned made) const
    {
        T* expected = const_cast<T*>(seen);
        T* published = made.get();
        if (!m_current.PublishOver(expected, made))
            return expected;
        made.release();
        Owned retired(m_previous.exchange(expected, std::memory_order_acq_rel));
        return published;
    }

    void Reset(Owned block = Owned())
    {
        m_current.Reset(std::move(block));
        if (m_previous.load(std::memory_order_relaxed))
            Owned retired(m_previous.exchange(nullptr, std::memory_order_acq_rel));
    }

private:
    CLazyPtr<T, Deleter> m_current;
    mutable std::atomic<T*> m_previous{nullptr};
};
