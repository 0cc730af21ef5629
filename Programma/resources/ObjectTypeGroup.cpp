/*
 * Sorts the selected entities into groups by property type, each with a model entity that carries
 * the group's values, and writes edited values back. GatherObjectGroups copies the first entity of
 * a type into the model and compares the later ones with it, clearing the common flag of a row
 * that differs. With two or more types, a group for the whole selection is put in front.
 * ApplyObjectGroup expects the new values in a group's model and a modified flag for each of them;
 * it finds its entities by their current selection, not from a stored list.
 */
#include "resources/ObjectTypeGroup.h"

#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Numbers closer than their step count as equal, so rounding does not make a row vary.
constexpr double kLineTypeScaleStep = 0.001;
// Also the smallest radius WriteCircle accepts and the tolerance for the rich text rotation.
constexpr double kRadiusStep = 0.0001;
constexpr double kSizeStep = 0.0001;
constexpr double kPointAngleStep = 0.01;
// Every key starts with these rows in ApplicableRows, and the group for the whole selection has no
// others.
constexpr int kGeneralRows[] = {kPropLayer, kPropColor, kPropLineType, kPropLineWeight, kPropLineTypeScale};

// Expects a key folded by ObjectTypeKey, so a kDimRadial arrives as kDimLinear. A key without a
// case keeps the general rows and the id.
std::bitset<kPropCount> ApplicableRows(int16_t key)
{
    std::bitset<kPropCount> rows;
    for (int row : kGeneralRows)
        rows.set(size_t(row));
    rows.set(kPropId);
    // Both ends are included. The ranges rely on the order of the row constants: a constant
    // inserted between two ends becomes applicable as well.
    auto add = [&rows](int first, int last) {
        for (int row = first; row <= last; ++row)
            rows.set(size_t(row));
    };
    switch (key) {
    case CTLXCurve::kCircle:
        rows.set(kPropRadius);
        break;
    case CTLXCurve::kPoint:
        add(kPropPointType, kPropPointRotation);
        break;
    case CTLXCurve::kRegion:
        add(kPropHatchStyle, kPropFillTransparency);
        break;
    case CTLXCurve::kText:
        rows.reset(kPropLineType).reset(kPropLineWeight).reset(kPropLineTypeScale);
        add(kPropTextStyle, kPropTextContent);
        break;
    case CTLXCurve::kMetafileText:
        rows.reset(kPropColor).reset(kPropLineType).reset(kPropLineWeight).reset(kPropLineTypeScale);
        add(kPropRtfRotation, kPropRtfContent);
        break;
    case CTLXCurve::kDimLinear:
        add(kPropDimStyle, kPropDimStyleEdit);
        rows.set(kPropForcedText);
        break;
    case CTLXCurve::kDimFrame:
        add(kPropDimStyle, kPropTolerance);
        break;
    default:
        break;
    }
    return rows;
}

// Without point data the result is one shared default point, so readers need no null check. It is
// for reading only; WritePoint fetches the entity's own data instead.
const CCurvePointData& PointOf(const CTLXCurve& entity)
{
    static const CCurvePointData none;
    const auto* point = entity.GetKindDataAs<CCurvePointData>();
    return point ? *point : none;
}

const CCurveMetafileTextData* RichTextOf(const CTLXCurve& entity)
{
    return entity.GetKindDataAs<CCurveMetafileTextData>();
}

// The negated test makes NaN count as different, which a plain >= would not. With a step of
// 0.0001, 2.00005 matches 2 and 2.0002 does not.
bool Apart(double a, double b, double step)
{
    return !(std::fabs(a - b) < step);
}

