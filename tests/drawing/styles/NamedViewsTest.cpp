/*
 * Checks how named view windows are kept by name and passed through an archive. Most tests build a
 * collection, write it to memory with Written and compare or reread the bytes. Reading merges into
 * what is already held, and a refused section must add nothing. The two kinds of refusal differ: a
 * newer version returns false with a message, while damaged data throws.
 */
#include "drawing/styles/NamedViews.h"

#include "support/ResourceTestBytes.h"

#include "platform/Archive.h"

#include <gtest/gtest.h>

namespace {

// The arguments go corner by corner, left and bottom before right and top, which is not the order
// in which the window is stored.
CViewWindow Window(double left, double bottom, double right, double top)
{
    CViewWindow window;
    window.box.SetFromCorners(left, bottom, right, top);
    return window;
}

std::vector<uint8_t> Written(const CNamedViews& views)
{
    CMemFile file;
    CArchive ar(file, CArchive::store);
    views.Write(ar);
    // The bytes are taken while the archive is still open, so this counts on Write having reached
    // the file by then.
    return file.Data();
}

using NamedViewsTest = ResourceFileTest;

TEST_F(NamedViewsTest, EmptySectionIsTheVersionAndACountOfZero)
{
    EXPECT_EQ(Written(CNamedViews()), ByteBuilder().Text("v1.00").I32(0).bytes);
}

TEST_F(NamedViewsTest, StoredFormHasNameAndWindowLeftRightBottomTop)
{
    CNamedViews views;
    // Four different values make a swapped pair visible: left 1, bottom 2, right 3 and top 4 are
    // stored as 1, 3, 2, 4.
    views.Add("Wing", Window(1, 2, 3, 4));
    const std::vector<uint8_t> expected = ByteBuilder()
                                              .Text("v1.00")  // version
                                              .I32(1)         // count
                                              .Text("Wing")   // name
                                              .F64(1)         // left
                                              .F64(3)         // right
                                              .F64(2)         // bottom
                                              .F64(4)         // top
                                              .bytes;
    EXPECT_EQ(Written(views), expected);
}

TEST_F(NamedViewsTest, NamesAreExactAndReplaceTheirEntry)
{
    CNamedViews views;
    views.Add("Wing", Window(0, 0, 1, 1));
    views.Add("wing", Window(0, 0, 2, 2));
    // The third call matches the first name exactly, so it replaces that window and the count
    // stays 2.
    views.Add("Wing", Window(0, 0, 3, 3));
    EXPECT_EQ(views.GetCount(), 2);
    EXPECT_DOUBLE_EQ(views.Find("Wing")->box.right, 3);
    EXPECT_DOUBLE_EQ(views.Find("wing")->box.right, 2);
    EXPECT_EQ(views.Find("WING"), nullptr);
}

TEST_F(NamedViewsTest, ReadAddsToTheViewsHeld)
{
    CNamedViews stored;
    stored.Add("Rib", Window(5, 6, 7, 8));
    stored.Add("Tip", Window(-1, -1, 1, 1));
    CMemFile file(Written(stored));
    CNamedViews views;
    views.Add("Root", Window(0, 0, 9, 9));
    CArchive ar(file, CArchive::load);
    ASSERT_TRUE(views.Read(ar));
    EXPECT_EQ(views.GetCount(), 3);
    EXPECT_DOUBLE_EQ(views.Find("Rib")->box.bottom, 6);
    // The version and the count are written once however many views there are, so the extra "Root"
    // adds just its 4-byte length, 4 characters and four 8-byte doubles.
    EXPECT_EQ(Written(views).size(), Written(stored).size() + 4 + 4 + 32);
}

TEST_F(NamedViewsTest, NewerVersionAndDamageAreRefusedWithoutChange)
{
    CNamedViews stored;
    stored.Add("Rib", Window(5, 6, 7, 8));
    std::vector<uint8_t> newer = Written(stored);
    newer[7] = '1';   // "v1.01"
    std::vector<uint8_t> lyingCount = Written(stored);
    // Offset 9 is the low byte of the count, after the 9-byte version, so the section now claims
    // 255 views and holds one.
    lyingCount[9] = 0xFF;
    std::vector<uint8_t> cut = Written(stored);
    // The cut falls inside the last double, the top of the window, after the name and the other
    // three sides.
    cut.resize(cut.size() - 3);

    CNamedViews views;
    {
        CMemFile file(newer);
        CArchive ar(file, CArchive::load);
        EXPECT_FALSE(views.Read(ar));
        ASSERT_EQ(reporter.messages.size(), 1u);
    }
    for (const auto& bytes : {lyingCount, cut}) {
        CMemFile file(bytes);
        CArchive ar(file, CArchive::load);
        EXPECT_THROW(views.Read(ar), CArchiveException);
    }
    // One collection goes through all three attempts, so a view left behind by any of them would
    // show here.
    EXPECT_EQ(views.GetCount(), 0);
}

} // namespace
