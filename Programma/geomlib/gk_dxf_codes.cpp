#include "geomlib/gk_dxf_codes.h"

#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

// The standard library's file positions are longs.
static_assert(sizeof(long) == 8, "DXF positions need 64-bit file offsets");

namespace {

constexpr int32_t kValueSize = 512;  // largest value a slot or buffer takes, NUL included

// How a value of a group code is written in the file.
enum class ValueKind { Unknown, String, Real, Int16, Int32, Int64, Bool };

ValueKind value_kind(int32_t code)
{
    auto in = [code](int32_t lo, int32_t hi) { return code >= lo && code <= hi; };
    if (in(0, 9) || in(999, 1009) || code == 100 || code == 102 || code == 105 ||
        in(300, 369) || in(390, 399) || in(410, 419) || in(430, 439) || in(470, 479))
        return ValueKind::String;
    if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059))
        return ValueKind::Real;
    if (in(60, 79) || in(170, 179) || in(270, 289) || in(370, 389) || in(400, 409) ||
        in(1060, 1070))
        return ValueKind::Int16;
    if (in(90, 99) || in(420, 429) || in(440, 449) || code == 1071)
        return ValueKind::Int32;
    if (in(160, 169) || in(450, 459))
        return ValueKind::Int64;
    if (in(290, 299))
        return ValueKind::Bool;
    return ValueKind::Unknown;
}

bool is_ascii(const GK_DXF_FILE* file)
{
    return (file->mode & GK_DXF_MODE_BINARY) == 0;
}

constexpr int32_t kReadAheadBytes = 64 * 1024;

// False at the end of the file or when no buffer can be had.
bool fill_buffer(GK_DXF_FILE* file)
{
    if (!file->buffer &&
        !(file->buffer = static_cast<unsigned char*>(gk_mem_alloc(kReadAheadBytes))))
        return false;
    const size_t n = std::fread(file->buffer, 1, kReadAheadBytes, file->file);
    file->buffer_at = 0;
    file->buffer_end = static_cast<int32_t>(n);
    return n > 0;
}

int read_byte(GK_DXF_FILE* file)
{
    if (file->buffer_at == file->buffer_end && !fill_buffer(file))
        return EOF;
    ++file->position;
    return file->buffer[file->buffer_at++];
}

// A value as read: a view into the read-ahead, or into the scratch buffer
// (kValueSize bytes) it was copied to. Not NUL-terminated.
struct Text {
    const char* data = "";
    size_t size = 0;
};

// A line that straddles the read-ahead's end, copied into the scratch. Kept
// out of line so the common case stays a small function.
[[gnu::noinline]] bool copy_line(GK_DXF_FILE* file, char* scratch, Text* line)
{
    size_t n = 0;
    bool ended = false;
    bool any = false;
    for (;;) {
        if (file->buffer_at == file->buffer_end && !fill_buffer(file))
            break;
        const unsigned char* from = file->buffer + file->buffer_at;
        const auto avail = static_cast<size_t>(file->buffer_end - file->buffer_at);
        const auto* lf = static_cast<const unsigned char*>(std::memchr(from, '\n', avail));
        const size_t span = lf ? static_cast<size_t>(lf - from) : avail;
        any = true;
        for (size_t i = 0; i < span && !ended; ++i) {
            if (from[i] == '\r' || from[i] == '\0')
                ended = true;
            else if (n + 1 < kValueSize)
                scratch[n++] = static_cast<char>(from[i]);
        }
        const size_t used = lf ? span + 1 : span;
        file->buffer_at += static_cast<int32_t>(used);
        file->position += static_cast<int64_t>(used);
        if (lf)
            break;
    }
    scratch[n] = '\0';
    *line = Text{scratch, n};
    return any;
}

// One ASCII line: the value ends at its first CR or NUL, at most
// kValueSize - 1 characters are kept and the rest of the line is consumed.
// A line lying whole in the read-ahead is not copied. False when the file
// ended before any character. Every value passes here: it is inlined.
[[gnu::always_inline]] inline bool read_line(GK_DXF_FILE* file, char* scratch, Text* line)
{
    // Lines are short: one pass finds both the value's end and the line's.
    // LF, CR and NUL all lie at or below CR, so most bytes take one test.
    const unsigned char* from = file->buffer + file->buffer_at;
    const unsigned char* end = file->buffer + file->buffer_end;
    const unsigned char* value_end = nullptr;
    const unsigned char* p = from;
    for (;; ++p) {
        while (p < end && *p > '\r')
            ++p;
        if (p == end)
            return copy_line(file, scratch, line);
        if (*p == '\n')
            break;
        if (!value_end && (*p == '\r' || *p == '\0'))
            value_end = p;
    }
    const auto size = static_cast<size_t>((value_end ? value_end : p) - from);
    const size_t kept = std::min(size, static_cast<size_t>(kValueSize - 1));
    *line = Text{reinterpret_cast<const char*>(from), kept};
    file->buffer_at += static_cast<int32_t>(p + 1 - from);
    file->position += p + 1 - from;
    return true;
}

