// A block reference's contents placed in the drawing: copies of the
// definition's entities mapped by the insert transform, nested references
// expanded in turn (at most 50 levels, at most kMaxExpandedEntities in all),
// attributes shown as texts.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Transform2D.h"

#include <string>

namespace {

// Explode mode writes into the caller's collection and resolves ByBlock.
constexpr int kExplodeMode = -1;
constexpr int16_t kByLayer = -1;
constexpr int16_t kByBlock = -2;
// Takes the place of a ByBlock line type at the top level, where no enclosing reference can supply
// one.
constexpr int16_t kNoLineType = -3;

// Colour, line type and line weight handed down from a reference to what lies in it. Each may
// still hold one of the negative codes above until it is resolved.
struct DisplayProperties
{
    int16_t colour;
    int16_t lineType;
    int16_t lineWeight;

    // ByBlock replaced by the values of the reference it lies in.
    void ResolveByBlock(int16_t& c, int16_t& t, int16_t& w) const
    {
        // The three are tested one by one, so an entity may take only its colour from the
        // reference. ByLayer values pass through unchanged.
        if (c == kByBlock)
            c = colour;
        if (t == kByBlock)
            t = lineType;
        if (w == kByBlock)
            w = lineWeight;
    }
};

// The reference's own properties, ByLayer and ByBlock resolved at the top.
DisplayProperties TopLevelProperties(const CTLXCurve& reference, const CTLXCurves& drawing)
{
    const CTLXLayer& layer = drawing.GetLayers().GetLayer(reference.GetLayer());
    DisplayProperties p{reference.GetColor(), reference.GetLineType(), reference.GetLineWeight()};
    // Nothing encloses a top-level reference, so ByBlock falls back to fixed values: colour 7, no
    // line type, weight 0. ByLayer reads the reference's layer: colour -1 on a layer of colour 3
    // gives 3.
    if (p.colour == kByBlock)
        p.colour = 7;
    else if (p.colour == kByLayer)
        p.colour = layer.m_color;
    if (p.lineType == kByBlock)
        p.lineType = kNoLineType;
    else if (p.lineType == kByLayer)
        p.lineType = layer.m_lineType;
    if (p.lineWeight == kByBlock)
        p.lineWeight = 0;
    else if (p.lineWeight == kByLayer)
        p.lineWeight = layer.m_lineWeight;
    return p;
}

// Whether the contents of a reference to the definition stay within what
// one expansion may hold.
bool ExpansionFits(const CCurveBlockData& block, const CBlockDef& def)
{
    // Another kind of item table cannot tell the expanded size, and the contents then count as
    // fitting.
    const auto* table = dynamic_cast<const CBlockDefArray*>(&block.m_expansion->GetItemTable());
    if (!table)
        return true;
    const uint64_t attributes = static_cast<uint64_t>(block.m_attributes->GetCount());
    // Each attribute may add one text, so their count is added to that of the contents. Were the
    // limit 1000, contents of 998 with 3 attributes would be refused and with 2 accepted.
    return table->GetExpandedSize(def, kMaxExpandedEntities) + attributes <= kMaxExpandedEntities;
}

// Without its definition a reference keeps its outline, so that it still
// saves and its definition can come back; so does one whose contents would
// pass what an expansion holds.
bool CanExpandBlock(const CCurveBlockData& block, int depth)
{
    const CBlockDef* def = block.GetBlockDef();
    // The size is tested at depth 0 only; nested references and explode mode need no more than a
    // definition.
    return def && (depth != 0 || ExpansionFits(block, *def));
}

void ApplyProperties(CTLXCurve& entity, int16_t colour, int16_t lineType, int16_t lineWeight)
{
    entity.SetColor(colour);
    entity.SetLineType(lineType);
    entity.SetLineWeight(lineWeight);
}

// A value of type 2 without its trailing zeros.
CString TrimmedNumber(const CString& value)
{
    std::string text = value.str();
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return CString(text.c_str());
}

CString AttributeDisplayText(const CCurveAttributeData& attribute)
{
    // An m_flags[0] of 1 picks the value, anything else the tag.
    CString text = attribute.m_flags[0] == 1 ? attribute.m_value : attribute.m_tag;
    if (attribute.m_valueType == 2)
        text = TrimmedNumber(text);
    return text;
}

} // namespace

// Places the contents into target, or into the entity's own expansion when target is null. A depth
// of 0 is a reference standing in the drawing, a higher one is nested in another's contents, and
// kExplodeMode writes separate copies. outer is the placement of the enclosing reference, null at
// the top.
void CTLXCurve::ExpandBlockReference(CTLXCurves* target, int depth, int16_t colour,
                                     int16_t lineType, int16_t lineWeight,
                                     const CTransform2D* outer)
{
    auto* block = m_kind == kBlock ? GetKindDataAs<CCurveBlockData>() : nullptr;
    if (!block)
        return;
    const bool explode = depth == kExplodeMode;
    // Emptied before the test below: a reference that cannot be expanded ends with no contents but
    // keeps its outline.
    block->m_expansion->RemoveAll();
    if (!CanExpandBlock(*block, depth))
        return;
    // The old outline is freed only once the expansion is certain, and is rebuilt from the new
    // contents at the end. Explode mode leaves it alone.
    if (!explode)
        FreeGeometry();
    DisplayProperties resolved{m_color, m_lineType, m_lineWeight};
    if (depth > 0) {
        DisplayProperties{colour, lineType, lineWeight}.ResolveByBlock(m_color, m_lineType,
                                                                       m_lineWeight);
        resolved = DisplayProperties{m_color, m_lineType, m_lineWeight};
    } else {
        resolved = TopLevelProperties(*this, block->GetOwner());
    }
    PlaceBlockContents(target ? *target : *block->m_expansion, depth, resolved.colour,
                       resolved.lineType, resolved.lineWeight, outer);
    if (!explode)
        RebuildBlockOutline();
}

