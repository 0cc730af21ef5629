#pragma once

#include "ui/ContextDialog.h"

class CDialUnitaMisura;

// The dialog in which the user picks the program's unit of length
// (millimetres or inches). OK changes the unit at once and stores it;
// Cancel leaves it.
class CUnitsDlg : public CContextDialog {
public:
    CUnitsDlg(CDialUnitaMisura& units, CWnd* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CDialUnitaMisura& m_units;
    int m_code = 0;
};
