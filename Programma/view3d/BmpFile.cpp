/*
 * Turns bitmap bytes into a CRasterImage and back, with pixels as 0xRRGGBB in between. ReadBmp has
 * ReadHeader reduce the header layouts to one Header and check sizes, depth and palette; it then
 * checks the pixel block once, so the inner loop can index bytes without further tests. Pixels go
 * through the palette or through DirectColour, and a nonzero paletteEntries decides which.
 * WriteBmp24 lays out its headers by itself and uses neither Header nor CByteReader.
 */
#include "view3d/BmpFile.h"

#include <bit>
#include <cstring>
#include <limits>

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;
// Larger pictures than this are refused rather than allocated.
constexpr uint64_t kMaxPixels = uint64_t{1} << 28;

// U16, U32 and At do no checking of their own; the caller must have passed the range to Has first.
// Values are put together low byte first, so alignment and the machine's byte order do not matter.
class CByteReader
{
public:
    CByteReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}
    // Subtracting, rather than adding at + count, keeps the test right for huge offsets, where the
    // sum would wrap around.
    bool Has(size_t at, size_t count) const { return at <= m_size && count <= m_size - at; }
    uint32_t U16(size_t at) const { return m_bytes[at] | uint32_t{m_bytes[at + 1]} << 8; }
    uint32_t U32(size_t at) const { return U16(at) | U16(at + 2) << 16; }
    const uint8_t* At(size_t at) const { return m_bytes + at; }

private:
    const uint8_t* m_bytes;
    size_t m_size;
};

// A channel of `bits` under `mask` scaled to 0..255.
uint32_t MaskedChannel(uint32_t value, uint32_t mask)
{
    if (mask == 0)
        return 0;
    // For mask 0x7C00 the shift is 10 and max is 31, so a field value of 16 gives (16 * 255 + 15)
    // / 31 = 132; adding max / 2 rounds to the nearest value.
    const int shift = std::countr_zero(mask);
    const uint32_t max = mask >> shift;
    return static_cast<uint32_t>((uint64_t{(value & mask) >> shift} * 255 + max / 2) / max);
}

// Sizes are 64 bits wide so that negating a height of -2^31 and multiplying width by height stay
// in range.
struct Header {
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    uint32_t bits = 0;
    uint32_t compression = kRgb;
    uint32_t masks[3] = {0, 0, 0};
    size_t paletteAt = 0;
    uint32_t paletteEntries = 0;
    size_t entryBytes = 4;
};

bool ReadHeader(const CByteReader& in, Header& h, CString& error)
{
    if (!in.Has(0, kFileHeaderBytes + 4) || in.At(0)[0] != 'B' || in.At(0)[1] != 'M') {
        error = "not a bitmap";
        return false;
    }
    const uint32_t headerBytes = in.U32(kFileHeaderBytes);
    if (headerBytes < kCoreHeaderBytes || !in.Has(kFileHeaderBytes, headerBytes)) {
        error = "damaged bitmap header";
        return false;
    }
    const size_t at = kFileHeaderBytes;
    // The short header has 16-bit sizes, no compression field and three-byte palette entries;
    // compression stays kRgb and the zero palette count is filled in below.
    if (headerBytes < kInfoHeaderBytes) {
        h.width = in.U16(at + 4);
        h.height = in.U16(at + 6);
        h.bits = in.U16(at + 10);
        h.entryBytes = 3;
    } else {
        h.width = static_cast<int32_t>(in.U32(at + 4));
        h.height = static_cast<int32_t>(in.U32(at + 8));
        h.bits = in.U16(at + 14);
        h.compression = in.U32(at + 16);
        h.paletteEntries = in.U32(at + 32);
    }
    h.topDown = h.height < 0;
    if (h.topDown)
        h.height = -h.height;
    h.paletteAt = at + headerBytes;
    if (h.compression == kBitFields) {
        // Headers of 52 bytes or more hold the three masks themselves; with shorter ones the masks
        // follow the header and push the palette 12 bytes further.
        const size_t masksAt = headerBytes >= 52 ? at + kInfoHeaderBytes : h.paletteAt;
        if (!in.Has(masksAt, 12)) {
            error = "damaged bitmap header";
            return false;
        }
        for (int i = 0; i < 3; ++i)
            h.masks[i] = in.U32(masksAt + 4 * static_cast<size_t>(i));
        if (headerBytes < 52)
            h.paletteAt += 12;
    }
    const bool paletted = h.bits == 1 || h.bits == 4 || h.bits == 8;
    if (!paletted && h.bits != 16 && h.bits != 24 && h.bits != 32) {
        error = "unsupported bitmap depth";
        return false;
    }
    if (h.compression != kRgb && !(h.compression == kBitFields && (h.bits == 16 || h.bits == 32))) {
        error = "unsupported bitmap compression";
        return false;
    }
    // After this test width and height each fit an int, which the casts in ReadBmp rely on.
    if (h.width <= 0 || h.height <= 0 || uint64_t(h.width) * uint64_t(h.height) > kMaxPixels) {
        error = "bitmap size out of range";
        return false;
    }
    if (paletted) {
        const uint32_t most = 1u << h.bits;
        // Zero means the full table, for example 16 entries at 4 bits; a larger count is cut to
        // what an index can reach.
        if (h.paletteEntries == 0 || h.paletteEntries > most)
            h.paletteEntries = most;
        if (!in.Has(h.paletteAt, h.paletteEntries * h.entryBytes)) {
            error = "damaged bitmap palette";
            return false;
        }
    } else {
        // A direct-colour header may state a palette count too; clearing it keeps ReadBmp off the
        // palette path.
        h.paletteEntries = 0;
    }
    return true;
}

