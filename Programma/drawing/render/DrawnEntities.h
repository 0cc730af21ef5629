#pragma once

class CTLXCurve;
class CTLXLayer;

// Told of each entity a paint draws, with its layer (null without a layer
// table), after its kind and before its grips: block contents while their
// reference is drawn, then the reference. The view's interaction keeps what
// it needs of them (the snap candidates of the paint).
class IDrawnEntities
{
public:
    virtual ~IDrawnEntities() = default;
    virtual void Add(const CTLXCurve& entity, const CTLXLayer* layer) = 0;
};
