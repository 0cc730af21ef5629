/*
 * Builds small DXF files from lists of code and value pairs, reads them back through the gk_dxf
 * functions and checks the records, curves and error words that result. A test's groups are
 * wrapped by entities(), encoded by ascii() or binary(), written by TempFile and opened by Reader,
 * which also seeks to the entities. DxfEncodings runs the same groups through both encodings, so
 * one set of expectations covers the two. Results are held in EntityPtr, CurvePtr or CurveList,
 * which release them even when an assertion leaves the test early. The last tests read two
 * complete sample files and compare them with known counts and with each other.
 */
#include "geomlib/gk_curve.h"
#include "geomlib/gk_dxf_reader.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The value is kept as text for all codes; binary() turns it into a number when the code's range
// calls for one.
struct Group {
    int code;
    std::string value;
};
using Groups = std::vector<Group>;

// Each group takes two lines, so {62, "1"} becomes "62\n1\n". The line ending is a parameter so
// that CRLF files can be written too.
std::string ascii(const Groups& groups, const char* eol = "\n")
{
    std::string out;
    for (const Group& g : groups)
        out += std::to_string(g.code) + eol + g.value + eol;
    return out;
}

// Lowest byte first, whatever the host's order: 0x03E7 in two bytes goes out as E7 03.
void put_le(std::string& out, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Binary form: strings for 0-9, reals for 10-59, 16-bit integers for 60-79.
std::string binary(const Groups& groups)
{
    // The explicit length of 22 takes in the literal's terminating NUL, which belongs to the
    // signature.
    std::string out("AutoCAD Binary DXF\r\n\x1a", 22);
    for (const Group& g : groups) {
        // One byte cannot hold these codes, and 0xFF itself marks the long form, so 255 has to use
        // it too. Code 999 goes out as FF E7 03.
        if (g.code >= 255) {
            out += '\xFF';
            put_le(out, static_cast<uint64_t>(g.code), 2);
        } else {
            out += static_cast<char>(g.code);
        }
        if (g.code >= 10 && g.code <= 59) {
            double d = 0.0;
            // from_chars takes no leading blank or '+' and would leave d at 0.0, so values meant
            // for both encodings must be written plainly.
            std::from_chars(g.value.data(), g.value.data() + g.value.size(), d);
            put_le(out, std::bit_cast<uint64_t>(d), 8);
        } else if (g.code >= 60 && g.code <= 79) {
            int v = 0;
            std::from_chars(g.value.data(), g.value.data() + g.value.size(), v);
            // The cast keeps the low 16 bits, so "-1" is stored as FF FF.
            put_le(out, static_cast<uint16_t>(v), 2);
        } else {
            // Codes outside the two ranges are written as text ended by a NUL. That includes 1040
            // and 1070; the one test that uses them encodes in ASCII.
            out += g.value;
            out += '\0';
        }
    }
    return out;
}

// The file holds the ENTITIES section and nothing else. SeekFailureKeepsThePosition relies on the
// missing BLOCKS and TABLES.
Groups entities(const Groups& body)
{
    Groups g = {{0, "SECTION"}, {2, "ENTITIES"}};
    g.insert(g.end(), body.begin(), body.end());
    g.push_back({0, "ENDSEC"});
    g.push_back({0, "EOF"});
    return g;
}

// std::to_string prints six decimals, so 0 becomes "0.000000". Coordinates that need more digits
// would not come back equal, and MalformedGroupsEndTheReadWithAnError searches for that exact
// text.
Groups line(double x0, double y0, double x1, double y1, const char* layer = "0")
{
    return {{0, "LINE"}, {8, layer}, {10, std::to_string(x0)}, {20, std::to_string(y0)},
            {11, std::to_string(x1)}, {21, std::to_string(y1)}};
}

// The left side is taken by value and extended, so a chain of + leaves its operands unchanged. A
// bare braced list cannot be an operand, which is why callers write Groups{...}.
Groups operator+(Groups a, const Groups& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// b must be a different vector from a, since a range insert may not read from the vector it grows.
Groups& operator+=(Groups& a, const Groups& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Vertices run along rows of 100: vertex i lies at (i % 100, i / 100), so number 24999 is at (99,
// 249).
Groups polyline(int n, bool closed)
{
    Groups g = {{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, closed ? "1" : "0"}};
    for (int i = 0; i < n; ++i) {
        g.push_back({0, "VERTEX"});
        g.push_back({8, "0"});
        g.push_back({10, std::to_string(i % 100)});
        g.push_back({20, std::to_string(i / 100)});
    }
    g.push_back({0, "SEQEND"});
    return g;
}

// A file in a temporary folder of its own, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& bytes) { WriteBytes(path_, bytes); }
    // The pointer is valid only while the TempFile lives.
    const char* path() const { return path_.c_str(); }

private:
    TestFolder folder_;
    // Must stay declared after folder_, because members are initialised in declaration order and
    // this one is built from it.
    std::string path_ = folder_ / "test.dxf";
};

std::string sample(const char* name)
{
    return (fs::path(VELMORA_TEST_DATA_DIR) / "dxf" / name).string();
}

// Opens a file record on the bytes and positions it on the entities.
class Reader {
public:
    // file_ is declared before dxf_, so the bytes are on disk before the open. A failed open or
    // seek is only recorded; ready() reports it.
    explicit Reader(const std::string& bytes) : file_(bytes), dxf_(gk_dxf_open(file_.path(), 4))
    {
        if (dxf_)
            seek_ok_ = gk_dxf_seek(dxf_, nullptr, 0);
    }
    // Runs before file_ is destroyed, so the DXF file is closed before its folder goes.
    ~Reader() { gk_dxf_close(dxf_); }
    GK_DXF_FILE* get() const { return dxf_; }
    // To be asserted before get() is dereferenced, since the open may have returned null.
    bool ready() const { return dxf_ && seek_ok_; }

private:
    TempFile file_;
    GK_DXF_FILE* dxf_;
    bool seek_ok_ = false;
};

using EntityPtr = std::unique_ptr<GK_DXF_ENTITY, decltype(&gk_dxf_free_entity)>;
using CurvePtr = std::unique_ptr<GK_CURVE, decltype(&gk_curve_free)>;

// A null result means that no further entity came, by the section's end or by an error; the file's
// error word tells which.
EntityPtr next_entity(GK_DXF_FILE* file, const GK_DXF_FILTER* filter = nullptr)
{
    return EntityPtr(gk_dxf_read_entity(file, filter), gk_dxf_free_entity);
}

// Returns the first curve only. The file is closed on return, so the curve has to stand on its
// own. EXPECT is used because ASSERT needs a function returning void.
CurvePtr curve_of(const Groups& body)
{
    Reader r(ascii(entities(body)));
    EXPECT_TRUE(r.ready());
    return CurvePtr(gk_dxf_next_curve(r.get(), nullptr), gk_curve_free);
}

// Vertex i is reached at parameter i, so stepping through whole numbers gives the stored corners
// without points in between.
std::vector<GK_POINT> pline_points(const GK_CURVE* c)
{
    std::vector<GK_POINT> out;
    for (int32_t i = 0; i < gk_pline_vertex_count(c); ++i) {
        GK_POINT p{};
        GK_PARAM t{static_cast<double>(i), 0};
        gk_curve_point_at(c, &t, &p);
        out.push_back(p);
    }
    return out;
}

// Frees the curves together with the list, so it fits only lists that own them. unique_ptr does
// not call it for a null list.
struct ListDeleter {
    void operator()(GK_LIST* l) const { gk_list_free(l, gk_curve_free); }
};
using CurveList = std::unique_ptr<GK_LIST, ListDeleter>;

// Counts the entries of /proc/self/fd, so it needs Linux. The iterator's own descriptor is counted
// in each call alike and cancels out when two counts are compared.
int open_descriptors()
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

// --- Group codes and entity templates ----------------------------------------------------

class DxfEncodings : public ::testing::TestWithParam<bool> {
protected:
    // true stands for binary, as in the name function of the suite's instantiation.
    std::string encode(const Groups& g) const { return GetParam() ? binary(g) : ascii(g); }
};

TEST_P(DxfEncodings, LineGroupsFillTheRecord)
{
    Reader r(encode(entities({{0, "LINE"}, {8, "WALLS"}, {999, "a comment"}, {10, "1.5"},
                              {20, "2"}, {11, "3"}, {21, "4"}})));
    ASSERT_TRUE(r.ready());
    // The low two bits of mode tell the detected form: 1 for ASCII, 2 for binary.
    EXPECT_EQ(r.get()->mode & 3, GetParam() ? 2 : 1);
    EntityPtr e = next_entity(r.get());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, GK_DXF_LINE);
    EXPECT_STREQ(gk_dxf_entity_layer(e.get()), "WALLS");
    EXPECT_STREQ(r.get()->layer, "WALLS");
    EXPECT_EQ(gk_dxf_entity_real(e.get(), 10), 1.5);
    EXPECT_EQ(gk_dxf_entity_real(e.get(), 20), 2.0);
    // Group 30 is not in the file, so this reads the record's default. The same goes for group 62,
    // whose default is 256 and which gk_dxf_entity_color reports as -1.
    EXPECT_EQ(gk_dxf_entity_real(e.get(), 30), 0.0);
    EXPECT_EQ(gk_dxf_entity_real(e.get(), 11), 3.0);
    EXPECT_EQ(gk_dxf_entity_real(e.get(), 21), 4.0);
    EXPECT_EQ(gk_dxf_entity_int(e.get(), 62), 256);
    EXPECT_EQ(gk_dxf_entity_color(e.get()), -1);
    EXPECT_FALSE(next_entity(r.get()));
    // Null alone could also mean a failed read; the zero error word shows that the section simply
    // ended.
    EXPECT_EQ(r.get()->error, 0);
}

TEST_P(DxfEncodings, OverLongValuesAreCutAndReadingStaysInStep)
{
    // Both strings exceed what is kept: 40 characters are cut to 31 and 2000 to 511. The reader
    // must still consume the cut part, or the next group code would be taken from leftover
    // letters.
    const std::string layer(40, 'L');
    const std::string text(2000, 'T');
    Reader r(encode(entities(Groups{{0, "TEXT"}, {8, layer}, {1, text}, {10, "7"}, {40, "2.5"}} +
                             line(1, 2, 3, 4))));
    ASSERT_TRUE(r.ready());
    EntityPtr t = next_entity(r.get());
    ASSERT_TRUE(t);
    EXPECT_EQ(std::string(gk_dxf_entity_layer(t.get())), std::string(31, 'L'));
    EXPECT_EQ(std::string(gk_dxf_entity_string(t.get(), 1)), std::string(511, 'T'));
    EXPECT_EQ(gk_dxf_entity_real(t.get(), 10), 7.0);
    EXPECT_EQ(gk_dxf_entity_real(t.get(), 40), 2.5);
    // Groups 7 and 41 are absent, so these are the defaults of a TEXT.
    EXPECT_STREQ(gk_dxf_entity_string(t.get(), 7), "STANDARD");
    EXPECT_EQ(gk_dxf_entity_real(t.get(), 41), 1.0);
    // The entity after the long values shows that reading is still in step.
    EntityPtr l = next_entity(r.get());
    ASSERT_TRUE(l);
    EXPECT_EQ(gk_dxf_entity_real(l.get(), 21), 4.0);
    EXPECT_EQ(r.get()->error, 0);
}

// Files many times the reader's read-ahead: every entity comes back whole
// wherever the buffer's edges fall, and a seek back far outside it lands.
TEST_P(DxfEncodings, LargeFilesReadInStepAcrossTheReadAhead)
{
    constexpr int kLines = 6000;
    Groups body;
    for (int i = 0; i < kLines; ++i) {
        // Layer names of 2 to 14 characters make the records differ in length, so the buffer's
        // edges fall at changing places within them.
        const std::string layer = "L" + std::to_string(i % 7) + std::string(static_cast<size_t>(i % 13), 'x');
        body += line(i, 0.5 * i, i + 1, 0.25 * i, layer.c_str());
        if (i % 50 == 0)
            body += polyline(3 + i % 5, i % 2 == 0);
    }
    Reader r(encode(entities(body)));
    ASSERT_TRUE(r.ready());
    // The position of the first entity, kept for the seek back at the end.
    const int64_t first = r.get()->position;
    int lines = 0;
    int polylines = 0;
    while (EntityPtr e = next_entity(r.get())) {
        if (e->kind == GK_DXF_POLYLINE) {
            const GK_LIST* vertices = gk_dxf_entity_list(e.get());
            ASSERT_TRUE(vertices);
            // lines was already raised for the LINE before this polyline, so lines - 1 is the
            // index i it was built from.
            EXPECT_EQ(vertices->count, 3 + (lines - 1) % 5) << "after line " << lines;
            ++polylines;
            continue;
        }
        ASSERT_EQ(e->kind, GK_DXF_LINE);
        const int i = lines++;
        // Exact comparison works because i, 0.5 * i and 0.25 * i lose nothing in six decimals.
        ASSERT_EQ(gk_dxf_entity_real(e.get(), 10), i) << i;
        ASSERT_EQ(gk_dxf_entity_real(e.get(), 20), 0.5 * i) << i;
        ASSERT_EQ(gk_dxf_entity_real(e.get(), 11), i + 1) << i;
        ASSERT_EQ(gk_dxf_entity_real(e.get(), 21), 0.25 * i) << i;
        ASSERT_EQ(std::strlen(gk_dxf_entity_layer(e.get())), 2u + static_cast<size_t>(i % 13)) << i;
    }
    EXPECT_EQ(lines, kLines);
    // One polyline follows each i divisible by 50, from 0 to 5950, which makes 120.
    EXPECT_EQ(polylines, kLines / 50);
    EXPECT_EQ(r.get()->error, 0);

    ASSERT_TRUE(gk_dxf_seek(r.get(), nullptr, 3, first));
    EntityPtr again = next_entity(r.get());
    ASSERT_TRUE(again);
    EXPECT_EQ(gk_dxf_entity_real(again.get(), 11), 1.0);
}

TEST_P(DxfEncodings, FilterByKindLayerAndColour)
{
    // Group 62 follows the first line's own groups and so belongs to it. That gives a LINE on A
    // with colour 1, a LINE on B and a CIRCLE on A, the last two without a colour.
    Groups body = line(0, 0, 1, 0, "A") + Groups{{62, "1"}} + line(0, 0, 2, 0, "B") +
                  Groups{{0, "CIRCLE"}, {8, "A"}, {40, "1"}};
    struct Case {
        int32_t mask;
        const char* layer;
        int32_t colour;
        int expected;
    } cases[] = {
        {GK_DXF_LINE | GK_DXF_CIRCLE, nullptr, 15, 3},  // 15 passes every colour
        {GK_DXF_LINE, nullptr, 15, 2},
        {GK_DXF_LINE | GK_DXF_CIRCLE, "A", 15, 2},
        {GK_DXF_LINE | GK_DXF_CIRCLE, nullptr, 1, 1},    // no group 62: slot 256 fails
        {GK_DXF_LINE | GK_DXF_CIRCLE, nullptr, 256, 2},
    };
    for (const Case& c : cases) {
        // Each case needs a new reader, because counting uses up the entities.
        Reader r(encode(entities(body)));
        ASSERT_TRUE(r.ready());
        GK_DXF_FILTER* filter = gk_dxf_filter_new(c.mask, c.layer, c.colour);
        int n = 0;
        while (next_entity(r.get(), filter))
            ++n;
        EXPECT_EQ(n, c.expected) << "mask " << c.mask << " colour " << c.colour;
        gk_dxf_filter_free(filter);
    }
}

// Covers all TEST_P tests of DxfEncodings, including those further down. The names show the
// encoding, so a failure reads as Ascii or Binary and not as 0 or 1.
INSTANTIATE_TEST_SUITE_P(AsciiAndBinary, DxfEncodings, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Binary" : "Ascii"; });

TEST(DxfCodes, BinaryIntegerBytesFFFFGiveMinusOne)
{
    // Group 62 must stay last in the entity, because its two value bytes are found by counting
    // back from the ENDSEC group.
    std::string bytes = binary(entities(line(0, 0, 1, 1) + Groups{{62, "0"}}));
    // The colour value is the last two bytes before "0 ENDSEC".
    size_t at = bytes.find(std::string("\0ENDSEC", 7)) - 2;
    bytes[at] = '\xFF';
    bytes[at + 1] = '\xFF';
    Reader r(bytes);
    ASSERT_TRUE(r.ready());
    EntityPtr e = next_entity(r.get());
    ASSERT_TRUE(e);
    // FF FF is a signed 16-bit value, so it has to widen to -1 and not to 65535.
    EXPECT_EQ(gk_dxf_entity_int(e.get(), 62), -1);
    EXPECT_EQ(e->colour_default, 0);
}

TEST(DxfCodes, CrLfLinesAndSpacedNumbersRead)
{
    // "  -2.5e1" must give -25 and "+3" must give 3, with the '\r' before each line feed kept out
    // of the values.
    Reader r(ascii(entities({{0, "CIRCLE"}, {8, "0"}, {10, "  -2.5e1"}, {20, "+3"}, {40, "0.75"},
                             {62, "     5"}}),
                   "\r\n"));
    ASSERT_TRUE(r.ready());
    EntityPtr e = next_entity(r.get());
    ASSERT_TRUE(e);
    EXPECT_EQ(gk_dxf_entity_real(e.get(), 10), -25.0);
    EXPECT_EQ(gk_dxf_entity_real(e.get(), 20), 3.0);
    EXPECT_EQ(gk_dxf_entity_real(e.get(), 40), 0.75);
    EXPECT_EQ(gk_dxf_entity_color(e.get()), 5);
}

// A line is cut to a slot's 511 characters before its number is read, so
// blanks before a code or a real decide which of its digits count.
TEST(DxfCodes, NumbersAfterLongBlanksAreCutBeforeTheyAreRead)
{
    struct Case {
        size_t code_blanks;
        size_t real_blanks;
        std::string real;
        int32_t code;
        double value;
    };
    // With 505 blanks, 511 - 505 = 6 digits are left, so "1234567890" reads as 123456. With 509
    // only "2." is left of "2.5". Before the code "10", 509 blanks leave both digits and 510 leave
    // just the "1".
    const Case cases[] = {
        {0, 505, "1234567890", 10, 123456.0},
        {0, 509, "2.5", 10, 2.0},
        {0, 500, "2.5", 10, 2.5},
        {509, 0, "7", 10, 7.0},
        {510, 0, "7", 1, 7.0},
    };
    for (const Case& c : cases) {
        // A group first, so the lines are read from bytes already read ahead.
        TempFile file("0\nSECTION\n" + std::string(c.code_blanks, ' ') + "10\n" +
                      std::string(c.real_blanks, ' ') + c.real + "\n");
        GK_DXF_FILE* f = gk_dxf_open(file.path(), GK_DXF_MODE_READ);
        ASSERT_TRUE(f);
        ASSERT_EQ(gk_dxf_get_code(f), 0);
        // The null target reads past the value without storing it, which brings the reader to the
        // next code.
        ASSERT_TRUE(gk_dxf_get_string(f, nullptr));
        EXPECT_EQ(gk_dxf_get_code(f), c.code) << c.code_blanks << " blanks before the code";
        double read = 0.0;
        EXPECT_TRUE(gk_dxf_get_double(f, &read));
        EXPECT_EQ(read, c.value) << c.real_blanks << " blanks before " << c.real;
        gk_dxf_close(f);
    }
}

// Every written form of a number reads as the nearest double: short
// decimals, full precision, exponents, leading and trailing zeros.
TEST(DxfCodes, RealsReadAsTheNearestDouble)
{
    // 9007199254740993 is 2^53 + 1 and lies halfway between two doubles; the tie goes to the even
    // one, 9007199254740992.
    std::vector<std::string> texts = {"0", "-0.0", ".5", "5.", "-.25", "000123.4500", "1e3",
                                      "1.5E-3", "123456789012345", "1234567890123456789",
                                      "0.1", "0.30000000000000004", "9007199254740993",
                                      "1.7976931348623157e308",
                                      "0.0000000000000000000001", "0.00000000000000000000001",
                                      "999999999999999.9", "-12.3456789012345678"};
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-40, 60);
    // The longest text comes from "%.12f" near 2^60: a sign, 19 digits, the point and 12 decimals,
    // 33 characters in all.
    char text[64];
    for (int i = 0; i < 3000; ++i) {
        const double v = std::ldexp(unit(rng), exponent(rng));
        for (const char* form : {"%.6f", "%.17g", "%.15g", "%.3f", "%.12f"}) {
            std::snprintf(text, sizeof text, form, v);
            texts.emplace_back(text);
        }
    }
    std::string bytes;
    for (const std::string& t : texts)
        bytes += "10\n" + t + "\n";
    // The file is a bare run of groups without sections. That is enough here, because codes and
    // values are read directly and nothing is sought.
    TempFile file(bytes);
    GK_DXF_FILE* f = gk_dxf_open(file.path(), GK_DXF_MODE_READ);
    ASSERT_TRUE(f);
    for (const std::string& t : texts) {
        ASSERT_EQ(gk_dxf_get_code(f), 10);
        double expected = 0.0;
        // from_chars rounds to the nearest double and serves as the reference. None of the texts
        // starts with a '+' or a blank, which it would refuse.
        std::from_chars(t.data(), t.data() + t.size(), expected);
        double read = 0.0;
        ASSERT_TRUE(gk_dxf_get_double(f, &read)) << t;
        // Comparing bits also tells -0.0 from 0.0, which == would accept as equal.
        EXPECT_EQ(std::bit_cast<uint64_t>(read), std::bit_cast<uint64_t>(expected)) << t;
    }
    gk_dxf_close(f);
}

TEST(DxfCodes, TemplateDefaults)
{
    struct Case {
        int32_t kind;
        int32_t code;
        double expected;
    } cases[] = {
        {GK_DXF_POLYLINE, 40, -1.0}, {GK_DXF_POLYLINE, 41, -1.0}, {GK_DXF_VERTEX, 40, -1.0},
        {GK_DXF_INSERT, 41, 1.0},    {GK_DXF_INSERT, 43, 1.0},    {GK_DXF_INSERT, 50, 0.0},
        {GK_DXF_TEXT, 41, 1.0},      {GK_DXF_ARC, 40, 0.0},
    };
    for (const Case& c : cases) {
        const int32_t* tmpl = gk_dxf_template(c.kind, 11);
        // The template gives the record's size and the offset of each slot, so a plain byte buffer
        // can stand for the record.
        std::vector<unsigned char> data(static_cast<size_t>(gk_dxf_template_size(tmpl)));
        gk_dxf_template_defaults(data.data(), tmpl);
        double v = 0.0;
        // memcpy takes the number out of raw bytes without assuming that the slot is aligned for a
        // double.
        std::memcpy(&v, data.data() + gk_dxf_slot_offset(tmpl, c.code, 0), sizeof v);
        EXPECT_EQ(v, c.expected) << "kind " << c.kind << " code " << c.code;
        int32_t colour = 0;
        std::memcpy(&colour, data.data() + gk_dxf_slot_offset(tmpl, 62, 0), sizeof colour);
        EXPECT_EQ(colour, 256);
    }
    const int32_t* pl = gk_dxf_template(GK_DXF_POLYLINE, 11);
    std::vector<unsigned char> data(static_cast<size_t>(gk_dxf_template_size(pl)));
    gk_dxf_template_defaults(data.data(), pl);
    // A polyline record without group 66 still says that vertices follow.
    int32_t follows = 0;
    std::memcpy(&follows, data.data() + gk_dxf_slot_offset(pl, 66, 0), sizeof follows);
    EXPECT_EQ(follows, 1);
}

TEST(DxfCodes, ViewportRepeatsFillSlotsInOrderAndFrozenLayersList)
{
    // Codes 1010 to 1040 and 1002 come twice, and each repeat has to fill the next slot of its
    // code. Group 1001 starts an application's data, so "OTHER" opens a second block.
    Groups vp = {{0, "VIEWPORT"}, {8, "0"}, {10, "1"}, {1001, "ACAD"}, {1000, "MVIEW"},
                 {1002, "{"}, {1070, "16"}, {1010, "0"}, {1020, "0"}, {1030, "0"},
                 {1010, "0"}, {1020, "0"}, {1030, "1"}, {1040, "11.5"}, {1040, "22.5"},
                 {1003, "HIDDEN1"}, {1003, "HIDDEN2"}, {1002, "}"}, {1001, "OTHER"},
                 {1000, "dropped"}};
    Reader r(ascii(entities(vp + line(0, 0, 1, 1))));
    ASSERT_TRUE(r.ready());
    EntityPtr e = next_entity(r.get());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, GK_DXF_VIEWPORT);
    // The last argument picks the occurrence: 11.5 came first and 22.5 second.
    EXPECT_EQ(gk_dxf_entity_real(e.get(), 1040, 0), 11.5);
    EXPECT_EQ(gk_dxf_entity_real(e.get(), 1040, 1), 22.5);
    EXPECT_EQ(gk_dxf_entity_real(e.get(), 1030, 1), 1.0);
    EXPECT_STREQ(gk_dxf_entity_string(e.get(), 1002, 0), "{");
    EXPECT_STREQ(gk_dxf_entity_string(e.get(), 1002, 1), "}");
    // Both 1003 groups are collected in the entity's list, in file order.
    GK_LIST* frozen = gk_dxf_entity_list(e.get());
    ASSERT_TRUE(frozen);
    ASSERT_EQ(frozen->count, 2);
    EXPECT_STREQ(static_cast<const char*>(gk_list_first_data(frozen)), "HIDDEN1");
    // The second application's data is skipped and the LINE after it read.
    EntityPtr l = next_entity(r.get());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->kind, GK_DXF_LINE);
}

