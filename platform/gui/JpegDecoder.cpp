/*
 * Decodes a JPEG held in memory into rows of 0xAARRGGBB pixels through libjpeg, whose fatal errors
 * are turned into a longjmp back into Read. Read runs the whole sequence from the header to the
 * last scanline. The buffers and the libjpeg state belong to its caller, DecodeJpeg, so that a
 * jump out of the library skips no destructor and cleanup happens on every path.
 */
#include "platform/gui/PictureRows.h"

#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

struct JpegErrors
{
    // Must stay the first member: OnError casts the manager's address back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return, so the text is saved before the jump.
void OnError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr, int) {}

// A progressive picture keeps the coefficients of all its pixels while it is
// decoded, whatever the scale it is shown at.
constexpr int64_t kLargestProgressivePixels = int64_t(1) << 26;

// Outside the function that calls setjmp, so that no error jumps over the
// text's destructor.
bool DeclaresAcceptedSize(const jpeg_decompress_struct& info, JpegErrors& errors)
{
    CString error;
    const int64_t pixels = int64_t(info.image_width) * info.image_height;
    // The message array starts zeroed and its last byte is never written here, so a cut text stays
    // terminated.
    if (!AcceptDeclaredSize(info.image_width, info.image_height, error))
        std::strncpy(errors.message, error.c_str(), sizeof errors.message - 1);
    else if (info.progressive_mode && pixels > kLargestProgressivePixels)
        std::strncpy(errors.message, "the progressive picture is too large", sizeof errors.message - 1);
    else
        return true;
    return false;
}

struct JpegBuffers
{
    std::vector<uint8_t> scanline;
    std::vector<uint32_t> row;
};

// Colour rows to 0xAARRGGBB; CMYK as the Adobe files store it (inverted).
void ToArgb(const jpeg_decompress_struct& info, const uint8_t* in, uint32_t* out)
{
    for (JDIMENSION x = 0; x < info.output_width; ++x) {
        const uint8_t* p = in + size_t(x) * size_t(info.output_components);
        uint32_t r, g, b;
        if (info.out_color_space == JCS_CMYK) {
            // In the inverted form 255 means no ink, so multiplying by the black channel darkens:
            // 200 with black at 128 gives 200 * 128 / 255 = 100.
            r = p[0] * p[3] / 255;
            g = p[1] * p[3] / 255;
            b = p[2] * p[3] / 255;
        } else {
            r = p[0];
            g = p[1];
            b = p[2];
        }
        out[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

bool Read(jpeg_decompress_struct& info, JpegErrors& errors, const uint8_t* bytes, size_t size,
          CPictureRows& rows, JpegBuffers& buffers)
{
    // Has to come before the first libjpeg call, as any of them may fail. After an error, control
    // returns here with a non-zero value.
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, (unsigned long)size);
    jpeg_read_header(&info, TRUE);
    if (!DeclaresAcceptedSize(info, errors))
        return false;
    // libjpeg turns YCCK into CMYK but not into RGB, so ToArgb does the last step for both.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // Big pictures are decoded at a half, a quarter or an eighth of their size.
    info.scale_num = 1;
    info.scale_denom = 1;
    // A picture of 10000 x 8000 has 80 million pixels, above the limit of 2^25; at a half it has
    // 5000 x 4000 = 20 million, so the loop stops at 2.
    while (info.scale_denom < 8 &&
           int64_t(info.image_width / info.scale_denom) * (info.image_height / info.scale_denom) > kLargestPicturePixels)
        info.scale_denom *= 2;
    jpeg_start_decompress(&info);
    // The output size takes the scale into account and is valid only after jpeg_start_decompress.
    if (!rows.Begin(info.output_width, info.output_height))
        return false;
    buffers.scanline.resize(size_t(info.output_width) * size_t(info.output_components));
    buffers.row.resize(info.output_width);
    while (info.output_scanline < info.output_height) {
        // Kept before the read, which advances output_scanline.
        const JDIMENSION y = info.output_scanline;
        JSAMPROW line = buffers.scanline.data();
        if (jpeg_read_scanlines(&info, &line, 1) != 1)
            return false;
        ToArgb(info, buffers.scanline.data(), buffers.row.data());
        rows.AddRow(y, buffers.row.data());
    }
    jpeg_finish_decompress(&info);
    return true;
}

struct JpegReader
{
    // Zeroed, so that the destructor finds no memory manager to release if creation failed early.
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    ~JpegReader() { jpeg_destroy_decompress(&info); }
};

}  // namespace

bool DecodeJpeg(const uint8_t* bytes, size_t size, CPictureRows& rows, CString& error)
{
    JpegReader reader;
    reader.info.err = jpeg_std_error(&reader.errors.manager);
    reader.errors.manager.error_exit = OnError;
    reader.errors.manager.emit_message = OnMessage;
    JpegBuffers buffers;
    if (!Read(reader.info, reader.errors, bytes, size, rows, buffers)) {
        error = reader.errors.message[0] ? reader.errors.message : "damaged picture";
        return false;
    }
    return true;
}
