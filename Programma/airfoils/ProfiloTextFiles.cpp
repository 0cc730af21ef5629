/*
 * Reads airfoil coordinate text into the two surfaces of CProfilo and writes them back as text. An
 * import empties the surfaces, loads the whole file, turns its lines into points or gaps and lets
 * BuildSurfaces split and scale them; the result is validated and passed to the caller's store, if
 * there is one. Files run from the trailing edge round the nose and back, while in memory both
 * surfaces start at the leading edge, so reading and writing each reverse the upper one.
 */
#include "airfoils/Profilo.h"

#include "airfoils/CoordinateText.h"
#include "core/FileUtils.h"
#include "core/Tolerances.h"
#include "platform/File.h"
#include "platform/FileException.h"
#include "platform/Reporter.h"
#include "platform/SafeFileWriter.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// In the units of the stored points, not in chords: with a chord of 100 a last x of 99.995 passes
// and 99.98 does not.
constexpr double kEndTol = 0.01;
// A first x at or below this is a leading edge: the file does not start at
// the trailing edge and holds no usable coordinates.
constexpr double kMinFirstX = 0.01;
// Points outside these bounds, in chords, are no part of an airfoil.
constexpr double kMinChordX = -0.5;
constexpr double kMaxChordX = 1.5;
constexpr double kMaxChordY = 1.0;
constexpr double kNoPreviousX = 99999.0;
// Below this count an x that does not fall is still taken as upper: in 1.0, 1.0, 0.9 the repeated
// 1.0 does not end the surface.
constexpr int kMinUpperPoints = 2;
constexpr double kSharedNoseTol = 0.00001;
constexpr int kDatResampleCount = 130;

struct RawPoint {
    double x = 0.0;
    double y = 0.0;
};

// The whole file; false after the file-error or size message when it cannot be read.
bool ReadFileText(const char* path, std::string& text)
{
    bool tooLarge = false;
    if (ReadWholeFile(path, kMaxTextFileBytes, text, tooLarge))
        return true;
    if (tooLarge)
        AfxMessageBox(CString::Formatted("The file '%s' is too large to be an airfoil file.", path), MessageKind::Error);
    return false;
}

bool InChord(const RawPoint& p, double k)
{
    // The chord cancels out, so x is a fraction of the file's first x: after a first x of 1000,
    // 1600 gives 1.6 and is left out. A NaN fails the comparisons and is left out too.
    const double x = k * p.x / CProfilo::kChord;
    const double y = k * p.y / CProfilo::kChord;
    return x >= kMinChordX && x <= kMaxChordX && y >= -kMaxChordY && y <= kMaxChordY;
}

using CoordinateLines = std::vector<std::optional<RawPoint>>;

// Fills the surfaces from the lines in file order (trailing edge over the
// upper surface to the leading edge and back), scaled so that the first x is
// the whole chord; lines without coordinates are skipped, and with
// lowerEndsAtGap the first one after the upper surface ends the reading.
// Returns the index of the line that ended the reading (the count at the end).
size_t BuildSurfaces(const CoordinateLines& lines, bool lowerEndsAtGap, CPointArray& upper, CPointArray& lower)
{
    size_t i = 0;
    while (i < lines.size() && !lines[i])
        ++i;
    if (i == lines.size() || lines[i]->x <= kMinFirstX)
        return i;
    // The first point sets the scale: a file that starts at 1.0 is multiplied by the chord, one
    // already in chord units by 1.
    const double k = CProfilo::kChord / lines[i]->x;
    double previous = kNoPreviousX;
    for (; i < lines.size(); ++i) {
        if (!lines[i] || !InChord(*lines[i], k))
            continue;
        // An x that stops falling marks the turn at the nose. The line is not consumed: i stays on
        // it for the lower loop.
        if (lines[i]->x >= previous && upper.GetSize() >= kMinUpperPoints)
            break;
        upper.InsertXY(0, k * lines[i]->x, k * lines[i]->y);
        previous = lines[i]->x;
    }
    // The break needs two upper points, so index 0 exists. For x of 1, 0.5, 0, 0.5, 1 the nose at
    // 0 is copied to start the lower surface; for 1, 0.5, 0, 0, 0.5, 1 the file repeats it and no
    // copy is made.
    if (i < lines.size() && !ExactlyEqual(lines[i]->x, previous))
        lower.Add(*upper.GetAt(0));
    for (; i < lines.size(); ++i) {
        if (!lines[i] && lowerEndsAtGap)
            break;
        if (lines[i] && InChord(*lines[i], k))
            lower.AddXY(k * lines[i]->x, k * lines[i]->y);
    }
    return i;
}

