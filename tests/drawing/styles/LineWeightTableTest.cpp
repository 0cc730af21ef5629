/*
 * Checks the line weight table: unit conversion, display names, list lookups and the stored
 * stream. Expected bytes are built by hand, so a reader and a writer that share the same mistake
 * still cannot agree their way past the tests. State is compared by writing a table to memory and
 * matching the bytes, and a refused read must leave those bytes as they were. The tests that read
 * streams or files also count the messages collected by the fixture's reporter.
 */
#include "drawing/styles/LineWeightTable.h"

#include "support/ResourceTestBytes.h"

#include "core/InvalidFormatVersion.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The five negative entries are markers that display as ByLayer, ByBlock, Default, ByLinetype and
// ByColor. The other 25 are hundredths of a millimetre, so 25 reads as 0.25 mm. Order matters,
// because the name test addresses the markers by positions 0 to 4.
const int16_t kInitialWeights[] = {-1, -2, -3, -4, -5, 0,   5,   10,  15,  20,  25,  30,  35,  40,  50,
                                   60, 70, 80, 90, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300};

// The stored form of a new table, field by field.
ByteBuilder DefaultStream()
{
    ByteBuilder b;
    b.Text("v1.00").I32(30);
    for (int16_t w : kInitialWeights)
        b.I16(w);
    for (int i = 0; i < 256; ++i)
        b.I16(25);
    // The tail is the unit (0 is millimetres), the default weight, the on-screen flag and the flag
    // for colour weights when printing. The default weight takes 2 bytes and the other three take
    // 4 each.
    b.I32(0).I16(25).I32(1).I32(0);
    return b;
}

// A table whose every stored field differs from a new one.
CLineWeightTable ChangedTable()
{
    CLineWeightTable table;
    // One weight goes in and one comes out, so the list differs while its count stays 30 and the
    // stream keeps the length of a new table's.
    table.InsertWeight(45);
    table.RemoveWeightAt(table.FindWeight(300));
    // Colours 0 and 255 are the two ends of the colour array, where an index that is off by one
    // would show.
    table.SetColorWeight(0, 70);
    table.SetColorWeight(255, -5);
    table.SetUnit(kWeightInches);
    table.SetDefaultWeight(35);
    table.SetApplyOnScreen(0);
    table.SetApplyColorWeightsWhenPrinting(1);
    return table;
}

// The bytes stand in for an equality test: two tables with the same stream hold the same stored
// fields.
std::vector<uint8_t> StreamOf(const CLineWeightTable& table)
{
    CMemFile file;
    table.WriteWeights(file);
    return file.Data();
}

struct UnitCase {
    double value;
    int unit;
    int weight;
};

TEST(LineWeightUnits, ToWeightUnitsTruncatesAfterAddingHalfish)
{
    // The millimetre cases bracket the amount added before truncation: 0.2551 mm is 25.51 units
    // and stays 25, while 0.2552 mm is 25.52 and becomes 26, so it lies from 0.48 up to 0.49. An
    // inch value is scaled first, 0.01 inch being 25.4 units. Results beyond 16 bits stop at the
    // limits, and NaN gives 0.
    const UnitCase cases[] = {
        {0.25, kWeightMillimetres, 25}, {0.255, kWeightMillimetres, 25}, {0.2552, kWeightMillimetres, 26},
        {0.2551, kWeightMillimetres, 25}, {0.01, kWeightInches, 25},     {0.0, kWeightMillimetres, 0},
        {1e9, kWeightMillimetres, 32767}, {-1e9, kWeightInches, -32768}, {NAN, kWeightMillimetres, 0},
    };
    const CLineWeightTable table;
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(table.ToWeightUnits(c.value, c.unit), c.weight);
    }
}

TEST(LineWeightUnits, UnitMinusOneIsTheTablesUnit)
{
    CLineWeightTable table;
    EXPECT_EQ(table.ToWeightUnits(0.01, -1), 1);
    table.SetUnit(kWeightInches);
    EXPECT_EQ(table.ToWeightUnits(0.01, -1), 25);
    // The display value carries a small addition too: 25 units are 0.00984 inch, and 0.00049 more
    // makes 0.01033, which still shows as 0.010 with three decimals.
    EXPECT_DOUBLE_EQ(table.ToDisplayValue(25, -1), 25 * 0.0003937007874015748 + 0.00049);
}

