#pragma once

#include "wing/model/CentinaAngled.h"

#include "core/PtrArray.h"

#include <cstdint>

class CPannello;

// The angled ribs of one panel, owned; Ids are the largest Id + 1.
class CCentineAngled : public CPtrArrayEx<CCentinaAngled>
{
public:
    // The items point back at the list: it stays where it was made.
    CCentineAngled() = default;
    CCentineAngled(const CCentineAngled&) = delete;
    CCentineAngled& operator=(const CCentineAngled&) = delete;

    CPannello* GetOwner() const { return m_pOwner; }
    void SetOwner(CPannello* owner) { m_pOwner = owner; }

    // 0 for an empty list.
    int32_t GetMaxId() const;
    int FindIndexById(int32_t id) const;
    CCentinaAngled* GetById(int32_t id) const;
    CCentinaAngled* AddNew();
    void RemoveLast();
    void RemoveById(int32_t id);

private:
    CPannello* m_pOwner = nullptr;
};
