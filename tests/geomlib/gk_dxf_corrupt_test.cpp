// Damaged DXF files: every read must end with a result or an error word,
// never a crash, a hang or a leak. The variants come from a fixed seed so a
// failure always reproduces.

#include "geomlib/gk_curve.h"
#include "geomlib/gk_dxf_reader.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string sample(const char* name)
{
    return (fs::path(VELMORA_TEST_DATA_DIR) / "dxf" / name).string();
}

// Passed to gk_list_free for lists whose data are curves; the cast would be wrong for a list
// holding anything else.
void free_curve(void* c)
{
    gk_curve_free(static_cast<GK_CURVE*>(c));
}

// A final line feed ends the last line and adds no empty one: "a\nb\n" and "a\nb" both give {"a",
// "b"}. A '\r' stays on its line, so CRLF text keeps its endings through a split and a join.
std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t lf = text.find('\n', at);
        if (lf == std::string::npos)
            lf = text.size();
        lines.push_back(text.substr(at, lf - at));
        // When no line feed was left, lf equals the text's size, so this steps past the end and
        // stops the loop.
        at = lf + 1;
    }
    return lines;
}

// Ends the last line as well, so text without a final line feed gains one on its way through
// split_lines and back.
std::string join_lines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

// Values that damaged files put where a code or a number belongs.
const char* const kBadValues[] = {
    "nan", "-nan", "inf", "-inf", "1e999", "-1e999", "1e300", "1e-300", "2147483647",
    "-2147483648", "99999999999999999999", "32768", "-1", "-32769", "65535", "", " ",
    "0x10", "1.#QNAN", "  12  ", "+-3", "EOF", "SEQEND", "POLYLINE", "VERTEX", "1001",
    "999999", "0", "66", "75", "5", "6", "\r",
};

// One generator feeds all the damage, so a variant depends on the seed and on each draw made
// before it. Adding, removing or reordering calls changes the variants that follow.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}

    // Uniform over 0 to n - 1. For n of 0 it returns 0 without drawing, because n - 1 would wrap
    // to the largest size_t; the caller must still not index an empty string with that 0.
    size_t below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }

    std::string flip_bytes(std::string s)
    {
        // One to four single-bit flips. Two of them may hit the same bit and cancel out, so a
        // variant can equal its input.
        const size_t flips = 1 + below(4);
        for (size_t i = 0; i < flips && !s.empty(); ++i)
            s[below(s.size())] ^= static_cast<char>(1u << below(8));
        return s;
    }

    // The + 1 lets the length be anything from 0 to the full size, so both an empty file and the
    // undamaged one can come out.
    std::string cut(const std::string& s) { return s.substr(0, below(s.size() + 1)); }

    // ASCII: one line replaced by a bad value, dropped, or doubled.
    std::string edit_line(const std::string& s)
    {
        std::vector<std::string> lines = split_lines(s);
        if (lines.empty())
            return s;
        const size_t i = below(lines.size());
        switch (below(3)) {
        case 0:
            lines[i] = kBadValueStrings()[below(kBadValueStrings().size())];
            break;
        case 1:
            // Codes and values alternate line by line, so after a dropped line the codes that
            // follow stand where values belong and the values where codes belong.
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        default:
            // Doubling a line shifts the pairing just as dropping one does. The inserted value
            // refers into the vector itself, which a single-element vector insert has to allow
            // for.
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), lines[i]);
            break;
        }
        return join_lines(lines);
    }

    // Binary: a byte becomes an extended-code marker, an NUL or 0xFF run.
    std::string poke_binary(std::string s)
    {
        // The signature fills the first 22 bytes and is left whole, so the damage falls on the
        // groups behind it. With 24 bytes the index below is 22 or 23.
        if (s.size() < 24)
            return s;
        const size_t i = 22 + below(s.size() - 22);
        // A braced array of single characters has no terminator, so sizeof gives 5 and the '\0' is
        // one of the choices.
        static const char kBytes[] = {'\xFF', '\0', '\x7F', '\x80', '\xFE'};
        s[i] = kBytes[below(sizeof kBytes)];
        // In about half the cases one to three 0xFF bytes go in before the poked byte, which also
        // moves the rest of the file out of step.
        if (below(2))
            s.insert(i, std::string(1 + below(3), '\xFF'));
        return s;
    }

    std::string drop_eof(const std::string& s)
    {
        // Only the name and what follows it go; the group code in front stays, so the file ends on
        // a code without its value. The last match counts, since edit_line may have put another
        // EOF further up.
        const size_t at = s.rfind("EOF");
        return at == std::string::npos ? s : s.substr(0, at);
    }

    static const std::vector<std::string>& kBadValueStrings()
    {
        // Built once and shared, so an index drawn from its size stays valid in a second call.
        static const std::vector<std::string> values = [] {
            std::vector<std::string> v(std::begin(kBadValues), std::end(kBadValues));
            v.push_back(std::string(600, '7'));  // longer than any value buffer
            return v;
        }();
        return values;
    }

private:
    std::mt19937 rng_;
};