bool RichTextDiffers(const CTLXCurve& a, const CTLXCurve& b, int row)
{
    const CCurveMetafileTextData* x = RichTextOf(a);
    const CCurveMetafileTextData* y = RichTextOf(b);
    // Two entities without rich text data are equal; one with and one without differ.
    if (!x || !y)
        return x != y;
    switch (row) {
    case kPropRtfRotation:
        return Apart(x->m_rotation, y->m_rotation, kRadiusStep);
    case kPropRtfMargin:
        return x->m_margin != y->m_margin;
    case kPropRtfScale:
        return x->m_textScale != y->m_textScale;
    // Reached for kPropRtfBackground, the remaining row that Differs passes on.
    default:
        return x->m_opaque != y->m_opaque;
    }
}

// Styles are compared by content when both exist. Otherwise the pointers decide: two nulls are
// equal, a null and a style differ.
bool StylesDiffer(const CTextStyle* a, const CTextStyle* b)
{
    return a && b ? !a->IsEqual(*b) : a != b;
}

bool DimStylesDiffer(const CDimStyle* a, const CDimStyle* b)
{
    return a && b ? !a->IsEqual(*b) : a != b;
}

// Rows without a case, such as the id, count as equal, so Compare leaves their common flag set.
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
        return Apart(CircleRadius(a), CircleRadius(b), kRadiusStep);
    case kPropPointType:
        return PointOf(a).m_style != PointOf(b).m_style;
    case kPropPointSizeType:
        return PointOf(a).m_sizeMode != PointOf(b).m_sizeMode;
    case kPropPointSize:
        return Apart(PointOf(a).m_size, PointOf(b).m_size, kSizeStep);
    case kPropPointSymbol:
        return PointOf(a).m_label != PointOf(b).m_label;
    case kPropPointRotation:
        return Apart(PointOf(a).m_rotation, PointOf(b).m_rotation, kPointAngleStep);
    case kPropTextStyle:
        return a.GetTextStyleName() != b.GetTextStyleName();
    case kPropTextStyleEdit:
        return StylesDiffer(a.GetTextStyle(), b.GetTextStyle());
    case kPropTextContent:
        return a.GetTextContent() != b.GetTextContent();
    case kPropHatchStyle:
        return a.GetHatchStyle() != b.GetHatchStyle();
    case kPropHatchScale:
        return a.GetHatchScale() != b.GetHatchScale();
    case kPropHatchAngle:
        return a.GetHatchAngle() != b.GetHatchAngle();
    case kPropFillColor:
        return a.GetFillColor() != b.GetFillColor();
    case kPropFillTransparency:
        return a.GetFillTransparency() != b.GetFillTransparency();
    case kPropRtfRotation:
    case kPropRtfMargin:
    case kPropRtfScale:
    case kPropRtfBackground:
        return RichTextDiffers(a, b, row);
    case kPropDimStyle:
        return a.GetDimStyleName() != b.GetDimStyleName();
    case kPropDimStyleEdit:
        return DimStylesDiffer(a.GetDimStyle(), b.GetDimStyle());
    default:
        return false;
    }
}

// Clears the common flag of every applicable row the entity holds otherwise.
void Compare(CObjectTypeGroup& group, const CTLXCurve& entity)
{
    // A cleared flag is not set again here. For radii 5, 7 and 5 the model holds 5, the second
    // circle clears the flag, and the third is no longer compared for that row.
    for (int row = 0; row < kPropCount; ++row)
        if (group.applicable[size_t(row)] && group.common[size_t(row)] && Differs(*group.model, entity, row))
            group.common.reset(size_t(row));
}

void Measure(CTLXCurve& entity, double& length, double& area)
{
    length = entity.GetLength();
    area = entity.GetArea();
    // A circle's figures come from its radius instead of the entity's own: radius 3 gives a length
    // of about 18.85 and an area of about 28.27.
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
    // The model is dereferenced without being created here, so a newly constructed group must
    // already have one.
    group.model->CopyFrom(first);
    group.firstId = first.GetId();
    group.applicable = ApplicableRows(key);
    // A single entity agrees with itself, so all flags start set and Compare only clears them.
    group.common.set();
    return group;
}

