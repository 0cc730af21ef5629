/*
 * Decodes a JPEG 2000 picture held in memory into rows of 0xAARRGGBB pixels through OpenJPEG. The
 * size, tiles and components it declares are parsed by hand first, so that a picture to be refused
 * never reaches the library. OpenJPEG then pulls the bytes through callbacks that share one
 * Jp2Input as their cursor, and its error text lands in the same struct. Once decoding has
 * succeeded, Gather packs the component planes into pixels.
 */
#include "platform/gui/PictureRows.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The callbacks keep at no larger than size, so that size - at cannot wrap around.
struct Jp2Input
{
    const uint8_t* bytes;
    OPJ_SIZE_T size;
    OPJ_SIZE_T at;
    CString message;
};

OPJ_SIZE_T ReadBytes(void* out, OPJ_SIZE_T count, void* data)
{
    auto* input = static_cast<Jp2Input*>(data);
    // OpenJPEG takes -1, cast to its unsigned size type, as the end of the data. A short read
    // before that is normal and returns what is left.
    if (input->at >= input->size)
        return OPJ_SIZE_T(-1);
    const OPJ_SIZE_T taken = std::min(count, input->size - input->at);
    std::memcpy(out, input->bytes + input->at, taken);
    input->at += taken;
    return taken;
}

OPJ_OFF_T Skip(OPJ_OFF_T count, void* data)
{
    auto* input = static_cast<Jp2Input*>(data);
    if (count < 0 || OPJ_SIZE_T(count) > input->size - input->at)
        return -1;
    input->at += OPJ_SIZE_T(count);
    return count;
}

OPJ_BOOL Seek(OPJ_OFF_T offset, void* data)
{
    auto* input = static_cast<Jp2Input*>(data);
    if (offset < 0 || OPJ_SIZE_T(offset) > input->size)
        return OPJ_FALSE;
    input->at = OPJ_SIZE_T(offset);
    return OPJ_TRUE;
}

void OnError(const char* message, void* data)
{
    static_cast<Jp2Input*>(data)->message = message;
}

// Serves for both warnings and information, so that only errors reach the message given to the
// caller.
void OnWarning(const char*, void*) {}

