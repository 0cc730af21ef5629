#pragma once

#include "resources/OpzioniPage1.h"
#include "resources/OpzioniPage2.h"
#include "resources/OpzioniPage3.h"
#include "resources/OpzioniPage4_QE.h"
#include "resources/OptionsSheet.h"

class CTLXCurves;

// The CAD view's "Options": View, Mouse Cursor and grips, Snaps and
// More..... Cancel also gives the drawing its line pattern length back.
class COpzioniSheet : public COptionsSheet {
public:
    // The drawing is the view's (may be null); both outlive the sheet.
    COpzioniSheet(IOptionsHost& host, CTLXCurves* drawing, CWnd* parent = nullptr);

protected:
    void TakeBackup() override;
    void RestoreBackup() override;

private:
    CTLXCurves* m_drawing;
    double m_patternLength = 1.0;
    COpzioniPage1 m_view;
    COpzioniPage2 m_cursor;
    COpzioniPage3 m_snaps;
    COpzioniPage4_QE m_more;
};
