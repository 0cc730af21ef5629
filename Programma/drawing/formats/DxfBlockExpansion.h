#pragma once
// What the block references of a DXF store expand to once converted,
// counted on the store's records before anything is converted, so that a
// small file whose blocks multiply is refused before memory goes. A record
// counts one entity; a reference (an INSERT, or a DIMENSION, which may come
// in as its block) counts the entities of its block, nested references
// expanded. Chains of blocks deeper than a drawing allows are left to the
// conversion, which refuses them.

#include <cstdint>

class DxfImportContext;

// Most entities the expansions of all block references of one import hold
// together (those inside blocks included).
constexpr uint64_t kMaxDxfExpandedEntities = 2000000;

// False, with the context failed, when a block contains itself, a reference
// expands past kMaxExpandedEntities or all of them together past
// kMaxDxfExpandedEntities.
bool DxfCheckBlockExpansion(DxfImportContext& context);
