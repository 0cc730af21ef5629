#pragma once

#include "view3d/ImagePlane3D.h"
#include "view3d/SceneObjectList.h"

// The image planes of one scene group; they take no part in the bounds.
class CImagePlane3DList : public CSceneObjectList<CImagePlane3D>
{
public:
    using CSceneObjectList::CSceneObjectList;
};