// A binary string: bytes up to the NUL; the value ends at its first CR or LF
// and keeps at most cap - 1 characters.
bool read_cstring(GK_DXF_FILE* file, char* buffer, size_t cap)
{
    size_t n = 0;
    bool ended = false;
    for (;;) {
        int c = read_byte(file);
        if (c == EOF) {
            buffer[n] = '\0';
            return false;
        }
        if (c == '\0')
            break;
        if (c == '\r' || c == '\n')
            ended = true;
        if (!ended && n + 1 < cap)
            buffer[n++] = static_cast<char>(c);
    }
    buffer[n] = '\0';
    return true;
}

// Binary chunk of extended data: a length byte and that many bytes.
bool read_chunk(GK_DXF_FILE* file, char* buffer, size_t cap)
{
    int len = read_byte(file);
    if (len == EOF)
        return false;
    size_t n = 0;
    for (int i = 0; i < len; ++i) {
        int c = read_byte(file);
        if (c == EOF)
            return false;
        if (n + 1 < cap)
            buffer[n++] = static_cast<char>(c);
    }
    buffer[n] = '\0';
    return true;
}

bool read_le(GK_DXF_FILE* file, int bytes, uint64_t* out)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        int c = read_byte(file);
        if (c == EOF)
            return false;
        v |= static_cast<uint64_t>(c) << (8 * i);
    }
    *out = v;
    return true;
}

bool only_blanks(const char* s, const char* end)
{
    while (s < end && (*s == ' ' || *s == '\t'))
        ++s;
    return s == end;
}

const char* skip_blanks(const char* s, const char* end)
{
    while (s < end && (*s == ' ' || *s == '\t'))
        ++s;
    if (s < end && *s == '+' && (s + 1 == end || s[1] != '-'))
        ++s;
    return s;
}

bool parse_int(const Text& text, int64_t* out)
{
    const char* end = text.data + text.size;
    const char* s = skip_blanks(text.data, end);
    auto [p, ec] = std::from_chars(s, end, *out);
    return ec == std::errc() && p != s && only_blanks(p, end);
}

// A plain decimal ("-12.345") whose digits make an integer of at most 2^53
// with at most 22 decimals: the integer and the power of ten are both exact
// doubles, so one division rounds it correctly. Null for any other form.
const char* parse_plain_decimal(const char* s, const char* end, double* out)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Nineteen digits cannot overflow the integer; more are left to the general parse.
    constexpr long kMaxDigits = 19;
    const bool negative = s < end && *s == '-';
    s += negative ? 1 : 0;
    auto is_digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
    uint64_t digits = 0;
    const char* first = s;
    for (; s < end && is_digit(*s); ++s)
        digits = digits * 10 + static_cast<uint64_t>(*s - '0');
    long count = s - first;
    long decimals = 0;
    if (s < end && *s == '.') {
        const char* fraction = ++s;
        for (; s < end && is_digit(*s); ++s)
            digits = digits * 10 + static_cast<uint64_t>(*s - '0');
        decimals = s - fraction;
        count += decimals;
    }
    const bool exponent = s < end && (*s == 'e' || *s == 'E');
    if (count == 0 || count > kMaxDigits || exponent ||
        decimals >= static_cast<long>(std::size(kPowers)) || digits > (uint64_t{1} << 53))
        return nullptr;
    const double value = static_cast<double>(digits) / kPowers[decimals];
    *out = negative ? -value : value;
    return s;
}

bool parse_double(const Text& text, double* out)
{
    const char* end = text.data + text.size;
    const char* s = skip_blanks(text.data, end);
    if (const char* p = parse_plain_decimal(s, end, out); p && only_blanks(p, end))
        return true;
    auto [p, ec] = std::from_chars(s, end, *out, std::chars_format::general);
    return ec == std::errc() && p != s && only_blanks(p, end) && std::isfinite(*out);
}

// A string value; binary ones are read into the scratch, ASCII ones may stay
// in the read-ahead.
bool read_string_text(GK_DXF_FILE* file, int32_t code, char* scratch, Text* value)
{
    if (is_ascii(file))
        return read_line(file, scratch, value);
    const bool ok = code == 1004 ? read_chunk(file, scratch, kValueSize)
                                 : read_cstring(file, scratch, kValueSize);
    *value = Text{scratch, std::strlen(scratch)};
    return ok;
}

// A string value copied into a buffer of kValueSize bytes, NUL-terminated.
bool read_string_value(GK_DXF_FILE* file, int32_t code, char* buffer)
{
    Text value;
    const bool ok = read_string_text(file, code, buffer, &value);
    if (value.data != buffer)
        std::memcpy(buffer, value.data, value.size);
    buffer[value.size] = '\0';
    return ok;
}

