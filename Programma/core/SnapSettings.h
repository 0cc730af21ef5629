#pragma once

#include <cstdint>

// The snap modes of one CAD or CAM view, section "Options" of the program
// INI. The keys are start values a user may put into the file; the program
// only reads them.
class CSnapSettings {
public:
    CSnapSettings() = default;
    virtual ~CSnapSettings() = default;

    // Reads the keys; the object-snap kinds are read and dropped, so every
    // view starts with no kind selected.
    void Load();

    int32_t m_ObjectSnapOn = 1;        // "AbilitaObjectSnap"
    int32_t m_ObjectSnapKinds = 0;     // snap-type bits; "TipoObjectSnap" is not kept
    int32_t m_GridSnapOn = 0;          // "AbilitaGridSnap"
    int32_t m_PolarSnapOn = 0;         // "AbilitaPolarSnap"
    int32_t m_SmartPolarSnapOn = 1;    // "AbilitaSmartPolarSnap"
    int32_t m_SmartPolarSnap45On = 0;  // "AbilitaSmartPolarSnap45"
    int32_t m_OtherPolarSnapOn = 0;    // no key
    int32_t m_OrthoSnapOn = 0;         // "AbilitaSnapOrto"
};
