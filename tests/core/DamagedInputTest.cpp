// Damaged settings files and binary streams: every reader ends with a result
// or a clean refusal, and a refused stream leaves its object and the file
// position as they were. The variants come from fixed seeds.

#include "core/CadDrawingSetup.h"
#include "core/CamDrawingSetup.h"
#include "core/CountedString.h"
#include "core/CsvValueMap.h"
#include "core/IniFile.h"
#include "core/Point3DArray.h"
#include "core/PointArray.h"
#include "core/RecordParser.h"
#include "core/StringMapFile.h"
#include "core/Transform2D.h"
#include "core/Transform3D.h"
#include "core/UnitsTable.h"
#include "platform/FileException.h"
#include "platform/MemFile.h"
#include "platform/ProfileFile.h"
#include "platform/Reporter.h"

#include "StreamBytes.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// --- Text files -------------------------------------------------------------------------

class TextJunk {
public:
    explicit TextJunk(uint32_t seed) : rng_(seed) {}

    size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    // One damaged settings text: pieces of real lines, separators and junk.
    std::string next()
    {
        static const char* const kPieces[] = {
            "[Section]", "[", "]", "[]", "[ a ]]", "key=value", "=", "=x", "k=", " \t", ";c",
            "\r", "\n", "\r\n", "\"", "\"a\",\"b\"",
            "\"mm\",\"mm\",1,1", "\"in\",\"\"\",25.4,1", "1e999", "-1e-999", "nan", ",", "0x",
            "\xFF\xFE", "\xC3\xA9", "\xE2\x82", "[Fuzz]", "k = 'q'",
        };
        std::string out;
        const size_t parts = below(40);
        for (size_t i = 0; i < parts; ++i) {
            switch (below(6)) {
            case 0:
                for (size_t n = below(16); n > 0; --n)
                    out += static_cast<char>(below(256));
                break;
            case 1:
                out += '\0';
                break;
            case 2:
                out += std::string(1 + below(5000), "ab=[\"x,"[below(7)]);
                break;
            default:
                out += kPieces[below(std::size(kPieces))];
                break;
            }
        }
        return out;
    }

private:
    std::mt19937 rng_;
};

// The texts every file reader below is fed: a seeded series, and a few built
// on purpose.
std::vector<std::string> DamagedTexts()
{
    std::vector<std::string> texts = {
        "",
        std::string(1, '\0'),
        std::string(200000, 'x'),                        // one very long line
        "[S]\nk=" + std::string(100000, 'v') + "\n",     // one very long value
        "[S]\rk=1\rj=2\r",                               // lone CR line ends
        std::string("[S]\0\nk\0=1\n", 11),               // NUL bytes inside names
        "\xEF\xBB\xBF[S]\r\nk=1\r\n",
        std::string(5000, '\n'),
        std::string(3000, '['),
    };
    TextJunk junk(1234567);
    for (int i = 0; i < 150; ++i)
        texts.push_back(junk.next());
    return texts;
}

class DamagedTextFiles : public ::testing::Test {
protected:
    std::string Put(const std::string& bytes)
    {
        WriteBytes(path, bytes);
        return path;
    }

    TestFolder folder;
    std::string path = folder / "damaged.txt";
    CRecordingReporter recorder;
    CScopedReporter scope{recorder};
};

TEST_F(DamagedTextFiles, IniStoreLoadsAnyBytesAndSavesWhatItLoaded)
{
    for (const std::string& text : DamagedTexts()) {
        CIniFile ini(Put(text).c_str(), 1);
        ASSERT_EQ(ini.Load(), 1);
        for (const auto& [name, section] : ini.Store().Sections())
            for (const auto& [key, entry] : section->Keys())
                IniTextToDouble(entry.m_value);
        ini.GetInt("Section", "key", 3);
        ini.GetDouble("Fuzz", "k", 1.5);
        ini.GetString("S", "k", "d");
        ASSERT_EQ(ini.Save(), 1);
        CIniFile again(path.c_str(), 1);
        EXPECT_EQ(again.Load(), 1);
    }
}

TEST_F(DamagedTextFiles, IniStoreIsKeptWhenTheFileCannotBeRead)
{
    CIniFile ini(Put("[A]\nk=1\n").c_str(), 1);
    ASSERT_EQ(ini.Load(), 1);
    for (const std::string& missing : {folder / "none.ini", folder.path()}) {
        CIniFile other(missing.c_str(), 1);
        other.WriteString("A", "k", "kept");
        EXPECT_EQ(other.Load(), 0) << missing;
        EXPECT_EQ(other.GetString("A", "k", ""), CString("kept")) << missing;
    }
}

