#pragma once

#include "ui/ContextDialog.h"

#include "drawing/styles/TextStyle.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/ImageList.h"

class CTextStyleArray;

// "Text style": the name, face, font style, height, width factor, oblique
// angle and mirror effects of one text style, with a sample drawn in it.
// The dialog edits a copy: the record changes only on OK, which refuses an
// empty name and a new name another style of the library holds.
class CTextStyleDlg : public CContextDialog {
public:
    CTextStyleDlg(CTextStyle& style, const CTextStyleArray& library, CWnd* parent = nullptr);

    // The values shown, as OK would store them.
    const CTextStyle& GetEdited() const { return m_edited; }

    static constexpr const char* kSample = "Aa%%uBcCc%%uDdEeFf 012";

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnPaint() override;

private:
    // A field whose every change redraws the sample.
    class CRedrawEdit : public CEdit {
    public:
        explicit CRedrawEdit(CTextStyleDlg& owner) : m_owner(owner) {}

    protected:
        void OnChange() override { m_owner.Redraw(); }

    private:
        CTextStyleDlg& m_owner;
    };

    void FillFonts();
    void Redraw();

    CTextStyle& m_record;
    CTextStyle m_edited;
    const CTextStyleArray& m_library;
    CString m_openedName;
    CString m_sample = kSample;
    CImageList m_fontImages;
    CComboBox m_fonts;
    CComboBox m_styles;
    CRedrawEdit m_width{*this};
    CRedrawEdit m_oblique{*this};
    CRect m_previewRect;
    bool m_shown = false;
};

// The width factor and oblique angle (radians) a text style may hold.
double ClampWidthFactor(double factor);
double ClampObliqueAngle(double radians);
