#pragma once

#include "drawing/entities/BridgeList.h"

#include "platform/Archive.h"

#include <cstdint>
#include <memory>

class CFile;
class CTLXCurves;

// The CAM machining record of an entity: the display attributes it had
// before it became a CAM part, its bridges, the paths the toolpaths
// generated for it, the tolerance of its approximation and, for a tool
// move, the move's heights and flags.
//
// Stream form, after the entity record's marker byte 1: version text
// "v1.00"; saved layer, line type, line weight and colour (int16 each),
// saved line-type scale (float), saved fill colour (int16), saved fill
// transparency and fill flag (a byte each, in that order), saved hatch style
// (int16), saved hatch scale and angle (doubles), approximated (int32) and
// its tolerance (double); the generated paths, work paths and plunge points
// as three curve-list streams; the bridge list; the move's heights before
// and after (doubles) and its rapid, special and set flags (a byte each).
class CCurveCamData
{
public:
    CCurveCamData();
    virtual ~CCurveCamData();
    CCurveCamData(const CCurveCamData&) = delete;
    CCurveCamData& operator=(const CCurveCamData&) = delete;

    // Deep copy: every field but the move-set flag, the bridges and copies
    // of the generated collections with their units.
    void Copy(const CCurveCamData& other);
    // Gives the generated collections the owning entity's drawing tolerance.
    void SetTolerance(double tolerance);

    // False (the stream unusable) when a generated path cannot be written.
    bool Write(CFile& file, StreamPurpose purpose) const;
    // False after its message (a newer version, a refused collection);
    // CArchiveException on damage.
    bool Read(CFile& file, StreamPurpose purpose);

    int16_t m_savedLayer = 0;
    int16_t m_savedLineType = -1;
    int16_t m_savedLineWeight = -1;
    int16_t m_savedColor = -1;
    float m_savedLineTypeScale = 1.0f;
    int16_t m_savedFillColor = -1;   // regions only
    uint8_t m_savedFillFlag = 1;
    uint8_t m_savedFillTransparency = 0;
    int16_t m_savedHatchStyle = -1;
    double m_savedHatchScale = 1.0;
    double m_savedHatchAngle = 0.0;
    int32_t m_approximated = 0;
    double m_approximationTolerance = 0.0;   // drawing units
    CBridgeList m_bridges;
    std::unique_ptr<CTLXCurves> m_paths;
    std::unique_ptr<CTLXCurves> m_workPaths;
    std::unique_ptr<CTLXCurves> m_plungePoints;
    double m_moveZBefore = 0.0;
    double m_moveZAfter = 0.0;
    uint8_t m_moveRapid = 0;
    uint8_t m_moveSpecial = 0;
    uint8_t m_moveDataSet = 0;
};
