#pragma once

#include "resources/StampaPages.h"

#include "ui/ContextPropertySheet.h"

class CTLXCurve;
class CTLXCurves;

// "Printing layout setting" on a print-area entity: its pages edit the
// layout record in place. Which pages show follows two of its flags:
// General, then Printing area unless the whole drawing prints, then the
// raster page for raster output, else printer and tiling.
class CStampaSheet : public CContextPropertySheet {
public:
    CStampaSheet(CTLXCurve& area, bool pickingAllowed, CTLXCurves& curves, CWnd* parent = nullptr);

    // IDCANCEL at once for an entity without a layout record.
    int DoModal();
    void UpdatePages();

    CPrintAreaData& Layout() const { return *m_layout; }
    CTLXCurve& Area() const { return m_area; }
    CTLXCurves& Curves() const { return m_curves; }
    bool PickingAllowed() const { return m_pickingAllowed; }
    CStampaPage2& AreaPage() { return m_page2; }

protected:
    bool OnInitDialog() override;

private:
    CTLXCurve& m_area;
    CPrintAreaData* m_layout;
    bool m_pickingAllowed;
    CTLXCurves& m_curves;
    CStampaPage1 m_page1;
    CStampaPage2 m_page2;
    CStampaPage3 m_page3;
    CStampaPage4 m_page4;
    CStampaPage5 m_page5;
};
