#include "drawing/entities/TransformForm.h"

#include "core/Transform2D.h"
#include "platform/Archive.h"

void WriteTransformForm(CArchive& ar, const CTransform2D& transform)
{
    transform.Write(*ar.GetFile());
}

void ReadTransformForm(CArchive& ar, CTransform2D& transform)
{
    uint8_t identity = 0;
    ar >> identity;
    if (identity) {
        transform.SetIdentity();
        return;
    }
    double v[6];
    for (double& x : v)
        ar >> x;
    CTransform2D read;
    for (int i = 0; i < 6; ++i)
        read.SetElement(i / 3, i % 3, v[i]);
    transform = read;
}

void WriteTransformForm(CArchive& ar, const std::unique_ptr<CTransform2D>& transform)
{
    WriteTransformForm(ar, transform ? *transform : CTransform2D());
}

void ReadTransformForm(CArchive& ar, std::unique_ptr<CTransform2D>& transform)
{
    if (!transform)
        transform = std::make_unique<CTransform2D>();
    ReadTransformForm(ar, *transform);
}

std::unique_ptr<CTransform2D> CopyTransform(const std::unique_ptr<CTransform2D>& transform)
{
    return transform ? std::make_unique<CTransform2D>(*transform) : std::make_unique<CTransform2D>();
}