// Compares the models of the type groups, not the entities. It does nothing unless the
// whole-selection group is at the front, and index 1 then is the first type group.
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
    // The range test has to come first, as it guards the lookup. An entity whose layer index is
    // outside the table counts as not editable.
    return layer >= 0 && layer < layers.GetCount() && layers.GetLayer(layer).m_lock == 0;
}

// The modified general rows of the model into the entity; true when one was.
bool WriteGeneral(const CObjectTypeGroup& group, CTLXCurve& entity)
{
    const CTLXCurve& m = *group.model;
    bool wrote = false;
    auto take = [&](int row, auto write) {
        // Both flags are needed: in a text group a modified line weight is passed over, because
        // ApplicableRows removed that row.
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
    // A radius of 0.00005 is refused and 0.0001 is accepted; the negated test refuses NaN too. The
    // centre must be readable because SetCircle takes it together with the radius.
    if (!(radius >= kRadiusStep) || !entity.GetSegmentCentre(0, centre))
        return false;
    entity.SetCircle(centre.x, centre.y, radius);  // the flags, selection too, stay
    return true;
}

bool WritePoint(const CObjectTypeGroup& group, CTLXCurve& entity)
{
    const auto& mod = group.modified;
    if (!(mod[kPropPointType] || mod[kPropPointSizeType] || mod[kPropPointSize] || mod[kPropPointSymbol] ||
          mod[kPropPointRotation]))
        return false;
    auto* point = entity.GetKindDataAs<CCurvePointData>();
    if (!point)
        return false;
    const CCurvePointData& from = PointOf(*group.model);
    // Type and symbol travel as a pair: a change to either brings both over from the model. The
    // other point rows are written one by one.
    if (mod[kPropPointType] || mod[kPropPointSymbol]) {
        point->m_style = from.m_style;
        point->m_label = from.m_label;
    }
    if (mod[kPropPointSizeType])
        point->m_sizeMode = from.m_sizeMode;
    if (mod[kPropPointSize])
        point->m_size = from.m_size;
    if (mod[kPropPointRotation])
        point->m_rotation = from.m_rotation;
    // The fields were set directly in the point data, so the caches are dropped explicitly.
    entity.InvalidateCaches();
    return true;
}

bool WriteText(const CObjectTypeGroup& group, CTLXCurve& entity)
{
    const CTLXCurve& model = *group.model;
    bool wrote = false;
    if (group.modified[kPropTextContent]) {
        entity.SetTextString(model.GetTextContent());
        wrote = true;
    }
    // Either style row brings over the model's whole style. If the model has none, the result
    // depends on the content alone.
    if (group.modified[kPropTextStyleEdit] || group.modified[kPropTextStyle]) {
        if (const CTextStyle* style = model.GetTextStyle()) {
            entity.ApplyTextStyle(*style);
            wrote = true;
        }
    }
    if (wrote)
        entity.InvalidateCaches();
    return wrote;
}

bool WriteRegion(const CObjectTypeGroup& group, CTLXCurve& entity)
{
    const CTLXCurve& model = *group.model;
    const auto& mod = group.modified;
    bool wrote = false;
    auto take = [&](int row, auto write) {
        if (mod[size_t(row)]) {
            write();
            wrote = true;
        }
    };
    // The style goes first because the branch below reads it back from the entity. A region
    // changed from style 3 to -1 takes its fill rows in the same pass, and its scale and angle
    // rows are skipped.
    take(kPropHatchStyle, [&] { entity.SetHatchStyle(model.GetHatchStyle()); });
    if (entity.GetHatchStyle() < 0) {
        take(kPropFillColor, [&] { entity.SetFillColor(model.GetFillColor()); });
        take(kPropFillTransparency, [&] { entity.SetFillTransparency(model.GetFillTransparency()); });
    } else {
        take(kPropHatchScale, [&] { entity.SetHatchScale(model.GetHatchScale()); });
        take(kPropHatchAngle, [&] { entity.SetHatchAngle(model.GetHatchAngle()); });
    }
    return wrote;
}

bool WriteRichText(const CObjectTypeGroup& group, CTLXCurve& entity)
{
    const auto& mod = group.modified;
    const CCurveMetafileTextData* from = RichTextOf(*group.model);
    const CCurveMetafileTextData* own = RichTextOf(entity);
    if (!from || !own ||
        !(mod[kPropRtfRotation] || mod[kPropRtfMargin] || mod[kPropRtfScale] || mod[kPropRtfBackground] ||
          mod[kPropRtfContent]))
        return false;
    // The edits go into a full copy of the entity's own data, so unmodified values survive when
    // SetMetafileText receives the whole set.
    CCurveMetafileTextData values;
    values.CopyFrom(*own);
    if (mod[kPropRtfRotation])
        values.m_rotation = from->m_rotation;
    if (mod[kPropRtfMargin])
        values.m_margin = from->m_margin;
    if (mod[kPropRtfScale])
        values.m_textScale = from->m_textScale;
    if (mod[kPropRtfBackground])
        values.m_opaque = from->m_opaque;
    if (mod[kPropRtfContent])
        values.m_richText = from->m_richText;
    // The selection state is read before SetMetafileText and put back after it, since both
    // gathering and applying find entities by that state.
    const bool selected = entity.IsSelected();
    entity.SetMetafileText(values);
    entity.SetSelected(selected, selected ? 1 : 0);
    return true;
}

bool WriteDimension(const CObjectTypeGroup& group, CTLXCurve& entity)
{
    const CTLXCurve& model = *group.model;
    bool wrote = false;
    if (group.modified[kPropDimStyle] || group.modified[kPropDimStyleEdit]) {
        if (const CDimStyle* style = model.GetDimStyle()) {
            entity.SetDimStyle(*style);
            wrote = true;
        }
    }
    // This follows the style so that the rebuild sees the new one. A frame is left out, as
    // ApplicableRows gives it no forced text row.
    if (group.key != CTLXCurve::kDimFrame && group.modified[kPropForcedText]) {
        entity.SetDimText(model.GetDimText());
        entity.RebuildDimension();
        wrote = true;
    }
    return wrote;
}

// The kind's own modified properties of the model into the entity.
bool WriteKind(const CObjectTypeGroup& group, CTLXCurve& entity)
{
    // The group's key picks the writer, not the entity's kind. ApplyObjectGroup has already
    // matched the two through ObjectTypeKey, so a kTextPath entity reaches WriteText. The
    // whole-selection group does not come here.
    switch (group.key) {
    case CTLXCurve::kCircle:
        return WriteCircle(group, entity);
    case CTLXCurve::kPoint:
        return WritePoint(group, entity);
    case CTLXCurve::kText:
        return WriteText(group, entity);
    case CTLXCurve::kRegion:
        return WriteRegion(group, entity);
    case CTLXCurve::kMetafileText:
        return WriteRichText(group, entity);
    case CTLXCurve::kDimLinear:
    case CTLXCurve::kDimFrame:
        return WriteDimension(group, entity);
    default:
        return false;
    }
}

}  // namespace