CString Trimmed(std::string_view line)
{
    CString text = CCoordinateText::ToUtf8(line);
    text.Trim();
    return text;
}

std::optional<RawPoint> DatLinePoint(std::string_view line)
{
    RawPoint p;
    if (!CCoordinateText::ParseCoordinateLine(line, p.x, p.y))
        return std::nullopt;
    return p;
}

// A ".cor" coordinate line also holds a point.
std::optional<RawPoint> CorLinePoint(std::string_view line)
{
    // A line of whole numbers such as "35 35" has no decimal point and counts as a gap.
    if (line.find('.') == std::string_view::npos)
        return std::nullopt;
    return DatLinePoint(line);
}

std::string DatLine(double x, double y)
{
    return CCoordinateText::FormatFixed(x / CProfilo::kChord, 10, 5) + "\t"
           + CCoordinateText::FormatFixed(y / CProfilo::kChord, 10, 5) + "\n";
}

bool AllFinite(const CPointArray& a)
{
    for (int i = 0; i < a.GetSize(); ++i) {
        if (!std::isfinite(a.GetAt(i)->x) || !std::isfinite(a.GetAt(i)->y))
            return false;
    }
    return true;
}

} // namespace

// An airfoil without a name, or with fewer than 3 points on a surface, is severe; ends that are
// off make it invalid but not severe. Each failure shows its own message, so one call can show
// several.
bool CProfilo::ValidateCoordinates(bool& severe, bool checkEnds)
{
    severe = false;
    bool valid = true;
    const auto fail = [&valid](const char* text) {
        AfxMessageBox(text);
        valid = false;
    };
    if (m_name.IsEmpty()) {
        fail("Insert airfoil name");
        severe = true;
    }
    for (const CPointArray* surface : {&m_upper, &m_lower}) {
        if (surface->GetSize() < 3) {
            fail("You must have at least 3 coordinates");
            severe = true;
        }
    }
    // The end checks read the first and last points, which are sure to exist only once both
    // surfaces have passed the count.
    if (severe || !checkEnds)
        return valid;
    const auto off = [](double value, double target) { return std::fabs(value - target) > kEndTol; };
    if (off(m_upper.GetAt(0)->x, 0.0))
        fail("First upper X not equal to zero");
    if (off(m_lower.GetAt(0)->x, 0.0))
        fail("First X lower coordinate  not equal to 0.");
    if (off(m_upper.GetAt(m_upper.GetSize() - 1)->x, kChord))
        fail("Last X upper coordinate  not equal to 100.");
    if (off(m_lower.GetAt(m_lower.GetSize() - 1)->x, kChord))
        fail("Last X lower coordinate  not equal to 100.");
    return valid;
}

// Decides what the checks mean for the caller. A severe airfoil is refused. One with minor errors
// is still stored, after a warning, when there is a store, but gives false when there is none.
bool CProfilo::FinishImport(bool severe, bool valid, bool report, const AirfoilStore& store)
{
    if (severe) {
        if (store)
            AfxMessageBox("Airfoil not added to the database.", MessageKind::Info);
        return false;
    }
    if (!valid) {
        if (!store)
            return false;
        AfxMessageBox("There are minor errors on airfoil,  saved on  DB, but please check it.");
    }
    if (!store)
        return true;
    const bool stored = store(*this);
    if (stored && report)
        AfxMessageBox("Airfoil added to database as '" + m_name + "'", MessageKind::Info);
    return stored;
}

