/*
 * Decodes a PNG held in memory into rows of 32-bit pixels and hands them to a CPictureRows from
 * the top down. DecodePng sets up libpng with one PngInput that serves both as the data source and
 * as the place for the error text, then Read does the work. An error inside libpng or ReadBytes
 * ends in OnError, which stores the message and jumps back to the setjmp in Read, which then
 * returns false. Plain pictures stream through a one-row buffer, interlaced ones are gathered
 * whole first.
 */
#include "platform/gui/PictureRows.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

constexpr png_uint_32 kLargestSide = 1u << 20;

struct PngInput
{
    const uint8_t* bytes;
    size_t size;
    size_t at;
    char message[200];
};

void ReadBytes(png_structp png, png_bytep out, size_t count)
{
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    // at never passes size, so the subtraction cannot wrap, whereas at + count could. png_error
    // does not return, so the copy below is reached with enough bytes left.
    if (count > input->size - input->at)
        png_error(png, "the picture data ends early");
    std::memcpy(out, input->bytes + input->at, count);
    input->at += count;
}

void OnError(png_structp png, png_const_charp message)
{
    auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
    // Copies at most 199 characters; the array starts zero-filled, so the text stays terminated.
    std::strncpy(input->message, message ? message : "damaged picture", sizeof input->message - 1);
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which prints warnings to stderr.
void OnWarning(png_structp, png_const_charp) {}

// The colour a picture names as transparent: the one fully transparent
// palette entry when every other one is opaque, or the stated grey or RGB
// colour. Other transparency becomes an alpha channel.
void TakeTransparency(png_structp png, png_infop info, CPicture& picture)
{
    if (!png_get_valid(png, info, PNG_INFO_tRNS))
        return;
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    png_bytep alphas = nullptr;
    int count = 0;
    png_color_16p color = nullptr;
    png_get_tRNS(png, info, &alphas, &count, &color);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int entries = 0;
        png_get_PLTE(png, info, &palette, &entries);
        int clear = -1;
        bool simple = palette != nullptr;
        // count may be below the palette size; entries without an alpha are opaque. Alphas {255,
        // 0, 255} give clear 1 and a key colour, while {0, 128} or two zeros clear the simple flag
        // and lead to an alpha channel.
        for (int i = 0; i < count && simple; ++i) {
            if (alphas[i] == 0 && clear < 0)
                clear = i;
            else if (alphas[i] != 255)
                simple = false;
        }
        if (simple && clear >= 0 && clear < entries) {
            picture.hasKeyColor = true;
            picture.keyColor = RgbColor(palette[clear].red, palette[clear].green, palette[clear].blue);
            return;
        }
        png_set_tRNS_to_alpha(png);
        return;
    }
    if (!color)
        return;
    // The key must go through the same reduction as the pixels or it would not match them: 16-bit
    // values keep their high byte, as png_set_strip_16 does.
    const int shift = depth == 16 ? 8 : 0;
    // Stretches low depths to 0 to 255: the factor is 255, 85 or 17 for 1, 2 or 4 bits, so a 4-bit
    // grey of 9 becomes 153.
    const int scale = depth < 8 ? 255 / ((1 << depth) - 1) : 1;
    if (type == PNG_COLOR_TYPE_GRAY) {
        const auto grey = uint8_t((color->gray >> shift) * scale);
        picture.keyColor = RgbColor(grey, grey, grey);
    } else {
        picture.keyColor = RgbColor(uint8_t(color->red >> shift), uint8_t(color->green >> shift),
                                    uint8_t(color->blue >> shift));
    }
    picture.hasKeyColor = true;
}

// A picture with a key colour shows every pixel: the palette expansion made
// the transparent entry's alpha 0, the key colour stands for it instead.
void Opaque(std::vector<uint32_t>& pixels, const CPicture& picture)
{
    if (picture.hasKeyColor)
        for (uint32_t& pixel : pixels)
            pixel |= 0xFF000000u;
}

// Outside the function that calls setjmp, so that no error jumps over the
// text's destructor.
bool DeclaresAcceptedSize(png_structp png, png_infop info)
{
    CString error;
    if (AcceptDeclaredSize(png_get_image_width(png, info), png_get_image_height(png, info), error))
        return true;
    auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
    std::strncpy(input->message, error.c_str(), sizeof input->message - 1);
    return false;
}

// Everything between setjmp and the end lives in the caller's objects.
struct PngBuffers
{
    std::vector<uint32_t> row;
    std::vector<uint32_t> whole;
    std::vector<png_bytep> pointers;
};

bool Read(png_structp png, png_infop info, CPictureRows& rows, CPicture& picture, PngBuffers& buffers)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Has to precede png_read_info, which then rejects a larger width or height as an error.
    png_set_user_limits(png, kLargestSide, kLargestSide);
    png_read_info(png, info);
    if (!DeclaresAcceptedSize(png, info))
        return false;
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Needs the chunks png_read_info has read, and may request a transformation, so it sits before
    // png_read_update_info.
    TakeTransparency(png, info, picture);
    // These bring every colour type and depth to four bytes per pixel, blue first and alpha last,
    // so that a row fills width uint32_t values. The filler adds 0xFF where a pixel has no alpha
    // of its own.
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_palette_to_rgb(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Gives 1 for a picture that is not interlaced and 7 for an interlaced one; it must be asked
    // before png_read_update_info.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (!rows.Begin(width, height))
        return false;
    buffers.row.resize(width);
    if (passes == 1) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(buffers.row.data()), nullptr);
            Opaque(buffers.row, picture);
            rows.AddRow(y, buffers.row.data());
        }
        return true;
    }
    // Interlaced rows come in several passes: the whole picture is needed.
    if (int64_t(width) * height > kLargestPicturePixels)
        png_error(png, "interlaced picture too large");
    buffers.whole.resize(size_t(width) * height);
    buffers.pointers.resize(height);
    // libpng wants an array of row addresses; they point into the one block, which must not be
    // resized after this.
    for (png_uint_32 y = 0; y < height; ++y)
        buffers.pointers[y] = reinterpret_cast<png_bytep>(buffers.whole.data() + size_t(y) * width);
    png_read_image(png, buffers.pointers.data());
    Opaque(buffers.whole, picture);
    for (png_uint_32 y = 0; y < height; ++y)
        rows.AddRow(y, buffers.whole.data() + size_t(y) * width);
    return true;
}

// The decoder's structures, freed however the decoding ends.
struct PngReader
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

}  // namespace

bool DecodePng(const uint8_t* bytes, size_t size, CPictureRows& rows, CPicture& picture, CString& error)
{
    PngInput input{bytes, size, 0, {}};
    // Declared after input, so it is destroyed first, while the PngInput libpng points to still
    // exists.
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, OnError, OnWarning);
    reader.info = reader.png ? png_create_info_struct(reader.png) : nullptr;
    if (!reader.info) {
        error = "no memory for the picture";
        return false;
    }
    png_set_read_fn(reader.png, &input, ReadBytes);
    PngBuffers buffers;
    const bool read = Read(reader.png, reader.info, rows, picture, buffers);
    // The message is still empty when rows.Begin turned the picture down without a libpng error;
    // the general text is used then.
    if (!read)
        error = input.message[0] ? input.message : "damaged picture";
    return read;
}
