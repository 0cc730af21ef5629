#pragma once

#include "core/BoundingBox.h"
#include "platform/widgets/Document.h"

// The common base of the CAD and CAM documents: a serial number that no
// other document of the run gets, a state and extents for the derived
// documents.
class CMyDocument : public CDocument {
public:
    CMyDocument();

    int GetSerial() const { return m_serial; }

    int m_state = 0;
    CBoundingBox m_extents;

private:
    int m_serial;
};
