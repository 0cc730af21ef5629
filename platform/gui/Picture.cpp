/*
 * Chooses a decoder by a picture's first bytes and hands back either a complete picture or an
 * empty one with a reason. LoadPictureFile reads a file whole and passes it to DecodePicture,
 * which lets the decoder fill a CPictureRows and then turns those rows into the bitmap.
 */
#include "platform/gui/Picture.h"

#include "platform/gui/PictureRows.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <vector>

namespace {

enum class Format { Unknown, Png, Jpeg, Tiff, Jpeg2000, Gif };

// The length is passed in because some signatures contain zero bytes, where a string function
// would stop.
bool StartsWith(const uint8_t* bytes, size_t size, const char* magic, size_t length)
{
    return size >= length && std::memcmp(bytes, magic, length) == 0;
}

Format Sniff(const uint8_t* bytes, size_t size)
{
    if (StartsWith(bytes, size, "\x89PNG\r\n\x1a\n", 8))
        return Format::Png;
    if (StartsWith(bytes, size, "\xff\xd8\xff", 3))
        return Format::Jpeg;
    if (StartsWith(bytes, size, "II*\0", 4) || StartsWith(bytes, size, "MM\0*", 4))
        return Format::Tiff;
    if (StartsWith(bytes, size, "\0\0\0\x0cjP  \r\n\x87\n", 12) || StartsWith(bytes, size, "\xff\x4f\xff\x51", 4))
        return Format::Jpeg2000;
    if (StartsWith(bytes, size, "GIF87a", 6) || StartsWith(bytes, size, "GIF89a", 6))
        return Format::Gif;
    return Format::Unknown;
}

}  // namespace

bool DecodePicture(const uint8_t* bytes, size_t size, CPicture& picture, CString& error)
{
    picture = CPicture();
    if (!bytes || size == 0) {
        error = "no picture data";
        return false;
    }
    CPictureRows rows;
    bool decoded = false;
    try {
        switch (Sniff(bytes, size)) {
        case Format::Png: decoded = DecodePng(bytes, size, rows, picture, error); break;
        case Format::Jpeg: decoded = DecodeJpeg(bytes, size, rows, error); break;
        case Format::Tiff: decoded = DecodeTiff(bytes, size, rows, error); break;
        case Format::Jpeg2000: decoded = DecodeJpeg2000(bytes, size, rows, error); break;
        case Format::Gif: decoded = DecodeGif(bytes, size, rows, picture, error); break;
        case Format::Unknown: error = "not a picture format this program reads"; break;
        }
        if (decoded)
            picture.pixels = rows.Finish();
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes an ordinary failure, with its text supplied below if the
        // decoder gave none.
        decoded = false;
    }
    if (!decoded || !picture.IsValid()) {
        // The PNG and GIF decoders write to the picture directly, so a failed one may have left a
        // key colour behind.
        picture = CPicture();
        if (error.IsEmpty())
            error = "the picture cannot be held in memory";
        return false;
    }
    return true;
}

bool LoadPictureFile(const char* path, CPicture& picture, CString& error)
{
    picture = CPicture();
    std::error_code ignored;
    // Directories are turned away here, since opening one as a stream can succeed. The error code
    // keeps the test from throwing.
    if (!path || !std::filesystem::is_regular_file(path, ignored)) {
        error = "the file cannot be found";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the file cannot be opened";
        return false;
    }
    // The extra parentheses keep this line from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePicture(bytes.data(), bytes.size(), picture, error);
}
