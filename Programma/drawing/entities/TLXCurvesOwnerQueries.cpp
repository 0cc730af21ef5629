#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/TLXCurve.h"

#include <utility>

namespace {

// The link words the wing builders set.
constexpr int kOwnerWord = 1;
constexpr int kKeyWord = 2;
constexpr int kTagWord = 3;

}  // namespace

CTLXCurve* CTLXCurves::FindByOwner(int32_t owner, int32_t key) const
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve* curve = GetItem(i);
        // Read const: a search must not give every entity its own state.
        const int32_t* words = std::as_const(*curve).GetOwnerState().linkWords;
        if (!curve->IsErased() && words[kOwnerWord] == owner && words[kKeyWord] == key)
            return curve;
    }
    return nullptr;
}

CTLXCurve* CTLXCurves::FindByTag(int32_t tag) const
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve* curve = GetItem(i);
        if (!curve->IsErased() && std::as_const(*curve).GetOwnerState().linkWords[kTagWord] == tag)
            return curve;
    }
    return nullptr;
}
