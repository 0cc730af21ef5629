/*
 * Keeps a reference to a block by name, together with its placement, its attribute entities and a
 * cache of expanded contents. The definition is looked up by name whenever it is needed, and
 * GetInsertTransform joins its base point, the unit ratio and the placement into one matrix. The
 * collections are built on the tables of m_owner, so that pointer has to be right before they are
 * recreated. Copying, reading, transforming and rebinding each leave the expansion empty.
 */
#include "drawing/entities/CurveBlockData.h"

#include "drawing/entities/BlockDefArray.h"
#include "drawing/styles/StoredText.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TransformForm.h"

#include "core/Tolerances.h"
#include "platform/Archive.h"
#include "platform/FileException.h"

#include <cmath>

namespace {

// Block references met while reading attribute collections inside block
// references: a stream can nest them without end, so the depth is bounded.
thread_local int t_readDepth = 0;

// Counts one level of nested reading for as long as it lives, on every way out of Read, exceptions
// included. The count is per thread, so drawings loading in parallel do not add to each other's
// depth.
class ReadDepthGuard
{
public:
    explicit ReadDepthGuard(CArchive& ar)
    {
        // Tested before counting: the destructor does not run when the constructor throws, so a
        // count raised first would never come down.
        if (t_readDepth >= kMaxBlockNesting)
            throw CArchiveException(CArchiveException::generic, ar.GetFile()->GetFilePath());
        ++t_readDepth;
    }
    ~ReadDepthGuard() { --t_readDepth; }
    ReadDepthGuard(const ReadDepthGuard&) = delete;
    ReadDepthGuard& operator=(const ReadDepthGuard&) = delete;
};

} // namespace

CCurveBlockData::CCurveBlockData(CTLXCurves& owner)
    : m_placement(std::make_unique<CTransform2D>()),
      m_attributes(std::make_unique<CTLXCurves>(owner)),
      m_expansion(std::make_unique<CTLXCurves>(owner)),
      m_owner(&owner)
{
}

CCurveBlockData::CCurveBlockData(const CBlockDef& def, CTLXCurves& owner, const CPoint2D& insertion,
                                 double baseOffsetX, double baseOffsetY, double sx, double sy,
                                 double rotation)
    : CCurveBlockData(owner)
{
    m_blockName = def.m_name;
    m_baseOffsetX = baseOffsetX;
    m_baseOffsetY = baseOffsetY;
    m_unitRatio = def.m_unitsRatio;
    const CPoint2D origin(0.0, 0.0, 1);
    // The order matters: with scale 2, no rotation and insertion (10, 0), the point (1, 0) goes to
    // (2, 0) and then (12, 0). Moving first would scale the insertion as well and give (22, 0).
    m_placement->ScaleAbout(origin, sx, sy);
    m_placement->RotateAbout(origin, rotation);
    m_placement->Translate(insertion.x, insertion.y);
}

CCurveBlockData::~CCurveBlockData() = default;

void CCurveBlockData::FreeMembers()
{
    m_placement = std::make_unique<CTransform2D>();
    m_attributes = std::make_unique<CTLXCurves>(*m_owner);
    m_expansion = std::make_unique<CTLXCurves>(*m_owner);
}

void CCurveBlockData::CopyFrom(const CCurveBlockData& other)
{
    // Copying onto itself would empty the attributes in FreeMembers before they could be copied.
    if (&other == this)
        return;
    // Set before FreeMembers, which builds the new collections on *m_owner.
    m_owner = other.m_owner;
    FreeMembers();
    m_blockName = other.m_blockName;
    m_baseOffsetX = other.m_baseOffsetX;
    m_baseOffsetY = other.m_baseOffsetY;
    m_unitRatio = other.m_unitRatio;
    for (int i = 0; i < other.m_attributes->GetCount(); ++i)
        m_attributes->AddNew()->CopyFrom(*other.m_attributes->GetItem(i));
    m_placement = CopyTransform(other.m_placement);
}

bool CCurveBlockData::Write(CArchive& ar) const
{
    WriteStoredText(ar, m_blockName);
    ar << m_baseOffsetX << m_baseOffsetY << m_unitRatio;
    WriteTransformForm(ar, m_placement);
    // The attributes go to the archive's file after the fields above, and Read must take
    // everything in the same order.
    return m_attributes->Save(*ar.GetFile(), ar.GetPurpose(), false, true) != 0;
}

