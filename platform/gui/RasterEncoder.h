#pragma once

#include "platform/gui/RasterFile.h"

#include <cstdint>
#include <memory>

// What the raster file hands its encoder: one row at a time, one byte a
// pixel (black and white: 1 for ink; grey; palette index) or three (red,
// green, blue) in 16M colours.
class CRasterFile::Encoder {
public:
    virtual ~Encoder() = default;
    virtual bool Row(const uint8_t* samples) = 0;
    // After the last row; false when the file is not whole.
    virtual bool Finish() = 0;
};

// The encoder of the type, writing into the file at path; null with the
// reason when the type cannot hold the format or the file cannot be made.
std::unique_ptr<CRasterFile::Encoder> MakeRasterEncoder(const CString& type, const char* path,
                                                        const CRasterFile::Format& format, CString& error);