// --- Entities to curves ---------------------------------------------------------------------

TEST(DxfCurves, ArcFrom350To10SweepsTwentyDegreesCounterClockwise)
{
    // The end angle is smaller than the start, so the sweep runs through 0: 10 - 350 = -340, plus
    // 360 gives 20 degrees.
    CurvePtr c = curve_of({{0, "ARC"}, {8, "0"}, {10, "1"}, {20, "2"}, {40, "3"}, {50, "350"},
                           {51, "10"}});
    ASSERT_TRUE(c);
    GK_POINT centre{};
    double radius = 0.0, start = 0.0, sweep = 0.0;
    int32_t direction = 0;
    ASSERT_TRUE(gk_arc_get(c.get(), &centre, &radius, &start, &sweep, &direction));
    EXPECT_NEAR(centre.x, 1.0, 1e-12);
    EXPECT_NEAR(centre.y, 2.0, 1e-12);
    EXPECT_NEAR(radius, 3.0, 1e-12);
    EXPECT_NEAR(start, 350.0 * std::numbers::pi / 180.0, 1e-12);
    EXPECT_NEAR(sweep, 20.0 * std::numbers::pi / 180.0, 1e-12);
    EXPECT_EQ(direction, 1);
}

TEST(DxfCurves, CornerShapes)
{
    using P = std::vector<GK_POINT>;
    // Corner i uses codes 10 + i and 20 + i, so the four corners fill 10/20 to 13/23.
    auto corners = [](const char* kind, P p) {
        Groups g = {{0, kind}, {8, "0"}};
        for (int i = 0; i < 4; ++i) {
            g.push_back({10 + i, std::to_string(p[static_cast<size_t>(i)].x)});
            g.push_back({20 + i, std::to_string(p[static_cast<size_t>(i)].y)});
        }
        return g;
    };
    // A SOLID's last two corners change places so that the outline runs round the shape, and its
    // first point is repeated to close it. TRACE and 3DFACE keep the file's order and stay open. A
    // fourth corner equal to the third is dropped, which leaves a triangle.
    struct Case {
        const char* kind;
        P corners;
        P outline;
    } cases[] = {
        {"SOLID", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {"SOLID", {{0, 0}, {1, 0}, {0, 1}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}, {0, 0}}},
        {"TRACE", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"3DFACE", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"3DFACE", {{0, 0}, {1, 0}, {1, 1}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        CurvePtr curve = curve_of(corners(c.kind, c.corners));
        ASSERT_TRUE(curve) << c.kind;
        P got = pline_points(curve.get());
        // Has to stop the test on a mismatch, since the loop below indexes both vectors by the
        // same i.
        ASSERT_EQ(got.size(), c.outline.size()) << c.kind;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.outline[i].x) << c.kind << " vertex " << i;
            EXPECT_EQ(got[i].y, c.outline[i].y) << c.kind << " vertex " << i;
        }
    }
}