TEST(LineWeightNames, NamesFollowUnitAndDefault)
{
    CLineWeightTable table;
    EXPECT_EQ(table.GetWeightName(0), CString("ByLayer"));
    EXPECT_EQ(table.GetWeightName(1), CString("ByBlock"));
    EXPECT_EQ(table.GetWeightName(2), CString("Default"));
    EXPECT_EQ(table.GetWeightName(3), CString("ByLinetype"));
    EXPECT_EQ(table.GetWeightName(4), CString("ByColor"));
    EXPECT_EQ(table.GetWeightName(table.FindWeight(25)), CString("0.25 mm (Default)"));
    EXPECT_EQ(table.GetWeightName(table.FindWeight(30)), CString("0.30 mm"));
    EXPECT_EQ(table.GetWeightName(30), CString());
    table.SetUnit(kWeightInches);
    EXPECT_EQ(table.GetWeightName(table.FindWeight(25)), CString("0.010'' (Default)"));
    // The suffix follows the default weight, so moving the default to 30 takes it away from 25.
    table.SetDefaultWeight(30);
    EXPECT_EQ(table.GetWeightName(table.FindWeight(25)), CString("0.010''"));
}

TEST(LineWeightList, LookupsAndInsertion)
{
    CLineWeightTable table;
    EXPECT_EQ(table.GetWeightCount(), 30);
    // An index outside the list or the colours yields 0, which is also a real weight, so callers
    // cannot use the result to detect a bad index.
    EXPECT_EQ(table.GetColorWeight(-1), 0);
    EXPECT_EQ(table.GetColorWeight(256), 0);
    EXPECT_EQ(table.GetColorWeight(0), 25);
    EXPECT_EQ(table.GetColorWeight(255), 25);
    EXPECT_EQ(table.GetWeightAt(-1), 0);
    EXPECT_EQ(table.GetWeightAt(30), 0);
    EXPECT_EQ(table.FindWeight(45), -1);

    // Insertion keeps the ascending order, so 45 lands between 40 and 50. The result is 1 for a
    // new weight and 0 for one already listed, markers included.
    EXPECT_EQ(table.InsertWeight(45), 1);
    const int at = table.FindWeight(45);
    EXPECT_EQ(table.GetWeightAt(at - 1), 40);
    EXPECT_EQ(table.GetWeightAt(at + 1), 50);
    EXPECT_EQ(table.GetWeightName(at), CString("0.45 mm"));
    EXPECT_EQ(table.InsertWeight(40), 0);
    EXPECT_EQ(table.InsertWeight(-3), 0);
    EXPECT_EQ(table.GetWeightCount(), 31);
    EXPECT_EQ(table.InsertWeight(400), 1);
    EXPECT_EQ(table.GetWeightAt(table.GetWeightCount() - 1), 400);
}

class LineWeightFile : public ResourceFileTest {};

TEST_F(LineWeightFile, DefaultStreamIs599HandBuiltBytes)
{
    const CLineWeightTable table;
    ASSERT_EQ(table.WriteWeightsFile(PathOf("default.lwe").c_str()), 1);
    const std::vector<uint8_t> bytes = ReadBytes("default.lwe");
    // 9 bytes of version (a 4-byte length and 5 characters), 4 of count, 60 of weights, 512 of
    // colours and 14 of tail make 599.
    EXPECT_EQ(bytes.size(), 599u);
    EXPECT_EQ(bytes, DefaultStream().bytes);
}

