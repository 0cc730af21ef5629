#pragma once

#include "drawing/entities/BridgeList.h"

#include <cstdint>
#include <memory>

class CTLXCurves;

// The CAM machining record of an entity: the display indices it had before
// it became a toolpath outline, its bridges and its generated paths.
class CCurveCamData
{
public:
    CCurveCamData();
    virtual ~CCurveCamData();
    CCurveCamData(const CCurveCamData&) = delete;
    CCurveCamData& operator=(const CCurveCamData&) = delete;

    // Deep copy: bridges and copies of the generated collections.
    void Copy(const CCurveCamData& other);

    int16_t m_savedLayer = 0;
    int16_t m_savedLineType = -1;
    int16_t m_savedHatchStyle = -1;
    CBridgeList m_bridges;
    std::unique_ptr<CTLXCurves> m_paths;
    std::unique_ptr<CTLXCurves> m_workPaths;
    std::unique_ptr<CTLXCurves> m_plungePoints;
};
