/*
 * Turns bands of a bitmap into the rows of a picture file. Open checks the request, creates a
 * writer with a temporary file and an encoder for that file's path; WriteRows converts pixels to
 * the samples the colour mode calls for and passes them on row by row; Commit finishes the encoder
 * and then has the writer replace the target. A failure reported by one of the three drops encoder
 * and writer through Fail, so rows are accepted again only after a new Open.
 */
#include "platform/gui/RasterFile.h"

#include "platform/FileException.h"
#include "platform/SafeFileWriter.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/RasterEncoder.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr const char* kTypes[] = {"tif", "gif", "bmp", "pcx", "png", "tga", "jpg"};

CString LowerType(const char* extension)
{
    CString type(extension ? extension : "");
    type.MakeLower();
    return type;
}

// The weights add up to 1, so white stays 255. Pure red, 0xFF0000, gives 0.299 * 255 = 76.2,
// rounded to 76.
uint8_t Grey(uint32_t rgb)
{
    return uint8_t(std::lround(0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * (rgb & 0xFF)));
}

// The nearest entry of the table, remembered: a drawing has few colours.
class CNearestColour {
public:
    explicit CNearestColour(const std::array<uint32_t, 256>& table) : m_table(table) {}
    uint8_t operator()(uint32_t rgb)
    {
        if (const auto found = m_known.find(rgb); found != m_known.end())
            return found->second;
        int best = 0;
        int64_t bestDistance = INT64_MAX;
        for (int i = 0; i < 256; ++i) {
            const auto channel = [&](int shift) {
                const int64_t d = int64_t((rgb >> shift) & 0xFF) - int64_t((m_table[size_t(i)] >> shift) & 0xFF);
                return d * d;
            };
            const int64_t distance = channel(16) + channel(8) + channel(0);
            // Strictly smaller, so of equally near entries the one with the lowest index wins.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        // Once the memory is full, further colours are searched for each time; the result is the
        // same, only slower.
        if (m_known.size() < kRemembered)
            m_known.emplace(rgb, uint8_t(best));
        return uint8_t(best);
    }

private:
    static constexpr size_t kRemembered = 65536;
    // Held by reference: the table must outlive this object.
    const std::array<uint32_t, 256>& m_table;
    std::unordered_map<uint32_t, uint8_t> m_known;
};

}  // namespace

CRasterFile::CRasterFile() = default;

CRasterFile::~CRasterFile() = default;

bool CRasterFile::IsKnownType(const char* extension)
{
    const CString type = LowerType(extension);
    return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* t) { return type == t; });
}

// The reason is taken by value because Open also passes error itself as the reason. The encoder
// goes before the writer whose temporary path it was given. The constant false lets callers return
// the call directly.
bool CRasterFile::Fail(CString& error, CString reason)
{
    error = reason;
    m_encoder.reset();
    m_file.reset();
    return false;
}

bool CRasterFile::Open(const char* path, const char* extension, const Format& format, CString& error)
{
    m_encoder.reset();
    m_file.reset();
    m_rowsWritten = 0;
    if (!IsKnownType(extension))
        return Fail(error, "no writer for this file type");
    if (format.width < 1 || format.height < 1 || format.colourMode < 0 || format.colourMode > 3 ||
        format.dotsPerInch <= 0 || format.dotsPerInch > 65535)
        return Fail(error, "nothing to write");
    m_format = format;
    try {
        m_file = std::make_unique<CSafeFileWriter>(path);
    } catch (const CFileException& e) {
        return Fail(error, e.what());
    }
    m_encoder = MakeRasterEncoder(LowerType(extension), m_file->GetTempPath(), format, error);
    if (!m_encoder)
        return Fail(error, error);
    return true;
}

bool CRasterFile::WriteRows(const CBitmap& band, int rows, CString& error)
{
    if (!m_encoder)
        return Fail(error, "the file is not open");
    const int64_t width = m_format.width;
    // Checked before a row is encoded, so a band that does not fit adds nothing. A band wider than
    // the picture is allowed; its columns beyond the picture's width are ignored.
    if (rows < 0 || rows > band.GetHeight() || band.GetWidth() < width || m_rowsWritten + rows > m_format.height)
        return Fail(error, "the rows do not fit the picture");
    const bool colour = m_format.colourMode == 3;
    std::vector<uint8_t> samples(size_t(width) * (colour ? 3 : 1));
    // The remembered colours last for this call only; the next band starts afresh.
    CNearestColour nearest(m_format.palette);
    std::vector<uint32_t> copied;
    for (int y = 0; y < rows; ++y) {
        const uint32_t* pixels = band.GetArgbRow(y);
        // Without direct access to the row, its pixels are fetched one by one into a buffer reused
        // for later rows.
        if (!pixels) {
            copied.resize(size_t(width));
            for (int64_t x = 0; x < width; ++x)
                copied[size_t(x)] = band.GetArgb(int32_t(x), y);
            pixels = copied.data();
        }
        for (int64_t x = 0; x < width; ++x) {
            // Drops the alpha byte, so 0x00FFFFFF counts as white just as 0xFFFFFFFF does.
            const uint32_t rgb = pixels[x] & kWhite;
            switch (m_format.colourMode) {
            case 0:
                samples[size_t(x)] = rgb == kWhite ? 0 : 1;
                break;
            case 1:
                samples[size_t(x)] = Grey(rgb);
                break;
            case 2:
                samples[size_t(x)] = nearest(rgb);
                break;
            default:
                samples[size_t(x) * 3] = uint8_t(rgb >> 16);
                samples[size_t(x) * 3 + 1] = uint8_t(rgb >> 8);
                samples[size_t(x) * 3 + 2] = uint8_t(rgb);
                break;
            }
        }
        if (!m_encoder->Row(samples.data()))
            return Fail(error, "the file could not be written");
        ++m_rowsWritten;
    }
    return true;
}

bool CRasterFile::Commit(CString& error)
{
    if (!m_encoder || m_rowsWritten != m_format.height)
        return Fail(error, "the picture is not complete");
    if (!m_encoder->Finish())
        return Fail(error, "the file could not be written");
    // The encoder is released before the commit, so that it no longer exists when its output is
    // put over the target.
    m_encoder.reset();
    try {
        m_file->Commit();
    } catch (const CFileException& e) {
        return Fail(error, e.what());
    }
    m_file.reset();
    return true;
}
