/*
 * Keeps a background picture as a stored section (TIFF bytes, placement, fade colour) and as
 * members derived from it: picture info, palette, scale, transform and a rendered display. Load
 * takes in new bytes, while Reload rebuilds the members from the bytes already stored. Both finish
 * in Fit, which maps the pixel rectangle onto the placement. After Reload the display is empty
 * until RenderDisplay fills it.
 */
#include "drawing/document/BackgroundRaster.h"

#include "core/CalibrationSettings.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr unsigned IDS_IMPOSSIBLE_TO_OPEN_FILE = 63908;

uint8_t Channel(COLORREF colour, int shift)
{
    return static_cast<uint8_t>(colour >> shift & 0xFF);
}

// 255 - (255 - unfaded) * (1 - towards / 255), truncated.
uint8_t Lighten(uint8_t unfaded, uint8_t towards)
{
    // Channel 100 towards 128 gives 177; towards 0 it stays 100, and towards 255 it becomes white.
    return static_cast<uint8_t>(255.0 - (255.0 - unfaded) * (1.0 - towards / 255.0));
}

} // namespace

bool CBackgroundRaster::Load(std::vector<uint8_t> tiffBytes, double unitsPerPixel, const CString& sourcePath,
                             CString* whyNot)
{
    std::optional<CRasterImageInfo> info = CRasterImageInfo::ReadTiff(tiffBytes);
    CString error = "not a TIFF picture";
    CRasterDisplay display;
    // Its size alone does not make a picture: the pixels must be readable too.
    if (!info || !display.Render(tiffBytes, error)) {
        if (whyNot)
            *whyNot = error;
        return false;
    }
    // The old picture goes only now that the new one has proved readable, so a failed Load changes
    // nothing. The new members must be set after this, as Remove resets them all.
    Remove();
    m_stored->image = std::move(tiffBytes);
    m_info = std::move(info);
    m_display = std::move(display);
    m_sourcePath = sourcePath;
    m_palette = m_info->palette;
    Place(unitsPerPixel);
    return true;
}

bool CBackgroundRaster::Reload(bool newPlacement, double unitFactor)
{
    m_info = CRasterImageInfo::ReadTiff(m_stored->image);
    if (!m_info)
        return false;
    m_palette = m_info->palette;
    m_paletteSaved = false;
    m_appliedGrey = -1;
    m_display = CRasterDisplay();
    m_resolution = m_info->dotsPerInch;
    // 300 dots per inch give about 0.085 mm per pixel; a picture without a resolution counts as 1
    // mm per pixel.
    double mmPerPixel = m_resolution > 0.0 ? kMmPerInch / m_resolution : 1.0;
    if (!m_sourcePath.IsEmpty())
        mmPerPixel = CCalibrationSettings().GetPixelDimension(mmPerPixel, m_sourcePath);
    m_scale = mmPerPixel / unitFactor;
    if (newPlacement) {
        Place(m_scale);
        return true;
    }
    // The stored placement wins over the resolution: 200 units across 1000 pixels give 0.2.
    m_scale = m_stored->placement.Width() / m_info->width;
    Fit();
    return true;
}

void CBackgroundRaster::Place(double unitsPerPixel)
{
    m_scale = unitsPerPixel;
    m_stored->placement.SetFromCorners(0.0, 0.0, m_info->width * unitsPerPixel, m_info->height * unitsPerPixel);
    Fit();
}

void CBackgroundRaster::Fit()
{
    m_pixelRect = {0, 0, static_cast<int32_t>(m_info->width), static_cast<int32_t>(m_info->height)};
    m_placementCopy = m_stored->placement;
    m_transform = CViewTransform();
    m_transform.FitBox(m_pixelRect, m_stored->placement, false, 0);
}

void CBackgroundRaster::Remove()
{
    *m_stored = CRasterSection();
    *this = CBackgroundRaster(*m_stored);
}

void CBackgroundRaster::SetFade(COLORREF colour, bool grey)
{
    if (!HasImage())
        return;
    if (!m_paletteSaved) {
        // Each fade starts from this unfaded copy, so repeated fades do not add up.
        m_savedPalette = m_palette;
        m_paletteSaved = true;
    }
    for (size_t i = 0; i < m_palette.size(); ++i)
        m_palette[i] = grey ? FadeGreyTowards(m_savedPalette[i], colour) : FadeTowards(m_savedPalette[i], colour);
    m_stored->fadeColor = colour;
    m_display.Fade(colour, grey);
}

bool CBackgroundRaster::RenderDisplay(bool applyFade, bool grey, const CString& fileName)
{
    if (m_display.IsRendered())
        return true;
    if (!HasImage() || m_displayFailed)
        return false;
    CString error;
    if (!m_display.Render(m_stored->image, error)) {
        // Remembered so that later calls fail quietly instead of showing the message again.
        m_displayFailed = true;
        Reporter().ShowMessage(LoadResString(IDS_IMPOSSIBLE_TO_OPEN_FILE) + fileName + " (" + error + ")",
                               MessageKind::Warning);
        return false;
    }
    if (applyFade)
        m_display.Fade(m_stored->fadeColor, grey);
    return true;
}

CBackgroundRaster::Rgb CBackgroundRaster::FadeTowards(const Rgb& unfaded, COLORREF colour)
{
    return {Lighten(unfaded.red, Channel(colour, 0)), Lighten(unfaded.green, Channel(colour, 8)),
            Lighten(unfaded.blue, Channel(colour, 16))};
}

CBackgroundRaster::Rgb CBackgroundRaster::FadeGreyTowards(const Rgb& unfaded, COLORREF colour)
{
    // Grey 90 towards (128, 128, 128): s is 128, v is 44, d is 83, and each channel becomes 213.
    // Towards black, s is 0 and the plain grey 90 remains.
    const double s = (Channel(colour, 0) + Channel(colour, 8) + Channel(colour, 16)) / 3.0;
    const int grey = (unfaded.red + unfaded.green + unfaded.blue) / 3;
    const int v = static_cast<int>(grey * (255.0 - s) / 255.0) & 0xFF;
    const double d = 255.0 - (v + s);
    auto channel = [d](uint8_t towards) { return static_cast<uint8_t>(255.0 - (1.0 - towards / 255.0) * d); };
    return {channel(Channel(colour, 0)), channel(Channel(colour, 8)), channel(Channel(colour, 16))};
}
