#pragma once

#include <cstdint>

class CCentineAngled;

// One angled (geodetic) rib of a panel, crossing it obliquely.
class CCentinaAngled
{
public:
    CCentinaAngled() = default;
    virtual ~CCentinaAngled() = default;
    CCentinaAngled(const CCentinaAngled&) = delete;
    CCentinaAngled& operator=(const CCentinaAngled&) = delete;

    int32_t GetId() const { return m_Id; }
    void SetId(int32_t id) { m_Id = id; }
    CCentineAngled* GetOwner() const { return m_pOwner; }
    void SetOwner(CCentineAngled* owner) { m_pOwner = owner; }

private:
    CCentineAngled* m_pOwner = nullptr;
    int32_t m_Id = -1;
};
