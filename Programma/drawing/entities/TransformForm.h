#pragma once

#include <memory>

class CArchive;
class CTransform2D;

// The stored transform inside enclosing streams (one identity byte, then the
// six coefficients only when it is 0), read through the enclosing archive so
// that damage throws CArchiveException instead of being reported here.
void WriteTransformForm(CArchive& ar, const CTransform2D& transform);
void ReadTransformForm(CArchive& ar, CTransform2D& transform);

// The same for a transform owned by a data record, where null stands for the
// identity: written as the identity, created when read into.
void WriteTransformForm(CArchive& ar, const std::unique_ptr<CTransform2D>& transform);
void ReadTransformForm(CArchive& ar, std::unique_ptr<CTransform2D>& transform);
// A copy of such a transform, never null.
std::unique_ptr<CTransform2D> CopyTransform(const std::unique_ptr<CTransform2D>& transform);