bool CCurveBlockData::Read(CArchive& ar)
{
    ReadDepthGuard depth(ar);
    CString name = ReadStoredText(ar);
    double offsetX = 0.0, offsetY = 0.0, ratio = 1.0;
    ar >> offsetX >> offsetY >> ratio;
    auto placement = std::make_unique<CTransform2D>();
    ReadTransformForm(ar, placement);
    auto attributes = std::make_unique<CTLXCurves>(*m_owner);
    if (!attributes->Load(*ar.GetFile(), ar.GetPurpose(), false, true))
        return false;
    // Everything was read into locals, so a refused collection or an exception leaves the record
    // as it was. From here on the new values only replace the old.
    m_blockName = name;
    m_baseOffsetX = offsetX;
    m_baseOffsetY = offsetY;
    m_unitRatio = ratio;
    m_placement = std::move(placement);
    m_attributes = std::move(attributes);
    m_expansion = std::make_unique<CTLXCurves>(*m_owner);
    return true;
}

bool CCurveBlockData::HoldsFiniteValues() const
{
    if (!std::isfinite(m_baseOffsetX) || !std::isfinite(m_baseOffsetY) || !std::isfinite(m_unitRatio))
        return false;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            if (!std::isfinite(m_placement->GetElement(row, column)))
                return false;
    return true;
}

CBlockDef* CCurveBlockData::GetBlockDef() const
{
    // An item table of another type holds no block definitions, and the cast then gives null.
    const auto* table = dynamic_cast<const CBlockDefArray*>(&m_expansion->GetItemTable());
    return table ? table->FindByName(m_blockName) : nullptr;
}

CPoint2D CCurveBlockData::GetBasePoint(const CBlockDef* def) const
{
    if (!def)
        def = GetBlockDef();
    if (!def)
        return CPoint2D(0.0, 0.0, 1);
    // A zero ratio would place the contents at infinity; take the offsets as they are.
    const double ratio = !ExactlyEqual(m_unitRatio, 0.0) ? m_unitRatio : 1.0;
    // The offsets are divided here because the insert transform multiplies by the ratio later.
    // Offset 20 with ratio 10 and a definition base of 3 gives 5.
    return CPoint2D(m_baseOffsetX / ratio + def->m_basePoint.x,
                    m_baseOffsetY / ratio + def->m_basePoint.y, 1);
}

CTransform2D CCurveBlockData::GetInsertTransform(const CBlockDef* def) const
{
    if (!def)
        def = GetBlockDef();
    CTransform2D transform;
    if (!def)
        return transform;
    const CPoint2D base = GetBasePoint(def);
    // The base point goes to the origin first, so scaling and rotation turn about it. With base 5,
    // ratio 10 and a placement that moves by 100, x = 7 becomes 2, then 20, then 120.
    transform.Translate(-base.x, -base.y);
    transform.ScaleAbout(CPoint2D(0.0, 0.0, 1), m_unitRatio, m_unitRatio);
    transform.Multiply(*m_placement);
    return transform;
}

void CCurveBlockData::TransformBy(const CTransform2D& matrix)
{
    m_placement->Multiply(matrix);
    // The cached contents were expanded with the former placement.
    m_expansion->RemoveAll();
}

void CCurveBlockData::ResetExpansion(CTLXCurves& collection)
{
    // Takes the owner of the tables rather than the collection passed in, which may itself be a
    // view.
    m_owner = &collection.GetTableOwner();
    m_expansion = std::make_unique<CTLXCurves>(*m_owner);
}

void CCurveBlockData::SetTolerance(double tolerance)
{
    CCurveKindData::SetTolerance(tolerance);
    for (CTLXCurves* entities : {m_attributes.get(), m_expansion.get()})
        if (entities)
            entities->SetTolerance(tolerance);
}

void CCurveBlockData::Rebind(CTLXCurves& collection)
{
    auto attributes = std::make_unique<CTLXCurves>(collection);
    // The entities are inserted into the new collection while the old one still holds them; only
    // then is the old one replaced.
    for (int i = 0; i < m_attributes->GetCount(); ++i)
        attributes->InsertWithSameId(*m_attributes->GetItem(i));
    m_attributes = std::move(attributes);
    ResetExpansion(collection);
}