uint32_t PaletteColour(const CByteReader& in, const Header& h, uint32_t index)
{
    if (index >= h.paletteEntries)
        return 0;
    const uint8_t* e = in.At(h.paletteAt + index * h.entryBytes);
    return uint32_t{e[2]} << 16 | uint32_t{e[1]} << 8 | e[0];
}

uint32_t DirectColour(const uint8_t* p, const Header& h)
{
    if (h.bits == 24)
        return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    const uint32_t v = h.bits == 16 ? uint32_t{p[0]} | uint32_t{p[1]} << 8
                                    : uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    uint32_t r = 0, g = 0, b = 0;
    if (h.compression == kBitFields) {
        r = MaskedChannel(v, h.masks[0]);
        g = MaskedChannel(v, h.masks[1]);
        b = MaskedChannel(v, h.masks[2]);
    } else if (h.bits == 16) {
        r = MaskedChannel(v, 0x7C00);
        g = MaskedChannel(v, 0x03E0);
        b = MaskedChannel(v, 0x001F);
    } else {
        r = (v >> 16) & 0xFF;
        g = (v >> 8) & 0xFF;
        b = v & 0xFF;
    }
    return r << 16 | g << 8 | b;
}

}  // namespace

bool ReadBmp(const uint8_t* bytes, size_t size, CRasterImage& image, CString& error)
{
    const CByteReader in(bytes, size);
    Header h;
    if (!ReadHeader(in, h, error))
        return false;
    // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // so 16 bytes.
    const uint64_t rowBytes = (uint64_t(h.width) * h.bits + 31) / 32 * 4;
    const size_t pixelsAt = in.U32(10);
    if (rowBytes * uint64_t(h.height) > std::numeric_limits<size_t>::max() ||
        !in.Has(pixelsAt, static_cast<size_t>(rowBytes * uint64_t(h.height)))) {
        error = "bitmap data shorter than its size";
        return false;
    }
    const int width = static_cast<int>(h.width), height = static_cast<int>(h.height);
    CRasterImage result(width, height);
    for (int row = 0; row < height; ++row) {
        const uint8_t* line = in.At(pixelsAt + static_cast<size_t>(rowBytes) * static_cast<size_t>(row));
        const int y = h.topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            uint32_t rgb = 0;
            if (h.paletteEntries > 0) {
                const size_t bit = static_cast<size_t>(x) * h.bits;
                // The leftmost pixel sits in the high bits: at 4 bits per pixel x = 0 shifts by 4
                // and x = 1 by 0.
                const uint32_t index = (line[bit / 8] >> (8 - h.bits - bit % 8)) & ((1u << h.bits) - 1);
                rgb = PaletteColour(in, h, index);
            } else {
                rgb = DirectColour(line + static_cast<size_t>(x) * (h.bits / 8), h);
            }
            result.SetPixel(x, y, rgb);
        }
    }
    result.SetPaletteColours(static_cast<int>(h.paletteEntries));
    // Assigned only on success, so a refused file leaves the caller's image as it was.
    image = std::move(result);
    return true;
}

std::vector<uint8_t> WriteBmp24(const CRasterImage& image)
{
    const size_t rowBytes = (static_cast<size_t>(image.Width()) * 3 + 3) / 4 * 4;
    const size_t dataBytes = rowBytes * static_cast<size_t>(image.Height());
    const size_t total = kFileHeaderBytes + kInfoHeaderBytes + dataBytes;
    // The zero fill supplies the row padding and the header fields not written below, compression
    // among them.
    std::vector<uint8_t> out(total, 0);
    const auto put16 = [&out](size_t at, uint32_t v) {
        out[at] = uint8_t(v);
        out[at + 1] = uint8_t(v >> 8);
    };
    const auto put32 = [&put16](size_t at, uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<uint32_t>(total));
    put32(10, kFileHeaderBytes + kInfoHeaderBytes);
    put32(14, kInfoHeaderBytes);
    put32(18, static_cast<uint32_t>(image.Width()));
    put32(22, static_cast<uint32_t>(image.Height()));
    put16(26, 1);
    put16(28, 24);
    put32(34, static_cast<uint32_t>(dataBytes));
    put32(38, 2835);  // 72 dpi
    put32(42, 2835);
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* line = out.data() + kFileHeaderBytes + kInfoHeaderBytes + rowBytes * static_cast<size_t>(image.Height() - 1 - y);
        for (int x = 0; x < image.Width(); ++x) {
            const uint32_t rgb = image.Pixel(x, y);
            line[3 * x] = uint8_t(rgb);
            line[3 * x + 1] = uint8_t(rgb >> 8);
            line[3 * x + 2] = uint8_t(rgb >> 16);
        }
    }
    return out;
}
