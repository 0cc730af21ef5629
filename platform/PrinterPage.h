#pragma once

#include "platform/CString.h"

#include <cstdint>

// A printer's settings record as drawing files keep it: the first 148 bytes
// of a Windows device mode (device name in 32 bytes, then 16-bit version,
// driver version, size, driver extra, 32-bit field mask, then the 16-bit
// orientation, paper size code, paper length and width in tenths of a
// millimetre ...), zeros when no printer was known.
constexpr int kPrinterSettingsBytes = 148;

// The page a printer with these settings prints on, millimetres: the paper
// the settings name (by size code, or by length and width), turned for a
// landscape orientation. Without a paper in the settings, the page of a PDF
// file, A4 portrait.
struct CPrinterPage
{
    double widthMm = 210.0;
    double heightMm = 297.0;
    bool landscape = false;
};
CPrinterPage GetPrinterPage(const uint8_t settings[kPrinterSettingsBytes]);

// The printer's name in the settings, UTF-8: the device-name bytes up to
// their first NUL, all 32 when none ends them. Empty when no printer was
// known.
constexpr int kPrinterNameBytes = 32;
CString GetPrinterName(const uint8_t settings[kPrinterSettingsBytes]);

// Writes the printer's name (cut to 31 bytes) and the page into the
// settings, as the paper's size code when a listed paper has its size, and
// always as its length and width; every other byte stays.
void SetPrinterSettings(uint8_t settings[kPrinterSettingsBytes], const char* name, const CPrinterPage& page);
