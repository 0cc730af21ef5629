#pragma once

// Base of every per-kind data record an entity owns; the entity's kind
// says which record it holds, and the typed getters check the type too.
class CCurveKindData
{
public:
    CCurveKindData() = default;
    virtual ~CCurveKindData() = default;

protected:
    CCurveKindData(const CCurveKindData&) = default;
    CCurveKindData& operator=(const CCurveKindData&) = default;
};
