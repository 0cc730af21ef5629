#pragma once

#include "resources/PaperList.h"

#include "ui/ContextPropertyPage.h"
#include "ui/EditDouble.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ComboBox.h"

class CStampaSheet;
class CPrintAreaData;

// The pages of the printing layout sheet; each edits the sheet's layout
// record in place, taking its controls when it is left.
class CStampaPage : public CContextPropertyPage {
public:
    CStampaPage(UINT templateId, CStampaSheet& sheet);

protected:
    CPrintAreaData& Layout() const;
    bool OnKillActive() override;
    // The controls into the layout.
    virtual void Store() = 0;

    CStampaSheet& m_sheet;
};

// "General": name, whole drawing or area, scale 1 : S, centring, black and
// "Scale to full page".
class CStampaPage1 : public CStampaPage {
public:
    explicit CStampaPage1(CStampaSheet& sheet);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void Store() override;

private:
    void OnFullDrawing();
    void ScaleToFullPage();

    CButton m_fullDrawing, m_centred, m_black, m_raster;
    CEditDouble m_scale;
};

// "Printing area": a standard paper less its margins or a custom size, the
// centre in the drawing, the rotation and clipping.
class CStampaPage2 : public CStampaPage {
public:
    explicit CStampaPage2(CStampaSheet& sheet);

    // Before the page is first shown: custom size, picked in the view.
    void StartCustomAndPicked();
    bool IsInitialised() const { return IsWindow(); }
    bool m_pick = false;
    bool m_custom = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Store() override;

private:
    void Enable();
    void FillPapers();
    void OnPaperChosen();
    void OnMode();

    CPaperList m_papers;
    CComboBox m_paper;
    CButton m_standard, m_customButton, m_commonOnly, m_pickButton, m_clipping;
    CEditDouble m_width, m_height, m_centreX, m_centreY, m_rotation;
};

// "Printer and Paper format": the stored printer and its page, the margins
// unless centred.
class CStampaPage3 : public CStampaPage {
public:
    explicit CStampaPage3(CStampaSheet& sheet);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnSetActive() override;
    void Store() override;

private:
    void EnableMargins();

    CButton m_centred;
    CEditDouble m_left, m_bottom;
};

// "Tiling": the pages' overlaps, fanfold paper, the crosses and the corner
// the pages start from.
class CStampaPage4 : public CStampaPage {
public:
    explicit CStampaPage4(CStampaSheet& sheet);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Store() override;

private:
    CButton m_fanfold, m_markers, m_topLeft;
    CEditDouble m_overlapX, m_overlapY;
};

// "Print on Raster file": file, type, colours, resolution and margins, with
// the picture's size in pixels and bytes.
class CStampaPage5 : public CStampaPage {
public:
    explicit CStampaPage5(CStampaSheet& sheet);

    // "%i x %i pixels\n%.0lf bytes" (Kbytes from 9999 bytes, Mbytes from 9999999).
    static CString SizeText(int width, int height, int colours);
    // A typed resolution below 73 dpi is 72.
    static int ReadResolution(const CString& typed, int previous);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnSetActive() override;
    void Store() override;

private:
    void ShowSize();
    void OnFileType();
    void TestPicture();

    CComboBox m_fileType, m_colours, m_resolution;
    CEditDouble m_marginX, m_marginY;
};
