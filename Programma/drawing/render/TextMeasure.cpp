/*
 * Turns a style and a height into a font, selects it into one shared off-screen device context and
 * reads widths and metrics from there. Every measurement goes through the function-local cache and
 * must hold its lock from selecting the font until the last value is read, because the next
 * selection changes the same context. The entity model reaches this code through the measurer
 * installed at the end.
 */
#include "drawing/render/TextMeasure.h"

#include "drawing/entities/TextControlCodes.h"
#include "drawing/entities/TextMetrics.h"
#include "drawing/styles/TextStyle.h"

#include "core/StringMapFile.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CFont.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/MemoryDC.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace {

constexpr double kTallestFontPixels = 10000.0;
constexpr double kReferenceHeight = 100.0;
// Past this many fonts the cache starts again: a drawing uses a handful.
constexpr size_t kMostCachedFonts = 512;

using FontKey = std::tuple<std::string, int32_t, int32_t, uint8_t>;  // face, height, weight, italic

// One surface to measure on and the fonts made so far; the lock keeps
// measuring from worker threads (frames rebuilt while loading) apart.
class CFontCache
{
public:
    CFontCache() : m_pixel(1, 1), m_dc(m_pixel) {}

    std::mutex& Lock() { return m_lock; }

    // Returns the shared context with the wanted font selected, making the font only on a key not
    // seen before. The reference is good only while the caller holds Lock(), since another Select
    // would swap the font under it.
    CDC& Select(const LOGFONT& description)
    {
        const FontKey key{description.lfFaceName, description.lfHeight, description.lfWeight,
                          description.lfItalic};
        auto found = m_fonts.find(key);
        if (found == m_fonts.end()) {
            if (m_fonts.size() >= kMostCachedFonts)
                m_fonts.clear();
            found = m_fonts.emplace(key, CFont(description)).first;
        }
        m_dc.SelectObject(found->second);
        return m_dc;
    }

private:
    std::mutex m_lock;
    CBitmap m_pixel;
    CMemoryDC m_dc;
    std::map<FontKey, CFont> m_fonts;
};

// The GUI application has to exist before the first call constructs the cache, whose members are a
// bitmap and a device context.
CFontCache& Cache()
{
    EnsureGuiApplication();
    static CFontCache cache;
    return cache;
}

LOGFONT StyleFont(const char* face, int32_t height, int32_t weight, bool italic)
{
    LOGFONT description;
    SetFaceName(description, face);
    description.lfHeight = height;
    description.lfWeight = weight;
    description.lfItalic = italic ? 1 : 0;
    description.lfCharSet = 1;
    return description;
}

bool IsBold(const CTextStyle& style)
{
    return style.m_fontStyle == kFontBold || style.m_fontStyle == kFontBoldItalic;
}

bool IsItalic(const CTextStyle& style)
{
    return style.m_fontStyle == kFontItalic || style.m_fontStyle == kFontBoldItalic;
}

// Ascent and descent become fractions of the height, so 90 pixels give 0.9, while the width stays
// in pixels at height 100.
CTextMetrics MeasureAtReference(const CString& text, const CTextStyle& style)
{
    TEXTMETRIC metrics;
    const CSize extent = MeasureStyledText(text, style, kReferenceHeight, &metrics);
    return {double(extent.cx), metrics.tmAscent / kReferenceHeight, metrics.tmDescent / kReferenceHeight};
}

}  // namespace

CSize MeasureStyledText(const CString& text, const CTextStyle& style, double height, TEXTMETRIC* metrics)
{
    // Cleared before the range check, so the early return leaves zeros and not the caller's old
    // values.
    if (metrics)
        *metrics = TEXTMETRIC();
    const double pixels = height * g_FontSizeCorrections.GetFontSizeFactor(style.m_face);
    // Written as a negated range so that NaN, for which both comparisons are false, is turned away
    // too.
    if (!(pixels >= 1.0 && pixels <= kTallestFontPixels))
        return CSize{};
    const CString shown = RemoveUnderlineCodes(text);
    CFontCache& cache = Cache();
    const std::lock_guard<std::mutex> guard(cache.Lock());
    // A negative height asks for the em height instead of the cell height. Rounding to whole
    // pixels also lets nearly equal heights share one cached font.
    CDC& dc = cache.Select(StyleFont(style.m_face, -int32_t(std::lround(pixels)), IsBold(style) ? 900 : 0,
                                     IsItalic(style)));
    if (metrics)
        dc.GetTextMetrics(*metrics);
    return dc.GetTextExtent(shown, shown.GetLength());
}

bool CreateStyleFont(const char* face, double& descent, double& ascent)
{
    CFontCache& cache = Cache();
    const std::lock_guard<std::mutex> guard(cache.Lock());
    TEXTMETRIC metrics;
    // Uses the bare face without the size factor that MeasureStyledText applies.
    cache.Select(StyleFont(face, -int32_t(kReferenceHeight), 100, false)).GetTextMetrics(metrics);
    descent = metrics.tmDescent / kReferenceHeight;
    ascent = metrics.tmAscent / kReferenceHeight;
    return metrics.tmAscent > 0;
}

void InstallStyledTextMeasurer()
{
    SetTextMeasurer(MeasureAtReference);
}
