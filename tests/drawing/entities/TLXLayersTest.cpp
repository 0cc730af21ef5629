/*
 * Tests the layer table: lookup, deletion, its binary format, merging from another table and
 * linking to line types. Expected streams are built by hand from layer records and compared with
 * what the table writes, and the same written bytes serve as a snapshot to prove that a refused
 * operation changed nothing. Indices are stable because deleted layers leave a nameless slot
 * behind. A new table already contains layer "0", so added layers start at index 1 with id 2.
 */
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXLayers.h"

#include "support/ResourceTestBytes.h"

#include "platform/Archive.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// One layer record as the table stores it, version "v1.01".
ByteBuilder& LayerRecord(ByteBuilder& b, const std::string& name, int32_t id,
                         const char* version = "v1.01", const std::string& lineTypeName = "")
{
    // The 7 and the -3 are the colour and line type that a new layer starts with.
    b.Text(version).Text(name).I32(1).I32(1).I32(0).I32(1).I32(1).I32(1).I32(7).I16(-3).I16(0).I32(id).Text("");
    // Plain string comparison orders these versions correctly because they have the same length. A
    // "v1.00" record ends without a line type name.
    if (std::string(version) > "v1.00")
        b.Text(lineTypeName);
    return b;
}

// Gives the whole stored state of a table as bytes, so one comparison covers its layers, their
// order and the current index.
std::vector<uint8_t> Written(const CTLXLayers& layers)
{
    CMemFile file;
    layers.Write(file);
    return file.Data();
}

CTLXLayers& WithLayers(CTLXLayers& layers, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        layers.AddLayer(CTLXLayer(name));
    return layers;
}

class LayerTableTest : public ResourceFileTest {};

TEST_F(LayerTableTest, NewTableIsLayerZeroAndSavesAs75Bytes)
{
    CTLXLayers layers;
    ASSERT_EQ(layers.GetCount(), 1);
    const CTLXLayer& zero = layers.GetLayer(0);
    EXPECT_EQ(std::string(zero.m_name), "0");
    EXPECT_EQ(zero.m_id, 1);
    EXPECT_EQ(layers.GetCurrentIndex(), 0);
    EXPECT_EQ(zero.m_lock, 0);
    EXPECT_EQ(zero.m_color, 7);
    EXPECT_EQ(zero.m_lineType, -3);
    EXPECT_TRUE(zero.IsSelectable() && zero.IsSnappable() && zero.m_print && zero.m_add);

    ByteBuilder expected;
    expected.Text("v1.00").I32(0).I32(1);
    LayerRecord(expected, "0", 1);
    const std::vector<uint8_t> bytes = Written(layers);
    // Ten 32-bit values take 40 bytes, two 16-bit values 4, and the characters of the five texts
    // 11. The remaining 20 bytes frame those texts.
    ASSERT_EQ(bytes.size(), 75u);
    EXPECT_EQ(bytes, expected.bytes);

    CTLXLayers read;
    // Puts an extra layer in first, so the read has to replace the content and not append to it.
    read.AddLayer(CTLXLayer("other"));
    CMemFile in(bytes);
    ASSERT_TRUE(read.Read(in));
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(std::string(read.GetLayer(0).m_name), "0");
    EXPECT_EQ(read.GetLayer(0).m_id, 1);
}

TEST_F(LayerTableTest, LookupsAndTheDefaultRecord)
{
    CTLXLayers layers;
    WithLayers(layers, {"Ribs", "Spars"});
    // Any negative index tried here gives one shared nameless record, whereas an index past the
    // end falls back to layer 0. With three layers, 3 is the first index past the end.
    EXPECT_EQ(&layers.GetLayer(-1), &layers.GetLayer(-5));
    EXPECT_TRUE(layers.GetLayer(-1).m_name.IsEmpty());
    EXPECT_EQ(&layers.GetLayer(3), &layers.GetLayer(0));
    EXPECT_EQ(&layers.GetLayer(8), &layers.GetLayer(0));
    EXPECT_EQ(layers.IndexOfId(3), 2);
    EXPECT_EQ(layers.IndexOfId(4), -1);
    EXPECT_EQ(layers.GetLayerById(2), layers.FindLayerByName("rIBS"));
    // Names are compared without regard to case, so "SPARS" collides with "Spars", and a refused
    // layer returns -1.
    EXPECT_EQ(layers.AddLayer(CTLXLayer("SPARS")), -1);
    EXPECT_EQ(layers.GetCount(), 3);

    layers.RemoveAll();
    EXPECT_EQ(std::string(layers.GetLayer(4).m_name), "0");
    EXPECT_EQ(layers.GetCount(), 1);
}

