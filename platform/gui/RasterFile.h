#pragma once

#include "platform/CString.h"

#include <array>
#include <cstdint>
#include <memory>

class CBitmap;
class CSafeFileWriter;

// A raster file written row by row, so that a picture larger than memory
// can be drawn in bands: TIF, PNG, JPEG and GIF through their libraries,
// BMP, PCX and TGA by own writers. Colour modes: 0 black and white (every
// pixel that is not white becomes black; grey in a JPEG or TGA), 1 grey
// scale, 2 256 colours of the given table (24-bit in a JPEG), 3 16M colours
// (not in a GIF). The resolution goes into every type but GIF and TGA,
// which hold none. The target is replaced only by Commit, after every row
// was written; a file left unfinished replaces nothing.
class CRasterFile {
public:
    struct Format {
        int64_t width = 0;
        int64_t height = 0;
        int colourMode = 3;
        int dotsPerInch = 150;
        std::array<uint32_t, 256> palette{};  // 0xRRGGBB, for mode 2
    };

    CRasterFile();
    ~CRasterFile();
    CRasterFile(const CRasterFile&) = delete;
    CRasterFile& operator=(const CRasterFile&) = delete;

    // Whether the extension ("tif", "gif", "bmp", "pcx", "png", "tga",
    // "jpg"; case ignored) has a writer.
    static bool IsKnownType(const char* extension);
    // False, with the reason, for an unknown type, a size or mode the type
    // cannot hold, or a file that cannot be created.
    bool Open(const char* path, const char* extension, const Format& format, CString& error);
    // The band's first `rows` rows become the file's next rows.
    bool WriteRows(const CBitmap& band, int rows, CString& error);
    // After the last row: closes the file and puts it over the target.
    bool Commit(CString& error);

    class Encoder;

private:
    bool Fail(CString& error, CString reason);

    std::unique_ptr<CSafeFileWriter> m_file;
    std::unique_ptr<Encoder> m_encoder;
    Format m_format;
    int64_t m_rowsWritten = 0;
};
