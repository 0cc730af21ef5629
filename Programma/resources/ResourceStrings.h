#pragma once

// The resource managers' texts, English defaults under any translation.
void RegisterResourceStrings();

constexpr unsigned IDS_LAYERS_REMOVE_CONFIRM = 63279;
constexpr unsigned IDS_LAYERS_SELECTED_SUFFIX = 63280;
constexpr unsigned IDS_LAYERS_TURN_ON = 63281;
constexpr unsigned IDS_LAYERS_FILE_FILTER = 63293;
constexpr unsigned IDS_LAYERS_NONE_REMOVED = 63295;
constexpr unsigned IDS_LAYERS_SELECTED_OF = 63298;
