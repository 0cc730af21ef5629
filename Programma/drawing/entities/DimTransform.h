#pragma once

class CTLXCurve;
class CTransform2D;

// A dimension (kinds 17-23) mapped by the transform: definition points,
// directions and radii mapped, its measurement and text box dropped, its
// outline and generated curves carried along, and its own style scaled by
// sqrt(|det|) so that texts and arrows keep their size under a rotation;
// then laid out again from the mapped definition.
void TransformDimensionRecord(CTLXCurve& dimension, const CTransform2D& transform);