TEST(DxfCurves, ClosedPolylineRepeatsItsFirstVertex)
{
    Groups g = {{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "1"},
                {0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "0"}, {42, "0.5"},
                {0, "VERTEX"}, {8, "0"}, {10, "2"}, {20, "0"},
                {0, "VERTEX"}, {8, "0"}, {10, "2"}, {20, "2"},
                {0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "2"}, {42, "-0.25"},
                {0, "SEQEND"}};
    CurvePtr c = curve_of(g);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->tag, GK_TAG_PLINE);
    // Four vertices from the file plus the repeated first one. The parameter therefore ends at 4,
    // in span 3, the last of spans 0 to 3.
    EXPECT_EQ(gk_pline_vertex_count(c.get()), 5);
    EXPECT_EQ(c->start.t, 0.0);
    EXPECT_EQ(c->end.t, 4.0);
    EXPECT_EQ(c->end.span, 3);
    // The cast is valid only because the tag was asserted to be a polyline.
    const auto* pl = static_cast<const GK_PLINE*>(c->data);
    // A bulge belongs to the span that starts at its vertex, so the last vertex's -0.25 bends the
    // span back to the first.
    EXPECT_EQ(pl->vertices[0].bulge, 0.5);
    EXPECT_EQ(pl->vertices[3].bulge, -0.25);  // the closing span
    EXPECT_EQ(pl->vertices[4].x, 0.0);
    EXPECT_EQ(pl->vertices[4].y, 0.0);
    EXPECT_TRUE(gk_curve_is_closed(c.get()));
}