// Integer value by the code's binary width (ASCII: any decimal in range).
bool read_int_value(GK_DXF_FILE* file, ValueKind kind, int64_t* out)
{
    if (is_ascii(file)) {
        char scratch[kValueSize];
        Text line;
        return read_line(file, scratch, &line) && parse_int(line, out);
    }
    uint64_t v = 0;
    switch (kind) {
    case ValueKind::Bool:
        if (!read_le(file, 1, &v))
            return false;
        *out = static_cast<int8_t>(v);
        return true;
    case ValueKind::Int32:
        if (!read_le(file, 4, &v))
            return false;
        *out = static_cast<int32_t>(static_cast<uint32_t>(v));
        return true;
    case ValueKind::Int64:
        if (!read_le(file, 8, &v))
            return false;
        *out = static_cast<int64_t>(v);
        return true;
    default:
        if (!read_le(file, 2, &v))
            return false;
        *out = static_cast<int16_t>(static_cast<uint16_t>(v));
        return true;
    }
}

// The read-ahead from the read position on, cut to the longest line whose
// value is kept whole.
Text whole_line_ahead(const GK_DXF_FILE* file)
{
    const auto size = static_cast<size_t>(file->buffer_end - file->buffer_at);
    return Text{reinterpret_cast<const char*>(file->buffer) + file->buffer_at,
                std::min(size, static_cast<size_t>(kValueSize - 1))};
}

// Moves past the line of `rest` whose LF is at `lf`.
void step_past(GK_DXF_FILE* file, const Text& rest, const char* lf)
{
    const auto used = static_cast<int32_t>(lf + 1 - rest.data);
    file->buffer_at += used;
    file->position += used;
}

// A plain decimal straight before its line's LF, parsed where it lies: one
// pass instead of finding the line's end first. False, with nothing read,
// for any other line, which the general way then reads alike.
bool read_plain_real_in_place(GK_DXF_FILE* file, double* out)
{
    const Text rest = whole_line_ahead(file);
    const char* end = rest.data + rest.size;
    const char* lf = parse_plain_decimal(skip_blanks(rest.data, end), end, out);
    if (!lf || lf == end || *lf != '\n')
        return false;
    step_past(file, rest, lf);
    return true;
}

// Up to six digits after any spaces, as a group code is usually written:
// their value, where they begin (`digits`) and where they stop (returned).
const char* plain_digits(const char* s, const char* end, const char** digits, int64_t* value)
{
    while (s < end && *s == ' ')
        ++s;
    *digits = s;
    int64_t v = 0;
    for (; s < end && s - *digits < 6 && *s >= '0' && *s <= '9'; ++s)
        v = v * 10 + (*s - '0');
    *value = v;
    return s;
}

// The same for a group code of digits after any spaces; -1 for any other line.
int32_t read_plain_code_in_place(GK_DXF_FILE* file)
{
    const Text rest = whole_line_ahead(file);
    const char* end = rest.data + rest.size;
    const char* digits = nullptr;
    int64_t code = 0;
    const char* s = plain_digits(rest.data, end, &digits, &code);
    if (s == digits || s == end || *s != '\n' || code > 32767)
        return -1;
    step_past(file, rest, s);
    return static_cast<int32_t>(code);
}

bool read_real_value(GK_DXF_FILE* file, double* out)
{
    if (is_ascii(file)) {
        if (read_plain_real_in_place(file, out))
            return true;
        char scratch[kValueSize];
        Text line;
        return read_line(file, scratch, &line) && parse_double(line, out);
    }
    uint64_t v = 0;
    if (!read_le(file, 8, &v))
        return false;
    *out = std::bit_cast<double>(v);
    return std::isfinite(*out);
}

// Reads a value; only a string value goes into `text` (kValueSize bytes).
bool read_value(GK_DXF_FILE* file, int32_t code, ValueKind kind, char* text, int64_t* integer,
                double* real)
{
    if (kind == ValueKind::String)
        return read_string_value(file, code, text);
    if (is_ascii(file)) {
        // A value that is only skipped need not be a number.
        Text line;
        return read_line(file, text, &line);
    }
    if (kind == ValueKind::Real)
        return read_real_value(file, real);
    return kind != ValueKind::Unknown && read_int_value(file, kind, integer);
}

void copy_cut(char* slot, size_t slot_size, const Text& value)
{
    const size_t n = std::min(value.size, slot_size - 1);
    std::memcpy(slot, value.data, n);
    slot[n] = '\0';
}

bool is_eof_group(int32_t code, const char* value)
{
    return (code == 0 || code == 9) && std::strcmp(value, "EOF") == 0;
}

// --- Templates -------------------------------------------------------------------------

// Common groups of every entity: layer, handle, line type, thickness,
// colour, paper space, extrusion direction.
#define GK_DXF_COMMON 8, 5, 6, 39, 62, 67, 210, 220, 230

