#pragma once

#include "platform/widgets/MDIChildWnd.h"

// The frame of a CAD document: always shown maximised, the command line
// taking the keys when it becomes the active one, its menus' commands
// resolved through the CAD window's table.
class CChildFrameCad : public CMDIChildWnd {
public:
    void OnMDIActivate(bool activate) override;

private:
    void BindKeys();
};