// Reads the file every way a caller can and checks that each way ends.
void read_every_way(const std::string& bytes, const std::string& what)
{
    // Adds the variant's name to each failure message below, which is how a failed check is traced
    // back to its bytes.
    SCOPED_TRACE(what);
    TestFolder folder;
    const std::string path = folder / "damaged.dxf";
    WriteBytes(path, bytes);
    // The counts below are compared with this start value and not with zero, so curves alive
    // elsewhere in the process do not matter.
    const int32_t live = gk_curve_live_count();

    for (const char* block : {static_cast<const char*>(nullptr), "MYBLOCK"}) {
        int32_t error = 0;
        GK_LIST* list = gk_dxf_read_curves(path.c_str(), block, nullptr, nullptr, &error);
        // Damage may leave a readable file, so either outcome passes; only a null list without an
        // error word fails.
        EXPECT_TRUE(list || error != 0);
        gk_list_free(list, free_curve);
    }
    EXPECT_EQ(gk_curve_live_count(), live);

    // The second way reads entity by entity. A file that can no longer be opened ends the check
    // here without a failure.
    GK_DXF_FILE* f = gk_dxf_open(path.c_str(), GK_DXF_MODE_READ);
    if (!f)
        return;
    if (gk_dxf_seek(f, nullptr, 0)) {
        bool ended = false;
        // A run cannot hold more entities than the file has bytes.
        for (size_t n = 0; n <= bytes.size(); ++n) {
            GK_DXF_ENTITY* e = gk_dxf_read_entity(f, nullptr);
            if (!e) {
                ended = true;
                break;
            }
            // Curve and entity are released separately; a curve left alive shows in the count at
            // the end.
            gk_curve_free(gk_dxf_entity_to_curve(e));
            gk_dxf_free_entity(e);
        }
        EXPECT_TRUE(ended);
    }
    // The results are ignored, as damage may have removed any of these sections. The calls only
    // have to return and leave a file that still closes.
    gk_dxf_seek(f, "LAYER", 2);
    gk_dxf_seek(f, nullptr, 4);
    gk_dxf_seek(f, nullptr, 1);
    gk_dxf_seek(f, "NOBLOCK", 0);
    EXPECT_TRUE(gk_dxf_close(f));
    EXPECT_EQ(gk_curve_live_count(), live);
}

// A small file of every drawable kind, with a block and a spline frame.
std::string small_ascii()
{
    // BadValuesInEverySlotKind searches this text for pieces such as "40\n3\n" and "42\n0.5\n",
    // and read_every_way asks for MYBLOCK, so an edit here must keep them.
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
           "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nA\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
           "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nMYBLOCK\n70\n0\n10\n0\n20\n0\n"
           "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n"
           "0\nLINE\n8\nA\n62\n1\n10\n0.0\n20\n0.0\n11\n10.0\n21\n5.0\n"
           "0\nCIRCLE\n8\nA\n10\n1\n20\n2\n40\n3\n"
           "0\nARC\n8\nA\n10\n1\n20\n2\n40\n3\n50\n10\n51\n350\n"
           "0\nSOLID\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n"
           "0\nTRACE\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n"
           "0\n3DFACE\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n0\n23\n1\n"
           "0\nPOLYLINE\n66\n1\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n42\n0.5\n0\nVERTEX\n10\n4\n20\n0\n"
           "0\nVERTEX\n10\n4\n20\n4\n0\nSEQEND\n"
           "0\nPOLYLINE\n66\n1\n70\n0\n75\n6\n0\nVERTEX\n70\n16\n10\n0\n20\n0\n"
           "0\nVERTEX\n70\n16\n10\n1\n20\n2\n0\nVERTEX\n70\n16\n10\n3\n20\n2\n"
           "0\nVERTEX\n70\n16\n10\n4\n20\n0\n0\nSEQEND\n"
           "0\nINSERT\n2\nMYBLOCK\n66\n1\n10\n0\n20\n0\n0\nATTRIB\n1\nv\n2\nT\n0\nSEQEND\n"
           "0\nVIEWPORT\n341\nA\n341\nB\n0\nTEXT\n1\nhi\n"
           "0\nENDSEC\n0\nEOF\n";
}

// The same kinds as a binary file, built group by group.
std::string small_binary()
{
    // The 22 bytes are 18 letters and blanks, "\r\n", 0x1A and the literal's own terminating NUL;
    // the explicit length keeps that NUL.
    std::string out("AutoCAD Binary DXF\r\n\x1a", 22);
    auto str = [&](int code, const char* v) {
        out += static_cast<char>(code);
        out += v;
        out += '\0';
    };
    auto real = [&](int code, double v) {
        out += static_cast<char>(code);
        out.append(reinterpret_cast<const char*>(&v), 8);
    };
    auto i16 = [&](int code, int16_t v) {
        out += static_cast<char>(code);
        out.append(reinterpret_cast<const char*>(&v), 2);
    };
    str(0, "SECTION");
    str(2, "ENTITIES");
    str(0, "LINE");
    str(8, "A");
    real(10, 0);
    real(20, 0);
    real(11, 1);
    real(21, 2);
    str(0, "ARC");
    real(10, 0);
    real(20, 0);
    real(40, 2);
    real(50, 0);
    real(51, 90);
    str(0, "POLYLINE");
    i16(66, 1);
    i16(70, 1);
    // Vertices at (0,0), (1,1), (2,4) and (3,9), each with a bulge.
    for (int i = 0; i < 4; ++i) {
        str(0, "VERTEX");
        real(10, i);
        real(20, i * i);
        real(42, 0.25);
    }
    str(0, "SEQEND");
    str(0, "ENDSEC");
    str(0, "EOF");
    return out;
}

