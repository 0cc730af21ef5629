/*
 * Grows one box by the minimum and maximum of each coordinate; m_seen, not the box's values, tells
 * the first call from later ones.
 */
#include "view3d/BoundsGrowth.h"

#include <algorithm>

void CBoundsGrowth::Add(const CBox3D& box)
{
    if (!m_seen) {
        m_box = box;
        m_seen = true;
        return;
    }
    m_box.minX = std::min(m_box.minX, box.minX);
    m_box.maxX = std::max(m_box.maxX, box.maxX);
    m_box.minY = std::min(m_box.minY, box.minY);
    m_box.maxY = std::max(m_box.maxY, box.maxY);
    m_box.minZ = std::min(m_box.minZ, box.minZ);
    m_box.maxZ = std::max(m_box.maxZ, box.maxZ);
}
