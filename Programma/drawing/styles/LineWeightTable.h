#pragma once

#include "platform/CString.h"

#include <array>
#include <cstdint>
#include <vector>

class CArchive;
class CFile;

// Special line-weight values; real weights are hundredths of a millimetre (0 or more).
enum LineWeightSpecial : int {
    kWeightByLayer = -1,
    kWeightByBlock = -2,
    kWeightDefault = -3,
    kWeightByLineType = -4,
    kWeightByColor = -5,
};

// Units in which weights are shown and typed.
enum LineWeightUnit : int { kWeightMillimetres = 0, kWeightInches = 1 };

// A drawing's line-weight table: the weights offered (the five special values
// first, then real weights ascending), their display names, the default
// weight, the display unit, one weight per palette colour and two switches.
// Its stream form is the ".lwe" file and the line-weight section of drawing
// files. The manager dialog that edits it is built on top of this class.
class CLineWeightTable {
public:
    static constexpr int kColorCount = 256;
    static constexpr int16_t kInitialDefaultWeight = 25;

    CLineWeightTable();
    virtual ~CLineWeightTable() = default;

    // The colour's weight; 0 outside 0 .. 255.
    int GetColorWeight(int colorIndex) const;
    // Ignored outside 0 .. 255.
    void SetColorWeight(int colorIndex, int16_t weight);

    int GetWeightCount() const { return int(m_weights.size()); }
    // 0 outside the list.
    int GetWeightAt(int index) const;
    // Empty outside the list.
    CString GetWeightName(int index) const;
    // Index of the first entry equal to the value, -1 when none.
    int FindWeight(int weight) const;
    // Inserts before the first greater entry (or at the end); 0 when the
    // value is anywhere in the list already.
    int InsertWeight(int weight);
    // 0 when the index is outside the list.
    int RemoveWeightAt(int index);

    int GetUnit() const { return m_unit; }
    void SetUnit(int unit);
    int16_t GetDefaultWeight() const { return m_defaultWeight; }
    void SetDefaultWeight(int16_t weight);
    int32_t GetApplyOnScreen() const { return m_applyOnScreen; }
    void SetApplyOnScreen(int32_t apply) { m_applyOnScreen = apply; }
    int32_t GetApplyColorWeightsWhenPrinting() const { return m_applyColorWeightsWhenPrinting; }
    void SetApplyColorWeightsWhenPrinting(int32_t apply) { m_applyColorWeightsWhenPrinting = apply; }

    // A weight in millimetres or inches (unit -1: the table's unit), nudged so
    // that printing with 2 or 3 decimals rounds exact halves upward.
    double ToDisplayValue(int weight, int unit = -1) const;
    // A value in millimetres or inches (unit -1: the table's unit) in
    // hundredths of a millimetre, truncated after adding 0.49; limited to the
    // 16-bit range the stream holds (not a number gives 0).
    int ToWeightUnits(double value, int unit = -1) const;
    // The display value as text: "0.25 mm" or "0.010''".
    CString FormatWeight(int weight, int unit = -1) const;

    // One name per weight: the special values by name, real weights as
    // FormatWeight, the default weight marked " (Default)".
    void BuildWeightNames();

    // Stream: version text, int32 n, n int16 weights, 256 int16 colour
    // weights, int32 unit, int16 default weight, int32 and int32 switches.
    int WriteWeights(CFile& file) const;
    void Write(CArchive& ar) const;
    // 1 on success; a newer version text or a damaged stream is refused with
    // its message: 0 and the table unchanged.
    int ReadWeights(CFile& file);
    // For enclosing streams: false after the version message, CArchiveException on damage.
    bool Read(CArchive& ar);

    // ".lwe" files; errors are reported and give 0 with nothing changed.
    int WriteWeightsFile(const char* path) const;
    int ReadWeightsFile(const char* path);

private:
    int32_t m_unit = kWeightMillimetres;
    int16_t m_defaultWeight = kInitialDefaultWeight;
    std::vector<int32_t> m_weights;
    std::vector<CString> m_names;
    int32_t m_applyOnScreen = 1;
    int32_t m_applyColorWeightsWhenPrinting = 0;
    std::array<int16_t, kColorCount> m_colorWeights;
};
