#pragma once

// A set of sheeting pieces; the sheeting elements derive their sets from it.
class CSheetingPieces
{
public:
    virtual ~CSheetingPieces() = default;
};
