#pragma once

#include "view3d/MeshInstance3D.h"
#include "view3d/SceneObjectList.h"

// The mesh instances of one scene group, owned and in order.
class CMeshInstance3DList : public CSceneObjectList<CMeshInstance3D>
{
public:
    using CSceneObjectList::CSceneObjectList;
};