struct CodecFree
{
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamFree
{
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct ImageFree
{
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

// A component's sample as 8 bits.
uint32_t Sample(const opj_image_comp_t& c, size_t at)
{
    // Signed samples are first moved up by half their range, then brought to 8 bits. With 12
    // signed bits, -2048 becomes 0, 0 becomes 2048 >> 4 = 128 and 2047 becomes 4095 >> 4 = 255.
    int64_t v = c.data[at];
    if (c.sgnd)
        v += int64_t(1) << (c.prec - 1);
    if (c.prec > 8)
        v >>= c.prec - 8;
    else if (c.prec < 8)
        v <<= 8 - c.prec;
    // A sample outside the range of its precision would otherwise spill into the neighbouring
    // channels when the pixel is packed.
    return uint32_t(std::clamp<int64_t>(v, 0, 255));
}

// Gather reads all planes with one index made from the first plane's width, so a smaller plane
// would be read past its end. With no components the loop does not run and the count test fails
// before comps[0] is touched.
bool SameSize(const opj_image_t& image)
{
    for (OPJ_UINT32 i = 1; i < image.numcomps; ++i)
        if (image.comps[i].w != image.comps[0].w || image.comps[i].h != image.comps[0].h)
            return false;
    return image.numcomps >= 1 && image.numcomps <= 4 && image.comps[0].data != nullptr;
}

void Gather(const opj_image_t& image, CPictureRows& rows)
{
    const opj_image_comp_t* c = image.comps;
    const OPJ_UINT32 width = c[0].w;
    // One component is grey, two are grey and alpha, three are colour, four are colour and alpha.
    // Alpha is the last plane in both cases.
    const bool colour = image.numcomps >= 3;
    const bool alpha = image.numcomps == 2 || image.numcomps == 4;
    std::vector<uint32_t> row(width);
    for (OPJ_UINT32 y = 0; y < c[0].h; ++y) {
        for (OPJ_UINT32 x = 0; x < width; ++x) {
            const size_t at = size_t(y) * width + x;
            const uint32_t r = Sample(c[0], at);
            const uint32_t g = colour ? Sample(c[1], at) : r;
            const uint32_t b = colour ? Sample(c[2], at) : r;
            const uint32_t a = alpha ? Sample(c[image.numcomps - 1], at) : 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
        rows.AddRow(y, row.data());
    }
}

// What a codestream's SIZ marker segment declares.
struct DeclaredSize
{
    int64_t width = 0;
    int64_t height = 0;
    int64_t tiles = 0;
    uint32_t components = 0;
    bool subsampled = false;
};

// The result has 32 bits, so count may be at most 4; longer numbers are put together from two
// calls.
uint32_t BigEndian(const uint8_t* at, int count)
{
    uint32_t v = 0;
    for (int i = 0; i < count; ++i)
        v = v << 8 | at[i];
    return v;
}

// The codestream of a JP2 file: the contents of its "jp2c" box; a bare
// codestream as it is. Null when there is none.
const uint8_t* Codestream(const uint8_t* bytes, size_t size, size_t& length)
{
    // A JP2 file starts with a 32-bit box length whose top byte is zero, while a codestream starts
    // with 0xFF.
    if (size >= 4 && bytes[0] != 0) {
        length = size;
        return bytes;
    }
    size_t at = 0;
    while (size - at >= 8) {
        uint64_t box = BigEndian(bytes + at, 4);
        size_t header = 8;
        // Length 1 means that a 64-bit length follows the box type, which makes the header 16
        // bytes long. Length 0 means that the box runs to the end of the file.
        if (box == 1) {
            if (size - at < 16)
                return nullptr;
            box = uint64_t(BigEndian(bytes + at + 8, 4)) << 32 | BigEndian(bytes + at + 12, 4);
            header = 16;
        } else if (box == 0) {
            box = size - at;
        }
        // This keeps the walk within the data: a box shorter than its header could stop the loop
        // from advancing or wrap the length computed below, and one longer than the rest would
        // carry at past size.
        if (box < header || box > size - at)
            return nullptr;
        if (std::memcmp(bytes + at + 4, "jp2c", 4) == 0) {
            length = size_t(box) - header;
            return bytes + at + header;
        }
        at += size_t(box);
    }
    return nullptr;
}

// SOC, then SIZ: Lsiz, Rsiz, Xsiz, Ysiz, XOsiz, YOsiz, XTsiz, YTsiz, XTOsiz,
// YTOsiz, Csiz and three bytes per component.
bool ReadDeclaredSize(const uint8_t* bytes, size_t size, DeclaredSize& out)
{
    size_t length = 0;
    const uint8_t* code = Codestream(bytes, size, length);
    // The two markers take 4 bytes, Lsiz and Rsiz 2 each, the eight size fields 4 each and Csiz 2:
    // 4 + 4 + 32 + 2 = 42. The size fields therefore start at 8 and Csiz is at 40.
    constexpr size_t kFixed = 42;
    if (!code || length < kFixed || BigEndian(code, 4) != 0xFF4FFF51u)
        return false;
    const auto field = [&](int i) { return int64_t(BigEndian(code + 8 + 4 * size_t(i), 4)); };
    const int64_t x = field(0), y = field(1), x0 = field(2), y0 = field(3);
    const int64_t tileWidth = field(4), tileHeight = field(5), tileX0 = field(6), tileY0 = field(7);
    out.components = BigEndian(code + 40, 2);
    if (x <= x0 || y <= y0 || tileWidth <= 0 || tileHeight <= 0 || tileX0 > x0 || tileY0 > y0 ||
        length < kFixed + 3 * size_t(out.components))
        return false;
    out.width = x - x0;
    out.height = y - y0;
    // Counted from the origin of the tile grid and rounded up: 1000 columns from origin 0 in tiles
    // of 256 give (1000 + 255) / 256 = 4 tiles across.
    out.tiles = ((x - tileX0 + tileWidth - 1) / tileWidth) * ((y - tileY0 + tileHeight - 1) / tileHeight);
    // Of a component's three bytes the first is its precision, the other two its horizontal and
    // vertical sample spacing; 1 and 1 mean full size.
    for (uint32_t c = 0; c < out.components; ++c)
        out.subsampled = out.subsampled || code[kFixed + 3 * c + 1] != 1 || code[kFixed + 3 * c + 2] != 1;
    return true;
}

// The decoder sets up every tile when it reads the header.
constexpr int64_t kLargestTileCount = int64_t(1) << 16;

// Checked before the decoder sees the picture: its size, its tiles and the
// components this reader can show.
bool AcceptDeclared(const uint8_t* bytes, size_t size, CString& error)
{
    DeclaredSize declared;
    if (!ReadDeclaredSize(bytes, size, declared)) {
        error = "damaged picture";
        return false;
    }
    if (!AcceptDeclaredSize(declared.width, declared.height, error))
        return false;
    // Gather handles one to four planes of equal size, so other layouts are refused before any
    // decoding work.
    if (declared.tiles > kLargestTileCount || declared.components < 1 || declared.components > 4 ||
        declared.subsampled) {
        error = "a JPEG 2000 layout this program does not read";
        return false;
    }
    return true;
}

}  // namespace

bool DecodeJpeg2000(const uint8_t* bytes, size_t size, CPictureRows& rows, CString& error)
{
    if (!AcceptDeclared(bytes, size, error))
        return false;
    // Declared before the codec and the stream, which keep its address, so that it is destroyed
    // after them.
    Jp2Input input{bytes, size, 0, {}};
    const bool boxed = size >= 4 && bytes[0] == 0 && bytes[3] == 0x0c;
    const std::unique_ptr<opj_codec_t, CodecFree> codec(opj_create_decompress(boxed ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    const std::unique_ptr<opj_stream_t, StreamFree> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    if (!codec || !stream) {
        error = "no memory for the picture";
        return false;
    }
    opj_set_error_handler(codec.get(), OnError, &input);
    opj_set_warning_handler(codec.get(), OnWarning, &input);
    opj_set_info_handler(codec.get(), OnWarning, &input);
    opj_stream_set_user_data(stream.get(), &input, nullptr);
    opj_stream_set_user_data_length(stream.get(), size);
    opj_stream_set_read_function(stream.get(), ReadBytes);
    opj_stream_set_skip_function(stream.get(), Skip);
    opj_stream_set_seek_function(stream.get(), Seek);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_image_t* header = nullptr;
    bool read = opj_setup_decoder(codec.get(), &parameters) && opj_read_header(stream.get(), codec.get(), &header);
    // Takes ownership before the result is looked at, so that an image left by a failed header
    // read is freed too.
    const std::unique_ptr<opj_image_t, ImageFree> image(header);
    if (read) {
        // Big pictures are decoded at a lower resolution level.
        OPJ_UINT32 reduce = 0;
        // Each level halves both sides and so quarters the pixels, hence the shift by 2 * reduce.
        // For 16384 x 16384 = 2^28 pixels, level 1 leaves 2^26, still above the limit of 2^25, and
        // level 2 leaves 2^24.
        const int64_t pixels = int64_t(image->x1 - image->x0) * (image->y1 - image->y0);
        while (reduce < 5 && (pixels >> (2 * reduce)) > kLargestPicturePixels)
            ++reduce;
        // The level must be set before decoding. The chain stops at the first failure, so SameSize
        // and Begin see only a decoded image, whose component size is already the reduced one.
        read = opj_set_decoded_resolution_factor(codec.get(), reduce) &&
               opj_decode(codec.get(), stream.get(), image.get()) && opj_end_decompress(codec.get(), stream.get()) &&
               SameSize(*image) && rows.Begin(image->comps[0].w, image->comps[0].h);
    }
    if (read)
        Gather(*image, rows);
    else
        error = input.message.IsEmpty() ? CString("damaged picture") : input.message;
    return read;
}