TEST(DxfCurves, LongPolylineIsStoredInChunksOfTenThousand)
{
    CurvePtr c = curve_of(polyline(25000, false));
    ASSERT_TRUE(c);
    // The first chunk is the curve's own data; the others hang in its cont list.
    const auto* head = static_cast<const GK_PLINE*>(c->data);
    std::vector<int32_t> counts{head->count};
    const GK_PLINE* prev = head;
    for (GK_NODE* n = gk_list_first(head->cont); n; n = gk_node_next(n)) {
        const auto* chunk = static_cast<const GK_PLINE*>(gk_node_data(n));
        counts.push_back(chunk->count);
        // Each chunk starts with a copy of the vertex that ended the one before, so no span is
        // split between two chunks.
        EXPECT_EQ(chunk->vertices[0].x, prev->vertices[prev->count - 1].x);
        EXPECT_EQ(chunk->vertices[0].y, prev->vertices[prev->count - 1].y);
        prev = chunk;
    }
    // The counts add up to 25002: 25000 vertices and the two shared ones stored twice.
    // gk_pline_vertex_count has to leave the copies out.
    EXPECT_EQ(counts, (std::vector<int32_t>{10000, 10000, 5002}));
    EXPECT_EQ(gk_pline_vertex_count(c.get()), 25000);
    EXPECT_EQ(c->end.t, 24999.0);
    EXPECT_EQ(c->end.span, 24998);
    GK_POINT last{};
    ASSERT_TRUE(gk_curve_end_point(c.get(), &last));
    // Vertex 24999 of polyline() lies at (99, 249).
    EXPECT_EQ(last.x, 24999 % 100);
    EXPECT_EQ(last.y, 24999 / 100);
    EXPECT_EQ(c->box.ymax, 249.0);
}

