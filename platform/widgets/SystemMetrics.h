#pragma once

// Sizes of the screen and of standard window parts, in pixels.
enum SystemMetric : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 2,
    SM_CYHSCROLL = 3,
    SM_CXFULLSCREEN = 16,  // the screen less the desktop's panels
    SM_CYFULLSCREEN = 17,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
    SM_CXEDGE = 45,
    SM_CYEDGE = 46,
    SM_CXSMICON = 49,
    SM_CYSMICON = 50,
};

// 0 for an unknown metric.
int GetSystemMetrics(int metric);

// The primary screen's mode; false when there is no screen.
struct DisplayMode {
    int bitsPerPixel = 0;
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};
bool GetDisplayMode(DisplayMode& mode);
