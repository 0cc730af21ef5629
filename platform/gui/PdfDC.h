#pragma once

#include "platform/gui/CDC.h"

#include <memory>

class QPdfWriter;

// A printing surface writing a PDF file: pages of the given size in
// millimetres at the given resolution, without margins.
class CPdfDC : public CDC
{
public:
    CPdfDC(const char* path, double pageWidthMm, double pageHeightMm, int dotsPerInch);
    ~CPdfDC() override;

    // False when the file could not be opened.
    bool IsOpen() const;
    bool NewPage();

private:
    std::unique_ptr<QPdfWriter> m_writer;
};
