#include "resources/ObjectTypeGroup.h"

#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kLineTypeScaleStep = 0.001;
constexpr double kRadiusStep = 0.0001;
constexpr int kGeneralRows[] = {kPropLayer, kPropColor, kPropLineType, kPropLineWeight, kPropLineTypeScale};

std::bitset<kPropCount> ApplicableRows(int16_t key)
{
    std::bitset<kPropCount> rows;
    for (int row : kGeneralRows)
        rows.set(size_t(row));
    rows.set(kPropId);
    if (key == CTLXCurve::kCircle)
        rows.set(kPropRadius);
    if (key == CTLXCurve::kText)
        rows.reset(kPropLineType).reset(kPropLineWeight).reset(kPropLineTypeScale);
    if (key == CTLXCurve::kMetafileText)
        rows.reset(kPropColor).reset(kPropLineType).reset(kPropLineWeight).reset(kPropLineTypeScale);
    return rows;
}

bool Differs(const CTLXCurve& a, const CTLXCurve& b, int row)
{
    switch (row) {
    case kPropLayer:
        return a.GetLayer() != b.GetLayer();
    case kPropColor:
        return a.GetColor() != b.GetColor();
    case kPropLineType:
        return a.GetLineType() != b.GetLineType();
    case kPropLineWeight:
        return a.GetLineWeight() != b.GetLineWeight();
    case kPropLineTypeScale:
        return !(std::fabs(double(a.GetLineTypeScale()) - double(b.GetLineTypeScale())) < kLineTypeScaleStep);
    case kPropRadius:
        return !(std::fabs(CircleRadius(a) - CircleRadius(b)) < kRadiusStep);
    default:
        return false;
    }
}

// Clears the common flag of every applicable row the entity holds otherwise.
void Compare(CObjectTypeGroup& group, const CTLXCurve& entity)
{
    for (int row = 0; row < kPropCount; ++row)
        if (group.applicable[size_t(row)] && group.common[size_t(row)] && Differs(*group.model, entity, row))
            group.common.reset(size_t(row));
}

void Measure(CTLXCurve& entity, double& length, double& area)
{
    length = entity.GetLength();
    area = entity.GetArea();
    if (entity.GetKind() == CTLXCurve::kCircle) {
        const double r = CircleRadius(entity);
        length = 2.0 * std::numbers::pi * r;
        area = std::numbers::pi * r * r;
    }
}

CObjectTypeGroup NewGroup(int16_t key, const CTLXCurve& first)
{
    CObjectTypeGroup group;
    group.key = key;
    group.model->CopyFrom(first);
    group.firstId = first.GetId();
    group.applicable = ApplicableRows(key);
    group.common.set();
    return group;
}

void RecompareAll(std::vector<CObjectTypeGroup>& groups)
{
    if (groups.empty() || !groups.front().IsAll())
        return;
    CObjectTypeGroup& all = groups.front();
    all.common.set();
    for (size_t i = 1; i < groups.size(); ++i)
        Compare(all, *groups[i].model);
}

bool OnEditableLayer(const CTLXCurves& curves, const CTLXCurve& entity)
{
    const CTLXLayers& layers = curves.GetLayers();
    const int layer = entity.GetLayer();
    return layer >= 0 && layer < layers.GetCount() && layers.GetLayer(layer).m_lock == 0;
}

// The modified general rows of the model into the entity; true when one was.
bool WriteGeneral(const CObjectTypeGroup& group, CTLXCurve& entity)
{
    const CTLXCurve& m = *group.model;
    bool wrote = false;
    auto take = [&](int row, auto write) {
        if (group.modified[size_t(row)] && group.applicable[size_t(row)]) {
            write();
            wrote = true;
        }
    };
    take(kPropColor, [&] { entity.SetColor(m.GetColor()); });
    take(kPropLayer, [&] { entity.SetLayer(m.GetLayer()); });
    take(kPropLineType, [&] { entity.SetLineType(m.GetLineType()); });
    take(kPropLineWeight, [&] { entity.SetLineWeight(m.GetLineWeight()); });
    take(kPropLineTypeScale, [&] { entity.SetLineTypeScale(m.GetLineTypeScale()); });
    return wrote;
}

