#pragma once

#include "core/TilingSettings.h"
#include "ui/ContextDialog.h"
#include "ui/EditDoubleUM.h"

// "Advanced settings for printing :": fanfold paper and the sheets'
// overlaps, shown in the program's unit with three decimals. OK writes them
// to the settings file and to the program's tiling settings, which new
// printing layouts start with.
class CPrintTilingDlg : public CContextDialog {
public:
    // Reads the settings from the settings file.
    explicit CPrintTilingDlg(CWnd* parent = nullptr);

    const CTilingSettings& GetSettings() const { return m_settings; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CTilingSettings m_settings;
    int m_fanfold = 0;
    CEditDoubleUM m_overlapX;
    CEditDoubleUM m_overlapY;
};