TEST(DxfDamaged, SmallFilesReadCleanlyBeforeDamage)
{
    TestFolder folder;
    for (const std::string& bytes : {small_ascii(), small_binary()}) {
        WriteBytes(folder / "ok.dxf", bytes);
        // Starts at -2 so that a call which never writes the error word is not taken for success.
        int32_t error = -2;
        GK_LIST* list = gk_dxf_read_curves((folder / "ok.dxf").c_str(), nullptr, nullptr, nullptr, &error);
        ASSERT_TRUE(list);
        // The binary file sets this bound: its LINE, ARC and POLYLINE give three curves.
        EXPECT_GE(list->count, 3);
        EXPECT_EQ(error & GK_DXF_ERR_READ, 0);
        gk_list_free(list, free_curve);
    }
}

TEST(DxfDamaged, AsciiVariantsEndCleanly)
{
    // To replay variant 42, the loop has to run from 0, because the earlier variants move the
    // generator on.
    Mutator m(20261217);
    const std::string base = small_ascii();
    for (int i = 0; i < 300; ++i) {
        std::string v;
        switch (i % 5) {
        case 0: v = m.flip_bytes(base); break;
        case 1: v = m.cut(base); break;
        case 2: v = m.edit_line(base); break;
        case 3: v = m.edit_line(m.edit_line(base)); break;
        // The edit comes first, so the cut is made at the last EOF still present afterwards.
        default: v = m.drop_eof(m.edit_line(base)); break;
        }
        read_every_way(v, "ascii variant " + std::to_string(i));
    }
}

TEST(DxfDamaged, BinaryVariantsEndCleanly)
{
    Mutator m(7);
    const std::string base = small_binary();
    for (int i = 0; i < 300; ++i) {
        std::string v;
        switch (i % 3) {
        case 0: v = m.flip_bytes(base); break;
        case 1: v = m.cut(base); break;
        default: v = m.poke_binary(base); break;
        }
        read_every_way(v, "binary variant " + std::to_string(i));
    }
}

TEST(DxfDamaged, SampleVariantsEndCleanly)
{
    Mutator m(424242);
    const std::string ascii = ReadBytes(sample("sample_r12_ascii.dxf"));
    const std::string binary = ReadBytes(sample("sample_r12_binary.dxf"));
    // An empty sample would leave the mutators nothing to damage, and the test would pass without
    // checking the reader.
    ASSERT_FALSE(ascii.empty());
    ASSERT_FALSE(binary.empty());
    for (int i = 0; i < 15; ++i) {
        read_every_way(m.flip_bytes(ascii), "ascii sample flip " + std::to_string(i));
        read_every_way(m.edit_line(ascii), "ascii sample line " + std::to_string(i));
        read_every_way(m.flip_bytes(binary), "binary sample flip " + std::to_string(i));
        read_every_way(m.poke_binary(binary), "binary sample poke " + std::to_string(i));
    }
    read_every_way(m.drop_eof(ascii), "ascii sample without EOF");
    read_every_way(m.drop_eof(binary), "binary sample without EOF");
}

// Single values that once needed care: each as the value of a coordinate,
// a count and a code.
TEST(DxfDamaged, BadValuesInEverySlotKind)
{
    for (const std::string& bad : Mutator::kBadValueStrings()) {
        for (const char* at : {"10\n0.0\n", "70\n1\n", "0\nVERTEX\n", "40\n3\n", "42\n0.5\n"}) {
            std::string text = small_ascii();
            for (size_t pos = text.find(at); pos != std::string::npos; pos = text.find(at, pos + 1)) {
                // For "70\n1\n" and "nan" this copy reads "70\nnan\n": the first line feed after
                // the match ends the code, and the text up to the next one is replaced.
                std::string v = text;
                const size_t lf = v.find('\n', pos);
                v.replace(lf + 1, v.find('\n', lf + 1) - lf - 1, bad);
                read_every_way(v, std::string("value '") + bad + "' after " + at);
                break;
            }
            std::string code = text;
            // The search is not checked for npos, so each text in the list above has to occur in
            // small_ascii. For "70\n1\n" and "nan" the result is "nan\n1\n".
            const size_t pos = code.find(at);
            code.replace(pos, code.find('\n', pos) - pos, bad);
            read_every_way(code, std::string("code '") + bad + "' for " + at);
        }
    }
}

}  // namespace