TEST_F(DamagedTextFiles, ProfileFunctionsReadAnyBytesAndWriteWhatTheyRead)
{
    for (const std::string& text : DamagedTexts()) {
        Put(text);
        char small[2] = {'x', 'x'};
        const unsigned n = GetPrivateProfileStringA("Section", "key", "def", small, sizeof small, path.c_str());
        ASSERT_LE(n, 1u);
        EXPECT_EQ(small[n], '\0');
        char none[1] = {'x'};
        GetPrivateProfileStringA("S", "k", "def", none, 0, path.c_str());
        EXPECT_EQ(none[0], 'x');
        GetPrivateProfileIntA("Fuzz", "k", 7, path.c_str());
        ASSERT_TRUE(WritePrivateProfileStringA("Fuzz", "k", "written", path.c_str()));
        std::string value;
        ASSERT_TRUE(ReadPrivateProfileValue("Fuzz", "k", value, path.c_str()));
        EXPECT_EQ(value, "written");
        EXPECT_TRUE(WritePrivateProfileStringA("Fuzz", nullptr, nullptr, path.c_str()));
        EXPECT_FALSE(ReadPrivateProfileValue("Fuzz", "k", value, path.c_str()));
    }
    std::string value;
    EXPECT_FALSE(ReadPrivateProfileValue("S", "k", value, folder.path().c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", folder.path().c_str()));
}

TEST_F(DamagedTextFiles, UnitsFileKeepsOnlyWholeFiniteUnits)
{
    int kept = 0;
    for (const std::string& text : DamagedTexts()) {
        CUnitsTable table(Put(text).c_str());
        kept += table.GetCount();
        for (int i = 0; i < table.GetCount(); ++i) {
            EXPECT_FALSE(table.GetName(i).IsEmpty());
            EXPECT_TRUE(std::isfinite(table.GetUnitSize(i)) && table.GetUnitSize(i) > 0.0);
            EXPECT_TRUE(std::isfinite(table.GetFlag(i)));
        }
        EXPECT_LE(recorder.messages.size(), 1u);
        recorder.messages.clear();
    }
    EXPECT_GT(kept, 0);  // whole unit lines among the junk do survive
}

TEST_F(DamagedTextFiles, TextMapLoadsAnyBytesAndSavesWhatItLoaded)
{
    for (const std::string& text : DamagedTexts()) {
        recorder.messages.clear();
        CStringMapFile map;
        map.Load(Put(text).c_str());
        EXPECT_LE(recorder.messages.size(), 1u);
        const int count = map.GetCount();
        EXPECT_TRUE(map.Save());
        CStringMapFile again;
        again.Load(path.c_str());
        EXPECT_LE(again.GetCount(), count);
        // A face the damaged file does not hold, with nothing to measure it.
        const int loaded = again.GetCount();
        EXPECT_EQ(again.GetFontSizeFactor("missing face"), 1.0);
        EXPECT_EQ(again.GetCount(), loaded);
    }
    for (const std::string& text : DamagedTexts()) {
        recorder.messages.clear();
        CCsvValueMap keys;
        keys.SetPath(Put(text).c_str());
        EXPECT_EQ(keys.Load([](const CString&) { return true; }), 1);
        EXPECT_LE(recorder.messages.size(), 1u);
    }
    CStringMapFile folderMap;
    folderMap.Load(folder.path().c_str());
    EXPECT_EQ(folderMap.GetCount(), 0);
}

// --- Binary streams --------------------------------------------------------------------

// What reading one stream did to a target.
struct ReadOutcome {
    int result = -1;
    uint64_t position = 0;
    std::vector<CRecordingReporter::Message> messages;
    Bytes after;  // the target written back
};

// One stored form: the valid stream of a filled object, and the reading of
// any bytes into a different target.
struct StreamForm {
    const char* name;
    std::function<Bytes()> source;
    std::function<ReadOutcome(const Bytes& in)> read;
    Bytes untouched;  // the target's bytes before any read
    size_t countAt;   // offset of a count field, or SIZE_MAX
};

template <typename T>
Bytes Written(const T& object, const std::function<void(const T&, CFile&)>& write)
{
    CMemFile file;
    write(object, file);
    return file.Data();
}

template <typename T>
StreamForm MakeForm(const char* name, std::function<void(T&)> fillSource, std::function<void(T&)> fillTarget,
                    std::function<void(const T&, CFile&)> write, std::function<int(T&, CFile&)> read,
                    size_t countAt = SIZE_MAX)
{
    StreamForm form;
    form.name = name;
    form.source = [=] {
        T object;
        fillSource(object);
        return Written<T>(object, write);
    };
    form.read = [=](const Bytes& in) {
        CRecordingReporter recorder;
        CScopedReporter scope(recorder);
        T target;
        fillTarget(target);
        CMemFile file(in);
        ReadOutcome out;
        out.result = read(target, file);
        out.position = file.GetPosition();
        out.messages = recorder.messages;
        out.after = Written<T>(target, write);
        return out;
    };
    T target;
    fillTarget(target);
    form.untouched = Written<T>(target, write);
    form.countAt = countAt;
    return form;
}

std::vector<StreamForm> StreamForms()
{
    std::vector<StreamForm> forms;
    forms.push_back(MakeForm<CPointArray>(
        "point array", [](CPointArray& a) { a.AddXY(1, 2); a.AddXY(-3, 1e300); a.AddXY(0, 0); },
        [](CPointArray& a) { a.AddXY(9, 9); }, [](const CPointArray& a, CFile& f) { a.Write(f); },
        [](CPointArray& a, CFile& f) { return a.Read(f); }, 0));
    for (bool flags : {false, true}) {
        forms.push_back(MakeForm<CPoint3DArray>(
            flags ? "3D point array with flags" : "3D point array",
            [](CPoint3DArray& a) { a.AddXYZFlag(1, 2, 3, 1); a.AddXYZFlag(4, 5, 6, 0); },
            [](CPoint3DArray& a) { a.AddXYZFlag(7, 7, 7, 1); },
            [flags](const CPoint3DArray& a, CFile& f) { a.Write(f, flags); },
            [flags](CPoint3DArray& a, CFile& f) { return a.Read(f, flags); }));
    }
    forms.push_back(MakeForm<CTransform2D>(
        "2D transform", [](CTransform2D& t) { t.Rotate(0.3); t.Translate(1, 2); },
        [](CTransform2D& t) { t.Translate(5, 5); }, [](const CTransform2D& t, CFile& f) { t.Write(f); },
        [](CTransform2D& t, CFile& f) { return t.Read(f); }));
    forms.push_back(MakeForm<CTransform3D>(
        "3D transform", [](CTransform3D& t) { t.RotateX(0.3, false); t.Translate(1, 2, 3, false); },
        [](CTransform3D& t) { t.Translate(5, 5, 5, true); },
        [](const CTransform3D& t, CFile& f) { t.Write(f); },
        [](CTransform3D& t, CFile& f) { return t.Read(f); }));
    forms.push_back(MakeForm<CCadDrawingSetup>(
        "CAD setup record", [](CCadDrawingSetup& s) { s.m_Reserved1 = 1.5; s.m_Tolerance = 0.01; },
        [](CCadDrawingSetup& s) { s.m_Reserved2 = 4; }, [](const CCadDrawingSetup& s, CFile& f) { s.Write(f); },
        [](CCadDrawingSetup& s, CFile& f) { return s.Read(f); }));
    forms.push_back(MakeForm<CCamDrawingSetup>(
        "CAM setup record", [](CCamDrawingSetup& s) { s.m_BlockWidth = 12; s.m_ZOrigin = 2; },
        [](CCamDrawingSetup& s) { s.m_BlockHeight = 4; }, [](const CCamDrawingSetup& s, CFile& f) { s.Write(f); },
        [](CCamDrawingSetup& s, CFile& f) { return s.Read(f); }));
    return forms;
}

Bytes WithInt32At(Bytes bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    return bytes;
}

bool IsDamagedReport(const ReadOutcome& r)
{
    return r.messages.size() == 1 && r.messages[0].text.Find("damaged") >= 0;
}

TEST(DamagedStreams, EveryCutIsRefusedAndChangesNothing)
{
    for (const StreamForm& form : StreamForms()) {
        const Bytes full = form.source();
        const ReadOutcome whole = form.read(full);
        EXPECT_EQ(whole.result, 1) << form.name;
        EXPECT_NE(whole.after, form.untouched) << form.name;
        for (size_t len = 0; len < full.size(); ++len) {
            const ReadOutcome r = form.read(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len)));
            EXPECT_EQ(r.result, 0) << form.name << " cut at " << len;
            EXPECT_EQ(r.after, form.untouched) << form.name << " cut at " << len;
            EXPECT_EQ(r.position, 0u) << form.name << " cut at " << len;
            EXPECT_TRUE(IsDamagedReport(r)) << form.name << " cut at " << len;
        }
    }
}

