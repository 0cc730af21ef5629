#pragma once
// Per-call work area for the spline routines. It never throws: a size that
// cannot be had leaves it empty (ok() false), and it is released on every
// path out of the caller. Elements start zeroed.

#include <cstddef>
#include <cstdlib>

template <typename T>
class GkBuffer {
public:
    explicit GkBuffer(size_t count)
        : data_(count > 0 && count < kMaxCount ? static_cast<T*>(std::calloc(count, sizeof(T)))
                                               : nullptr)
    {
    }
    ~GkBuffer() { std::free(data_); }
    GkBuffer(const GkBuffer&) = delete;
    GkBuffer& operator=(const GkBuffer&) = delete;

    bool ok() const { return data_ != nullptr; }
    T* get() { return data_; }

private:
    // Far above any span the library builds; refuses sizes that overflowed.
    static constexpr size_t kMaxCount = size_t(1) << 28;
    T* data_;
};

using GkScratch = GkBuffer<double>;