bool CProfilo::ImportDatFile(const char* path, bool checkEndsAndReport, bool normalize, const AirfoilStore& store)
{
    m_upper.RemoveAll();
    m_lower.RemoveAll();
    std::string bytes;
    if (!ReadFileText(path, bytes))
        return false;
    const CCoordinateText text(std::move(bytes));
    int line = 0;
    while (line < text.GetCount() && text.GetLine(line).empty())
        ++line;
    if (line < text.GetCount() && CCoordinateText::IsTitleLine(text.GetLine(line)))
        m_name = Trimmed(text.GetLine(line));
    CoordinateLines lines;
    for (++line; line < text.GetCount(); ++line)
        lines.push_back(DatLinePoint(text.GetLine(line)));
    BuildSurfaces(lines, false, m_upper, m_lower);
    if (normalize)
        Normalize();
    bool severe = false;
    const bool valid = ValidateCoordinates(severe, checkEndsAndReport);
    return FinishImport(severe, valid, checkEndsAndReport, store);
}

bool CProfilo::ImportKooFile(const char* path, bool report, bool normalize, const AirfoilStore& store)
{
    if (!ImportDatFile(path, false, normalize, store))
        return false;
    // The last comma counts: "A, B, C" becomes "A, B".
    const int comma = m_name.ReverseFind(',');
    if (comma < 0)
        return true;
    m_name = m_name.Left(comma);
    m_name.TrimRight();
    if (!store)
        return true;
    const bool stored = store(*this);
    if (stored && report)
        AfxMessageBox("Airfoil added to database as '" + m_name + "'", MessageKind::Info);
    return stored;
}

bool CProfilo::ImportCorFile(const char* path, bool normalize, const AirfoilStore& store)
{
    m_upper.RemoveAll();
    m_lower.RemoveAll();
    std::string bytes;
    if (!ReadFileText(path, bytes))
        return false;
    const CCoordinateText text(std::move(bytes));
    // One entry for each text line from 0 on, so an index into lines also serves GetLine below.
    CoordinateLines lines;
    for (int line = 0; line < text.GetCount(); ++line)
        lines.push_back(CorLinePoint(text.GetLine(line)));
    // The name stands below the points, so the gap after the lower surface must stop the reading.
    size_t line = BuildSurfaces(lines, true, m_upper, m_lower);
    // A file without coordinates keeps the name; otherwise the name is the
    // line that ended the reading, or the first line after it with text.
    if (line < lines.size()) {
        CString name;
        for (; line < lines.size() && name.IsEmpty(); ++line)
            name = Trimmed(text.GetLine(static_cast<int>(line)));
        m_name = name.IsEmpty() ? CCoordinateText::NameFromPath(path, kMaxNameChars) : name;
    } else if (!m_upper.IsEmpty()) {
        m_name = CCoordinateText::NameFromPath(path, kMaxNameChars);
    }
    if (normalize)
        Normalize();
    bool severe = false;
    const bool valid = ValidateCoordinates(severe, true);
    return FinishImport(severe, valid, true, store);
}

bool CProfilo::WriteDatFile(const char* path, bool resample)
{
    // Resampling, the finite check and building the text come before the file is opened, so a
    // failure there leaves the file on disk alone.
    if (resample && !Resample(kDatResampleCount, true))
        return false;
    if (!AllFinite(m_upper) || !AllFinite(m_lower)) {
        AfxMessageBox(CString::Formatted("The airfoil '%s' holds a point that is not a finite number and was not "
                                         "written to '%s'.", m_name.c_str(), path),
                      MessageKind::Error);
        return false;
    }
    std::string text = m_name.str() + "\n";
    for (int i = m_upper.GetSize() - 1; i >= 0; --i)
        text += DatLine(m_upper.GetAt(i)->x, m_upper.GetAt(i)->y);
    for (int i = 0; i < m_lower.GetSize(); ++i) {
        // A nose both surfaces share is written once, and BuildSurfaces copies it back on reading.
        // The y values are compared in stored units: 0 and 0 give one line, 0.2 and -0.2 give two.
        const bool shared = i == 0 && !m_upper.IsEmpty()
                            && std::fabs(m_lower.GetAt(0)->y - m_upper.GetAt(0)->y) < kSharedNoseTol;
        if (!shared)
            text += DatLine(m_lower.GetAt(i)->x, m_lower.GetAt(i)->y);
    }
    try {
        CSafeFileWriter file(path);
        file.Write(text.data(), static_cast<unsigned>(text.size()));
        file.Commit();
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return false;
    }
    return true;
}
