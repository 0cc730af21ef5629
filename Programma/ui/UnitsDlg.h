#pragma once

#include "ui/ContextDialog.h"

#include "core/DialUnitaMisura.h"

// The dialog in which the user picks the program's unit of length
// (millimetres or inches) on a copy of the units. OK stores the chosen unit
// in the settings and hands the copy back for the caller to apply; Cancel
// leaves both.
class CUnitsDlg : public CContextDialog {
public:
    explicit CUnitsDlg(const CDialUnitaMisura& units, CWnd* parent = nullptr);

    const CDialUnitaMisura& GetUnits() const { return m_units; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CDialUnitaMisura m_units;
    int m_code = 0;
};
