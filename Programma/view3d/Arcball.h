#pragma once

#include "view3d/Matrix3D.h"

#include <cstdint>

// One mouse message as the preview dialog passes it: its code (the mouse
// message numbers 0x200 .. 0x20A), the buttons held, the pointer relative to
// the dialog (in screen coordinates for the wheel) and the wheel's delta.
struct CArcballInput
{
    enum Message : unsigned {
        kMouseMove = 0x200,
        kLeftDown = 0x201,
        kLeftUp = 0x202,
        kLeftDoubleClick = 0x203,
        kRightDown = 0x204,
        kRightUp = 0x205,
        kRightDoubleClick = 0x206,
        kMiddleDown = 0x207,
        kMiddleUp = 0x208,
        kMiddleDoubleClick = 0x209,
        kWheel = 0x20A,
    };
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    };

    unsigned message = kMouseMove;
    bool left = false, right = false, middle = false;
    int x = 0, y = 0;
    int wheelDelta = 0;    // 120 a notch
    Rect dialog;           // the dialog's window rectangle on the screen
    Rect view;             // the 3D view's rectangle on the screen
};

// Mouse to model orientation and position: a sphere or turntable rotation
// with the left button, pan with the right, dolly with the middle button and
// the wheel, a lock for plan views and the seven preset orientations. The
// window puts translation(-centre) x rotation x translation(centre) x
// translation into its world matrix.
class CArcball
{
public:
    CArcball();

    void Reset();
    void SetViewport(int width, int height, float radius);
    void SetHorizontalMode(int flag) { m_horizontalMode = flag; }
    void SetLockRotation(int flag) { m_lockRotation = flag; }
    int IsPlaneView() const { return m_planeView; }
    int GetLockRotation() const { return m_lockRotation; }

    CVector3f PointToSphere(int x, int y) const;
    // 1 when the message was used (the caller redraws), 0 when it was not.
    int HandleMouse(const CArcballInput& input);
    // Mode 0 the free view at that distance, 1 .. 6 the plane views with
    // the lock flag in `argument`.
    void SetPresetOrientation(int mode, float cx, float cy, float cz, float argument);

    const CMatrix4f& Rotation() const { return m_rotation; }
    const CMatrix4f& Translation() const { return m_translation; }
    const CQuaternion& Orientation() const { return m_current; }

private:
    int m_width = 0, m_height = 0;
    float m_radius = 1.0f;
    float m_translationRadius = 1.0f;
    CQuaternion m_down;
    CQuaternion m_current;
    CMatrix4f m_rotation;
    CMatrix4f m_rotationDelta;
    CMatrix4f m_translation;
    CMatrix4f m_translationDelta;
    int m_dragging = 0;
    int m_lockRotation = 0;
    int m_horizontalMode = 1;
    int m_planeView = 0;
    // Where pan, dolly and turntable moves are measured from, and the sphere
    // point of the last left press: per ball, not per process.
    int m_lastX = 0, m_lastY = 0;
    CVector3f m_downVector;
};
