/*
 * Turns mouse input into a rotation and a translation matrix for a 3D view. HandleMouse takes each
 * message: the left button rotates, the right one pans, the middle one and the wheel move along z.
 * Rotation works either from step to step (horizontal mode) or from the point where the drag
 * began, using points on a virtual sphere. SetPresetOrientation starts over from a fixed view and
 * may lock rotation.
 */
#include "view3d/Arcball.h"

#include <cmath>

namespace {

const CQuaternion kPresets[7] = {
    {0.55275899f, 0.29440999f, -0.38141501f, 0.67992800f},  // free view
    {0, 0, 0, 1},                                         // XY - Top
    {0.70710677f, 0, 0, 0.70710677f},                     // XZ - Rear
    {0.5f, 0.5f, -0.5f, 0.5f},                            // YZ - Left
    {1, 0, 0, 0},                                         // XY - Bottom
    {0, 0.70710677f, -0.70710677f, 0},                    // XZ - Front
    {0.5f, -0.5f, 0.5f, 0.5f},                            // YZ - Right
};

}  // namespace

CArcball::CArcball()
{
    Reset();
    // Reset leaves these two flags alone, so they need their first values here.
    m_horizontalMode = 1;
    m_planeView = 0;
}

void CArcball::Reset()
{
    m_down = m_current = CQuaternion{};
    m_rotation = m_rotationDelta = m_translation = m_translationDelta = CMatrix4f{};
    m_translationRadius = 1.0f;
    m_dragging = 0;
    m_lockRotation = 0;
}

void CArcball::SetViewport(int width, int height, float radius)
{
    m_width = width;
    m_height = height;
    m_radius = radius;
}

CVector3f CArcball::PointToSphere(int x, int y) const
{
    // Offsets are measured from the centre, in halves of the size times the radius: x = 300 in a
    // width of 400 with radius 1 gives 0.5, and at mid-height z is then about 0.87.
    const float sx = static_cast<float>(x - m_width / 2) / (static_cast<float>(m_width) * m_radius * 0.5f);
    const float sy = static_cast<float>(y - m_height / 2) / (static_cast<float>(m_height) * m_radius * 0.5f);
    const float m = sx * sx + sy * sy;
    // A point outside the circle is pulled to its rim with z = 0, which also keeps the root below
    // from getting a negative number.
    if (m > 1.0f) {
        const float s = std::sqrt(m);
        return {sx / s, sy / s, 0};
    }
    return {sx, sy, std::sqrt(1 - m)};
}

