#pragma once

#include "core/Point3DArray.h"

#include <cstdint>
#include <vector>

inline constexpr int kPackedLineBytes = 24;

// The packed lines of a mesh or an instance: start and end as float32, 24
// bytes a line. The count is taken from the lists when it is 0; no lines
// give no block.
void BuildLineBlock(const CPoint3DArray& starts, const CPoint3DArray& ends, int32_t& count,
                    std::vector<uint8_t>& block);