constexpr int32_t kLine[] = {GK_DXF_COMMON, 10, 20, 30, 11, 21, 31, GK_DXF_T_END};
constexpr int32_t kPoint[] = {GK_DXF_COMMON, 10, 20, 30, 50, GK_DXF_T_END};
constexpr int32_t kCircle[] = {GK_DXF_COMMON, 10, 20, 30, 40, GK_DXF_T_END};
constexpr int32_t kArc[] = {GK_DXF_COMMON, 10, 20, 30, 40, 50, 51, GK_DXF_T_END};
constexpr int32_t kTrace[] = {GK_DXF_COMMON, 10, 20, 30, 11, 21, 31, 12, 22, 32,
                              13, 23, 33, GK_DXF_T_END};
constexpr int32_t k3dFace[] = {GK_DXF_COMMON, 10, 20, 30, 11, 21, 31, 12, 22, 32,
                               13, 23, 33, 70, GK_DXF_T_END};
constexpr int32_t kText[] = {GK_DXF_COMMON, 10, 20, 30, 40, 1, 50, GK_DXF_T_DEFAULT_ONE, 41,
                             GK_DXF_T_PLAIN, 51, GK_DXF_T_TEXT_STYLE, 7, 71, 72, 73, 11, 21, 31,
                             GK_DXF_T_END};
constexpr int32_t kShape[] = {GK_DXF_COMMON, 10, 20, 30, 40, 2, 50, GK_DXF_T_DEFAULT_ONE, 41,
                              GK_DXF_T_PLAIN, 51, GK_DXF_T_END};
constexpr int32_t kInsert[] = {GK_DXF_COMMON, 66, 2, 10, 20, 30, GK_DXF_T_DEFAULT_ONE, 41, 42, 43,
                               GK_DXF_T_PLAIN, 50, GK_DXF_T_DEFAULT_ONE, 70, 71, GK_DXF_T_PLAIN,
                               44, 45, GK_DXF_T_INTERNAL_REAL, GK_DXF_T_INTERNAL_LIST,
                               GK_DXF_T_END};
constexpr int32_t kAttdef[] = {GK_DXF_COMMON, 10, 20, 30, 40, 1, 3, 2, 70, 73, 50,
                               GK_DXF_T_DEFAULT_ONE, 41, GK_DXF_T_PLAIN, 51, GK_DXF_T_TEXT_STYLE,
                               7, 71, 72, 74, 11, 21, 31, GK_DXF_T_END};
constexpr int32_t kAttrib[] = {GK_DXF_COMMON, 10, 20, 30, 40, 1, 2, 70, 73, 50,
                               GK_DXF_T_DEFAULT_ONE, 41, GK_DXF_T_PLAIN, 51, GK_DXF_T_TEXT_STYLE,
                               7, 71, 72, 74, 11, 21, 31, GK_DXF_T_END};
constexpr int32_t kVertex[] = {GK_DXF_COMMON, 10, 20, 30, GK_DXF_T_DEFAULT_MINUS_ONE, 40, 41,
                               GK_DXF_T_PLAIN, 42, 70, 71, 72, 73, 74, 50, GK_DXF_T_END};
constexpr int32_t kPolyline[] = {GK_DXF_COMMON, GK_DXF_T_DEFAULT_ONE, 66, GK_DXF_T_PLAIN, 10, 20,
                                 30, 70, GK_DXF_T_DEFAULT_MINUS_ONE, 40, 41, GK_DXF_T_PLAIN, 71,
                                 72, 73, 74, 75, GK_DXF_T_INTERNAL_REAL, GK_DXF_T_INTERNAL_LIST,
                                 GK_DXF_T_END};
constexpr int32_t kDimension[] = {GK_DXF_COMMON, 2, 3, 10, 20, 30, 11, 21, 31, 12, 22, 32, 70, 1,
                                  13, 23, 33, 14, 24, 34, 15, 25, 35, 16, 26, 36, 40, 50, 51, 52,
                                  53, GK_DXF_T_END};
constexpr int32_t kViewport[] = {
    GK_DXF_T_REPEAT, 6, 1002, 1010, 1020, 1030, 1040, 1070, GK_DXF_COMMON, 10, 20, 30, 40, 41, 69,
    68, 1001, 1000, 1002, 1070, 1010, 1020, 1030, 1010, 1020, 1030, 1040, 1040, 1040, 1040, 1040,
    1040, 1040, 1070, 1070, 1070, 1070, 1070, 1070, 1070, 1070, 1040, 1040, 1040, 1040, 1040,
    1040, 1040, 1070, 1002, GK_DXF_T_STRING_LIST, 1003, 1002, 1002, GK_DXF_T_END};

#undef GK_DXF_COMMON

// What a slot of a data area holds.
enum class SlotKind { String, Real, Int, InternalReal, List, StringList };

