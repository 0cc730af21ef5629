#pragma once

#include <cstdint>
#include <vector>

// A renumbering of erase stamps, made when the delete sequence would run past
// what a stored stamp (16 bits) can hold. The stamps the history's steps
// still hand out become 1, 2 ... in their order; any other stamp belongs to
// a step that is gone and becomes the stamp no step hands out, its sign
// kept, so that what it marks stays erased or restored for good.
class CEraseStampMap
{
public:
    // kept: the stamps the steps hand out, ascending, each once.
    explicit CEraseStampMap(std::vector<int16_t> kept);

    int16_t Apply(int16_t stamp) const;
    // The last stamp the renumbering gives out.
    int32_t GetLastStamp() const { return static_cast<int32_t>(m_kept.size()); }

private:
    std::vector<int16_t> m_kept;
};