TEST(DxfCurves, SplineFramePolylinesBecomeSplines)
{
    // Writes a frame of five control points, marked by flag 16. The type goes into group 75 and
    // the polyline's flags into group 70.
    auto spline = [](const char* type, const char* flags) {
        Groups g = {{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, flags}, {75, type}};
        const double xy[][2] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}, {5, -1}};
        for (const auto& p : xy)
            g += Groups{{0, "VERTEX"}, {8, "0"}, {10, std::to_string(p[0])},
                        {20, std::to_string(p[1])}, {70, "16"}};
        // A fitted vertex (flag 8) is no control point.
        g += Groups{{0, "VERTEX"}, {8, "0"}, {10, "9"}, {20, "9"}, {70, "8"}};
        return g + Groups{{0, "SEQEND"}};
    };
    // Type 5 gives order 3 and type 6 gives order 4. Flags "5" are 4 for the spline plus 1 for
    // closed, and the closed curve has 8 control points, three more than the five in the file.
    struct Case {
        const char* type;
        const char* flags;
        int32_t order;
        int32_t n;
    } cases[] = {{"5", "4", 3, 5}, {"6", "4", 4, 5}, {"6", "5", 4, 8}};
    for (const Case& c : cases) {
        CurvePtr curve = curve_of(spline(c.type, c.flags));
        ASSERT_TRUE(curve) << c.type << " " << c.flags;
        EXPECT_EQ(curve->tag, GK_TAG_SPLINE);
        const auto* nurbs = static_cast<const GK_NURBS*>(curve->data);
        EXPECT_EQ(nurbs->order, c.order);
        EXPECT_EQ(nurbs->n, c.n);
        // The frame's largest x is 5, and a spline stays within the hull of its control points;
        // using the vertex at x = 9 could push the box beyond that.
        EXPECT_LE(curve->box.xmax, 5.0 + 1e-9);  // the fitted vertex is not used
    }
}

