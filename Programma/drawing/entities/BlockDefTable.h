#pragma once

#include <memory>

class CArchive;
class CTLXCurves;

// The block-definition table of a collection as the curve-list stream sees
// it, so that the collection's header need not know the definitions;
// CBlockDefArray implements it.
class IBlockDefTable
{
public:
    virtual ~IBlockDefTable() = default;

    // "v1.00", int32 count, the definition records; with all clear only the
    // definitions that are not erased. False when a record cannot be written.
    virtual bool Write(CArchive& ar, bool all) const = 0;
    // Replaces the table with the stream's definitions, whose entities share
    // owner's tables. False after a version message, CArchiveException on
    // damage; the table changes only on success.
    virtual bool Read(CArchive& ar, CTLXCurves& owner) = 0;
    virtual void RemoveAll() = 0;
    virtual int GetSize() const = 0;
    // Gives every definition's entities the drawing tolerance.
    virtual void SetTolerance(double tolerance) = 0;
};

// A new, empty CBlockDefArray.
std::unique_ptr<IBlockDefTable> NewBlockDefTable();
