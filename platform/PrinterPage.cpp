#include "platform/PrinterPage.h"

#include "platform/TextCodec.h"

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

uint16_t U16(const uint8_t* bytes, int offset)
{
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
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
        for (const Paper& paper : kPapers)
            if (paper.code == code) {
                page.widthMm = paper.width;
                page.heightMm = paper.height;
            }
    }
    const auto length = static_cast<int16_t>(U16(settings, kPaperLengthOffset));
    const auto width = static_cast<int16_t>(U16(settings, kPaperWidthOffset));
    if ((fields & kFieldPaperLength) && (fields & kFieldPaperWidth) && length > 0 && width > 0) {
        page.widthMm = width / 10.0;
        page.heightMm = length / 10.0;
    }
    page.landscape = (fields & kFieldOrientation) && static_cast<int16_t>(U16(settings, kOrientationOffset)) == kLandscape;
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