TEST(DxfCurves, OtherKindsGiveNoCurve)
{
    EXPECT_FALSE(curve_of({{0, "POINT"}, {8, "0"}, {10, "1"}}));
    // A polyline without a vertex has nothing to build a curve from, so null is expected here too.
    EXPECT_FALSE(curve_of(Groups{{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {0, "SEQEND"}}));
}

// --- Damaged and foreign input ----------------------------------------------------------------

TEST_P(DxfEncodings, UnknownEntityIsSkippedAndNoted)
{
    // The HATCH stands between two lines, so both the skipping and the reading that resumes after
    // it are checked.
    Groups hatch = {{0, "HATCH"}, {8, "0"}, {2, "SOLID"}, {10, "0"}, {20, "0"}, {70, "1"}};
    Groups bytes = entities(line(0, 0, 1, 0) + hatch + line(5, 5, 6, 6));
    std::string text = encode(bytes);
    Reader r(text);
    ASSERT_TRUE(r.ready());
    CurveList list(gk_dxf_read_all_curves(r.get(), nullptr, nullptr));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count, 2);
    GK_POINT start{};
    gk_curve_start_point(static_cast<GK_CURVE*>(gk_list_last_data(list.get())), &start);
    EXPECT_EQ(start.x, 5.0);
    EXPECT_EQ(r.get()->error & GK_DXF_ERR_UNKNOWN_ENTITY, GK_DXF_ERR_UNKNOWN_ENTITY);
    ASSERT_TRUE(r.get()->unknown);
    // One entry for the single unknown entity; the list's data are byte positions in the file.
    ASSERT_EQ(r.get()->unknown->count, 1);
    int64_t at = *static_cast<int64_t*>(gk_list_first_data(r.get()->unknown));
    // The noted position is the HATCH's group 0.
    ASSERT_TRUE(gk_dxf_seek(r.get(), nullptr, 3, at));
    EXPECT_EQ(gk_dxf_get_code(r.get()), 0);
    // Holds the longest value the reader keeps, 511 characters, and its NUL.
    char name[512];
    ASSERT_TRUE(gk_dxf_get_string(r.get(), name));
    EXPECT_STREQ(name, "HATCH");
}

TEST(DxfDamage, LaterVersionEntitiesAreSkipped)
{
    // The repeated 10 and 20 groups belong to the unknown entity and must be skipped with it.
    Groups lw = {{0, "LWPOLYLINE"}, {5, "2F"}, {330, "1F"}, {100, "AcDbEntity"}, {8, "0"},
                 {100, "AcDbPolyline"}, {90, "2"}, {70, "0"}, {10, "0"}, {20, "0"}, {10, "1"},
                 {20, "1"}};
    std::string text = ascii(entities(lw + line(0, 0, 1, 0) + lw + line(2, 0, 3, 0)));
    TempFile f(text);
    int32_t error = 0;
    CurveList list(gk_dxf_read_curves(f.path(), nullptr, nullptr, nullptr, &error));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count, 2);
    // Equality, not a bit test: skipping unknown entities must not set another error bit.
    EXPECT_EQ(error, GK_DXF_ERR_UNKNOWN_ENTITY);
}

