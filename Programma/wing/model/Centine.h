#pragma once

#include "wing/model/Centina.h"

#include "core/PtrArray.h"

#include "platform/CString.h"

#include <cstdint>

class CPannello;

// The ribs of one panel, owned, each pointing back at the list; Ids are
// the largest Id + 1.
class CCentine : public CPtrArrayEx<CCentina>
{
public:
    // The items point back at the list: it stays where it was made.
    CCentine() = default;
    CCentine(const CCentine&) = delete;
    CCentine& operator=(const CCentine&) = delete;

    CPannello* GetOwner() const { return m_pOwner; }
    void SetOwner(CPannello* owner) { m_pOwner = owner; }

    // Not below 0.
    int32_t GetMaxId() const;
    int FindIndexById(int32_t id) const;
    CCentina* GetById(int32_t id) const;
    CCentina* AddNew();
    CCentina* InsertNew(int index);
    void RemoveById(int32_t id);
    void SortByPosition();
    // "%s-%i" with the panel's name; "X" for a rib off the list or a
    // missing owner chain.
    CString GetRibName(int panelIndex, int ribIndex) const;

private:
    CCentina* Adopt(int index);

    CPannello* m_pOwner = nullptr;
};
