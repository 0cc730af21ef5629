// What texts and attributes show and the style they show it in.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/EntityOptions.h"
#include "drawing/entities/TextControlCodes.h"

#include "core/Tolerances.h"

// Reads and changes the content and style of texts, path texts and attributes. GetTextStyle
// returns a pointer into the entity's own record, and ApplyTextStyle writes through it. After a
// change a path text is fitted and offset again, while the others get a new frame. An attribute
// gives its value when m_flags[0] is 1, otherwise its tag.
CString CTLXCurve::GetTextContent() const
{
    if (m_kind == kText || m_kind == kTextPath)
        if (const auto* text = GetKindDataAs<CCurveTextData>())
            return text->m_text;
    if (m_kind == kAttribute)
        if (const CCurveAttributeData* attribute = GetAttributeData())
            return attribute->m_flags[0] == 1 ? attribute->m_value : attribute->m_tag;
    return CString();
}

bool CTLXCurve::HasText() const
{
    // Dimensions count here although GetTextStyle returns null for them, so true does not promise
    // a style.
    return m_kind == kText || m_kind == kTextPath || m_kind == kAttribute || IsDimension();
}

CTextStyle* CTLXCurve::GetTextStyle() const
{
    if (m_kind == kText || m_kind == kTextPath)
        if (auto* text = GetKindDataAs<CCurveTextData>())
            return &text->m_style;
    if (m_kind == kAttribute)
        if (CCurveAttributeData* attribute = GetAttributeData())
            return &attribute->m_style;
    return nullptr;
}

CString CTLXCurve::GetTextStyleName() const
{
    const CTextStyle* style = GetTextStyle();
    return style ? style->m_name : CString();
}

// A style that fixes no height leaves the text's own.
void CTLXCurve::ApplyTextStyle(const CTextStyle& source)
{
    CTextStyle* style = GetTextStyle();
    if (!style)
        return;
    // Taken before the style is overwritten. A source height of 0 keeps an own height of 2.5; if
    // both are below the tolerance, the default applies.
    float height = style->m_height;
    if (source.m_height >= kLengthTolMm)
        height = source.m_height;
    else if (height < kLengthTolMm)
        height = static_cast<float>(g_DefaultTextHeight);
    *style = source;
    style->m_height = height;
    if (m_kind == kTextPath) {
        FitText14();
        RebuildText14();
    } else {
        BuildTextFrame();
    }
    MarkGeometryChanged();
}

void CTLXCurve::SetTextString(const char* string)
{
    auto* text = GetKindDataAs<CCurveTextData>();
    if (!text || (m_kind != kText && m_kind != kTextPath))
        return;
    text->m_text = ReplaceTextControlCodes(string ? string : "");
    if (m_kind == kTextPath) {
        text->m_text = RemoveUnderlineCodes(text->m_text);
        // The fit comes first, because RebuildText14 takes its offset from the height the fit may
        // change.
        FitText14();
        RebuildText14();
    } else {
        BuildTextFrame();
    }
    MarkGeometryChanged();
}