TEST_P(DxfEncodings, PolylineWithAStrangerChildKeepsItsVertices)
{
    Groups g = {{0, "POLYLINE"}, {8, "0"}, {66, "1"},
                {0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "0"},
                {0, "VERTEX"}, {8, "0"}, {10, "1"}, {20, "0"},
                {0, "VERTEX"}, {8, "0"}, {10, "1"}, {20, "1"}};
    // The LINE arrives where a VERTEX or SEQEND is due. It has to end the polyline and still be
    // returned as an entity of its own.
    Reader r(encode(entities(g + line(7, 7, 8, 8))));  // no SEQEND
    ASSERT_TRUE(r.ready());
    CurveList list(gk_dxf_read_all_curves(r.get(), nullptr, nullptr));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count, 2);
    auto* pl = static_cast<GK_CURVE*>(gk_list_first_data(list.get()));
    EXPECT_EQ(gk_pline_vertex_count(pl), 3);
    auto* ln = static_cast<GK_CURVE*>(gk_list_last_data(list.get()));
    EXPECT_EQ(ln->tag, GK_TAG_LINE);
}

TEST(DxfDamage, MalformedGroupsEndTheReadWithAnError)
{
    std::string bad_code = ascii(entities(line(0, 0, 1, 0)));
    // The first "10\n" in the text is the group code of the line's start x.
    bad_code.replace(bad_code.find("10\n"), 3, "1x0\n");
    std::string bad_real = ascii(entities(line(0, 0, 1, 0)));
    bad_real.replace(bad_real.find("\n0.000000\n"), 10, "\nzero\n");
    std::string bad_binary_code = binary(entities(line(0, 0, 1, 0)));
    // The six bytes matched are code 0, "LINE" and its NUL, so the byte after them is the next
    // group's code.
    bad_binary_code[bad_binary_code.find(std::string("\0LINE\0", 6)) + 6] = '\x50';  // code 80
    for (const std::string& bytes : {bad_code, bad_real, bad_binary_code}) {
        TempFile f(bytes);
        int32_t error = 0;
        EXPECT_FALSE(gk_dxf_read_curves(f.path(), nullptr, nullptr, nullptr, &error));
        EXPECT_TRUE(error & GK_DXF_ERR_READ);
    }
}

TEST_P(DxfEncodings, TruncatedFilesEndWithAnErrorCode)
{
    // The LINE, the closed POLYLINE and the ARC give the three curves expected below; the INSERT
    // with its ATTRIB adds no curve but has to be complete as well.
    std::string full = encode(entities(line(0, 0, 1, 0) + polyline(3, true) +
                                       Groups{{0, "ARC"}, {8, "0"}, {40, "1"}, {51, "90"}} +
                                       Groups{{0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "B"},
                                              {0, "ATTRIB"}, {8, "0"}, {1, "v"}, {2, "T"},
                                              {0, "SEQEND"}}));
    // Complete from here on: the NUL ends a binary string, the end of the file an ASCII one.
    const size_t closed = full.rfind("ENDSEC") + (GetParam() ? 7 : 6);
    const int descriptors = open_descriptors();
    // The caller's own list: a failed read must leave it empty, and a complete one must fill it
    // and return the same pointer.
    GK_LIST* mine = gk_list_new();
    for (size_t len = 0; len < full.size(); ++len) {
        TempFile f(full.substr(0, len));
        int32_t error = 0;
        GK_LIST* got = gk_dxf_read_curves(f.path(), nullptr, nullptr, mine, &error);
        if (len < closed) {
            EXPECT_FALSE(got) << "cut at " << len;
            // -1 is what a file without the wanted section gives, so short cuts may end that way;
            // later ones carry the read bit.
            EXPECT_TRUE(error == -1 || (error & GK_DXF_ERR_READ)) << "cut at " << len;
            EXPECT_EQ(mine->count, 0) << "cut at " << len;
        } else {
            EXPECT_EQ(got, mine);
            EXPECT_EQ(mine->count, 3);
            // The curves are freed before the nodes that lead to them are cleared. The list is
            // then empty again for the next length.
            gk_list_for_each(mine, gk_curve_free);
            gk_list_clear(mine);
        }
    }
    gk_list_delete(mine);
    EXPECT_EQ(open_descriptors(), descriptors);
}

TEST(DxfDamage, MissingSectionGivesNullAndClosesTheFile)
{
    // A well-formed file with a header but no entities, so the failure comes from the missing
    // section and not from damage.
    TempFile f(ascii({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"},
                      {0, "ENDSEC"}, {0, "EOF"}}));
    const int descriptors = open_descriptors();
    int32_t error = 0;
    EXPECT_FALSE(gk_dxf_read_curves(f.path(), nullptr, nullptr, nullptr, &error));
    EXPECT_EQ(error, -1);
    EXPECT_FALSE(gk_dxf_read_curves(f.path(), "NOBLOCK", nullptr, nullptr, &error));
    EXPECT_FALSE(gk_dxf_read_curves("/nonexistent/x.dxf", nullptr, nullptr, nullptr, &error));
    // Nothing was returned that could be closed, so the failed calls must have closed what they
    // opened.
    EXPECT_EQ(open_descriptors(), descriptors);
}

TEST(DxfDamage, SeekFailureKeepsThePosition)
{
    Reader r(ascii(entities(line(0, 0, 1, 0))));
    ASSERT_TRUE(r.ready());
    // Compared after four failed seeks; the entity read at the end shows that the reader can still
    // go on from there.
    const int64_t here = r.get()->position;
    EXPECT_FALSE(gk_dxf_seek(r.get(), nullptr, 1));      // no BLOCKS
    EXPECT_FALSE(gk_dxf_seek(r.get(), "LAYER", 2));      // no TABLES
    EXPECT_FALSE(gk_dxf_seek(r.get(), nullptr, 3, -5));  // outside the file
    EXPECT_FALSE(gk_dxf_seek(r.get(), nullptr, 9));
    EXPECT_EQ(r.get()->position, here);
    EntityPtr e = next_entity(r.get());
    EXPECT_TRUE(e);
}

