/*
 * Turns numbers into little-endian bytes and back, and passes them to the file through the
 * archive's Write and Read, which check the direction. Single values go through one pair of
 * templates, with a second pair around them for reals; arrays of doubles take a bulk path that
 * produces the same bytes. Non-finite reals are treated differently by direction: storing counts
 * them and still writes them, loading throws. Counts read from a stream are checked against the
 * bytes left before a caller can size anything by them.
 */
#include "platform/Archive.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

// Reverses the bytes on big-endian machines and returns the value as it is elsewhere: 0x1234
// becomes 0x3412. The reversal undoes itself, so storing and loading share it. U must be unsigned,
// so that the right shift brings in zeros.
template <typename U>
U SwappedOnBigEndian(U v)
{
    if constexpr (std::endian::native == std::endian::big) {
        U r = 0;
        for (size_t i = 0; i < sizeof(U); ++i)
            r = static_cast<U>(r << 8 | ((v >> (8 * i)) & 0xffu));
        return r;
    }
    return v;
}

// Whole words copied: the byte-by-byte form is not merged into one load by
// every compiler, and the stream's reals go through here by the million.
template <typename U>
void StoreLittleEndian(U v, uint8_t* out)
{
    v = SwappedOnBigEndian(v);
    std::memcpy(out, &v, sizeof(U));
}

// The memcpy lets the input lie at any address; a cast pointer would need alignment that packed
// stream data does not have.
template <typename U>
U LoadLittleEndian(const uint8_t* in)
{
    U v;
    std::memcpy(&v, in, sizeof(U));
    return SwappedOnBigEndian(v);
}

// Picks the unsigned type of the same width, as std::bit_cast demands equal sizes. A size other
// than 1, 2 or 4 falls to uint64_t, and the cast then fails to compile unless T has 8 bytes.
template <typename T>
using UnsignedOf = std::conditional_t<sizeof(T) == 1, uint8_t,
                   std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

}  // namespace

void CArchive::ThrowGeneric() const
{
    throw CArchiveException(CArchiveException::generic, m_file.GetFilePath());
}

void CArchive::ThrowEndOfFile() const
{
    throw CArchiveException(CArchiveException::endOfFile, m_file.GetFilePath());
}

uint64_t CArchive::BytesLeft() const
{
    const uint64_t length = m_file.GetLength();
    const uint64_t position = m_file.GetPosition();
    // A position at or past the end gives 0; the plain subtraction would wrap to a huge number.
    return position < length ? length - position : 0;
}

uint32_t CArchive::ReadCount(uint64_t elementSize)
{
    uint32_t count = 0;
    *this >> count;
    // Every element takes at least one byte, so a count stays bounded by the data.
    const uint64_t size = elementSize == 0 ? 1 : elementSize;
    // The division comes first because the product could wrap and look small. With elements of
    // 2^40 bytes the limit is 2^24 - 1, so a count of 2^30 is refused before it is multiplied. The
    // four count bytes are already consumed when this throws.
    if (count > UINT64_MAX / size || !m_file.HasBytesLeft(count * size))
        throw CArchiveException(CArchiveException::badIndex, m_file.GetFilePath());
    return count;
}

// Nothing is buffered here; the file's own Flush forces data to disk and is
// left to whoever owns the file.
void CArchive::Flush() {}

namespace {

// Sizes the stack buffer of the big-endian paths: 512 doubles are 4,096 bytes.
constexpr size_t kRealsPerCall = 512;

}  // namespace

namespace {

// The exponent bits all set: an infinity or a NaN.
bool IsNonFinite(uint64_t bits)
{
    constexpr uint64_t kExponent = 0x7FF0000000000000ull;
    return (bits & kExponent) == kExponent;
}

// The slower exact count, run only once AnyNonFinite has found something.
size_t CountNonFinite(const double* values, size_t count)
{
    size_t found = 0;
    for (size_t i = 0; i < count; ++i)
        found += IsNonFinite(std::bit_cast<uint64_t>(values[i])) ? 1 : 0;
    return found;
}

// Whether any is not finite, without a branch per value: streams hold none
// but where damaged. A finite value times zero is a zero, any other a NaN,
// which no sum leaves.
bool AnyNonFinite(const double* values, size_t count)
{
    // Four separate sums do not wait on one another, which lets the compiler use vector
    // instructions without reordering floating-point additions. The trick needs IEEE arithmetic;
    // compiler options that assume no NaN could fold the products away.
    double sums[4] = {};
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        for (size_t k = 0; k < 4; ++k)
            sums[k] += values[i + k] * 0.0;
    for (; i < count; ++i)
        sums[0] += values[i] * 0.0;
    // Negated equality rather than !=, though both are true for a NaN. Negative values give -0.0,
    // which equals 0.0, and an empty array gives false.
    return !(sums[0] + sums[1] + sums[2] + sums[3] == 0.0);
}

// The most bytes one call on the file takes.
constexpr size_t kLargestPiece = size_t{1} << 30;

}  // namespace

