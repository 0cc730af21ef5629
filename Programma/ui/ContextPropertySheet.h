#pragma once

#include "platform/widgets/ContextHelp.h"
#include "platform/widgets/PropertySheet.h"

// Ids of a sheet's wizard buttons.
enum : UINT { ID_WIZBACK = 0x3023, ID_WIZNEXT = 0x3024, ID_WIZFINISH = 0x3025 };

// The base of the option, printing and resizable sheets: help over the
// sheet's own Apply, Back, Next or Finish button shows that button's topic
// (its id), help over no control of 1000 or more the sheet's topic (0x20000 +
// caption id); its other controls have none. The question mark comes from
// its pages.
class CContextPropertySheet : public CPropertySheet {
public:
    CContextPropertySheet(UINT captionId, CWnd* parent, UINT selectPage);

protected:
    bool OnInitDialog() override;
    virtual bool OnHelp(HELPINFO* info);

private:
    UINT m_captionId;
};
