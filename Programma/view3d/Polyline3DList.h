#pragma once

#include "view3d/Polyline3D.h"
#include "view3d/SceneObjectList.h"

// The triangle-primitive objects of one scene group, owned and in order.
class CPolyline3DList : public CSceneObjectList<CPolyline3D>
{
public:
    using CSceneObjectList::CSceneObjectList;
};
