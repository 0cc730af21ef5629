#pragma once

#include "platform/widgets/ContextHelp.h"
#include "platform/widgets/PropertyPage.h"

// The base of the option, printing and resizable sheets' pages: short static
// texts keep to one line, and help requests show the pop-up text of the
// control under the pointer (topic template id x 65536 + control id), else
// the page's help topic. While context help is on, the sheet offers the
// question mark in its title bar.
class CContextPropertyPage : public CPropertyPage {
public:
    CContextPropertyPage(UINT templateId, UINT captionId);

protected:
    bool OnInitDialog() override;
    virtual bool OnHelp(HELPINFO* info);
};