TEST(DamagedStreams, FlippedBytesGiveAResultOrARefusalThatChangesNothing)
{
    std::mt19937 rng(99);
    for (const StreamForm& form : StreamForms()) {
        const Bytes full = form.source();
        for (int i = 0; i < 100; ++i) {
            Bytes v = full;
            for (int k = 0; k < 1 + i % 3; ++k)
                v[rng() % v.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
            const ReadOutcome r = form.read(v);
            EXPECT_TRUE(r.result == 0 || r.result == 1) << form.name << " variant " << i;
            if (r.result != 0)
                continue;
            EXPECT_EQ(r.after, form.untouched) << form.name << " variant " << i;
            EXPECT_EQ(r.messages.size(), 1u) << form.name << " variant " << i;
            if (IsDamagedReport(r)) {
                EXPECT_EQ(r.position, 0u) << form.name << " variant " << i;
            }
        }
    }
}

TEST(DamagedStreams, ExtremeCountsAreRefused)
{
    for (const StreamForm& form : StreamForms()) {
        if (form.countAt == SIZE_MAX)
            continue;
        const Bytes full = form.source();
        for (uint32_t count : {0x7fffffffu, 0x80000000u, 0xffffffffu, 0x10000000u, 4u, 0x20000000u}) {
            const ReadOutcome r = form.read(WithInt32At(full, form.countAt, count));
            EXPECT_EQ(r.result, 0) << form.name << " count " << count;
            EXPECT_EQ(r.after, form.untouched) << form.name << " count " << count;
            EXPECT_EQ(r.position, 0u) << form.name << " count " << count;
        }
    }
}

TEST(DamagedStreams, CountedStringsRefuseEveryDamagedCount)
{
    const Bytes good = StreamBytes().Text("wing").U8(0xAA).Bytes();
    for (uint32_t count : {0x7fffffffu, 0x80000000u, 0xffffffffu, 6u, 0x40000000u}) {
        CMemFile file(WithInt32At(good, 0, count));
        EXPECT_THROW(ReadCountedString(file), CArchiveException) << count;
        EXPECT_EQ(file.GetPosition(), 0u) << count;
    }
    for (size_t len = 0; len < 8; ++len) {
        CMemFile file(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(len)));
        EXPECT_THROW(ReadCountedString(file), CArchiveException) << len;
        EXPECT_EQ(file.GetPosition(), 0u) << len;
    }
    std::mt19937 rng(5);
    for (int i = 0; i < 200; ++i) {
        Bytes junk(rng() % 12);
        for (uint8_t& b : junk)
            b = static_cast<uint8_t>(rng());
        CMemFile file(junk);
        try {
            const CString text = ReadCountedString(file);
            EXPECT_LE(static_cast<size_t>(text.GetLength()) + 4, junk.size());
        } catch (const CArchiveException&) {
            EXPECT_EQ(file.GetPosition(), 0u);
        }
    }
}

