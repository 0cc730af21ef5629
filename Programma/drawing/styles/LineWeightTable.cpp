/*
 * Keeps the weights as plain integers and, in a parallel list, their ready display names. The
 * names depend on the weights, the unit and the default weight, so each method that changes one of
 * these rebuilds the whole list through BuildWeightNames. Loading a file passes from
 * ReadWeightsFile through ReadWeights to Read, which fills a separate table and assigns it only
 * after the last field has arrived.
 */
#include "drawing/styles/LineWeightTable.h"

#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/StyleFileVersion.h"
#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr unsigned IDS_WEIGHT_DEFAULT = 63266;
constexpr unsigned IDS_WEIGHT_BY_LINETYPE = 63267;
constexpr unsigned IDS_WEIGHT_BY_COLOR = 63268;
constexpr unsigned IDS_BY_LAYER = 63385;
constexpr unsigned IDS_BY_BLOCK = 63386;

constexpr double kMmPerHundredth = 0.01;
constexpr double kInchesPerHundredth = 0.0003937007874015748;

// The bytes that follow the weights: colour weights, unit, default weight, two switches.
constexpr uint64_t kTailBytes = 256 * 2 + 4 + 2 + 4 + 4;

// InsertWeight relies on this order: special values first, then real weights ascending, so that a
// new weight lands between its neighbours.
const int32_t kInitialWeights[] = {-1, -2, -3, -4, -5, 0,   5,   10,  15,  20,  25,  30,  35,  40,  50,
                                   60, 70, 80, 90, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300};

CString SpecialWeightName(int weight)
{
    switch (weight) {
    case kWeightByLayer: return LoadResString(IDS_BY_LAYER);
    case kWeightByBlock: return LoadResString(IDS_BY_BLOCK);
    case kWeightDefault: return LoadResString(IDS_WEIGHT_DEFAULT);
    case kWeightByLineType: return LoadResString(IDS_WEIGHT_BY_LINETYPE);
    case kWeightByColor: return LoadResString(IDS_WEIGHT_BY_COLOR);
    default: return CString();
    }
}

[[noreturn]] void ThrowDamaged(CArchive& ar)
{
    throw CArchiveException(CArchiveException::badIndex, ar.GetFile()->GetFilePath());
}

} // namespace

// The colour weights have no initial value in the class and are filled here. The names come last
// because they are built from the other fields.
CLineWeightTable::CLineWeightTable() : m_weights(std::begin(kInitialWeights), std::end(kInitialWeights))
{
    m_colorWeights.fill(kInitialDefaultWeight);
    BuildWeightNames();
}

int CLineWeightTable::GetColorWeight(int colorIndex) const
{
    if (colorIndex < 0 || colorIndex >= kColorCount)
        return 0;
    return m_colorWeights[colorIndex];
}

void CLineWeightTable::SetColorWeight(int colorIndex, int16_t weight)
{
    if (colorIndex >= 0 && colorIndex < kColorCount)
        m_colorWeights[colorIndex] = weight;
}

int CLineWeightTable::GetWeightAt(int index) const
{
    if (index < 0 || index >= GetWeightCount())
        return 0;
    return m_weights[index];
}

CString CLineWeightTable::GetWeightName(int index) const
{
    if (index < 0 || index >= int(m_names.size()))
        return CString();
    return m_names[index];
}

int CLineWeightTable::FindWeight(int weight) const
{
    const auto it = std::find(m_weights.begin(), m_weights.end(), weight);
    return it == m_weights.end() ? -1 : int(it - m_weights.begin());
}

int CLineWeightTable::InsertWeight(int weight)
{
    // The special values in front do not ascend, so a walk could pass a present value.
    if (FindWeight(weight) >= 0)
        return 0;
    // With 40 and 50 as neighbours, 45 stops at 50 and goes in before it; 400 finds nothing
    // greater in the initial list and is appended.
    const auto it = std::find_if(m_weights.begin(), m_weights.end(), [&](int32_t w) { return w > weight; });
    m_weights.insert(it, weight);
    BuildWeightNames();
    return 1;
}

int CLineWeightTable::RemoveWeightAt(int index)
{
    if (index < 0 || index >= GetWeightCount())
        return 0;
    m_weights.erase(m_weights.begin() + index);
    BuildWeightNames();
    return 1;
}

