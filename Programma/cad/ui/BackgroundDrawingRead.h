#pragma once

#include <functional>
#include <memory>

class CCadDrawing;

// Reads a drawing on a worker thread into a scratch drawing while this
// thread shows the progress window with Cancel and keeps painting. The
// worker's messages and questions are shown here, the worker waiting for
// each answer. The scratch drawing with the read's result when it
// succeeded; null when it failed or was cancelled (a cancelled read shows
// nothing more).
struct BackgroundReadResult {
    std::unique_ptr<CCadDrawing> drawing;
    int result = 0;
    bool cancelled = false;
};

BackgroundReadResult ReadDrawingInBackground(const std::function<int(CCadDrawing&)>& read);
