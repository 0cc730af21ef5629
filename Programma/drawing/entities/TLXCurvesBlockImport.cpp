/*
 * Brings block definitions, and the references that use them, from one drawing's tables into
 * another's. A reference leads to its definition by name; the definition is copied into this
 * collection's table, its entities get this collection's style indexes, and references nested in
 * it are followed the same way, depth first. The whole recursion shares one chain of the names
 * under merge. A reference is rebound only after the merge of its definition has been tried.
 */
#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/TLXCurve.h"

#include <algorithm>
#include <cmath>

namespace {

CBlockDefArray* DefinitionsOf(const CTLXCurves& curves)
{
    return dynamic_cast<CBlockDefArray*>(&curves.GetItemTable());
}

bool IsBeingMerged(const std::vector<CString>& chain, const CString& name)
{
    return std::any_of(chain.begin(), chain.end(), [&name](const CString& merging) {
        return merging.CompareNoCase(name) == 0;
    });
}

} // namespace

int CTLXCurves::MergeBlockDef(const CBlockDef& def, int depth, int mode)
{
    std::vector<CString> chain;
    return MergeBlockDef(def, depth, mode, chain);
}

// Gives 0 only when nesting runs past kMaxBlockNesting; an existing definition that is kept gives
// 1. For a name already present, mode 0 keeps the definition, mode 1 replaces it only at depth 0,
// and other modes replace it at deeper levels too.
int CTLXCurves::MergeBlockDef(const CBlockDef& def, int depth, int mode, std::vector<CString>& chain)
{
    CBlockDefArray* defs = DefinitionsOf(*this);
    if (!defs)
        return 1;
    CBlockDef* target = defs->FindByName(def.m_name);
    // If A holds B and B holds A, the second visit to A finds it in the chain and returns, so
    // CopyFrom does not overwrite the entities still being walked.
    if (target) {
        // A definition whose contents are being merged is never replaced
        // under the merge walking them.
        if (mode == 0 || (mode == 1 && depth > 0) || target == &def || IsBeingMerged(chain, def.m_name))
            return 1;
    } else if (!(target = defs->Add(GetTableOwner(), def.m_name))) {
        return 1;
    }
    target->CopyFrom(def);
    // A factor of 10 against the table owner's 2 gives 5; a ratio that is zero, negative or not
    // finite leaves what CopyFrom set.
    const double ratio = def.m_unitFactor / GetTableOwner().GetUnitFactor();
    if (std::isfinite(ratio) && ratio > 0.0)
        target->m_unitsRatio = ratio;
    chain.push_back(def.m_name);
    const int result = ImportDefinitionEntities(*target, def.GetOwner(), depth, mode, chain);
    chain.pop_back();
    return result;
}

int CTLXCurves::ImportDefinitionEntities(CBlockDef& def, const CTLXCurves& source, int depth,
                                         int mode, std::vector<CString>& chain)
{
    CTLXCurves& curves = def.GetCurves();
    const CBlockDefArray* sourceDefs = DefinitionsOf(source);
    for (int i = 0; i < curves.GetCount();) {
        CTLXCurve& entity = *curves.GetItem(i);
        // The copied entity still carries the source's table indexes. They may be translated only
        // once, since a second pass would look up this collection's indexes in the source's
        // tables.
        ImportStylesFrom(entity, source, kKeepLayer, false);
        if (entity.GetKind() != CTLXCurve::kBlock) {
            ++i;
            continue;
        }
        if (depth + 1 > kMaxBlockNesting)
            return 0;
        const CBlockDef* nested = sourceDefs ? sourceDefs->FindByName(entity.GetBlockName()) : nullptr;
        if (!nested) {
            // The next entity moves into place i, so i must not advance.
            curves.RemoveAt(i);
            continue;
        }
        if (!MergeBlockDef(*nested, depth + 1, mode, chain))
            return 0;
        ImportAttributeStyles(entity, source);
        entity.RebindBlockReference(*this);
        ++i;
    }
    return 1;
}

void CTLXCurves::ImportAttributeStyles(CTLXCurve& reference, const CTLXCurves& source)
{
    // Under the same table owner the attributes' indexes already fit and must not be translated.
    const auto* block = reference.GetKindDataAs<CCurveBlockData>();
    if (!block || &source.GetTableOwner() == &GetTableOwner())
        return;
    CTLXCurves& attributes = *block->m_attributes;
    for (int i = 0; i < attributes.GetCount(); ++i)
        ImportStylesFrom(*attributes.GetItem(i), source, kKeepLayer, false);
}

void CTLXCurves::ImportBlockReference(const CTLXCurve& sourceReference, CTLXCurve& copy)
{
    if (copy.GetKind() == CTLXCurve::kBlock && sourceReference.GetBlockExpansion())
        ImportBlockOfReference(copy, sourceReference.GetBlockExpansion()->GetTableOwner());
}

// Merges in mode 0, so a definition of that name already in this table wins over the source's.
void CTLXCurves::ImportBlockOfReference(CTLXCurve& entity, const CTLXCurves& source)
{
    if (entity.GetKind() != CTLXCurve::kBlock || !entity.GetKindDataAs<CCurveBlockData>())
        return;
    if (const CBlockDefArray* sourceDefs = DefinitionsOf(source))
        if (const CBlockDef* def = sourceDefs->FindByName(entity.GetBlockName()))
            MergeBlockDef(*def, 0, 0);
    ImportAttributeStyles(entity, source);
    entity.RebindBlockReference(*this);
}