void CLineWeightTable::SetUnit(int unit)
{
    // Stored before the rebuild, because BuildWeightNames passes no unit and FormatWeight then
    // falls back to m_unit.
    m_unit = unit;
    BuildWeightNames();
}

void CLineWeightTable::SetDefaultWeight(int16_t weight)
{
    m_defaultWeight = weight;
    BuildWeightNames();
}

double CLineWeightTable::ToDisplayValue(int weight, int unit) const
{
    if (unit == -1)
        unit = m_unit;
    // The nudge is less than half of the last printed digit, so whole hundredths keep their value:
    // 25 gives 0.2549 and prints as 0.25.
    if (unit == kWeightMillimetres)
        return weight * kMmPerHundredth + 0.0049;
    return weight * kInchesPerHundredth + 0.00049;
}

int CLineWeightTable::ToWeightUnits(double value, int unit) const
{
    if (unit == -1)
        unit = m_unit;
    // The 0.49 makes up for small shortfalls before the cast truncates: 0.25 mm becomes 25.49 and
    // 0.010 inches becomes 25.89, and both give 25.
    const double hundredths = unit == kWeightMillimetres ? value * 100.0 + 0.49 : value * 2540.0 + 0.49;
    // Must come before the clamp, which lets a NaN through; converting a NaN to int is undefined.
    if (std::isnan(hundredths))
        return 0;
    constexpr double low = std::numeric_limits<int16_t>::min();
    constexpr double high = std::numeric_limits<int16_t>::max();
    return int(std::clamp(hundredths, low, high));
}

CString CLineWeightTable::FormatWeight(int weight, int unit) const
{
    if (unit == -1)
        unit = m_unit;
    const double value = ToDisplayValue(weight, unit);
    if (unit == kWeightMillimetres)
        return CString::Formatted("%.2lf mm", value);
    return CString::Formatted("%.3lf''", value);
}

void CLineWeightTable::BuildWeightNames()
{
    m_names.clear();
    m_names.reserve(m_weights.size());
    for (int32_t weight : m_weights) {
        // Only -5 to -1 have a special name; 0 is a real weight and is formatted as a measure.
        CString name = weight >= kWeightByColor && weight < 0 ? SpecialWeightName(weight) : FormatWeight(weight);
        if (weight == m_defaultWeight)
            name += " (" + LoadResString(IDS_WEIGHT_DEFAULT) + ")";
        m_names.push_back(name);
    }
}

void CLineWeightTable::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    ar << int32_t(m_weights.size());
    for (int32_t weight : m_weights)
        ar << int16_t(weight);
    for (int16_t weight : m_colorWeights)
        ar << weight;
    ar << m_unit << m_defaultWeight << m_applyOnScreen << m_applyColorWeightsWhenPrinting;
}

int CLineWeightTable::WriteWeights(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    Write(ar);
    ar.Flush();
    return 1;
}

bool CLineWeightTable::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    int32_t count = 0;
    ar >> count;
    // Computed in 64 bits so that a huge count cannot wrap. Thirty weights need 60 + 526 = 586
    // bytes; with fewer left, the stream is refused before any memory is reserved for them.
    if (count < 0 || uint64_t(count) * 2 + kTailBytes > ar.BytesLeft())
        ThrowDamaged(ar);
    // If a later read throws, only this temporary has changed and the table keeps its old
    // contents.
    CLineWeightTable read;
    read.m_weights.clear();
    read.m_weights.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        int16_t weight = 0;
        ar >> weight;
        read.m_weights.push_back(weight);
    }
    for (int16_t& weight : read.m_colorWeights)
        ar >> weight;
    ar >> read.m_unit >> read.m_defaultWeight >> read.m_applyOnScreen >> read.m_applyColorWeightsWhenPrinting;
    // The stream holds no names, so they are built once the unit and default weight are known.
    read.BuildWeightNames();
    *this = read;
    return true;
}

int CLineWeightTable::ReadWeights(CFile& file)
{
    return ReadGuarded(file, [&](CArchive& ar) { return Read(ar); }) ? 1 : 0;
}

int CLineWeightTable::WriteWeightsFile(const char* path) const
{
    return SaveResourceFile(path, [&](CArchive& ar) { Write(ar); }) ? 1 : 0;
}

int CLineWeightTable::ReadWeightsFile(const char* path)
{
    // Damage is dealt with inside ReadWeights, file errors by LoadResourceFile.
    return LoadResourceFile(path, [&](CFile& file) { return ReadWeights(file) == 1; }) ? 1 : 0;
}
