/*
 * Reads and builds text records held in a CString, working from the front for reads and at the end
 * for writes. A read first checks that the record is not empty and the field holds no NUL, then
 * converts the field and cuts it off with its terminator. The next read can therefore start at
 * position 0 again. Failures go through Report, which applies the quiet and report-once settings.
 */
#include "core/RecordParser.h"

#include "platform/Reporter.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

const char* const kRecordEmpty = "Record empty";
const char* const kNoSeparator = "Record without field separator";
const char* const kNoDelimiter = "Alphanumeric field without delimiter";
const char* const kNulInField = "Field holding a NUL character";

const char* SkipBlanks(const char* p)
{
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

// The leading integer as atol reads it, saturated into int.
int LeadingInt(const char* text)
{
    // strtoll itself stops at the limits of long long, so even a text of 30 digits reaches the two
    // tests below and ends at INT_MAX or INT_MIN.
    const long long v = std::strtoll(text, nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// The leading number as atof reads it, whatever the process locale: blanks
// skipped, conversion stops at the first character that does not fit, 0 when
// nothing fits.
double LeadingDouble(const char* text)
{
    const char* p = SkipBlanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // from_chars takes a '-' of its own, so without this test "+-5" would read as -5 instead of 0.
    if (*p == '+' || *p == '-')
        return 0.0;
    double value = 0.0;
    const char* end = p;
    while (*end)
        ++end;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Reported for underflow as well as overflow; strtod tells them apart
        // as atof does (0 or a subnormal for a tiny number, HUGE_VAL for a huge one).
        static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
        const double magnitude = strtod_l(p, nullptr, cLocale);
        return negative ? -magnitude : magnitude;
    }
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

} // namespace

// Gives -1 when no terminator is left, also for a start at or past the end of the record.
int CRecordParser::FindTerminator(const CString& record, int start) const
{
    for (int i = start; i < record.GetLength(); ++i) {
        const char c = record[i];
        if (c == m_Separator || c == '\r' || c == '\n')
            return i;
    }
    return -1;
}

void CRecordParser::Report(const char* text) const
{
    if (m_quiet || (m_reportOnce && m_reported))
        return;
    // Set even while m_reportOnce is off: switching it on after a message has been shown silences
    // the parser from then on. Failures met while quiet do not count.
    m_reported = true;
    AfxMessageBox(CString(text), MessageKind::Info);
}

bool CRecordParser::HasField(const CString& record) const
{
    if (record.IsEmpty()) {
        Report(kRecordEmpty);
        return false;
    }
    return true;
}

int CRecordParser::DropField(CString& record) const
{
    const int end = FindTerminator(record);
    if (end < 0) {
        Report(kNoSeparator);
        return 0;
    }
    record = record.Mid(end + 1);
    return 1;
}

bool CRecordParser::HoldsNul(const CString& record, int end) const
{
    // Searches by length through the view, as a C string search would end at the very NUL it looks
    // for.
    if (record.view().substr(0, static_cast<size_t>(end < 0 ? record.GetLength() : end)).find('\0') ==
        std::string_view::npos)
        return false;
    Report(kNulInField);
    return true;
}

int CRecordParser::ReadKeyField(CString& record, int& value) const
{
    value = -1;
    if (!HasField(record) || HoldsNul(record, FindTerminator(record)))
        return 0;
    value = LeadingInt(record);
    return DropField(record);
}

int CRecordParser::ReadNumberField(CString& record, double& value) const
{
    value = -1.0;
    if (!HasField(record) || HoldsNul(record, FindTerminator(record)))
        return 0;
    value = LeadingDouble(record);
    return DropField(record);
}

// With quoting on, the record "a,b",7 has its closing quote at 4, so text is a,b; the search for
// the terminator starts at 5, past the comma inside the quotes, and leaves 7. A missing closing
// quote returns before the record is touched.
int CRecordParser::ReadField(CString& record, CString& text) const
{
    text.Empty();
    if (record.IsEmpty())
        return 0;

    const bool quoting = m_Quote != 0;
    int fieldStart = 0;
    if (quoting) {
        if (record[0] != m_Quote)
            return HoldsNul(record, FindTerminator(record)) ? 0 : DropField(record);
        const int close = record.Find(m_Quote, 1);
        if (close < 0) {
            Report(kNoDelimiter);
            return 0;
        }
        text = record.Mid(1, close - 1);
        fieldStart = close + 1;
    }

    // Unlike the number reads, the last field may lack a terminator: it then runs to the end and
    // leaves an empty record.
    int end = FindTerminator(record, fieldStart);
    if (end < 0)
        end = record.GetLength();
    if (HoldsNul(record, end)) {
        text.Empty();
        return 0;
    }
    if (!quoting)
        text = record.Left(end);
    record = end + 1 < record.GetLength() ? record.Mid(end + 1) : CString();
    return 1;
}

void CRecordParser::AppendQuotedField(CString& record, const char* text) const
{
    CString field(text);
    if (m_Quote != 0) {
        // ReadField ends the text at the first quote it meets, so a quote kept inside would cut
        // the field short when read back.
        field.Replace(m_Quote, '\'');
        field = m_Quote + field + m_Quote;
    }
    record += field;
    record += m_Separator;
}

void CRecordParser::TerminateRecord(CString& record) const
{
    const int last = record.GetLength() - 1;
    if (last >= 0 && record[last] == m_Separator)
        record.SetAt(last, '\n');
    else
        record += '\n';
}
