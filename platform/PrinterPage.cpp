/*
 * Translates between a printer settings record, a plain byte array with fields at fixed offsets,
 * and a page in millimetres. Reading starts from the default page, lets a known size code replace
 * it, lets explicit length and width replace that, and turns the result last. Writing goes the
 * other way and stores the paper upright with the orientation beside it. The field mask decides
 * which entries a reader may believe, so both directions keep to it.
 */
#include "platform/PrinterPage.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr int kOrientationOffset = 44;
constexpr int kPaperSizeOffset = 46;
constexpr int kPaperLengthOffset = 48;
constexpr int kPaperWidthOffset = 50;
constexpr int kFieldsOffset = 40;
constexpr uint32_t kFieldOrientation = 0x1;
constexpr uint32_t kFieldPaperSize = 0x2;
constexpr uint32_t kFieldPaperLength = 0x4;
constexpr uint32_t kFieldPaperWidth = 0x8;
constexpr int16_t kLandscape = 2;

struct Paper
{
    int16_t code;
    double width;
    double height;
};

// The paper size codes of the settings record, portrait, millimetres.
constexpr Paper kPapers[] = {
    {1, 215.9, 279.4},   // Letter
    {3, 279.4, 431.8},   // Tabloid
    {5, 215.9, 355.6},   // Legal
    {8, 297.0, 420.0},   // A3
    {9, 210.0, 297.0},   // A4
    {11, 148.0, 210.0},  // A5
    {13, 182.0, 257.0},  // B5
    {66, 420.0, 594.0},  // A2
};

// Joins the bytes low one first, whatever the machine's byte order or the offset's alignment:
// 0x34, 0x12 gives 0x1234.
uint16_t U16(const uint8_t* bytes, int offset)
{
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

void Put16(uint8_t* bytes, int offset, uint16_t value)
{
    bytes[offset] = uint8_t(value & 0xff);
    bytes[offset + 1] = uint8_t(value >> 8);
}

uint32_t U32(const uint8_t* bytes, int offset)
{
    return static_cast<uint32_t>(U16(bytes, offset)) | static_cast<uint32_t>(U16(bytes, offset + 2)) << 16;
}

} // namespace

CPrinterPage GetPrinterPage(const uint8_t settings[kPrinterSettingsBytes])
{
    CPrinterPage page;
    const uint32_t fields = U32(settings, kFieldsOffset);
    if (fields & kFieldPaperSize) {
        const auto code = static_cast<int16_t>(U16(settings, kPaperSizeOffset));
        // An unlisted code changes nothing, so the page keeps its default size.
        for (const Paper& paper : kPapers)
            if (paper.code == code) {
                page.widthMm = paper.width;
                page.heightMm = paper.height;
            }
    }
    const auto length = static_cast<int16_t>(U16(settings, kPaperLengthOffset));
    const auto width = static_cast<int16_t>(U16(settings, kPaperWidthOffset));
    // Both measures must be flagged and positive, as one alone gives no page. They come after the
    // size code and so win over it.
    if ((fields & kFieldPaperLength) && (fields & kFieldPaperWidth) && length > 0 && width > 0) {
        page.widthMm = width / 10.0;
        page.heightMm = length / 10.0;
    }
    page.landscape = (fields & kFieldOrientation) && static_cast<int16_t>(U16(settings, kOrientationOffset)) == kLandscape;
    // The record holds the upright paper, so landscape A4 turns from 210 x 297 into 297 x 210.
    if (page.landscape)
        std::swap(page.widthMm, page.heightMm);
    return page;
}

CString GetPrinterName(const uint8_t settings[kPrinterSettingsBytes])
{
    const auto* name = reinterpret_cast<const char*>(settings);
    size_t length = 0;
    while (length < size_t(kPrinterNameBytes) && name[length] != '\0')
        ++length;
    return Cp1252ToUtf8(std::string_view(name, length));
}

void SetPrinterSettings(uint8_t settings[kPrinterSettingsBytes], const char* name, const CPrinterPage& page)
{
    const std::string stored = Utf8ToCp1252(name ? name : "");
    std::memset(settings, 0, kPrinterNameBytes);
    // At most 31 bytes are copied over the cleared field, which leaves a NUL at its end.
    std::memcpy(settings, stored.data(), std::min(stored.size(), size_t(kPrinterNameBytes - 1)));
    const double shortSide = std::min(page.widthMm, page.heightMm);
    const double longSide = std::max(page.widthMm, page.heightMm);
    // The shape alone decides the orientation; page.landscape is not consulted, and a square page
    // counts as portrait.
    const bool landscape = page.widthMm > page.heightMm;
    int16_t code = 0;
    // Half a millimetre of slack lets rounded sizes match: 216 x 279 still finds code 1.
    for (const Paper& paper : kPapers)
        if (std::fabs(paper.width - shortSide) < 0.5 && std::fabs(paper.height - longSide) < 0.5)
            code = paper.code;
    uint32_t fields = U32(settings, kFieldsOffset) | kFieldOrientation | kFieldPaperLength | kFieldPaperWidth;
    // Without a match the flag is cleared, so a reader does not look up code 0.
    fields = code ? fields | kFieldPaperSize : fields & ~kFieldPaperSize;
    Put16(settings, kFieldsOffset, uint16_t(fields & 0xffff));
    Put16(settings, kFieldsOffset + 2, uint16_t(fields >> 16));
    Put16(settings, kOrientationOffset, landscape ? uint16_t(kLandscape) : 1);
    Put16(settings, kPaperSizeOffset, uint16_t(code));
    // Keeps the value within 1 to 32767, since GetPrinterPage reads it as signed and ignores zero
    // or less: 297 mm becomes 2970.
    const auto tenths = [](double mm) {
        return std::isfinite(mm) ? uint16_t(std::clamp(std::lround(mm * 10.0), 1L, 32767L)) : uint16_t(1);
    };
    Put16(settings, kPaperLengthOffset, tenths(longSide));
    Put16(settings, kPaperWidthOffset, tenths(shortSide));
}
