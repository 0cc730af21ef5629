/*
 * Turns a picture file into a raster image: the type from the path decides between the bitmap
 * reader and the one decoder shared by the whole process.
 */
#include "view3d/PictureDecoder.h"

#include "view3d/BmpFile.h"

#include "core/FileUtils.h"
#include "platform/File.h"
#include "platform/FileException.h"

#include <limits>

namespace {

constexpr int kBmpType = 1;
PictureDecoderFn g_decoder = nullptr;

bool ReadWholeFile(const CString& path, std::vector<uint8_t>& bytes)
{
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead))
            return false;
        const uint64_t length = file.GetLength();
        // The read count below is an unsigned, so a longer file is refused before the cast could
        // cut its length.
        if (length > std::numeric_limits<unsigned>::max())
            return false;
        bytes.resize(static_cast<size_t>(length));
        return file.Read(bytes.data(), static_cast<unsigned>(length)) == length;
    } catch (const CFileException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

void SetPictureDecoder(PictureDecoderFn decoder)
{
    g_decoder = decoder;
}

bool DecodePictureFile(const CString& path, CRasterImage& image)
{
    const int type = GetRasterType(path);
    std::vector<uint8_t> bytes;
    if (type == 0 || !ReadWholeFile(path, bytes))
        return false;
    if (type == kBmpType) {
        CString error;
        return ReadBmp(bytes.data(), bytes.size(), image, error);
    }
    // With no decoder installed a non-bitmap fails here; a decoder's success counts only with an
    // image of positive size.
    return g_decoder && g_decoder(bytes, type, image) && image.IsValid();
}