struct Slot {
    int32_t code;     // -1 for the internal slots
    SlotKind kind;
    int32_t offset;
    int32_t size;
    int32_t marker;   // the default marker in force
    bool style;       // the text style slot
};

SlotKind slot_kind_of(int32_t code)
{
    switch (value_kind(code)) {
    case ValueKind::String:
        return SlotKind::String;
    case ValueKind::Real:
        return SlotKind::Real;
    default:
        return SlotKind::Int;
    }
}

// Walks a template's slots in storage order, computing aligned offsets.
class SlotWalker {
public:
    explicit SlotWalker(const int32_t* tmpl) : p_(tmpl)
    {
        if (*p_ == GK_DXF_T_REPEAT)
            p_ += 2 + p_[1];
    }

    bool next(Slot* slot)
    {
        bool style = false;
        bool list = false;
        for (;; ++p_) {
            int32_t v = *p_;
            if (v == GK_DXF_T_END)
                return false;
            if (v == GK_DXF_T_PLAIN || v == GK_DXF_T_DEFAULT_ONE ||
                v == GK_DXF_T_DEFAULT_MINUS_ONE) {
                marker_ = v;
                continue;
            }
            if (v == GK_DXF_T_TEXT_STYLE) {
                style = true;
                continue;
            }
            if (v == GK_DXF_T_STRING_LIST) {
                list = true;
                continue;
            }
            ++p_;
            if (v == GK_DXF_T_INTERNAL_REAL)
                place(slot, -1, SlotKind::InternalReal, 8);
            else if (v == GK_DXF_T_INTERNAL_LIST)
                place(slot, -1, SlotKind::List, sizeof(GK_LIST*));
            else if (list)
                place(slot, v, SlotKind::StringList, sizeof(GK_LIST*));
            else
                place(slot, v, slot_kind_of(v), gk_dxf_slot_size(v));
            slot->style = style;
            return true;
        }
    }

    int32_t size() const { return (offset_ + 7) & ~7; }

private:
    void place(Slot* slot, int32_t code, SlotKind kind, int32_t size)
    {
        int32_t align = size >= 8 ? 8 : (kind == SlotKind::String ? 1 : size);
        offset_ = (offset_ + align - 1) / align * align;
        *slot = Slot{code, kind, offset_, size, marker_, false};
        offset_ += size;
    }

    const int32_t* p_;
    int32_t marker_ = GK_DXF_T_PLAIN;
    int32_t offset_ = 0;
};

template <typename T>
T* slot_at(void* data, const Slot& s)
{
    return reinterpret_cast<T*>(static_cast<unsigned char*>(data) + s.offset);
}

// Codes below this are found through a table; a template's slots never hold
// higher ones, but a custom template may.
constexpr int32_t kIndexedCodes = 1100;

// A template walked once: its slots, a code's slots in storage order, the
// data area with its defaults. Reading a group then costs a table look-up
// instead of a walk over the template.
struct Layout {
    std::vector<Slot> slots;
    std::vector<int16_t> next_same;                  // next slot of the same code, -1
    std::vector<int16_t> first = std::vector<int16_t>(kIndexedCodes, -1);
    std::vector<int32_t> repeat;                     // codes of the repeating head
    std::vector<unsigned char> defaults;             // a data area as the defaults fill it
    std::vector<int32_t> string_lists;               // offsets of the string-list slots
    std::vector<int32_t> styles;                     // indices of the text style slots
    int32_t list_offset = -1;

    const Slot* find(int32_t code, int32_t occurrence) const
    {
        if (code < 0 || code >= kIndexedCodes) {
            for (const Slot& s : slots)
                if (s.code == code && occurrence-- == 0)
                    return &s;
            return nullptr;
        }
        int32_t i = first[static_cast<size_t>(code)];
        while (i >= 0 && occurrence-- > 0)
            i = next_same[static_cast<size_t>(i)];
        return i >= 0 ? &slots[static_cast<size_t>(i)] : nullptr;
    }

    // Index of the code in the repeating head, -1 when not there.
    int32_t repeat_index(int32_t code) const
    {
        for (size_t i = 0; i < repeat.size(); ++i)
            if (repeat[i] == code)
                return static_cast<int32_t>(i);
        return -1;
    }
};

void fill_defaults(Layout& layout)
{
    void* data = layout.defaults.data();
    for (const Slot& s : layout.slots) {
        int32_t value = s.marker == GK_DXF_T_DEFAULT_ONE         ? 1
                        : s.marker == GK_DXF_T_DEFAULT_MINUS_ONE ? -1
                                                                 : 0;
        if (s.code == 62)
            value = 256;
        if (s.kind == SlotKind::Real)
            *slot_at<double>(data, s) = value;
        else if (s.kind == SlotKind::Int)
            *slot_at<int32_t>(data, s) = value;
        else if (s.kind == SlotKind::InternalReal)
            std::memset(slot_at<void>(data, s), 0xFF, 8);
    }
}