int CArcball::HandleMouse(const CArcballInput& in)
{
    if (in.message < CArcballInput::kMouseMove || in.message > CArcballInput::kWheel)
        return 0;
    // Width and height are taken anew from the dialog on each handled message, replacing those of
    // SetViewport; the radius stays.
    m_width = in.dialog.right - in.dialog.left;
    m_height = in.dialog.bottom - in.dialog.top;
    // The view in coordinates relative to the dialog, less a margin of 2 pixels on each side.
    const CArcballInput::Rect active{in.view.left - in.dialog.left + 2, in.view.top - in.dialog.top + 2,
                                     in.view.right - in.dialog.left - 2, in.view.bottom - in.dialog.top - 2};
    // Wheel positions are tested against the dialog rectangle as given, the others against the
    // dialog-relative one.
    const bool inside = in.message == CArcballInput::kWheel ? in.dialog.Contains(in.x, in.y) : active.Contains(in.x, in.y);
    // The size check also guards the divisions by width and height below.
    if (!inside || m_width <= 0 || m_height <= 0)
        return 0;
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    switch (in.message) {
    case CArcballInput::kLeftDown:
        m_dragging = 1;
        m_downVector = PointToSphere(in.x, in.y);
        // The orientation at the press is kept as the base for the whole drag.
        m_down = m_current;
        m_lastX = in.x;
        m_lastY = in.y;
        return 1;
    case CArcballInput::kLeftUp:
        m_dragging = 0;
        return 1;
    case CArcballInput::kRightDown:
    case CArcballInput::kMiddleDown:
        m_lastX = in.x;
        m_lastY = in.y;
        return 1;
    case CArcballInput::kWheel:
        // A wheel delta of 120 moves 60 units along z.
        m_translationDelta = CMatrix4f::Translation(0, 0, static_cast<float>(in.wheelDelta) * 0.5f);
        m_translation = m_translation * m_translationDelta;
        return 1;
    case CArcballInput::kMouseMove:
        break;
    default:
        return 0;
    }
    if (in.left) {
        if (m_lockRotation) {
            m_dragging = 1;
            return 1;
        }
        if (m_horizontalMode) {
            // Moving 40 pixels left in a width of 400 with translation radius 1 gives a = 0.1, a
            // turn of about 11 degrees.
            const float a = static_cast<float>(m_lastX - in.x) * m_translationRadius / w;
            const float b = static_cast<float>(m_lastY - in.y) * m_translationRadius / h;
            const CQuaternion tilt = CQuaternion::ShortestArc({0, 1, -2 * b}, {0, 1, 0});
            const CQuaternion turn = CQuaternion::ShortestArc({1, -2 * a, 0}, {1, 0, 0});
            m_rotationDelta = CMatrix4f::Rotation(tilt);
            // The tilt is multiplied on the right and the turn on the left. Matrix products do not
            // commute, so swapping sides would change the axes the drag turns about.
            m_rotation = m_rotation * m_rotationDelta;
            m_rotationDelta = CMatrix4f::Rotation(turn);
            m_rotation = m_rotationDelta * m_rotation;
            m_lastX = in.x;
            m_lastY = in.y;
        } else {
            if (m_dragging) {
                const CQuaternion q = CQuaternion::ShortestArc(m_downVector, PointToSphere(in.x, in.y));
                // The arc runs from the press point and is applied to the orientation at the
                // press, so rounding errors do not add up from move to move.
                m_current = CQuaternion::Multiply(m_down, q);
                m_rotationDelta = CMatrix4f::Rotation(q);
            } else {
                m_rotationDelta = CMatrix4f{};
            }
            m_rotation = CMatrix4f::Rotation(m_current);
        }
        // Once the user rotates freely, the view is no longer one of the fixed planes.
        m_planeView = 0;
        m_dragging = 1;
        return 1;
    }
    if (in.right) {
        // A drag of 40 pixels in a width of 400 shifts by 100 units at radius 1. The last position
        // is then stored, so each move adds only its own step.
        m_translationDelta = CMatrix4f::Translation(static_cast<float>(in.x - m_lastX) * m_translationRadius / w * 1000,
                                                    static_cast<float>(in.y - m_lastY) * m_translationRadius / h * 1000, 0);
        m_translation = m_translation * m_translationDelta;
        m_lastX = in.x;
        m_lastY = in.y;
        return 1;
    }
    if (in.middle) {
        m_translationDelta =
            CMatrix4f::Translation(0, 0, static_cast<float>(in.y - m_lastY) * m_translationRadius / h * 500);
        m_translation = m_translation * m_translationDelta;
        m_lastX = in.x;
        m_lastY = in.y;
    }
    return 1;
}

void CArcball::SetPresetOrientation(int mode, float cx, float cy, float cz, float argument)
{
    if (mode < 0 || mode > 6)
        mode = 0;
    // Must come first, as it clears the translation and the rotation lock set below.
    Reset();
    // Both quaternions take the preset, so a sphere drag continues from this view and not from the
    // old one.
    m_down = m_current = kPresets[mode];
    m_rotation = CMatrix4f::Rotation(m_current);
    // Brings the given centre to the origin.
    m_translation = m_translation * CMatrix4f::Translation(-cx, -cy, -cz);
    // The argument has two meanings: a shift along z for the free view, and for the plane views a
    // nonzero value that locks rotation.
    if (mode == 0) {
        m_translation = m_translation * CMatrix4f::Translation(0, 0, argument);
        m_planeView = 0;
    } else {
        m_lockRotation = argument != 0 ? 1 : 0;
        m_planeView = 1;
    }
}
