#pragma once

// The wait cursor over the whole program for the object's lifetime; nested
// wait cursors stack, the arrow comes back with the last one.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // How many wait cursors are up.
    static int Depth();
};