// --- Files written by another CAD program -----------------------------------------------------

struct CurveSummary {
    // The tag and the two end points are compared between the samples, not the full geometry.
    int32_t tag;
    GK_POINT start;
    GK_POINT end;
};

// Keeps the list's order, so the same index in two summaries means the same entity.
std::vector<CurveSummary> summarise(const GK_LIST* list)
{
    std::vector<CurveSummary> out;
    for (GK_NODE* n = gk_list_first(list); n; n = gk_node_next(n)) {
        auto* c = static_cast<GK_CURVE*>(gk_node_data(n));
        CurveSummary s{c->tag, {}, {}};
        gk_curve_start_point(c, &s.start);
        gk_curve_end_point(c, &s.end);
        out.push_back(s);
    }
    return out;
}

TEST(DxfSamples, AsciiAndBinaryR12ReadAlike)
{
    // The ASCII file holds fewer digits than the binary one.
    constexpr double kDigits = 1e-3;
    std::vector<CurveSummary> results[2];
    const char* names[] = {"sample_r12_ascii.dxf", "sample_r12_binary.dxf"};
    for (int i = 0; i < 2; ++i) {
        // Starts at -2, so the zero expected below must have been written by the call.
        int32_t error = -2;
        CurveList list(gk_dxf_read_curves(sample(names[i]).c_str(), nullptr, nullptr, nullptr, &error));
        ASSERT_TRUE(list) << names[i];
        EXPECT_EQ(error, 0) << names[i];
        // 28 LINE, 8 CIRCLE, 1 ARC, 1 SOLID, 26 POLYLINE, 1 3DFACE
        EXPECT_EQ(list->count, 65) << names[i];
        results[i] = summarise(list.get());
    }
    // Has to stop the test on a mismatch, as the loop indexes both results by the size of the
    // first.
    ASSERT_EQ(results[0].size(), results[1].size());
    for (size_t k = 0; k < results[0].size(); ++k) {
        EXPECT_EQ(results[0][k].tag, results[1][k].tag) << k;
        EXPECT_NEAR(results[0][k].start.x, results[1][k].start.x, kDigits) << k;
        EXPECT_NEAR(results[0][k].start.y, results[1][k].start.y, kDigits) << k;
        EXPECT_NEAR(results[0][k].end.x, results[1][k].end.x, kDigits) << k;
        EXPECT_NEAR(results[0][k].end.y, results[1][k].end.y, kDigits) << k;
    }
}

TEST(DxfSamples, EveryEntityReadsWithoutError)
{
    for (const char* name : {"sample_r12_ascii.dxf", "sample_r12_binary.dxf"}) {
        GK_DXF_FILE* f = gk_dxf_open(sample(name).c_str(), 4);
        ASSERT_TRUE(f) << name;
        ASSERT_TRUE(gk_dxf_seek(f, nullptr, 0)) << name;
        int n = 0, vertices = 0;
        while (EntityPtr e = next_entity(f)) {
            ++n;
            // Vertices are not returned as entities of their own; they are counted through the
            // list of their polyline.
            if (e->kind == GK_DXF_POLYLINE)
                vertices += gk_dxf_entity_list(e.get())->count;
        }
        EXPECT_EQ(f->error, 0) << name;
        // Entities of the section but the VERTEX, ATTRIB and SEQEND children.
        EXPECT_EQ(n, 159) << name;
        EXPECT_EQ(vertices, 490) << name;
        gk_dxf_close(f);
    }
}

TEST(DxfSamples, NamedBlockHeaderAndTables)
{
    for (const char* name : {"sample_r12_ascii.dxf", "sample_r12_binary.dxf"}) {
        int32_t error = -2;
        // The block's curves are asked for by name, without reading the ENTITIES section's.
        CurveList block(gk_dxf_read_curves(sample(name).c_str(), "MYBLOCK", nullptr, nullptr, &error));
        ASSERT_TRUE(block) << name;
        EXPECT_GT(block->count, 0) << name;
        EXPECT_EQ(error, 0) << name;

        GK_DXF_FILE* f = gk_dxf_open(sample(name).c_str(), 4);
        ASSERT_TRUE(f);
        ASSERT_TRUE(gk_dxf_seek(f, nullptr, 4)) << name;
        // Leaves the reader just behind the $ACADVER group, so the next code read is the 1 that
        // carries the version.
        ASSERT_TRUE(gk_dxf_find_group(f, 9, "$ACADVER", nullptr));
        EXPECT_EQ(gk_dxf_get_code(f), 1);
        char version[512];
        ASSERT_TRUE(gk_dxf_get_string(f, version));
        EXPECT_STREQ(version, "AC1009");
        EXPECT_TRUE(gk_dxf_seek(f, "LAYER", 2)) << name;
        EXPECT_TRUE(gk_dxf_seek(f, "DIMSTYLE", 2)) << name;
        EXPECT_FALSE(gk_dxf_seek(f, "NOBLOCK", 0)) << name;
        gk_dxf_close(f);
    }
}

TEST(DxfSamples, CutSamplesNeverCrash)
{
    for (const char* name : {"sample_r12_ascii.dxf", "sample_r12_binary.dxf"}) {
        const std::string full = ReadBytes(sample(name));
        // A binary file starts with the 'A' of its signature and needs the NUL after ENDSEC too;
        // in ASCII the six letters are enough.
        const size_t closed = full.rfind("ENDSEC") + (full[0] == 'A' ? 7 : 6);
        // A stride instead of each length keeps the number of temporary files and reads low.
        for (size_t len = 0; len < full.size(); len += 997) {
            TempFile f(full.substr(0, len));
            int32_t error = 0;
            CurveList list(gk_dxf_read_curves(f.path(), nullptr, nullptr, nullptr, &error));
            // Past the closing ENDSEC either outcome is accepted; the read only has to return, and
            // CurveList frees what it gave.
            if (len < closed) {
                EXPECT_FALSE(list) << name << " cut at " << len;
                EXPECT_TRUE(error == -1 || (error & GK_DXF_ERR_READ)) << name << " cut at " << len;
            }
        }
    }
}

}  // namespace
