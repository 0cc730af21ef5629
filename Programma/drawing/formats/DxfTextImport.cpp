// TEXT and MTEXT entities of a DXF store into text entities.
#include "drawing/formats/DxfEntityImport.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/TextStyle.h"

#include <cctype>
#include <cmath>

namespace {

constexpr int32_t kAlignLeftBaseline = 2;

bool IsBlank(const char* text)
{
    for (; *text; ++text)
        if (!std::isspace(static_cast<unsigned char>(*text)))
            return false;
    return true;
}

// A text takes an explicit colour: by layer and by block give the layer's.
struct TextPlacing {
    bool hidden = false;
    int16_t layer = 0;
    int16_t color = 0;
};

TextPlacing PlaceOnLayer(DxfImportContext& context, CTLXCurves& target, const DxfEntityHeader& h)
{
    TextPlacing placing;
    const DxfLayerRecord* layer = context.Layer(h.layer);
    placing.color = h.color;
    if (!layer) {
        if (placing.color >= 256)
            placing.color = 0;
        return placing;
    }
    placing.hidden = layer->on == 0 || (layer->flags & kDxfLayerFrozen);
    if (placing.color == 256 || placing.color == 0)
        placing.color = layer->color;
    placing.layer = context.LayerIndex(target, h.layer);
    return placing;
}

void AddText(CTLXCurves& target, const std::string& text, const CPoint2D& at, double rotation,
             int32_t alignment, const CTextStyle& style, const TextPlacing& placing)
{
    CTLXCurve& entity = *target.AddNew();
    entity.SetText(text.c_str(), at, DxfRadians(rotation), 0.0, style.m_height, alignment, style);
    entity.SetLayer(placing.layer);
    entity.SetColor(placing.color);
}

// What a TEXT and an MTEXT take differently from their own and their
// style's values. An MTEXT's group 41 is the width of its reference
// rectangle, not a width factor: taken as one, it stretched the text as many
// times as the rectangle is wide.
struct TextRules {
    double heightFactor;
    double widthFactorTol;
    bool styleNameAndFlags;
    bool ownWidthFactor;
};
constexpr TextRules kTextRules{1.2, 0.0001, true, true};
constexpr TextRules kMTextRules{1.5, 1e-7, false, false};

float WidthFactor(double value, const TextRules& rules)
{
    return value > rules.widthFactorTol ? static_cast<float>(value) : 1.0f;
}

// Arial (a style's own face) at the text's height, unless its STYLE gives
// the font, the height missing from the text, the slant and the width.
CTextStyle StyleOfText(const DxfImportContext& context, const DxfTextRecord& r, const DxfPlacement& placement,
                       const TextRules& rules)
{
    CTextStyle style;
    style.m_name = "FromDxf";
    double height = placement.scaleY * r.height * rules.heightFactor;
    style.m_widthFactor = rules.ownWidthFactor ? WidthFactor(r.widthFactor, rules) : 1.0f;
    style.m_obliqueAngle = 0.0f;
    if (const DxfTextStyleRecord* dxf = context.TextStyle(r.style)) {
        if (height <= 0.0)
            height = placement.scaleY * dxf->fixedHeight * rules.heightFactor;
        style.m_face = DxfFontFace(dxf->fontFile);
        style.m_obliqueAngle = static_cast<float>(DxfRadians(dxf->obliqueAngle));
        style.m_widthFactor = WidthFactor(dxf->widthFactor, rules);
        if (rules.styleNameAndFlags) {
            if (dxf->name[0])
                style.m_name = dxf->name;
            style.m_backwards = (dxf->generationFlags & 2) ? 1 : 0;
            style.m_upsideDown = (dxf->generationFlags & 4) ? 1 : 0;
        }
    }
    style.m_height = static_cast<float>(height);
    return style;
}

void AppendUtf8(std::string& out, unsigned codePoint)
{
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
}

}  // namespace

void ConvertDxfText(DxfImportContext& context, CTLXCurves& target, const DxfEntityHeader& header,
                    const DxfTextRecord& r, const DxfPlacement& placement)
{
    if (header.deleted != 0 || IsBlank(r.text))
        return;
    const TextPlacing placing = PlaceOnLayer(context, target, header);
    if (placing.hidden)
        return;
    const CTextStyle style = StyleOfText(context, r, placement, kTextRules);
    const int32_t alignment = DxfAlignmentCode(r.justification);
    const CPoint2D at = DxfPlace(placement, alignment == kAlignLeftBaseline ? r.insertion : r.second);
    AddText(target, r.text, at, r.rotation, alignment, style, placing);
}

void ConvertDxfMText(DxfImportContext& context, CTLXCurves& target, const DxfEntityHeader& header,
                     const DxfTextRecord& r, const DxfPlacement& placement)
{
    if (header.deleted != 0)
        return;
    const TextPlacing placing = PlaceOnLayer(context, target, header);
    if (placing.hidden)
        return;
    const std::vector<std::string> lines = SplitMTextLines(DecodeDxfControlCodes(r.text));
    const CTextStyle style = StyleOfText(context, r, placement, kMTextRules);
    AddText(target, lines.front(), DxfPlace(placement, r.insertion), r.rotation, DxfAlignmentCode(r.justification),
            style, placing);
}

std::string DecodeDxfControlCodes(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 2 >= text.size() || text[i + 1] != '%') {
            out += text[i];
            continue;
        }
        const char code = text[i + 2];
        i += 2;
        switch (code) {
        case '%': out += '%'; break;
        case 'c': case 'C': AppendUtf8(out, 216); break;
        case 'd': case 'D': AppendUtf8(out, 176); break;
        case 'p': case 'P': AppendUtf8(out, 177); break;
        case 'o': case 'O': case 'u': case 'U': break;
        default: out += code; break;
        }
    }
    return out;
}

std::vector<std::string> SplitMTextLines(const std::string& text)
{
    std::string plain;
    for (const char c : text)
        if (c != '{' && c != '}')
            plain += c;
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t paragraph = plain.find("\\P", start);
        lines.push_back(plain.substr(start, paragraph == std::string::npos ? std::string::npos : paragraph - start));
        if (paragraph == std::string::npos)
            break;
        start = paragraph + 2;
    }
    // A formatting code (a backslash up to a semicolon) goes together with
    // everything in front of it; the search starts again on what is left, so
    // codes that follow one another all go.
    for (std::string& line : lines) {
        size_t position = 0;
        for (size_t slash; (slash = line.find('\\', position)) != std::string::npos;) {
            const size_t semicolon = line.find(';', slash + 1);
            if (semicolon == std::string::npos) {
                position = slash + 1;
                continue;
            }
            line = line.substr(semicolon + 1);
            position = 0;
        }
    }
    return lines;
}
