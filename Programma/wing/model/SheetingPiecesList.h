#pragma once

#include "wing/model/SheetingPieces.h"

#include "core/PtrArray.h"

// The project's sheeting-piece sets, owned and deleted through their own
// destructors.
class CSheetingPiecesList : public CPtrArrayEx<CSheetingPieces>
{
};
