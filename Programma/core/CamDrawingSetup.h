#pragma once

#include <cstdint>

class CFile;

// The setup record of a CAM drawing: the stock block to be milled and the
// drawing's own tolerance. Stored form: version text "v1.00" (counted
// string), then reserved 1, reserved 2, block width, height and thickness
// (doubles), the Z origin (int32) and the tolerance (double), little-endian.
class CCamDrawingSetup
{
public:
    static constexpr const char* kVersion = "v1.00";

    // The tolerance starts as the current drawing tolerance.
    CCamDrawingSetup();

    int Write(CFile& file) const;
    // 1 on success; 0 for a record of a newer program or a damaged one (the
    // record is then unchanged).
    int Read(CFile& file);

    double m_Reserved1 = 0.0;
    double m_Reserved2 = 0.0;
    double m_BlockWidth = 300.0;      // along X, millimetres
    double m_BlockHeight = 200.0;     // along Y, millimetres
    double m_BlockThickness = 20.0;   // millimetres
    int32_t m_ZOrigin = 0;            // as the CAM document dialog sets it
    double m_Tolerance;
};
