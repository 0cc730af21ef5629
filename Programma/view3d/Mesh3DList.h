#pragma once

#include "view3d/Mesh3D.h"
#include "view3d/SceneObjectList.h"

// The meshes of one scene group, owned and in order.
class CMesh3DList : public CSceneObjectList<CMesh3D>
{
public:
    using CSceneObjectList::CSceneObjectList;
};
