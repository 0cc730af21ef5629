#pragma once

#include "drawing/entities/CurveKindData.h"
#include "drawing/styles/StoredFieldIO.h"

#include "core/Point2D.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>

class CArchive;
class CTLXCurves;

// Kind 28: a printing layout, everything the print layout sheet edits. The
// entity's geometry is the area's frame; the page tiles are rebuilt, never
// stored.
class CPrintAreaData : public CCurveKindData
{
public:
    static constexpr int kDeviceModeBytes = 148;

    CPrintAreaData();
    ~CPrintAreaData() override;
    CPrintAreaData(const CPrintAreaData&) = delete;
    CPrintAreaData& operator=(const CPrintAreaData&) = delete;

    void CopyFrom(const CPrintAreaData& other);
    void SetTolerance(double tolerance) override;

    // Paper millimetres to drawing units (value / unit factor × scale) and back.
    double PaperToDrawingUnits(double value) const;
    double DrawingToPaper(double value) const;
    // The page of the stored printer settings, millimetres; false, nothing
    // set, when the area prints to a raster file.
    bool GetPrinterPage(double& width, double& height, bool& landscape) const;
    // The raster output's size and margins in dots at its resolution.
    void GetSizesInDots(int& width, int& height, int& marginX, int& marginY) const;

    // After the entity's frame, without a version text. Damage throws
    // CArchiveException; nothing else refuses a record.
    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

    CString m_name;
    CString m_description;
    uint8_t m_defaultFlag = 0;       // a default print area
    uint8_t m_printFullDrawing = 0;  // the frame follows the drawing extents
    uint8_t m_current = 0;
    CString m_formatName;            // empty for a custom paper format
    uint8_t m_hideBoxGrips = 0;
    double m_width = 0.0;            // on paper, millimetres
    double m_height = 0.0;
    CPoint2D m_centre;               // drawing units
    double m_rotation = 0.0;
    uint8_t m_applyClipping = 1;
    uint8_t m_printCentered = 0;
    double m_leftMargin = 0.0;       // millimetres
    double m_bottomMargin = 0.0;
    double m_scale = 1.0;            // 1 : N
    double m_unitFactor = 1.0;       // millimetres per drawing unit
    double m_tileOverlapX = 10.0;
    double m_tileOverlapY = 10.0;
    uint8_t m_fanfold = 0;
    uint8_t m_tileMarkers = 1;
    uint8_t m_firstCellTopLeft = 1;
    uint8_t m_deviceMode[kDeviceModeBytes] = {};  // the printer's settings as the platform keeps them
    uint8_t m_printOnRasterFile = 0;
    CString m_rasterFileName;
    CString m_rasterFileType = "tif";
    int16_t m_rasterColours = 3;
    int16_t m_rasterResolution = 150;  // dots per inch
    double m_rasterMarginX = 10.0;     // millimetres
    double m_rasterMarginY = 10.0;
    uint8_t m_forceBlack = 0;
    std::unique_ptr<CTLXCurves> m_pageTiles;

private:
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_name)(s.m_description)(s.m_defaultFlag)(s.m_printFullDrawing)(s.m_current);
        io(s.m_formatName)(s.m_hideBoxGrips)(s.m_width)(s.m_height)(s.m_centre)(s.m_rotation);
        io(s.m_applyClipping)(s.m_printCentered)(s.m_leftMargin)(s.m_bottomMargin)(s.m_scale);
        io(s.m_unitFactor)(s.m_tileOverlapX)(s.m_tileOverlapY)(s.m_fanfold)(s.m_tileMarkers);
        io(s.m_firstCellTopLeft);
        for (auto& byte : s.m_deviceMode)
            io(byte);
        io(s.m_printOnRasterFile)(s.m_rasterFileName)(s.m_rasterFileType)(s.m_rasterColours);
        io(s.m_rasterResolution)(s.m_rasterMarginX)(s.m_rasterMarginY)(s.m_forceBlack);
    }
};