bool WriteCircle(const CObjectTypeGroup& group, CTLXCurve& entity)
{
    if (group.key != CTLXCurve::kCircle || !group.modified[kPropRadius])
        return false;
    const double radius = CircleRadius(*group.model);
    CPoint2D centre;
    if (!(radius >= kRadiusStep) || !entity.GetSegmentCentre(0, centre))
        return false;
    entity.SetCircle(centre.x, centre.y, radius);  // the flags, selection too, stay
    return true;
}

}  // namespace

int16_t ObjectTypeKey(int kind)
{
    switch (kind) {
    case CTLXCurve::kTextPath:
        return CTLXCurve::kText;
    case CTLXCurve::kDimArcAngle:
    case CTLXCurve::kDimOrdinate:
    case CTLXCurve::kDimAngular:
    case CTLXCurve::kDimRadial:
    case CTLXCurve::kDimLeader:
        return CTLXCurve::kDimLinear;
    default:
        return int16_t(kind);
    }
}

double CircleRadius(const CTLXCurve& entity)
{
    CPoint2D centre, start;
    if (entity.GetKind() != CTLXCurve::kCircle || !entity.GetSegmentCentre(0, centre) ||
        !entity.GetEndPointRec(0, start))
        return 0.0;
    return std::hypot(start.x - centre.x, start.y - centre.y);
}

std::vector<CObjectTypeGroup> GatherObjectGroups(CTLXCurves& curves)
{
    std::vector<CObjectTypeGroup> groups;
    int selected = 0;
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve* entity = curves.GetItem(i);
        if (!entity || !entity->IsSelected() || entity->GetKind() == CTLXCurve::kPrintArea)
            continue;
        ++selected;
        const int16_t key = ObjectTypeKey(entity->GetKind());
        auto found = std::find_if(groups.begin(), groups.end(), [key](const auto& g) { return g.key == key; });
        double length = 0.0, area = 0.0;
        Measure(*entity, length, area);
        if (found == groups.end()) {
            groups.push_back(NewGroup(key, *entity));
            found = groups.end() - 1;
            found->firstLength = length;
            found->firstArea = area;
            found->firstRadius = CircleRadius(*entity);
        } else {
            Compare(*found, *entity);
        }
        ++found->count;
        found->totalLength += length;
        found->totalArea += area;
    }
    if (groups.size() > 1) {
        CObjectTypeGroup all = NewGroup(CObjectTypeGroup::kAllSelected, *groups.front().model);
        all.applicable.reset();
        for (int row : kGeneralRows)
            all.applicable.set(size_t(row));
        all.count = selected;
        all.firstId = groups.front().firstId;
        groups.insert(groups.begin(), std::move(all));
        RecompareAll(groups);
    }
    return groups;
}

bool ApplyObjectGroup(CTLXCurves& curves, std::vector<CObjectTypeGroup>& groups, size_t index)
{
    if (index >= groups.size() || groups[index].modified.none())
        return false;
    CObjectTypeGroup& group = groups[index];
    group.totalLength = group.totalArea = 0.0;
    bool changed = false;
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve* entity = curves.GetItem(i);
        if (!entity || !entity->IsSelected() || entity->GetKind() == CTLXCurve::kPrintArea ||
            !OnEditableLayer(curves, *entity))
            continue;
        if (!group.IsAll() && ObjectTypeKey(entity->GetKind()) != group.key)
            continue;
        bool wrote = WriteGeneral(group, *entity);
        if (!group.IsAll())
            wrote = WriteCircle(group, *entity) || wrote;
        if (wrote) {
            entity->SetGeometryChanged(true);
            changed = true;
        }
        double length = 0.0, area = 0.0;
        Measure(*entity, length, area);
        group.totalLength += length;
        group.totalArea += area;
    }
    if (group.IsAll()) {
        for (size_t i = 1; i < groups.size(); ++i) {
            CObjectTypeGroup& other = groups[i];
            WriteGeneral(group, *other.model);
            for (int row : kGeneralRows)
                if (group.modified[size_t(row)])
                    other.common.set(size_t(row));
        }
    }
    group.common |= group.modified & group.applicable;
    group.modified.reset();
    if (!group.IsAll())
        RecompareAll(groups);
    if (changed)
        curves.RegenerateAll();
    return changed;
}