TEST_F(LayerTableTest, DeletedLayersKeepTheirSlot)
{
    CTLXLayers layers;
    WithLayers(layers, {"A", "B", "C", "D"});
    layers.DeleteLayer(3);
    layers.DeleteLayer(0);   // current: refused
    ASSERT_EQ(layers.GetCount(), 5);
    EXPECT_TRUE(layers.GetLayer(3).m_name.IsEmpty());
    EXPECT_EQ(layers.IsLayerDefined(3), 0);
    EXPECT_EQ(layers.FindLayerByName("C"), nullptr);
    // A deleted slot returns an empty name and an index past the end returns null. Neither moves
    // the current layer.
    EXPECT_EQ(layers.SetCurrent(3), std::string(""));
    EXPECT_EQ(layers.GetCurrentIndex(), 0);
    EXPECT_EQ(layers.SetCurrent(9), nullptr);
    EXPECT_EQ(std::string(layers.SetCurrent(4)), "D");
    EXPECT_EQ(layers.GetCurrentIndex(), 4);
}

TEST_F(LayerTableTest, DuplicateNamesReadBecomeNumbered)
{
    ByteBuilder b;
    // The header holds the version, then the current index 2, then the number of records 3.
    b.Text("v1.00").I32(2).I32(3);
    LayerRecord(b, "A", 9);
    LayerRecord(b, "a", 10);
    // Records carry their own version, so an older one may follow newer ones in the same table.
    LayerRecord(b, "A", 11, "v1.00");
    CMemFile in(b.bytes);
    CTLXLayers layers;
    ASSERT_TRUE(layers.Read(in));
    ASSERT_EQ(layers.GetCount(), 3);
    EXPECT_EQ(std::string(layers.GetLayer(0).m_name), "A");
    EXPECT_EQ(std::string(layers.GetLayer(1).m_name), "a_1");
    EXPECT_EQ(std::string(layers.GetLayer(2).m_name), "A_2");
    // The stored id 11 is not kept: the third record gets id 3, following its position.
    EXPECT_EQ(layers.GetLayer(2).m_id, 3);
    EXPECT_EQ(layers.GetCurrentIndex(), 2);
    // Reaching the exact end shows that the shorter old record was read at its own length.
    EXPECT_EQ(in.GetPosition(), in.GetLength());
}

TEST_F(LayerTableTest, RefusedOrDamagedStreamsChangeNothing)
{
    CTLXLayers layers;
    WithLayers(layers, {"Keep"});
    const std::vector<uint8_t> before = Written(layers);

    ByteBuilder newerRecord;
    newerRecord.Text("v1.00").I32(0).I32(2);
    LayerRecord(newerRecord, "X", 1, "v1.02");
    LayerRecord(newerRecord, "Y", 2);
    ByteBuilder newerTable;
    newerTable.Text("v1.01").I32(0).I32(0);
    ByteBuilder hugeCount;
    // Announces far more records than the stream holds, so the count has to be rejected without
    // being believed.
    hugeCount.Text("v1.00").I32(0).I32(0x10000000);

    for (const auto& bytes : {newerRecord.bytes, newerTable.bytes, hugeCount.bytes}) {
        reporter.messages.clear();
        CMemFile in(bytes);
        EXPECT_FALSE(layers.Read(in));
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(Written(layers), before);
    }
    ByteBuilder whole;
    whole.Text("v1.00").I32(0).I32(1);
    LayerRecord(whole, "Cut", 1);
    // Cuts the stream at each possible length, from nothing to one byte short. The old table must
    // survive, so a read cannot alter it before the stream has been read completely.
    for (size_t length = 0; length < whole.bytes.size(); ++length) {
        CMemFile in(std::vector<uint8_t>(whole.bytes.begin(), whole.bytes.begin() + length));
        EXPECT_FALSE(layers.Read(in)) << length;
        EXPECT_EQ(Written(layers), before);
    }
}