Layout build_layout(const int32_t* tmpl)
{
    Layout layout;
    if (*tmpl == GK_DXF_T_REPEAT)
        layout.repeat.assign(tmpl + 2, tmpl + 2 + tmpl[1]);
    SlotWalker walk(tmpl);
    Slot s;
    std::vector<int16_t> last(kIndexedCodes, -1);
    while (walk.next(&s)) {
        const auto index = static_cast<int16_t>(layout.slots.size());
        layout.slots.push_back(s);
        layout.next_same.push_back(-1);
        if (s.code >= 0 && s.code < kIndexedCodes) {
            const auto code = static_cast<size_t>(s.code);
            if (last[code] < 0)
                layout.first[code] = index;
            else
                layout.next_same[static_cast<size_t>(last[code])] = index;
            last[code] = index;
        }
        if (s.kind == SlotKind::StringList)
            layout.string_lists.push_back(s.offset);
        if ((s.kind == SlotKind::List || s.kind == SlotKind::StringList) && layout.list_offset < 0)
            layout.list_offset = s.offset;
        if (s.style && s.kind == SlotKind::String)
            layout.styles.push_back(index);
    }
    layout.defaults.assign(static_cast<size_t>(walk.size()), 0);
    fill_defaults(layout);
    return layout;
}

constexpr const int32_t* kTemplates[] = {kLine,   kPoint,  kCircle, kArc,    kTrace,
                                         k3dFace, kText,   kShape,  kInsert, kAttdef,
                                         kAttrib, kVertex, kPolyline, kDimension, kViewport};
constexpr size_t kTemplateCount = sizeof kTemplates / sizeof kTemplates[0];

// The layouts of the templates held here are built once; another template
// is walked on every call.
const Layout& layout_of(const int32_t* tmpl)
{
    // Entities of one kind come in runs: the template found last is tried first.
    thread_local const int32_t* last = nullptr;
    thread_local const Layout* last_layout = nullptr;
    if (tmpl == last)
        return *last_layout;
    static const std::vector<Layout> known = [] {
        std::vector<Layout> layouts;
        for (const int32_t* t : kTemplates)
            layouts.push_back(build_layout(t));
        return layouts;
    }();
    for (size_t i = 0; i < kTemplateCount; ++i) {
        if (kTemplates[i] == tmpl) {
            last = tmpl;
            last_layout = &known[i];
            return known[i];
        }
    }
    thread_local Layout other;
    other = build_layout(tmpl);
    return other;
}

bool append_string(void* data, const Slot& s, const Text& value)
{
    auto** list = slot_at<GK_LIST*>(data, s);
    if (!*list && !(*list = gk_list_new()))
        return false;
    auto* copy = static_cast<char*>(gk_mem_alloc(32));
    if (!copy)
        return false;
    copy_cut(copy, 32, value);
    if (!gk_list_append(*list, copy)) {
        gk_mem_free(copy);
        return false;
    }
    return true;
}

void apply_text_style(void* data, const Layout& layout)
{
    for (int16_t i : layout.styles) {
        const Slot& s = layout.slots[static_cast<size_t>(i)];
        if (*slot_at<char>(data, s) == '\0')
            copy_cut(slot_at<char>(data, s), static_cast<size_t>(s.size), Text{"STANDARD", 8});
    }
}

// Fills the slot from the file; codes with a slot of their own kind only.
// A group code as it is usually written: digits, perhaps after spaces; any
// other form takes the general parse.
bool parse_code(const Text& text, int64_t* out)
{
    const char* end = text.data + text.size;
    const char* digits = nullptr;
    int64_t v = 0;
    const char* s = plain_digits(text.data, end, &digits, &v);
    if (s == digits || s != end)
        return parse_int(text, out);
    *out = v;
    return true;
}

int32_t read_code(GK_DXF_FILE* file)
{
    if (is_ascii(file)) {
        if (const int32_t code = read_plain_code_in_place(file); code >= 0)
            return code;
        char scratch[kValueSize];
        Text line;
        int64_t code = 0;
        if (!read_line(file, scratch, &line) || !parse_code(line, &code) || code < 0 ||
            code > 32767)
            return GK_DXF_CODE_EOF;
        return static_cast<int32_t>(code);
    }
    int c = read_byte(file);
    if (c == EOF)
        return GK_DXF_CODE_EOF;
    if (c != 255)
        return c;
    uint64_t v = 0;
    if (!read_le(file, 2, &v))
        return GK_DXF_CODE_EOF;
    int32_t code = static_cast<int16_t>(static_cast<uint16_t>(v));
    return code < 0 ? GK_DXF_CODE_EOF : code;
}

