// Printer settings of any bytes, as a drawing's layout keeps them: the page
// they name is a size some paper has, and the printer name is what the
// bytes hold up to their first NUL, never more than the name's 32 bytes.

#include "ReaderPromises.h"

#include "platform/PrinterPage.h"

#include <cmath>
#include <cstring>

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint8_t settings[kPrinterSettingsBytes] = {};
    std::memcpy(settings, data, std::min(size, sizeof settings));
    const CPrinterPage page = GetPrinterPage(settings);
    Require(std::isfinite(page.widthMm) && page.widthMm > 0 && page.widthMm <= 3276.7 &&
                std::isfinite(page.heightMm) && page.heightMm > 0 && page.heightMm <= 3276.7,
            "a page no paper has");
    const CString name = GetPrinterName(settings);
    Require(name.GetLength() <= 3 * kPrinterNameBytes, "a printer name longer than its bytes");
    Require(name.Find('\0') < 0, "a printer name holding a NUL");
    return 0;
}