// Does not throw for a NaN or an infinity: it raises the counter and writes the bits unchanged, so
// the caller has to look at NonFiniteStored afterwards. A count of 0 makes no call on the file.
void CArchive::WriteReals(const double* values, size_t count)
{
    if (AnyNonFinite(values, count))
        m_nonFiniteStored += static_cast<int>(CountNonFinite(values, count));
    if constexpr (std::endian::native == std::endian::little) {
        // Stored as they lie in memory.
        const auto* bytes = reinterpret_cast<const uint8_t*>(values);
        // Write takes an unsigned count, so large arrays go in pieces of at most 2^30 bytes:
        // 402,653,184 doubles, 3 GiB, take three calls.
        for (size_t left = count * sizeof(double); left > 0;) {
            const size_t n = std::min(left, kLargestPiece);
            Write(bytes, static_cast<unsigned>(n));
            bytes += n;
            left -= n;
        }
        return;
    }
    // Reached only on big-endian machines, where each value is swapped into the buffer and the
    // caller's array stays untouched.
    uint8_t bytes[kRealsPerCall * sizeof(double)];
    while (count > 0) {
        const size_t n = std::min(count, kRealsPerCall);
        for (size_t i = 0; i < n; ++i)
            StoreLittleEndian(std::bit_cast<uint64_t>(values[i]), bytes + i * sizeof(double));
        Write(bytes, static_cast<unsigned>(n * sizeof(double)));
        values += n;
        count -= n;
    }
}

void CArchive::ReadReals(double* values, size_t count)
{
    if constexpr (std::endian::native == std::endian::little) {
        auto* bytes = reinterpret_cast<uint8_t*>(values);
        for (size_t left = count * sizeof(double); left > 0;) {
            const size_t n = std::min(left, kLargestPiece);
            Read(bytes, static_cast<unsigned>(n));
            bytes += n;
            left -= n;
        }
    } else {
        uint8_t bytes[kRealsPerCall * sizeof(double)];
        for (size_t done = 0; done < count;) {
            const size_t n = std::min(count - done, kRealsPerCall);
            Read(bytes, static_cast<unsigned>(n * sizeof(double)));
            for (size_t i = 0; i < n; ++i)
                values[done + i] = std::bit_cast<double>(LoadLittleEndian<uint64_t>(bytes + i * sizeof(double)));
            done += n;
        }
    }
    // The check follows the whole read, so when it throws, the caller's array is already
    // overwritten and the file position is past the data.
    if (AnyNonFinite(values, count))
        ThrowGeneric();
}

// Writes exactly sizeof(T) bytes, so the width of the C++ type is the stream format: a uint16_t of
// 0x1234 becomes the bytes 34 12. Changing a field's type changes the layout.
template <typename T>
CArchive& CArchive::Put(T v)
{
    using U = UnsignedOf<T>;
    uint8_t bytes[sizeof(T)];
    StoreLittleEndian(std::bit_cast<U>(v), bytes);
    Write(bytes, sizeof bytes);
    return *this;
}

template <typename T>
CArchive& CArchive::Get(T& v)
{
    using U = UnsignedOf<T>;
    uint8_t bytes[sizeof(T)];
    Read(bytes, sizeof bytes);
    // Assigned only after Read has delivered every byte, so v keeps its old value when the stream
    // ends early.
    v = std::bit_cast<T>(LoadLittleEndian<U>(bytes));
    return *this;
}

template <typename T>
CArchive& CArchive::PutReal(T v)
{
    if (!std::isfinite(v))
        ++m_nonFiniteStored;
    return Put(v);
}

// Reads into a local first, so a damaged value never reaches the caller's variable.
template <typename T>
CArchive& CArchive::GetReal(T& v)
{
    T read{};
    Get(read);
    if (!std::isfinite(read))
        ThrowGeneric();
    v = read;
    return *this;
}

// The templates are defined only in this source file, and these overloads instantiate them for
// each supported type.
CArchive& CArchive::operator<<(uint8_t v) { return Put(v); }
CArchive& CArchive::operator<<(int8_t v) { return Put(v); }
CArchive& CArchive::operator<<(int16_t v) { return Put(v); }
CArchive& CArchive::operator<<(uint16_t v) { return Put(v); }
CArchive& CArchive::operator<<(int32_t v) { return Put(v); }
CArchive& CArchive::operator<<(uint32_t v) { return Put(v); }
CArchive& CArchive::operator<<(int64_t v) { return Put(v); }
CArchive& CArchive::operator<<(uint64_t v) { return Put(v); }
CArchive& CArchive::operator<<(float v) { return PutReal(v); }
CArchive& CArchive::operator<<(double v) { return PutReal(v); }
CArchive& CArchive::operator<<(bool v) { return Put(static_cast<uint8_t>(v ? 1 : 0)); }

CArchive& CArchive::operator>>(uint8_t& v) { return Get(v); }
CArchive& CArchive::operator>>(int8_t& v) { return Get(v); }
CArchive& CArchive::operator>>(int16_t& v) { return Get(v); }
CArchive& CArchive::operator>>(uint16_t& v) { return Get(v); }
CArchive& CArchive::operator>>(int32_t& v) { return Get(v); }
CArchive& CArchive::operator>>(uint32_t& v) { return Get(v); }
CArchive& CArchive::operator>>(int64_t& v) { return Get(v); }
CArchive& CArchive::operator>>(uint64_t& v) { return Get(v); }
CArchive& CArchive::operator>>(float& v) { return GetReal(v); }
CArchive& CArchive::operator>>(double& v) { return GetReal(v); }

// Goes through a byte because a bool may only hold 0 or 1. A stored 2 reads as true and would be
// written back as 1.
CArchive& CArchive::operator>>(bool& v)
{
    uint8_t byte = 0;
    Get(byte);
    v = byte != 0;
    return *this;
}