bool store_value(GK_DXF_FILE* file, void* data, const Slot& s)
{
    if (s.kind == SlotKind::StringList || s.kind == SlotKind::String) {
        char scratch[kValueSize];
        Text value;
        if (!read_string_text(file, s.code, scratch, &value))
            return false;
        if (s.kind == SlotKind::StringList)
            return append_string(data, s, value);
        copy_cut(slot_at<char>(data, s), static_cast<size_t>(s.size), value);
        return true;
    }
    // Reals are most of a drawing; a slot of any other size takes the general way.
    if (s.kind == SlotKind::Real && s.size == sizeof(double)) {
        double v = 0.0;
        if (!read_real_value(file, &v))
            return false;
        std::memcpy(slot_at<void>(data, s), &v, sizeof v);
        return true;
    }
    return gk_dxf_get_value(file, s.code, slot_at<void>(data, s));
}

}  // namespace

int32_t gk_dxf_get_code(GK_DXF_FILE* file)
{
    if (!file)
        return GK_DXF_CODE_EOF;
    if (file->position == file->code_at && gk_dxf_set_position(file, file->code_end))
        return file->code;
    const int64_t at = file->position;
    const int32_t code = read_code(file);
    if (code != GK_DXF_CODE_EOF) {
        file->code_at = at;
        file->code_end = file->position;
        file->code = code;
    }
    return code;
}

bool gk_dxf_get_string(GK_DXF_FILE* file, char* buffer)
{
    char scratch[kValueSize];
    return file && read_string_value(file, 0, buffer ? buffer : scratch);
}

bool gk_dxf_get_int(GK_DXF_FILE* file, int32_t* out)
{
    int64_t v = 0;
    if (!file || !read_int_value(file, ValueKind::Int16, &v) || v < INT32_MIN || v > INT32_MAX)
        return false;
    if (out)
        *out = static_cast<int32_t>(v);
    return true;
}

bool gk_dxf_get_double(GK_DXF_FILE* file, double* out)
{
    double v = 0.0;
    if (!file || !read_real_value(file, &v))
        return false;
    if (out)
        *out = v;
    return true;
}

bool gk_dxf_skip_value(GK_DXF_FILE* file, int32_t code)
{
    char text[kValueSize];
    int64_t integer = 0;
    double real = 0.0;
    return file && read_value(file, code, value_kind(code), text, &integer, &real);
}

bool gk_dxf_get_value(GK_DXF_FILE* file, int32_t code, void* slot)
{
    int32_t size = gk_dxf_slot_size(code);
    if (!file)
        return false;
    if (!slot || size == 0)
        return gk_dxf_skip_value(file, code);
    ValueKind kind = value_kind(code);
    if (kind == ValueKind::String) {
        char scratch[kValueSize];
        Text value;
        if (!read_string_text(file, code, scratch, &value))
            return false;
        copy_cut(static_cast<char*>(slot), static_cast<size_t>(size), value);
        return true;
    }
    if (kind == ValueKind::Real) {
        double v = 0.0;
        if (!read_real_value(file, &v))
            return false;
        std::memcpy(slot, &v, sizeof v);
        return true;
    }
    int64_t v = 0;
    if (!read_int_value(file, kind, &v) || v < INT32_MIN || v > INT32_MAX)
        return false;
    auto i = static_cast<int32_t>(v);
    std::memcpy(slot, &i, sizeof i);
    return true;
}

bool gk_dxf_set_position(GK_DXF_FILE* file, int64_t position)
{
    if (!file || position < 0 || position > file->size)
        return false;
    // Stepping back before a group just read stays within the bytes read ahead.
    const int64_t ahead_start = file->position - file->buffer_at;
    if (file->buffer_end > 0 && position >= ahead_start && position <= ahead_start + file->buffer_end) {
        file->buffer_at = static_cast<int32_t>(position - ahead_start);
        file->position = position;
        return true;
    }
    if (std::fseek(file->file, static_cast<long>(position), SEEK_SET) != 0)
        return false;
    file->buffer_at = file->buffer_end = 0;
    file->position = position;
    return true;
}

bool gk_dxf_find_group(GK_DXF_FILE* file, int32_t code, const char* value, int64_t* position)
{
    return gk_dxf_find_pair(file, code, value, -1, nullptr, position);
}

// With code_b -1 a single group (code_a, value_a) is searched.
bool gk_dxf_find_pair(GK_DXF_FILE* file, int32_t code_a, const char* value_a, int32_t code_b,
                      const char* value_b, int64_t* position)
{
    if (!file)
        return false;
    const int64_t start = file->position;
    char text[kValueSize];
    bool after_a = false;
    int64_t pos_a = 0;
    for (;;) {
        const int64_t here = file->position;
        int32_t code = gk_dxf_get_code(file);
        ValueKind kind = value_kind(code);
        text[0] = '\0';
        int64_t integer = 0;
        double real = 0.0;
        if (code < 0 || !read_value(file, code, kind, text, &integer, &real))
            break;
        bool is_string = kind == ValueKind::String;
        if (is_string && is_eof_group(code, text))
            break;
        auto matches = [&](int32_t c, const char* v) {
            return code == c && (!v || !is_string || std::strcmp(text, v) == 0);
        };
        if (after_a && matches(code_b, value_b)) {
            if (position)
                *position = pos_a;
            return true;
        }
        after_a = matches(code_a, value_a);
        if (after_a) {
            pos_a = here;
            if (code_b < 0) {
                if (position)
                    *position = here;
                return true;
            }
        }
    }
    gk_dxf_set_position(file, start);
    return false;
}

