#include "view3d/Mesh3D.h"

#include "view3d/BoundsGrowth.h"

CBox3D CMesh3D::GetBounds() const
{
    return m_facets.IsEmpty() ? CBox3D{} : m_facets.GetBounds();
}

void CMesh3D::AddToBounds(CBoundsGrowth& growth) const
{
    for (int i = 0; i < m_facets.GetSize(); ++i) {
        for (int c = 0; c < 3; ++c)
            growth.Add(m_facets.GetAt(i)->Corner(c));
    }
}

bool CMesh3D::BuildLineBlock()
{
    ::BuildLineBlock(m_lineStarts, m_lineEnds, m_lineCount, m_lineBlock);
    return true;
}

void CMesh3D::FreeBlocks()
{
    m_vertexBlock = {};
    m_lineBlock = {};
    m_triangleCount = 0;
    m_lineCount = 0;
}
