#pragma once

#include "drawing/entities/Symbol.h"
#include "platform/Archive.h"

#include <cstdint>
#include <memory>

// Stands in for the entity collection's curve-list stream: an int32 marker.
class FakeSymbolCurves : public ISymbolCurves {
public:
    bool Read(CArchive& ar) override
    {
        ar >> marker;
        return marker >= 0;   // a negative marker plays an unreadable stream
    }
    void Write(CArchive& ar) const override { ar << marker; }
    std::unique_ptr<ISymbolCurves> Clone() const override { return std::make_unique<FakeSymbolCurves>(*this); }

    int32_t marker = 7;
};

// Installs the fake curves for the lifetime of the object.
class ScopedFakeSymbolCurves {
public:
    ScopedFakeSymbolCurves()
    {
        SetSymbolCurvesFactory([]() -> std::unique_ptr<ISymbolCurves> { return std::make_unique<FakeSymbolCurves>(); });
    }
    ~ScopedFakeSymbolCurves() { SetSymbolCurvesFactory(nullptr); }
    ScopedFakeSymbolCurves(const ScopedFakeSymbolCurves&) = delete;
    ScopedFakeSymbolCurves& operator=(const ScopedFakeSymbolCurves&) = delete;
};
