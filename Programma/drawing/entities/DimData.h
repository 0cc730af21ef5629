#pragma once

#include "drawing/entities/CurveKindData.h"
#include "drawing/entities/GkCurvePtr.h"

#include "core/Point2D.h"
#include "core/PointArray.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>

class CPatternPath;
class CTLXCurves;

// What the seven dimension records (kinds 17-23) share after their own
// definition fields: the forced text, the measured value and the caches
// built from the definition (text box, generated entities, pattern paths).
class CDimData : public CCurveKindData
{
public:
    CDimData();
    ~CDimData() override;
    CDimData(const CDimData&) = delete;
    CDimData& operator=(const CDimData&) = delete;

    // Drops what the next drawing rebuilds: the text box of kinds 17-21;
    // frames and leaders empty their pattern paths instead.
    virtual void FreeCaches();

    CString m_forcedText;
    double m_measuredValue = 0.0;
    GkCurvePtr m_textBox;
    std::unique_ptr<CTLXCurves> m_generated;
    std::unique_ptr<CPatternPath> m_patterns[2];

protected:
    // Deep copies of the common part, caches included.
    void CopyCommonFrom(const CDimData& other);
    void EmptyPatterns();
};

struct CDimLinearFields
{
    CPoint2D m_defPoint1, m_defPoint2;
    double m_textOffsetX = 0.0, m_textOffsetY = 0.0;
    CPoint2D m_dimLinePoint1, m_dimLinePoint2;
    double m_dimLineAngle = 0.0, m_rotation = 0.0, m_textAngle = 0.0;
    CPoint2D m_textPosition;
};

struct CDimArcAngleFields
{
    double m_radius = 0.0, m_startAngle = 0.0, m_endAngle = 0.0;
    CPoint2D m_centre;
    double m_textOffset = 0.0, m_dimArcRadius = 0.0, m_textAngle = 0.0;
    CPoint2D m_textPosition;
};

struct CDimOrdinateFields
{
    CPoint2D m_featurePoint, m_leaderPoint;
    double m_textOffset = 0.0;
    uint8_t m_textAngleSet = 0;
    double m_textAngle = 0.0;
};

struct CDimAngularFields
{
    CPoint2D m_defPoints[4];  // two per line
    double m_textOffsetX = 0.0, m_textOffsetY = 0.0;
    CPoint2D m_centre;
    double m_radius = 0.0, m_startAngle = 0.0, m_endAngle = 0.0, m_textAngle = 0.0;
    CPoint2D m_textPosition;
};

struct CDimRadialFields
{
    double m_radius = 0.0, m_textDistance = 0.0, m_radiusAngle = 0.0;
    CPoint2D m_centre;
    int32_t m_textOffset[2] = {0, 0};  // reset together
    double m_textAngle = 0.0;
    CPoint2D m_textPosition;
};

struct CDimFrameFields
{
    CPoint2D m_anchor;
    double m_angle = 0.0;
};

struct CDimLeaderFields
{
    CPointArray m_vertices;
    double m_textAngle = 0.0;
};

// One record class per dimension kind: its definition fields, then the
// common part.
template <typename Fields>
class CDimRecord : public CDimData, public Fields
{
public:
    void CopyFrom(const CDimRecord& other)
    {
        if (&other == this)
            return;
        static_cast<Fields&>(*this) = static_cast<const Fields&>(other);
        CopyCommonFrom(other);
    }
};

class CDimLinearData : public CDimRecord<CDimLinearFields> {};      // kind 17
class CDimArcAngleData : public CDimRecord<CDimArcAngleFields> {};  // kind 18
class CDimOrdinateData : public CDimRecord<CDimOrdinateFields> {};  // kind 19
class CDimAngularData : public CDimRecord<CDimAngularFields> {};    // kind 20
class CDimRadialData : public CDimRecord<CDimRadialFields> {};      // kind 21

// Kinds 22 and 23 keep no text box; their pattern paths are the cache.
class CDimFrameData : public CDimRecord<CDimFrameFields>            // kind 22
{
public:
    void FreeCaches() override { EmptyPatterns(); }
};
class CDimLeaderData : public CDimRecord<CDimLeaderFields>          // kind 23
{
public:
    void FreeCaches() override { EmptyPatterns(); }
};