// Mended faults, one row each.

// A number too small for a double was read as infinity (the conversion
// reports underflow and overflow alike); it reads as atof reads it.
TEST(DamagedInputRegression, TinyNumbersInRecordsReadAsZeroNotInfinity)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"1e-400,", 0.0}, {"-1e-400,", -0.0}, {"1e400,", HUGE_VAL}, {"-1e400,", -HUGE_VAL},
        {" 2.5e-310,", 2.5e-310},
    };
    CRecordParser parser;
    parser.SetQuiet(true);
    for (const Case& c : cases) {
        CString record(c.text);
        double value = 7.0;
        ASSERT_EQ(parser.ReadNumberField(record, value), 1) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
        EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << c.text;
    }
}

// Every broken line of a map file raised its own message box, so a damaged
// file of thousands of lines held the start-up in a flood of dialogs; the
// first broken line is reported and the rest skipped quietly.
TEST(DamagedInputRegression, MapFilesReportBrokenLinesOnce)
{
    TestFolder folder;
    const std::string path = folder / "map.txt";
    std::string text = "\"good\",\"1\"\n";
    for (int i = 0; i < 50; ++i)
        text += "\"broken" + std::to_string(i) + "\n";
    WriteBytes(path, text);
    {
        CRecordingReporter recorder;
        CScopedReporter scope(recorder);
        CStringMapFile map;
        map.Load(path.c_str());
        EXPECT_EQ(map.GetCount(), 1);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, CString("Alphanumeric field without delimiter"));
    }
    {
        CRecordingReporter recorder;
        CScopedReporter scope(recorder);
        CCsvValueMap map;
        map.SetPath(path.c_str());
        EXPECT_EQ(map.Load(), 1);
        EXPECT_EQ(map.GetCount(), 1);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, CString("Alphanumeric field without delimiter"));
    }
}

}  // namespace
