#include "resources/TextStyleDlg.h"

#include "resources/ResourceStrings.h"
#include "resources/TextStyleDlgIds.h"

#include "drawing/render/StylePreviews.h"
#include "drawing/styles/TextStyleArray.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"
#include "platform/gui/FontFaces.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/ResourceBitmap.h"
#include "ui/WindowHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using namespace TextStyleDlgIds;

constexpr double kRadiansToDegrees = 180 * 0.3183098861837907;
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kSmallestWidth = 0.1;
constexpr double kLargestWidth = 20.0;
constexpr double kSteepestOblique = 1.0471975511965976;
constexpr int kFontStyles = 4;
constexpr int kFontImageSize = 16;
constexpr COLORREF kImageKey = RgbColor(255, 0, 255);
constexpr UINT kFontImages[] = {366, 367, 544};
constexpr int kScalableImage = 0;
constexpr int kEngravingImage = 2;

// A field's number; the previous value when the text holds none.
double ParsedOr(const CString& text, double previous)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    return end == begin ? previous : value;
}

}  // namespace

double ClampWidthFactor(double factor)
{
    if (factor <= kSmallestWidth)
        return kSmallestWidth;
    return factor >= kLargestWidth ? kLargestWidth : factor;
}

double ClampObliqueAngle(double radians)
{
    if (radians >= kSteepestOblique)
        return kSteepestOblique;
    return radians <= -kSteepestOblique ? -kSteepestOblique : radians;
}

CTextStyleDlg::CTextStyleDlg(CTextStyle& style, const CTextStyleArray& library, CWnd* parent)
    : CContextDialog(kTemplate, parent),
      m_record(style),
      m_edited(style),
      m_library(library),
      m_openedName(style.m_name)
{
    RegisterResourceStrings();
    for (const UINT id : {kUpdatePreview, kBackwards, kUpsideDown})
        BindCommand(id, "CTextStyleDlg::OnUpdatePreview", [this] { Redraw(); });
}

bool CTextStyleDlg::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    CenterWindow();
    if (CWnd* name = GetDlgItem(kName))
        name->EnableWindow(m_openedName != "Standard");
    FillFonts();
    for (int i = 0; i < kFontStyles; ++i)
        m_styles.AddString(LoadResString(IDS_FONT_STYLE_NORMAL + unsigned(i)));
    m_styles.SetCurSel(std::min<int>(m_edited.m_fontStyle, kFontStyles - 1));
    m_fonts.SetChosenHandler([this] { Redraw(); });
    m_styles.SetChosenHandler([this] { Redraw(); });
    m_previewRect = TakePlaceholder(*this, kPreviewArea);
    UpdateData(false);
    m_shown = true;
    return true;
}

// The screen's families, the style's face added when it is not installed.
// Scalable faces show a picture, the engraving ones their own; bitmap faces
// show none.
void CTextStyleDlg::FillFonts()
{
    m_fontImages.Create(kFontImageSize, kFontImageSize);
    for (const UINT id : kFontImages)
        m_fontImages.Add(LoadResourceBitmap(id), kImageKey);
    m_fonts.SetImageList(&m_fontImages);
    std::vector<std::pair<CString, int>> faces;
    for (const CString& face : ScalableFontFaces())
        faces.emplace_back(face, IsEngravingFont(face) ? kEngravingImage : kScalableImage);
    for (const CString& face : BitmapFontFaces())
        faces.emplace_back(face, -1);
    std::sort(faces.begin(), faces.end());
    for (const auto& [face, image] : faces)
        m_fonts.SetItemImage(m_fonts.AddString(face), image);
    int row = m_fonts.FindStringExact(-1, m_edited.m_face);
    if (row < 0 && !m_edited.m_face.IsEmpty())
        row = m_fonts.AddString(m_edited.m_face);
    m_fonts.SetCurSel(row);
}

void CTextStyleDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, kFontName, m_fonts);
    DDX_Control(pDX, kFontStyle, m_styles);
    DDX_Control(pDX, kWidthFactor, m_width);
    DDX_Control(pDX, kObliqueAngle, m_oblique);
    DDX_Text(pDX, kName, m_edited.m_name);
    DDX_Text(pDX, kSampleText, m_sample);
    int backwards = m_edited.m_backwards != 0;
    int upsideDown = m_edited.m_upsideDown != 0;
    DDX_Check(pDX, kBackwards, backwards);
    DDX_Check(pDX, kUpsideDown, upsideDown);
    CString height = CString::Formatted("%.2f", m_edited.m_height);
    CString width = CString::Formatted("%.2f", m_edited.m_widthFactor);
    CString oblique = CString::Formatted("%.1f", m_edited.m_obliqueAngle * kRadiansToDegrees);
    DDX_Text(pDX, kFontHeight, height);
    DDX_Text(pDX, kWidthFactor, width);
    DDX_Text(pDX, kObliqueAngle, oblique);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_edited.m_backwards = uint8_t(backwards);
    m_edited.m_upsideDown = uint8_t(upsideDown);
    if (const int style = m_styles.GetCurSel(); style >= 0)
        m_edited.m_fontStyle = uint8_t(style);
    if (const int face = m_fonts.GetCurSel(); face >= 0)
        m_edited.m_face = m_fonts.GetLBText(face);
    m_edited.m_height = float(std::max(0.0, ParsedOr(height, m_edited.m_height)));
    m_edited.m_widthFactor =
        float(ClampWidthFactor(std::max(0.0, ParsedOr(width, m_edited.m_widthFactor))));
    const double degrees = ParsedOr(oblique, m_edited.m_obliqueAngle * kRadiansToDegrees);
    m_edited.m_obliqueAngle = float(ClampObliqueAngle(degrees * kDegreesToRadians));
}

void CTextStyleDlg::Redraw()
{
    if (!m_shown)
        return;
    UpdateData(true);
    Invalidate();
}

void CTextStyleDlg::OnPaint()
{
    CPaintDC dc(this);
    if (!m_shown || m_previewRect.Width() <= 0 || m_previewRect.Height() <= 0)
        return;
    UpdateData(true);
    CBitmap sample = DrawTextStyleSample(m_edited, m_sample, m_previewRect.Width(), m_previewRect.Height());
    CMemoryDC source(sample);
    dc.BitBlt(m_previewRect.left, m_previewRect.top, m_previewRect.Width(), m_previewRect.Height(), &source, 0, 0,
              SRCCOPY);
}

void CTextStyleDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    const auto refuse = [this](unsigned text) {
        AfxMessageBox(text, MessageKind::Error);
        GetDlgItem(kName)->SetFocus();
    };
    if (m_edited.m_name.IsEmpty())
        return refuse(IDS_TEXT_STYLE_NAME_MISSING);
    if (m_edited.m_name.CompareNoCase(m_openedName) != 0 && m_library.FindByName(m_edited.m_name))
        return refuse(IDS_TEXT_STYLE_NAME_EXISTS);
    m_record = m_edited;
    EndDialog(IDOK);
}
