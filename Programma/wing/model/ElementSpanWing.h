#pragma once

#include <cstdint>

// What an element span reads of the half wing: its panels in order, each
// with its rib and angled-rib Ids. The panel list implements it.
class IElementSpanWing
{
public:
    virtual int GetPanelCount() const = 0;
    virtual bool IsWingTip(int panel) const = 0;
    virtual int32_t GetPanelId(int panel) const = 0;
    // -1 when no panel has the Id.
    virtual int FindPanelIndexById(int32_t id) const = 0;
    virtual int GetRibCount(int panel) const = 0;
    virtual int32_t GetRibId(int panel, int rib) const = 0;
    virtual int GetAngledRibCount(int panel) const = 0;
    virtual int32_t GetAngledRibId(int panel, int rib) const = 0;
    // A solid wing has no rib ranges to bring up to date.
    virtual bool IsSolidWing() const = 0;

protected:
    ~IElementSpanWing() = default;
};
