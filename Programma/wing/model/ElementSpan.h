#pragma once

#include "wing/model/StoredFields.h"

#include <cstdint>

class CIniFile;
class CTLXCurve;
class IElementSpanWing;

// Where a wing element starts and ends: panels and ribs both by Id, which
// survive edits of the lists, and by index, brought up to date from the Ids
// before every build.
class CElementSpan
{
public:
    virtual ~CElementSpan() = default;

    void Load(CIniFile& ini, const char* section);
    void Save(CIniFile& ini, const char* section) const;
    // The stored keys' one table, for records that store a span among
    // their own keys (see StoredFields.h).
    template <class Span, class Visit>
    static void VisitStoredFields(Span& s, Visit&& v);

    bool UpdateIdsFromIndices(const IElementSpanWing& wing);
    bool UpdateIndicesFromIds(const IElementSpanWing& wing);
    bool UpdateIdsFromIndicesAngled(const IElementSpanWing& wing);
    bool UpdateIndicesFromIdsAngled(const IElementSpanWing& wing);

    static CTLXCurve& SetEntityOwnerKey(CTLXCurve& entity, int32_t owner, int32_t key);
    static CTLXCurve& SetEntityOwnerToRib(CTLXCurve& entity, int32_t panelId, int32_t ribId);

    int32_t m_IdPannelloFrom = 1;
    int32_t m_IdPannelloTo = 1;
    int32_t m_IndPannelloFrom = 0;
    int32_t m_IndPannelloTo = 0;
    int32_t m_IdCentinaFrom = 1;
    int32_t m_IdCentinaTo = 2;
    int32_t m_IndCentinaFrom = 0;
    int32_t m_IndCentinaTo = 1;

private:
    bool IdsFromIndices(const IElementSpanWing& wing, bool angled);
    bool IndicesFromIds(const IElementSpanWing& wing, bool angled);
};

template <class Span, class Visit>
void CElementSpan::VisitStoredFields(Span& s, Visit&& v)
{
    using StoredFields::AnyInt;
    v(AnyInt("IdPannelloFrom"), s.m_IdPannelloFrom);
    v(AnyInt("IdPannelloTo"), s.m_IdPannelloTo);
    v(AnyInt("IndPannelloFrom"), s.m_IndPannelloFrom);
    v(AnyInt("IndPannelloTo"), s.m_IndPannelloTo);
    v(AnyInt("IdCentinaFrom"), s.m_IdCentinaFrom);
    v(AnyInt("IdCentinaTo"), s.m_IdCentinaTo);
    v(AnyInt("IndCentinaFrom"), s.m_IndCentinaFrom);
    v(AnyInt("IndCentinaTo"), s.m_IndCentinaTo);
}