TEST_F(LayerTableTest, NoIdIsGivenPastTheLargest)
{
    const int32_t largest = std::numeric_limits<int32_t>::max();
    ByteBuilder deletedLast;
    deletedLast.Text("v1.00").I32(0).I32(1);
    // The nameless record still occupies its id, and the next one would overflow the 32-bit range.
    // Adding then fails with -1, unless the layer is told to keep its own id.
    LayerRecord(deletedLast, "", largest);
    CTLXLayers layers;
    {
        CMemFile in(deletedLast.bytes);
        ASSERT_TRUE(layers.Read(in));
    }
    EXPECT_EQ(layers.AddLayer(CTLXLayer("New")), -1);
    EXPECT_EQ(layers.GetCount(), 1);
    EXPECT_EQ(layers.AddLayer(CTLXLayer("Kept id"), true), 1);

    CTLXLayers keep;
    WithLayers(keep, {"Keep"});
    const std::vector<uint8_t> before = Written(keep);
    ByteBuilder namedAfter;
    namedAfter.Text("v1.00").I32(0).I32(2);
    LayerRecord(namedAfter, "", largest);
    // This named layer would need an id above the largest, so the whole read is refused with one
    // message.
    LayerRecord(namedAfter, "Named", 5);
    reporter.messages.clear();
    CMemFile in(namedAfter.bytes);
    EXPECT_FALSE(keep.Read(in));
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(Written(keep), before);
}

TEST_F(LayerTableTest, MergeAnsweredNoLeavesTheTableAsItWas)
{
    CTLXLayers layers;
    WithLayers(layers, {"A", "B", "C", "D"});
    layers.DeleteLayer(3);
    const std::vector<uint8_t> before = Written(layers);
    CTLXLayers file;
    file.AddLayer(CTLXLayer("A"));
    file.AddLayer(CTLXLayer("New"));
    file.AddLayer(CTLXLayer("Other"));
    CLineTypeTable lineTypes;

    // Answers are queued before the call, because the merge asks its question while it runs.
    reporter.answers.push_back(Answer::No);
    EXPECT_FALSE(layers.MergeFromFile(file, lineTypes));
    EXPECT_EQ(Written(layers), before);
    ASSERT_EQ(reporter.messages.size(), 1u);
    // Layers "0" and "A" exist in both tables and count as updated, "New" and "Other" as added.
    // The counts are worked out before the answer, so they are shown even when it is no.
    EXPECT_NE(reporter.messages[0].text.Find("- 2 new Layers added\n- 2 existing Layers updated"), -1);

    reporter.answers.push_back(Answer::Yes);
    EXPECT_TRUE(layers.MergeFromFile(file, lineTypes));
    // "New" sits at index 2 in the file, "Other" at 3: the deleted slot 3 is filled.
    EXPECT_EQ(std::string(layers.GetLayer(3).m_name), "Other");
    // Slot 2, the place "New" has in the file, is taken by "B", so it is appended at index 5.
    EXPECT_EQ(std::string(layers.GetLayer(5).m_name), "New");
    EXPECT_EQ(layers.GetCount(), 6);
    EXPECT_NE(layers.FindLayerByName("OTHER"), nullptr);
}

