/*
 * Maps an entity kind to a string id and looks that id up in the string table. The default names
 * are registered before the lookup, so the first caller finds them too. Several kinds can share
 * one id and so one name.
 */
#include "drawing/entities/CurveKindName.h"

#include "platform/StringTable.h"

#include <mutex>

namespace {

constexpr StringRow kKindNameRows[] = {
    {63202, "Construction line"}, {63203, "Ray"},
    {63204, "Circle"},            {63205, "Spline"},
    {63206, "Line"},              {63207, "Arc"},
    {63208, "Polyline"},          {63209, "Ellipse"},
    {63210, "Elliptical Arc"},    {63211, "Point"},
    {63212, "Smart Shape"},       {63338, "Region"},
    {63451, "Text"},              {63629, "Raster image"},
    {63687, "Dimension"},         {63770, "Block"},
    {63800, "Attribute"},         {63821, "External Reference file (XRef)"},
    {63868, "Print area"},
};

// The names join the string table on first use, unless the table has them.
void RegisterKindNames()
{
    // call_once lets concurrent first callers wait until the rows are in, and later calls skip the
    // work.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterDefaultStrings(kKindNameRows, std::size(kKindNameRows));
    });
}

unsigned KindNameId(int kind)
{
    // Indexed by kind - 1, so the order of the entries is the numbering of the kinds: kind 7 reads
    // index 6, id 63205, "Spline".
    static constexpr unsigned kPlainKinds[] = {63206, 63202, 63203, 63207, 63204, 63208,
                                               63205, 63209, 63210, 63211, 63212, 63338};
    if (kind >= 1 && kind <= 12)
        return kPlainKinds[kind - 1];
    if (kind >= 13 && kind <= 15)
        return 63451;
    if (kind >= 17 && kind <= 23)
        return 63687;
    switch (kind) {
    case 16: return 63629;
    case 25: return 63770;
    case 26: return 63800;
    case 27: return 63821;
    case 28: return 63868;
    // 0 stands for no name; GetCurveKindName then returns an empty string without a lookup.
    default: return 0;
    }
}

} // namespace

CString GetCurveKindName(int kind)
{
    RegisterKindNames();
    const unsigned id = KindNameId(kind);
    return id ? LoadResString(id) : CString();
}