int32_t gk_dxf_slot_size(int32_t code)
{
    if (code == 1 || code == 1004)
        return kValueSize;
    if ((code >= 0 && code <= 9) || (code >= 999 && code <= 1009))
        return 32;
    if ((code >= 10 && code <= 59) || (code >= 210 && code <= 239) ||
        (code >= 1010 && code <= 1059))
        return 8;
    if ((code >= 60 && code <= 79) || (code >= 1060 && code <= 1079))
        return 4;
    return 0;
}

const int32_t* gk_dxf_template(int32_t kind, int32_t)
{
    switch (kind) {
    case GK_DXF_POINT:
        return kPoint;
    case GK_DXF_VERTEX:
        return kVertex;
    case GK_DXF_LINE:
    case GK_DXF_3DLINE:
        return kLine;
    case GK_DXF_CIRCLE:
        return kCircle;
    case GK_DXF_ARC:
        return kArc;
    case GK_DXF_TRACE:
    case GK_DXF_SOLID:
        return kTrace;
    case GK_DXF_POLYLINE:
        return kPolyline;
    case GK_DXF_3DFACE:
        return k3dFace;
    case GK_DXF_TEXT:
        return kText;
    case GK_DXF_SHAPE:
        return kShape;
    case GK_DXF_INSERT:
        return kInsert;
    case GK_DXF_ATTDEF:
        return kAttdef;
    case GK_DXF_ATTRIB:
        return kAttrib;
    case GK_DXF_DIMENSION:
        return kDimension;
    case GK_DXF_VIEWPORT:
        return kViewport;
    default:
        return nullptr;
    }
}

int32_t gk_dxf_template_size(const int32_t* tmpl)
{
    return tmpl ? static_cast<int32_t>(layout_of(tmpl).defaults.size()) : 0;
}

int32_t gk_dxf_slot_offset(const int32_t* tmpl, int32_t code, int32_t occurrence)
{
    const Slot* s = tmpl ? layout_of(tmpl).find(code, occurrence) : nullptr;
    return s ? s->offset : -1;
}

int32_t gk_dxf_list_offset(const int32_t* tmpl)
{
    return tmpl ? layout_of(tmpl).list_offset : -1;
}

void gk_dxf_template_defaults(void* data, const int32_t* tmpl)
{
    if (!data || !tmpl)
        return;
    const Layout& layout = layout_of(tmpl);
    std::memcpy(data, layout.defaults.data(), layout.defaults.size());
}

void gk_dxf_template_free_strings(void* data, const int32_t* tmpl)
{
    if (!data || !tmpl)
        return;
    for (int32_t offset : layout_of(tmpl).string_lists) {
        auto** list = reinterpret_cast<GK_LIST**>(static_cast<unsigned char*>(data) + offset);
        gk_list_free(*list, gk_mem_free);
        *list = nullptr;
    }
}

int32_t gk_dxf_read_groups(GK_DXF_FILE* file, void* data, const int32_t* tmpl,
                           bool* line_type_given, bool* colour_given)
{
    if (!file || !data || !tmpl)
        return GK_DXF_CODE_EOF;
    const Layout& layout = layout_of(tmpl);
    int32_t repeats[8] = {};
    int32_t xdata_names = 0;
    for (;;) {
        const int64_t here = file->position;
        int32_t code = gk_dxf_get_code(file);
        if (code < 0)
            return GK_DXF_CODE_EOF;
        if (code == 0 || code == 9) {
            gk_dxf_set_position(file, here);
            apply_text_style(data, layout);
            return code;
        }
        if (code == 6 && line_type_given)
            *line_type_given = true;
        if (code == 62 && colour_given)
            *colour_given = true;
        int32_t occurrence = 0;
        int32_t r = layout.repeat_index(code);
        if (r >= 0 && r < 8)
            occurrence = repeats[r]++;
        else if (code == 1001)
            occurrence = xdata_names++;
        if (const Slot* s = layout.find(code, occurrence)) {
            if (!store_value(file, data, *s))
                return GK_DXF_CODE_EOF;
        } else if (code == 1001) {
            gk_dxf_set_position(file, here);
            apply_text_style(data, layout);
            return 1001;
        } else if (!gk_dxf_skip_value(file, code)) {
            return GK_DXF_CODE_EOF;
        }
    }
}