// Merging takes the content from the file but leaves identity with the receiving table: "A" gets
// colour 3 and keeps id 2 and its use count. "Y" fills the deleted slot 2 and takes over that
// slot's id 3.
TEST_F(LayerTableTest, MergedLayersKeepTheIdsOfTheRecordsTheyFill)
{
    CTLXLayers layers;
    WithLayers(layers, {"A", "B", "C"});
    layers.DeleteLayer(2);
    layers.FindLayerByName("A")->m_useCount = 5;
    CTLXLayers file;
    for (const char* name : {"X", "Y", "Z", "W", "V"})
        file.AddLayer(CTLXLayer(name));
    CTLXLayer a("a");
    a.m_color = 3;
    file.AddLayer(a);
    CLineTypeTable lineTypes;
    reporter.answers.push_back(Answer::Yes);
    ASSERT_TRUE(layers.MergeFromFile(file, lineTypes));
    const CTLXLayer& merged = *layers.FindLayerByName("A");
    EXPECT_EQ(merged.m_color, 3);
    EXPECT_EQ(merged.m_id, 2);
    EXPECT_EQ(merged.m_useCount, 5);
    EXPECT_EQ(std::string(layers.GetLayer(2).m_name), "Y");
    EXPECT_EQ(layers.GetLayer(2).m_id, 3);
    // Each id must lead back to its own index, which would fail if a filled or appended layer
    // brought a duplicate id along.
    for (int i = 0; i < layers.GetCount(); ++i)
        EXPECT_EQ(layers.IndexOfId(layers.GetLayer(i).m_id), i) << "ids ascend in table order";
}

// A stored name outweighs the stored index: "dotted" moves index 0 to 1 and takes the table's
// spelling. A name that is not found gives the solid line, -3, even though its index 1 exists, and
// so does index 7 in a table of two.
TEST_F(LayerTableTest, RelinkFollowsLineTypeNames)
{
    CLineTypeTable lineTypes;
    lineTypes.Add(CLineType("Dashed"));
    lineTypes.Add(CLineType("Dotted"));
    CTLXLayers layers;
    CTLXLayer named("Named");
    named.m_lineType = 0;
    named.m_lineTypeName = "dotted";
    CTLXLayer missing("Missing");
    missing.m_lineType = 1;
    missing.m_lineTypeName = "Gone";
    CTLXLayer outOfRange("Range");
    outOfRange.m_lineType = 7;
    layers.AddLayer(named);
    layers.AddLayer(missing);
    layers.AddLayer(outOfRange);
    layers.RelinkLineTypes(lineTypes);
    EXPECT_EQ(layers.GetLayer(1).m_lineType, 1);
    EXPECT_EQ(std::string(layers.GetLayer(1).m_lineTypeName), "Dotted");
    EXPECT_EQ(layers.GetLayer(2).m_lineType, -3);
    EXPECT_EQ(std::string(layers.GetLayer(2).m_lineTypeName), "Solid line");
    EXPECT_EQ(layers.GetLayer(3).m_lineType, -3);
}

TEST_F(LayerTableTest, LayersFileRoundTripAndMissingFile)
{
    CTLXLayers layers;
    WithLayers(layers, {"Ribs"});
    layers.GetLayer(1).m_note = "note";
    ASSERT_EQ(layers.SaveToFile(PathOf("a.lay").c_str()), 1);
    EXPECT_EQ(ReadBytes("a.lay"), Written(layers));
    CTLXLayers read;
    ASSERT_EQ(read.LoadFromFile(PathOf("a.lay").c_str()), 1);
    EXPECT_EQ(Written(read), Written(layers));
    // A missing file returns 0 and leaves the loaded table as it was.
    EXPECT_EQ(read.LoadFromFile(PathOf("none.lay").c_str()), 0);
    EXPECT_EQ(Written(read), Written(layers));
}

TEST(LayerFilePath, StoredNamesStayInsideTheirFolder)
{
    EXPECT_EQ(LayerFilePath("/data/layers/", "Ribs").value(), "/data/layers/Ribs.lay");
    // A name has to be a single plain file name. Separators of either kind, a drive prefix, the
    // parent folder and an empty name give no path at all.
    for (const char* name : {"../etc/x", "..", "a/b", "a\\b", "C:x", "/abs", ""})
        EXPECT_FALSE(LayerFilePath("/data/layers/", name).has_value()) << name;
}

} // namespace