// Fills an empty expansion on demand. Unlike ExpandBlockReference it changes neither the outline
// nor the entity's own properties, which lets it be const.
void CTLXCurve::FillBlockExpansion() const
{
    const auto* block = m_kind == kBlock ? GetKindDataAs<CCurveBlockData>() : nullptr;
    if (!block)
        return;
    // Held over both the count test and the filling, so that a second caller waits and then finds
    // the contents present instead of adding them twice.
    const auto lock = block->m_expansionLock.Take();
    if (block->m_expansion->GetCount() > 0 || !CanExpandBlock(*block, 0))
        return;
    const DisplayProperties resolved = TopLevelProperties(*this, block->GetOwner());
    PlaceBlockContents(*block->m_expansion, 0, resolved.colour, resolved.lineType,
                       resolved.lineWeight, nullptr);
}

// Needs a block entity whose definition exists: both are dereferenced unchecked, and the callers
// make sure of them through CanExpandBlock.
void CTLXCurve::PlaceBlockContents(CTLXCurves& into, int depth, int16_t colour, int16_t lineType,
                                   int16_t lineWeight, const CTransform2D* outer) const
{
    const auto& block = *GetKindDataAs<CCurveBlockData>();
    const CBlockDef& def = *block.GetBlockDef();
    const bool explode = depth == kExplodeMode;
    // The reference's own transform comes first and the enclosing placement is multiplied on, so
    // nested contents go straight to their final position.
    CTransform2D placement = block.GetInsertTransform(&def);
    if (outer)
        placement.Multiply(*outer);
    const DisplayProperties resolved{colour, lineType, lineWeight};
    const CTLXCurves& contents = def.GetCurves();
    for (int i = 0; i < contents.GetCount(); ++i) {
        const CTLXCurve& source = *contents.GetItem(i);
        if (source.IsErased())
            continue;
        // Explode mode copies nested references as they are, and so opens one level only.
        if (source.GetKind() != kBlock || explode) {
            CTLXCurve& copy = *into.AddNew();
            copy.CopyFrom(source);
            if (explode) {
                // ByBlock loses its meaning once the copy stands outside the reference, so it is
                // fixed here: colour -2 in a reference resolved to 3 becomes 3, while -1 stays
                // ByLayer.
                int16_t c = copy.GetColor(), t = copy.GetLineType(), w = copy.GetLineWeight();
                resolved.ResolveByBlock(c, t, w);
                ApplyProperties(copy, c, t, w);
            }
            // Deeper references are dropped without a copy. With 50 levels, depth 48 still opens
            // depth 49 and that one opens nothing, which also ends definitions that contain each
            // other.
            copy.TransformInto(placement, &into, nullptr, 1);
        } else if (depth < kMaxBlockNesting - 1) {
            // A temporary stands in for the nested reference, so the definition's entity stays
            // unchanged; the contents go into the same collection as those of this level.
            CTLXCurve nested(-1, m_tolerance);
            nested.CopyFrom(source);
            nested.ResetBlockExpansion(into);
            nested.ExpandBlockReference(&into, depth + 1, source.GetColor(), source.GetLineType(),
                                        source.GetLineWeight(), &placement);
        }
    }
    // Attributes get the combined placement, as the contents do.
    AddAttributeTexts(into, depth, colour, lineType, lineWeight, placement);
}

void CTLXCurve::AddAttributeTexts(CTLXCurves& into, int depth, int16_t colour, int16_t lineType,
                                  int16_t lineWeight, const CTransform2D& placement) const
{
    const auto* block = GetKindDataAs<CCurveBlockData>();
    const CTLXCurves& attributes = *block->m_attributes;
    const DisplayProperties resolved{colour, lineType, lineWeight};
    for (int i = 0; i < attributes.GetCount(); ++i) {
        const CTLXCurve& source = *attributes.GetItem(i);
        const CCurveAttributeData* attribute = source.GetAttributeData();
        if (!attribute)
            continue;
        // Exploding keeps attributes as attribute entities. Clearing m_flags[0] makes a copy count
        // as showing its tag, not its value.
        if (depth == kExplodeMode) {
            CTLXCurve& copy = *into.AddNew();
            copy.CopyFrom(source);
            copy.TransformInto(placement, &into, nullptr, 1);
            if (CCurveAttributeData* copied = copy.GetAttributeData())
                copied->m_flags[0] = 0;
            continue;
        }
        // An m_flags[1] of 1 keeps the attribute out of the expansion; explode mode has copied it
        // above regardless.
        if (attribute->m_flags[1] == 1)
            continue;
        const CString text = AttributeDisplayText(*attribute);
        if (text.IsEmpty())
            continue;
        CTLXCurve& shown = *into.AddNew();
        // The text is built in the definition's coordinates and moved by the placement at the end.
        shown.SetText(text, attribute->m_insertion, attribute->m_rotation, attribute->m_width,
                      attribute->m_style.m_height, attribute->m_alignment, attribute->m_style);
        shown.SetLayer(source.GetLayer());
        int16_t c = source.GetColor(), t = source.GetLineType(), w = source.GetLineWeight();
        // At depth 0 a ByBlock value stays on the text; only in nested references is it replaced
        // here.
        if (depth > 0)
            resolved.ResolveByBlock(c, t, w);
        ApplyProperties(shown, c, t, w);
        shown.TransformInto(placement, &into, nullptr, 1);
    }
}
