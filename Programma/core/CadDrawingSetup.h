#pragma once

class CFile;

// The setup record of a CAD drawing: the drawing's own tolerance, which
// becomes the current drawing tolerance while its window is active.
// Stored form: version text "v1.01" (counted string), reserved 1, reserved 2
// and the tolerance as doubles, little-endian; records of version "v1.00"
// have no tolerance.
class CCadDrawingSetup
{
public:
    static constexpr const char* kVersion = "v1.01";

    // The tolerance starts as the current drawing tolerance.
    CCadDrawingSetup();

    int Write(CFile& file) const;
    // 1 on success; 0 for a record of a newer program or a damaged one (the
    // record is then unchanged).
    int Read(CFile& file);

    double m_Reserved1 = 0.0;
    double m_Reserved2 = 0.0;
    double m_Tolerance;
};
