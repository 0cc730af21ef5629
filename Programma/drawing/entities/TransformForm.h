#pragma once

class CArchive;
class CTransform2D;

// The stored transform inside enclosing streams (one identity byte, then the
// six coefficients only when it is 0), read through the enclosing archive so
// that damage throws CArchiveException instead of being reported here.
void WriteTransformForm(CArchive& ar, const CTransform2D& transform);
void ReadTransformForm(CArchive& ar, CTransform2D& transform);
