#pragma once
// Per-call work area for the spline routines. It never throws: a size that
// cannot be had leaves it empty (ok() false), and it is released on every
// path out of the caller. Elements start zeroed. Small areas (a cubic
// span's evaluation) live inside the object, so that evaluating a point
// costs no allocation.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

template <typename T>
class GkBuffer {
    static_assert(std::is_trivially_copyable_v<T>, "the area starts as zeroed bytes");

public:
    explicit GkBuffer(size_t count)
    {
        if (count == 0 || count >= kMaxCount)
            return;
        if (count * sizeof(T) <= sizeof(local_)) {
            std::memset(local_, 0, count * sizeof(T));
            data_ = reinterpret_cast<T*>(local_);
        } else {
            data_ = static_cast<T*>(std::calloc(count, sizeof(T)));
        }
    }
    ~GkBuffer()
    {
        if (data_ != reinterpret_cast<T*>(local_))
            std::free(data_);
    }
    GkBuffer(const GkBuffer&) = delete;
    GkBuffer& operator=(const GkBuffer&) = delete;

    bool ok() const { return data_ != nullptr; }
    T* get() { return data_; }

private:
    // Far above any span the library builds; refuses sizes that overflowed.
    static constexpr size_t kMaxCount = size_t(1) << 28;
    // A cubic span of 3D points with its derivatives fits.
    alignas(std::max_align_t) unsigned char local_[512];
    T* data_ = nullptr;
};

using GkScratch = GkBuffer<double>;
