/*
 * Writes pictures row by row to TIFF, PNG, JPEG, GIF, BMP, PCX or TGA files. MakeRasterEncoder
 * checks size and colour mode, then builds the encoder for the type, whose constructor creates the
 * file and writes or sets up its header; Opened turns one that did not get ready into an error
 * text. The caller then passes the rows from the top down to Row, one call per row, and ends with
 * Finish, whose result tells whether the end of the file was written. A row holds one byte per
 * pixel, an ink flag, grey level or palette index for modes 0, 1 and 2, and red, green, blue
 * triples for mode 3.
 */
#include "platform/gui/RasterEncoder.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cmath>
#include <vector>

namespace {

using Format = CRasterFile::Format;
using Encoder = CRasterFile::Encoder;

constexpr double kInchesPerMetre = 39.37007874015748;
// The largest side that fits the 16-bit size fields of GIF, PCX and TGA.
constexpr int64_t kShortLimit = 65535;

uint8_t Red(uint32_t rgb) { return uint8_t(rgb >> 16); }
uint8_t Green(uint32_t rgb) { return uint8_t(rgb >> 8); }
uint8_t Blue(uint32_t rgb) { return uint8_t(rgb); }

// The mode's colour table: white and black, the greys, or the palette.
std::vector<uint32_t> ColourTable(const Format& format)
{
    std::vector<uint32_t> table;
    if (format.colourMode == 0) {
        // White comes first, so that an ink flag of 1 is also the index of black. The GIF and BMP
        // encoders rely on this order.
        table = {0xFFFFFFu, 0x000000u};
    } else if (format.colourMode == 1) {
        for (uint32_t i = 0; i < 256; ++i)
            table.push_back(i * 0x010101u);
    } else {
        table.assign(format.palette.begin(), format.palette.end());
    }
    return table;
}

int DotsPerMetre(const Format& format)
{
    // Rounds to the nearest whole number: 300 dots per inch give 11811, 96 give 3780.
    return int(std::lround(format.dotsPerInch * kInchesPerMetre));
}

// A file of own bytes, every write checked.
class COutFile {
public:
    explicit COutFile(const char* path) : m_file(std::fopen(path, "wb")) {}
    ~COutFile()
    {
        if (m_file)
            std::fclose(m_file);
    }
    COutFile(const COutFile&) = delete;
    COutFile& operator=(const COutFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    FILE* Get() const { return m_file; }
    void Bytes(const void* data, size_t count)
    {
        // A failure is sticky: once m_ok is false, later writes are skipped. Callers can therefore
        // write a whole header or row and ask IsGood once at the end.
        m_ok = m_ok && std::fwrite(data, 1, count, m_file) == count;
    }
    void Byte(uint8_t value) { Bytes(&value, 1); }
    void Le16(uint32_t value)
    {
        const uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
        Bytes(b, 2);
    }
    void Le32(uint32_t value)
    {
        const uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
        Bytes(b, 4);
    }
    // Uses fseeko with off_t, as an offset may lie beyond what a 32-bit long holds.
    void Seek(int64_t offset) { m_ok = m_ok && fseeko(m_file, off_t(offset), SEEK_SET) == 0; }
    bool Close()
    {
        const bool ok = m_ok && std::fflush(m_file) == 0 && std::fclose(m_file) == 0;
        m_file = nullptr;
        return ok;
    }
    bool IsGood() const { return m_ok; }

private:
    FILE* m_file = nullptr;
    bool m_ok = true;
};

// Packs ink flags into bits, the first pixel in the top bit; `setForInk`
// says which value ink takes.
void PackBits(const uint8_t* samples, int64_t width, bool setForInk, uint8_t* out)
{
    // Writes (width + 7) / 8 bytes, and the bits past the last pixel count as no ink. With width
    // 10 and ink at pixel 9 alone, the second byte is 0x40 when setForInk is true and 0xBF when it
    // is false.
    for (int64_t x = 0; x < width; x += 8) {
        uint8_t byte = 0;
        for (int64_t b = 0; b < 8; ++b) {
            const bool ink = x + b < width && samples[x + b] != 0;
            const bool set = x + b < width ? ink == setForInk : !setForInk;
            byte = uint8_t(byte | (set ? 0x80 >> b : 0));
        }
        out[x / 8] = byte;
    }
}

int Quiet(TIFF*, void*, const char*, const char*, va_list)
{
    // A non-zero result tells libtiff that the message is dealt with, so its global handlers do
    // not print it as well.
    return 1;
}

// Sets all tags in the constructor, before the first scanline, since libtiff fixes the directory's
// layout once image data is written. Line buffer and row counter are kept between calls to Row.
class CTiffEncoder : public Encoder {
public:
    CTiffEncoder(const char* path, const Format& format) : m_format(format)
    {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
        // Classic TIFF has 32-bit file offsets. Above 2^30 pixels, which is 3 GiB of raw data at
        // three bytes each, the file is opened as BigTIFF with 64-bit offsets.
        m_tiff = TIFFOpenExt(path, format.width * format.height > (int64_t{1} << 30) ? "w8" : "w", options);
        TIFFOpenOptionsFree(options);
        if (!m_tiff)
            return;
        TIFFSetField(m_tiff, TIFFTAG_IMAGEWIDTH, uint32_t(format.width));
        TIFFSetField(m_tiff, TIFFTAG_IMAGELENGTH, uint32_t(format.height));
        TIFFSetField(m_tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(m_tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(m_tiff, TIFFTAG_XRESOLUTION, float(format.dotsPerInch));
        TIFFSetField(m_tiff, TIFFTAG_YRESOLUTION, float(format.dotsPerInch));
        const bool colour = format.colourMode == 3;
        TIFFSetField(m_tiff, TIFFTAG_SAMPLESPERPIXEL, colour ? 3 : 1);
        TIFFSetField(m_tiff, TIFFTAG_BITSPERSAMPLE, format.colourMode == 0 ? 1 : 8);
        switch (format.colourMode) {
        case 0:
            // Here 0 is white and 1 is black, which matches Row packing ink as set bits. The fax
            // compression below takes one-bit samples, so it is used for this mode alone.
            TIFFSetField(m_tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
            TIFFSetField(m_tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
            break;
        case 1:
            TIFFSetField(m_tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
            TIFFSetField(m_tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
            break;
        case 2: {
            std::vector<uint16_t> red, green, blue;
            for (uint32_t rgb : format.palette) {
                // TIFF colour maps hold 16-bit values; 257 spreads 0 to 255 over the full range,
                // 255 becoming 65535 and 128 becoming 32896.
                red.push_back(uint16_t(Red(rgb) * 257));
                green.push_back(uint16_t(Green(rgb) * 257));
                blue.push_back(uint16_t(Blue(rgb) * 257));
            }
            TIFFSetField(m_tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
            // libtiff reads 256 entries from each array, as there are 8 bits per sample, so the
            // palette has to supply that many.
            TIFFSetField(m_tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
            TIFFSetField(m_tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
            break;
        }
        default:
            TIFFSetField(m_tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            TIFFSetField(m_tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
            break;
        }
        // The default strip size is worked out from the width, samples and bits per sample, so
        // this has to come after those tags.
        TIFFSetField(m_tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(m_tiff, 0));
        m_line.resize(size_t(format.width) * (colour ? 3 : 1));
    }
    ~CTiffEncoder() override
    {
        if (m_tiff)
            TIFFClose(m_tiff);
    }
    bool IsOpen() const { return m_tiff != nullptr; }
    bool Row(const uint8_t* samples) override
    {
        const uint8_t* line = samples;
        if (m_format.colourMode == 0) {
            PackBits(samples, m_format.width, true, m_line.data());
            line = m_line.data();
        }
        // m_y counts up with each call, failed ones included, so the caller's order of rows is the
        // order in the file.
        return TIFFWriteScanline(m_tiff, const_cast<uint8_t*>(line), m_y++, 0) == 1;
    }
    bool Finish() override
    {
        // TIFFClose returns nothing, so the flush is where a failed write can still be noticed.
        // Clearing m_tiff afterwards keeps the destructor from closing it again.
        const bool ok = TIFFFlush(m_tiff) == 1;
        TIFFClose(m_tiff);
        m_tiff = nullptr;
        return ok;
    }

private:
    Format m_format;
    TIFF* m_tiff = nullptr;
    std::vector<uint8_t> m_line;
    uint32_t m_y = 0;
};

void PngError(png_structp png, png_const_charp)
{
    // libpng does not allow an error handler to return; the jump lands in the setjmp of the
    // encoder method now running.
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Lets libpng write through the FILE that m_out owns. The destructor body frees libpng's
// structures before the member m_out closes the file, and m_ready turns true as the constructor's
// last step, so a jump out of the set-up leaves IsOpen false.
class CPngEncoder : public Encoder {
public:
    CPngEncoder(const char* path, const Format& format) : m_out(path), m_format(format)
    {
        if (!m_out.IsOpen())
            return;
        m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
        m_info = m_png ? png_create_info_struct(m_png) : nullptr;
        if (!m_info)
            return;
        // A jump target is valid only while its function runs, so the constructor, Row and Finish
        // each set their own before calling libpng.
        if (setjmp(png_jmpbuf(m_png)))
            return;
        png_init_io(m_png, m_out.Get());
        const int type = format.colourMode == 3   ? PNG_COLOR_TYPE_RGB
                         : format.colourMode == 2 ? PNG_COLOR_TYPE_PALETTE
                                                  : PNG_COLOR_TYPE_GRAY;
        png_set_IHDR(m_png, m_info, png_uint_32(format.width), png_uint_32(format.height),
                     format.colourMode == 0 ? 1 : 8, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (format.colourMode == 2) {
            std::vector<png_color> colours;
            for (uint32_t rgb : format.palette)
                colours.push_back(png_color{Red(rgb), Green(rgb), Blue(rgb)});
            png_set_PLTE(m_png, m_info, colours.data(), int(colours.size()));
        }
        // pHYs counts in metres, hence the conversion from dots per inch.
        const auto dpm = png_uint_32(DotsPerMetre(format));
        png_set_pHYs(m_png, m_info, dpm, dpm, PNG_RESOLUTION_METER);
        png_write_info(m_png, m_info);
        // One bit per pixel is enough, as the buffer is used for black and white alone; rows of
        // the other modes already have the layout PNG wants and go in unchanged.
        m_line.resize(size_t((format.width + 7) / 8));
        m_ready = true;
    }
    ~CPngEncoder() override
    {
        if (m_png)
            png_destroy_write_struct(&m_png, m_info ? &m_info : nullptr);
    }
    bool IsOpen() const { return m_ready; }
    bool Row(const uint8_t* samples) override
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        const uint8_t* line = samples;
        if (m_format.colourMode == 0) {
            // Grey 1 is white.
            PackBits(samples, m_format.width, false, m_line.data());
            line = m_line.data();
        }
        png_write_row(m_png, line);
        return true;
    }
    bool Finish() override
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        // Writes the closing chunk; it has to precede Close, which flushes it out of the FILE.
        png_write_end(m_png, m_info);
        return m_out.Close();
    }

private:
    COutFile m_out;
    Format m_format;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    std::vector<uint8_t> m_line;
    bool m_ready = false;
};

// The manager must stay the first member: libjpeg hands back a pointer to it, and JpegExit casts
// that to the whole struct to find the jump buffer.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegExit(j_common_ptr info)
{
    // libjpeg's own error_exit ends the process; jumping out turns the error into a false result.
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void JpegMessage(j_common_ptr) {}

// JPEG has no palette and no one-bit samples, so Row turns ink flags into grey bytes and palette
// indices into RGB triples. Grey and RGB rows are passed on as they come.
class CJpegEncoder : public Encoder {
public:
    CJpegEncoder(const char* path, const Format& format) : m_out(path), m_format(format)
    {
        m_info.err = jpeg_std_error(&m_error.manager);
        m_error.manager.error_exit = JpegExit;
        m_error.manager.output_message = JpegMessage;
        jpeg_create_compress(&m_info);
        m_created = true;
        if (!m_out.IsOpen() || setjmp(m_error.jump))
            return;
        jpeg_stdio_dest(&m_info, m_out.Get());
        m_info.image_width = JDIMENSION(format.width);
        m_info.image_height = JDIMENSION(format.height);
        m_grey = format.colourMode <= 1;
        m_info.input_components = m_grey ? 1 : 3;
        m_info.in_color_space = m_grey ? JCS_GRAYSCALE : JCS_RGB;
        // Picks its settings from in_color_space, which must be set by now, and resets the density
        // fields, so those are filled in below.
        jpeg_set_defaults(&m_info);
        jpeg_set_quality(&m_info, 90, TRUE);
        // Unit 1 means dots per inch.
        m_info.density_unit = 1;
        m_info.X_density = UINT16(format.dotsPerInch);
        m_info.Y_density = UINT16(format.dotsPerInch);
        jpeg_start_compress(&m_info, TRUE);
        // Three bytes per pixel cover the widest case, the expanded palette; black and white uses
        // the first third.
        m_line.resize(size_t(format.width) * 3);
        m_ready = true;
    }
    ~CJpegEncoder() override
    {
        if (m_created)
            jpeg_destroy_compress(&m_info);
    }
    bool IsOpen() const { return m_ready; }
    bool Row(const uint8_t* samples) override
    {
        if (setjmp(m_error.jump))
            return false;
        const int64_t width = m_format.width;
        if (m_format.colourMode == 0) {
            // Ink becomes 0, black, and everything else 255.
            for (int64_t x = 0; x < width; ++x)
                m_line[size_t(x)] = samples[x] ? 0 : 255;
        } else if (m_format.colourMode == 2) {
            for (int64_t x = 0; x < width; ++x) {
                const uint32_t rgb = m_format.palette[samples[x]];
                m_line[size_t(x) * 3] = Red(rgb);
                m_line[size_t(x) * 3 + 1] = Green(rgb);
                m_line[size_t(x) * 3 + 2] = Blue(rgb);
            }
        }
        const bool own = m_format.colourMode == 0 || m_format.colourMode == 2;
        // libjpeg's row type is not const, hence the cast for rows passed straight from the
        // caller.
        JSAMPROW row = own ? m_line.data() : const_cast<uint8_t*>(samples);
        return jpeg_write_scanlines(&m_info, &row, 1) == 1;
    }
    bool Finish() override
    {
        if (setjmp(m_error.jump))
            return false;
        // Raises an error when fewer rows than image_height were written, which comes back through
        // the setjmp as false. Otherwise it writes out what libjpeg still buffers, so the file is
        // closed after it.
        jpeg_finish_compress(&m_info);
        return m_out.Close();
    }

private:
    COutFile m_out;
    Format m_format;
    jpeg_compress_struct m_info{};
    JpegError m_error{};
    std::vector<uint8_t> m_line;
    bool m_created = false;
    bool m_grey = false;
    bool m_ready = false;
};

// Uses giflib's own file handling. The colour table is global and the picture is a single image
// covering the screen; the samples are the table indices, so no conversion is needed.
class CGifEncoder : public Encoder {
public:
    CGifEncoder(const char* path, const Format& format) : m_format(format)
    {
        int error = 0;
        // The false lets giflib overwrite an existing file.
        m_gif = EGifOpenFileName(path, false, &error);
        if (!m_gif)
            return;
        const std::vector<uint32_t> table = ColourTable(format);
        const int bits = format.colourMode == 0 ? 1 : 8;
        // giflib accepts map sizes that are powers of two, so this is 2 or 256 entries. The
        // palette must not hold more than 256, or the loop below would write past the map.
        ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
        if (!map)
            return;
        for (size_t i = 0; i < table.size(); ++i)
            map->Colors[i] = GifColorType{Red(table[i]), Green(table[i]), Blue(table[i])};
        const bool ok = EGifPutScreenDesc(m_gif, int(format.width), int(format.height), bits, 0, map) == GIF_OK &&
                        EGifPutImageDesc(m_gif, 0, 0, int(format.width), int(format.height), false, nullptr) ==
                            GIF_OK;
        // giflib has taken its own copy of the map, so this one is freed whether or not the
        // descriptors were written.
        GifFreeMapObject(map);
        m_line.resize(size_t(format.width));
        m_ready = ok;
    }
    ~CGifEncoder() override
    {
        if (m_gif) {
            int error = 0;
            EGifCloseFile(m_gif, &error);
        }
    }
    bool IsOpen() const { return m_ready; }
    bool Row(const uint8_t* samples) override
    {
        // EGifPutLine masks the pixels in place, so it gets a copy and the caller's row stays
        // untouched.
        m_line.assign(samples, samples + m_format.width);
        return EGifPutLine(m_gif, m_line.data(), int(m_format.width)) == GIF_OK;
    }
    bool Finish() override
    {
        int error = 0;
        // Closing writes the file's trailer, so its result counts. giflib's handle is gone after
        // this, and clearing m_gif stops the destructor from closing it a second time.
        const bool ok = EGifCloseFile(m_gif, &error) == GIF_OK;
        m_gif = nullptr;
        return ok;
    }

private:
    Format m_format;
    GifFileType* m_gif = nullptr;
    std::vector<GifPixelType> m_line;
    bool m_ready = false;
};

// Uncompressed, bottom-up as the format wants: each row goes to its place.
class CBmpEncoder : public Encoder {
public:
    CBmpEncoder(const char* path, const Format& format) : m_out(path), m_format(format)
    {
        if (!m_out.IsOpen())
            return;
        const int bits = format.colourMode == 0 ? 1 : format.colourMode == 3 ? 24 : 8;
        // Rows are padded to a multiple of four bytes: 10 pixels of 24 bits are 240 bits and take
        // 32 bytes, 10 pixels of one bit take 4.
        m_stride = ((format.width * bits + 31) / 32) * 4;
        const std::vector<uint32_t> table = format.colourMode == 3 ? std::vector<uint32_t>{} : ColourTable(format);
        // 14 bytes of file header, 40 of info header and 4 per table entry: 62 for black and
        // white, 1078 for grey, 54 for RGB.
        m_dataStart = 14 + 40 + int64_t(table.size()) * 4;
        // The header stores the file size in 32 bits. A larger one leaves m_ready false, and
        // Opened reports the file as not writable.
        const int64_t size = m_dataStart + m_stride * format.height;
        if (size > int64_t(UINT32_MAX))
            return;
        m_out.Bytes("BM", 2);
        m_out.Le32(uint32_t(size));
        m_out.Le32(0);
        m_out.Le32(uint32_t(m_dataStart));
        m_out.Le32(40);
        m_out.Le32(uint32_t(format.width));
        m_out.Le32(uint32_t(format.height));
        m_out.Le16(1);
        m_out.Le16(uint32_t(bits));
        m_out.Le32(0);
        m_out.Le32(uint32_t(m_stride * format.height));
        m_out.Le32(uint32_t(DotsPerMetre(format)));
        m_out.Le32(uint32_t(DotsPerMetre(format)));
        m_out.Le32(uint32_t(table.size()));
        m_out.Le32(0);
        // Little-endian order puts 0x00RRGGBB into the file as blue, green, red, zero, the entry
        // layout of a BMP table.
        for (uint32_t rgb : table)
            m_out.Le32(rgb);
        m_line.resize(size_t(m_stride));
        m_ready = m_out.IsGood();
    }
    bool IsOpen() const { return m_ready; }
    bool Row(const uint8_t* samples) override
    {
        const int64_t width = m_format.width;
        // Clears the padding at the row's end, which the code below does not fill.
        std::fill(m_line.begin(), m_line.end(), uint8_t(0));
        if (m_format.colourMode == 0) {
            PackBits(samples, width, true, m_line.data());
        } else if (m_format.colourMode == 3) {
            for (int64_t x = 0; x < width; ++x) {
                // BMP stores blue first, so red and blue change places.
                m_line[size_t(x) * 3] = samples[x * 3 + 2];
                m_line[size_t(x) * 3 + 1] = samples[x * 3 + 1];
                m_line[size_t(x) * 3 + 2] = samples[x * 3];
            }
        } else {
            std::copy(samples, samples + width, m_line.begin());
        }
        // With three rows, the first goes to m_dataStart + 2 x m_stride and the last to
        // m_dataStart. The file is complete only after m_format.height calls.
        m_out.Seek(m_dataStart + (m_format.height - 1 - m_y++) * m_stride);
        m_out.Bytes(m_line.data(), m_line.size());
        return m_out.IsGood();
    }
    bool Finish() override { return m_out.Close(); }

private:
    COutFile m_out;
    Format m_format;
    int64_t m_stride = 0;
    int64_t m_dataStart = 0;
    int64_t m_y = 0;
    std::vector<uint8_t> m_line;
    bool m_ready = false;
};

// Run-length coded planes; 256-colour and grey tables follow the rows.
class CPcxEncoder : public Encoder {
public:
    CPcxEncoder(const char* path, const Format& format) : m_out(path), m_format(format)
    {
        if (!m_out.IsOpen())
            return;
        const bool mono = format.colourMode == 0;
        m_planes = format.colourMode == 3 ? 3 : 1;
        m_bytesPerLine = mono ? (format.width + 7) / 8 : format.width;
        // PCX wants an even number of bytes per line; the extra byte is a zero that is encoded
        // with the rest.
        m_bytesPerLine += m_bytesPerLine % 2;
        m_out.Byte(10);
        m_out.Byte(5);
        m_out.Byte(1);
        m_out.Byte(mono ? 1 : 8);
        m_out.Le16(0);
        m_out.Le16(0);
        // The header gives the last column and row, counted from 0, and not the size.
        m_out.Le16(uint32_t(format.width - 1));
        m_out.Le16(uint32_t(format.height - 1));
        m_out.Le16(uint32_t(format.dotsPerInch));
        m_out.Le16(uint32_t(format.dotsPerInch));
        uint8_t ega[48] = {};
        // Black and white rows: a set bit is the second entry, white.
        ega[3] = ega[4] = ega[5] = 255;
        m_out.Bytes(ega, sizeof ega);
        m_out.Byte(0);
        m_out.Byte(uint8_t(m_planes));
        m_out.Le16(uint32_t(m_bytesPerLine));
        // 2 marks a grey picture, 1 colour or black and white.
        m_out.Le16(format.colourMode == 1 ? 2 : 1);
        m_out.Le16(0);
        m_out.Le16(0);
        // 74 bytes are written so far; these bring the header to 128.
        const uint8_t filler[54] = {};
        m_out.Bytes(filler, sizeof filler);
        m_plane.resize(size_t(m_bytesPerLine));
        m_ready = m_out.IsGood();
    }
    bool IsOpen() const { return m_ready; }
    bool Row(const uint8_t* samples) override
    {
        const int64_t width = m_format.width;
        for (int plane = 0; plane < m_planes; ++plane) {
            std::fill(m_plane.begin(), m_plane.end(), uint8_t(0));
            // Ink is packed as clear bits because entry 0 of the header's table is black and entry
            // 1 white.
            if (m_format.colourMode == 0)
                PackBits(samples, width, false, m_plane.data());
            else if (m_planes == 3)
                for (int64_t x = 0; x < width; ++x)
                    m_plane[size_t(x)] = samples[x * 3 + plane];
            else
                std::copy(samples, samples + width, m_plane.begin());
            Encode();
        }
        return m_out.IsGood();
    }
    bool Finish() override
    {
        if (m_format.colourMode == 1 || m_format.colourMode == 2) {
            // Readers find the table by this mark, 769 bytes before the end of the file, so the
            // palette must supply 256 entries of three bytes and nothing may follow them.
            m_out.Byte(12);
            for (uint32_t rgb : ColourTable(m_format)) {
                const uint8_t entry[3] = {Red(rgb), Green(rgb), Blue(rgb)};
                m_out.Bytes(entry, 3);
            }
        }
        return m_out.Close();
    }

private:
    void Encode()
    {
        m_run.clear();
        // Codes one plane at a time, so a run never crosses into the next plane or row. A byte
        // with its two top bits set is a count in the low six bits, hence the limit of 63. For
        // that reason a single value from 0xC0 up needs a count as well: 5, 5, 5, 0xC1 becomes C3
        // 05 C1 C1.
        for (size_t i = 0; i < m_plane.size();) {
            const uint8_t value = m_plane[i];
            size_t count = 1;
            while (i + count < m_plane.size() && count < 63 && m_plane[i + count] == value)
                ++count;
            if (count > 1 || value >= 0xC0)
                m_run.push_back(uint8_t(0xC0 | count));
            m_run.push_back(value);
            i += count;
        }
        m_out.Bytes(m_run.data(), m_run.size());
    }

    COutFile m_out;
    Format m_format;
    int m_planes = 1;
    int64_t m_bytesPerLine = 0;
    std::vector<uint8_t> m_plane;
    std::vector<uint8_t> m_run;
    bool m_ready = false;
};

// Uncompressed, from the top row; black and white is written as grey.
class CTgaEncoder : public Encoder {
public:
    CTgaEncoder(const char* path, const Format& format) : m_out(path), m_format(format)
    {
        if (!m_out.IsOpen())
            return;
        const bool mapped = format.colourMode == 2;
        const bool colour = format.colourMode == 3;
        m_out.Byte(0);
        m_out.Byte(mapped ? 1 : 0);
        // The image type: 1 uses a colour map, 2 is true colour, 3 is grey.
        m_out.Byte(mapped ? 1 : colour ? 2 : 3);
        m_out.Le16(0);
        // The header promises 256 entries of 24 bits, so the palette written below has to hold
        // exactly that many or the pixels would start at the wrong place.
        m_out.Le16(mapped ? 256 : 0);
        m_out.Byte(mapped ? 24 : 0);
        m_out.Le16(0);
        m_out.Le16(0);
        m_out.Le16(uint32_t(format.width));
        m_out.Le16(uint32_t(format.height));
        m_out.Byte(colour ? 24 : 8);
        // This bit puts the origin at the top left, so rows can be written in the order they
        // arrive.
        m_out.Byte(0x20);
        if (mapped)
            for (uint32_t rgb : format.palette) {
                const uint8_t entry[3] = {Blue(rgb), Green(rgb), Red(rgb)};
                m_out.Bytes(entry, 3);
            }
        m_line.resize(size_t(format.width) * (colour ? 3 : 1));
        m_ready = m_out.IsGood();
    }
    bool IsOpen() const { return m_ready; }
    bool Row(const uint8_t* samples) override
    {
        const int64_t width = m_format.width;
        if (m_format.colourMode == 3) {
            for (int64_t x = 0; x < width; ++x) {
                // TGA keeps pixels as blue, green, red, like the table entries above.
                m_line[size_t(x) * 3] = samples[x * 3 + 2];
                m_line[size_t(x) * 3 + 1] = samples[x * 3 + 1];
                m_line[size_t(x) * 3 + 2] = samples[x * 3];
            }
        } else if (m_format.colourMode == 0) {
            for (int64_t x = 0; x < width; ++x)
                m_line[size_t(x)] = samples[x] ? 0 : 255;
        } else {
            std::copy(samples, samples + width, m_line.begin());
        }
        m_out.Bytes(m_line.data(), m_line.size());
        return m_out.IsGood();
    }
    bool Finish() override
    {
        // The first eight zeros are two 32-bit offsets saying that there is no extension or
        // developer area. sizeof counts the string's closing zero, which belongs to the signature,
        // giving the 26 bytes of a TGA footer.
        const char footer[] = "\0\0\0\0\0\0\0\0TRUEVISION-XFILE.";
        m_out.Bytes(footer, sizeof footer);
        return m_out.Close();
    }

private:
    COutFile m_out;
    Format m_format;
    std::vector<uint8_t> m_line;
    bool m_ready = false;
};

// Takes the concrete type so that IsOpen can be asked before the pointer becomes a plain Encoder.
// On failure the encoder is destroyed here, which runs its clean-up, and the caller gets null with
// the error set.
template <class T>
std::unique_ptr<Encoder> Opened(std::unique_ptr<T> encoder, CString& error)
{
    if (encoder->IsOpen())
        return encoder;
    error = "the file could not be written";
    return nullptr;
}

}  // namespace

std::unique_ptr<Encoder> MakeRasterEncoder(const CString& type, const char* path, const Format& format,
                                           CString& error)
{
    // The checks come before an encoder is built, because its constructor creates the file and
    // empties an existing one at that path. JPEG has a limit of its own below, the 65500 that
    // libjpeg accepts.
    const bool shortSizes = type == "gif" || type == "pcx" || type == "tga";
    const int64_t limit = shortSizes ? kShortLimit : int64_t(UINT32_MAX);
    if (format.width > limit || format.height > limit || (type == "jpg" && (format.width > 65500 ||
                                                                            format.height > 65500))) {
        error = "the picture is too large for this file type";
        return nullptr;
    }
    if (type == "gif" && format.colourMode == 3) {
        error = "this file type holds at most 256 colours";
        return nullptr;
    }
    if (type == "tif")
        return Opened(std::make_unique<CTiffEncoder>(path, format), error);
    if (type == "png")
        return Opened(std::make_unique<CPngEncoder>(path, format), error);
    if (type == "jpg")
        return Opened(std::make_unique<CJpegEncoder>(path, format), error);
    if (type == "gif")
        return Opened(std::make_unique<CGifEncoder>(path, format), error);
    if (type == "bmp")
        return Opened(std::make_unique<CBmpEncoder>(path, format), error);
    if (type == "pcx")
        return Opened(std::make_unique<CPcxEncoder>(path, format), error);
    if (type == "tga")
        return Opened(std::make_unique<CTgaEncoder>(path, format), error);
    error = "no writer for this file type";
    return nullptr;
}