// Folds kinds that share their property rows into one key, so a kDimRadial and a kDimLeader make
// one group with a count of 2. Gathering and applying must both use it, or entities would miss
// their group.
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

// The radius is the distance from the centre to the start point: centre (1, 1) and start (4, 5)
// give 5. The result is 0 for other kinds and when either point cannot be read.
double CircleRadius(const CTLXCurve& entity)
{
    CPoint2D centre, start;
    if (entity.GetKind() != CTLXCurve::kCircle || !entity.GetSegmentCentre(0, centre) ||
        !entity.GetEndPointRec(0, start))
        return 0.0;
    return std::hypot(start.x - centre.x, start.y - centre.y);
}

double PointRotation(const CTLXCurve& entity)
{
    return entity.GetKind() == CTLXCurve::kPoint ? PointOf(entity).m_rotation : 0.0;
}

std::vector<CObjectTypeGroup> GatherObjectGroups(CTLXCurves& curves)
{
    std::vector<CObjectTypeGroup> groups;
    int selected = 0;
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve* entity = curves.GetItem(i);
        // ApplyObjectGroup repeats this filter, so a change to it belongs in both places.
        if (!entity || !entity->IsSelected() || entity->GetKind() == CTLXCurve::kPrintArea)
            continue;
        ++selected;
        const int16_t key = ObjectTypeKey(entity->GetKind());
        // Groups stay in the order in which their types first appear in the drawing.
        auto found = std::find_if(groups.begin(), groups.end(), [key](const auto& g) { return g.key == key; });
        double length = 0.0, area = 0.0;
        Measure(*entity, length, area);
        if (found == groups.end()) {
            groups.push_back(NewGroup(key, *entity));
            // push_back may move the storage, so the iterator is taken again before it is used.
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
    // Three circles and two points give counts of 5, 3 and 2, the whole selection first. A
    // selection of one type gets no extra group.
    if (groups.size() > 1) {
        CObjectTypeGroup all = NewGroup(CObjectTypeGroup::kAllSelected, *groups.front().model);
        // NewGroup also set the id row, so the rows are cleared and just the general ones put
        // back.
        all.applicable.reset();
        for (int row : kGeneralRows)
            all.applicable.set(size_t(row));
        all.count = selected;
        all.firstId = groups.front().firstId;
        // The insertion must come before RecompareAll, which looks for this group at the front.
        groups.insert(groups.begin(), std::move(all));
        RecompareAll(groups);
    }
    return groups;
}

bool ApplyObjectGroup(CTLXCurves& curves, std::vector<CObjectTypeGroup>& groups, size_t index)
{
    // An invalid index or a group without modified rows returns before the totals are touched.
    if (index >= groups.size() || groups[index].modified.none())
        return false;
    CObjectTypeGroup& group = groups[index];
    // The totals are summed again below, after each write, because a new radius changes length and
    // area: going from 1 to 2 raises the length from about 6.28 to 12.57.
    group.totalLength = group.totalArea = 0.0;
    bool changed = false;
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve* entity = curves.GetItem(i);
        // The layer is tested before anything is written, so an entity that this pass moves to a
        // locked layer still gets its remaining rows.
        if (!entity || !entity->IsSelected() || entity->GetKind() == CTLXCurve::kPrintArea ||
            !OnEditableLayer(curves, *entity))
            continue;
        if (!group.IsAll() && ObjectTypeKey(entity->GetKind()) != group.key)
            continue;
        bool wrote = WriteGeneral(group, *entity);
        // WriteKind stands before the || so that it runs even when a general row was already
        // written; the other order would skip it.
        if (!group.IsAll())
            wrote = WriteKind(group, *entity) || wrote;
        if (wrote) {
            entity->SetGeometryChanged(true);
            changed = true;
        }
        double length = 0.0, area = 0.0;
        Measure(*entity, length, area);
        group.totalLength += length;
        group.totalArea += area;
    }
    // The new general values also go into the type groups' models, which otherwise would still
    // hold the old ones.
    if (group.IsAll()) {
        for (size_t i = 1; i < groups.size(); ++i) {
            CObjectTypeGroup& other = groups[i];
            WriteGeneral(group, *other.model);
            for (int row : kGeneralRows)
                if (group.modified[size_t(row)])
                    other.common.set(size_t(row));
        }
    }
    // This must precede the reset, since the rows that become common are read from the modified
    // flags.
    group.common |= group.modified & group.applicable;
    group.modified.reset();
    // A changed type model may no longer match the whole-selection model, so the front group's
    // flags are worked out again.
    if (!group.IsAll())
        RecompareAll(groups);
    // One regeneration covers all the writes, and none happens when no entity was written.
    if (changed)
        curves.RegenerateAll();
    return changed;
}