TEST_F(LineWeightFile, RoundTripThroughAFile)
{
    const CLineWeightTable changed = ChangedTable();
    ASSERT_EQ(changed.WriteWeightsFile(PathOf("changed.lwe").c_str()), 1);
    CLineWeightTable read;
    ASSERT_EQ(read.ReadWeightsFile(PathOf("changed.lwe").c_str()), 1);
    EXPECT_EQ(StreamOf(read), StreamOf(changed));
    EXPECT_EQ(read.GetUnit(), kWeightInches);
    EXPECT_EQ(read.GetDefaultWeight(), 35);
    EXPECT_EQ(read.GetColorWeight(255), -5);
    EXPECT_EQ(read.GetWeightName(read.FindWeight(35)), CString("0.014'' (Default)"));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(LineWeightFile, StoredOrderAndSpecialValuesAreKept)
{
    ByteBuilder b;
    // The weights are deliberately out of order: reading takes the list as stored and does not
    // sort it as insertion would.
    b.Text("v1.00").I32(3).I16(50).I16(-5).I16(10);
    for (int i = 0; i < 256; ++i)
        b.I16(int16_t(i));
    b.I32(0).I16(10).I32(1).I32(1);
    CMemFile file(b.bytes);
    CLineWeightTable table;
    ASSERT_EQ(table.ReadWeights(file), 1);
    EXPECT_EQ(table.GetWeightCount(), 3);
    EXPECT_EQ(table.GetWeightAt(0), 50);
    EXPECT_EQ(table.GetWeightAt(1), -5);
    EXPECT_EQ(table.GetWeightName(1), CString("ByColor"));
    EXPECT_EQ(table.GetWeightName(2), CString("0.10 mm (Default)"));
    EXPECT_EQ(table.GetColorWeight(200), 200);
    // The reader stops exactly at the end of its own data, so it neither leaves bytes behind nor
    // reads past them.
    EXPECT_EQ(file.GetPosition(), b.bytes.size());
}

TEST_F(LineWeightFile, NewerVersionIsRefusedWithTheVersionMessage)
{
    ByteBuilder b = DefaultStream();
    // Offset 8 is the last version character, after the 4-byte length and "v1.0".
    b.bytes[8] = '1';   // "v1.01"
    WriteBytes("newer.lwe", b.bytes);
    CLineWeightTable table = ChangedTable();
    const std::vector<uint8_t> before = StreamOf(table);
    EXPECT_EQ(table.ReadWeightsFile(PathOf("newer.lwe").c_str()), 0);
    EXPECT_EQ(StreamOf(table), before);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    EXPECT_NE(reporter.messages[0].text.Find("invalid format version"), -1);
    EXPECT_NE(reporter.messages[0].text.Find("newer.lwe"), -1);
}

TEST_F(LineWeightFile, DamagedStreamsAreRefusedAndChangeNothing)
{
    const std::vector<uint8_t> good = DefaultStream().bytes;
    struct Damage {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Damage> damages;
    // Only the last flag is incomplete here, so every earlier field reads well and must still not
    // reach the table.
    damages.push_back({"truncated by one byte", {good.begin(), good.end() - 1}});
    // 13 bytes of version and count leave 27 for the weights, which ends halfway through the
    // fourteenth.
    damages.push_back({"ends inside the weights", {good.begin(), good.begin() + 40}});
    damages.push_back({"ends inside the version", {good.begin(), good.begin() + 6}});
    ByteBuilder huge;
    // At 2 bytes a weight this count asks for 0x80000000 bytes, which no longer fits a signed
    // 32-bit size.
    huge.Text("v1.00").I32(0x40000000);
    damages.push_back({"count beyond the bytes left", huge.bytes});
    ByteBuilder negative;
    negative.Text("v1.00").I32(-1);
    // The padding makes the stream long enough, so the sign of the count is what has to be
    // refused.
    negative.bytes.resize(negative.bytes.size() + 600);
    damages.push_back({"negative count", negative.bytes});
    ByteBuilder oneShort;
    oneShort.Text("v1.00").I32(31);
    // Offset 13 skips the good version and count. With 31 claimed, the first colour would be taken
    // as a weight, every later field would shift by 2 bytes and the stream would end 2 bytes
    // short.
    oneShort.bytes.insert(oneShort.bytes.end(), good.begin() + 13, good.end());
    damages.push_back({"count one more than stored", oneShort.bytes});

    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        reporter.messages.clear();
        CMemFile file(d.bytes);
        CLineWeightTable table = ChangedTable();
        const std::vector<uint8_t> before = StreamOf(table);
        EXPECT_EQ(table.ReadWeights(file), 0);
        EXPECT_EQ(StreamOf(table), before);
        // A refused read puts the position back to where it began.
        EXPECT_EQ(file.GetPosition(), 0u);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_NE(reporter.messages[0].text.Find("damaged"), -1);
    }
}

TEST_F(LineWeightFile, MissingFileIsReported)
{
    CLineWeightTable table;
    EXPECT_EQ(table.ReadWeightsFile(PathOf("none.lwe").c_str()), 0);
    EXPECT_EQ(table.GetWeightCount(), 30);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("File not found"), -1);
}

} // namespace
