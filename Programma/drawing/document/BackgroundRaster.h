#pragma once

#include "drawing/document/RasterDisplay.h"
#include "drawing/formats/RasterSection.h"
#include "drawing/styles/ColorPalette.h"

#include "core/BoundingBox.h"
#include "core/ViewTransform.h"
#include "platform/CString.h"
#include "platform/gui/RasterImageInfo.h"

#include <cstdint>
#include <optional>
#include <vector>

// The background picture of a drawing as it is placed and shown: its
// stored section (the encoded image, placement and fade colour), what is
// read of the image, its scale in drawing units and its display, faded
// toward a colour.
class CBackgroundRaster
{
public:
    using Rgb = CRasterImageInfo::Rgb;

    // Over the stored section, which must outlive it.
    explicit CBackgroundRaster(CRasterSection& stored) : m_stored(&stored) {}

    CRasterSection& Stored() { return *m_stored; }
    const CRasterSection& Stored() const { return *m_stored; }
    bool HasImage() const { return m_stored->HasImage(); }
    // A new picture of that many drawing units per pixel, placed with its
    // lower left corner at the origin, decoded for painting. False, nothing
    // changed and the reason given, when the bytes are no TIFF picture whose
    // pixels this program reads.
    bool Load(std::vector<uint8_t> tiffBytes, double unitsPerPixel, const CString& sourcePath,
              CString* whyNot = nullptr);
    // Takes the picture's size and resolution again: millimetres per pixel
    // from its resolution (1 without one) or the calibration of its source
    // file, the scale in drawing units of the unit factor. A new placement
    // starts at the origin; otherwise the placement stays and gives the scale.
    bool Reload(bool newPlacement, double unitFactor);
    void Remove();

    // Fades the palette toward the colour from the unfaded one (colour 0
    // gives it back), and the display when there is one; CAM drawings show
    // the picture grey.
    void SetFade(COLORREF colour, bool grey);
    static Rgb FadeTowards(const Rgb& unfaded, COLORREF colour);
    static Rgb FadeGreyTowards(const Rgb& unfaded, COLORREF colour);

    // --- Display ---------------------------------------------------------

    // Decodes the picture for painting unless that was done; with applyFade
    // it shows faded toward the fade colour. False without a picture, or
    // when it cannot be decoded: that is reported once (naming the file)
    // and not tried again.
    bool RenderDisplay(bool applyFade, bool grey, const CString& fileName);
    // The display faded toward the colour; the stored fade stays.
    void FadeDisplay(COLORREF colour, bool grey) { m_display.Fade(colour, grey); }
    CRasterDisplay& GetDisplay() { return m_display; }
    const CRasterDisplay& GetDisplay() const { return m_display; }

    const std::optional<CRasterImageInfo>& GetInfo() const { return m_info; }
    const std::vector<Rgb>& GetPalette() const { return m_palette; }
    bool IsPaletteSaved() const { return m_paletteSaved; }

    CString m_sourcePath;          // the picture file, empty for one read from a drawing
    CBoundingBox m_placementCopy;
    CDeviceRect m_pixelRect;       // 0, 0, width, height
    CViewTransform m_transform;    // from the pixel rectangle onto the placement
    double m_scale = 0.0;          // drawing units per pixel
    double m_resolution = 0.0;     // pixels per inch of the picture
    int m_appliedGrey = -1;        // grey level last applied, -1 none

private:
    void Place(double unitsPerPixel);
    void Fit();

    CRasterSection* m_stored;
    std::optional<CRasterImageInfo> m_info;
    std::vector<Rgb> m_savedPalette;
    std::vector<Rgb> m_palette;
    bool m_paletteSaved = false;
    CRasterDisplay m_display;
    bool m_displayFailed = false;
};
