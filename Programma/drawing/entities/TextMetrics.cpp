#include "drawing/entities/TextMetrics.h"

#include <string_view>
#include <utility>

namespace {

constexpr double kNominalAdvance = 60.0;  // per character at height 100
constexpr double kNominalAscent = 0.8;
constexpr double kNominalDescent = 0.2;

// Characters drawn: UTF-8 lead bytes, the "%%u" underline codes left out.
int CountDrawnCharacters(std::string_view text)
{
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && text.compare(i, 3, "%%u") == 0) {
            i += 2;
            continue;
        }
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u)
            ++count;
    }
    return count;
}

TextMeasurer& CurrentMeasurer()
{
    static TextMeasurer measurer;
    return measurer;
}

} // namespace

void SetTextMeasurer(TextMeasurer measurer)
{
    CurrentMeasurer() = std::move(measurer);
}

std::optional<CTextMetrics> MeasureText(const CString& text, const CTextStyle& style)
{
    const TextMeasurer& measurer = CurrentMeasurer();
    if (!measurer)
        return std::nullopt;
    return measurer(text, style);
}

CTextMetrics NominalTextMetrics(const CString& text)
{
    return {kNominalAdvance * CountDrawnCharacters(text.view()), kNominalAscent, kNominalDescent};
}
