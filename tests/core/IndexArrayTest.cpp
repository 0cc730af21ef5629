/*
 * Checks how a list of integers is kept in an ini section, as one count key plus one key per
 * index, and read back. Files are either saved through CIniFile or written as raw text. Lists get
 * a value before a load, so that a load which appended instead of replacing would show up in the
 * comparison.
 */
#include "core/IndexArray.h"
#include "core/IniFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class IndexArrayTest : public ::testing::Test
{
protected:
    std::vector<int> Values(const CIndexArray& a)
    {
        std::vector<int> out;
        for (int i = 0; i < a.GetSize(); ++i)
            out.push_back(a[i]);
        return out;
    }

    TestFolder folder;
    // Built from folder, so it has to stay declared after it: members are initialised in
    // declaration order.
    std::string path = folder / "list.ini";
};

} // namespace

TEST_F(IndexArrayTest, KeysAreNamedAfterTheList)
{
    EXPECT_EQ(CIndexArray::MakeCountKey("IdSpars"), "IdSpars_NumItems");
    EXPECT_EQ(CIndexArray::MakeItemKey("IdSpars", 12), "IdSpars_#12");
}

TEST_F(IndexArrayTest, SavedListLoadsBackInOrder)
{
    CIndexArray list;
    for (int v : {7, -3, 7, 42})
        list.Add(v);
    {
        // The writer lives in its own scope; the checks below use a second object and so see what
        // reached the file.
        CIniFile ini(path.c_str(), 1);
        list.SaveToProfile(ini, "Wing", "IdSpars");
        ASSERT_EQ(ini.Save(), 1);
    }
    CIniFile ini(path.c_str(), 1);
    ASSERT_EQ(ini.Load(), 1);
    EXPECT_EQ(ini.GetInt("Wing", "IdSpars_NumItems", -1), 4);
    EXPECT_EQ(ini.GetInt("Wing", "IdSpars_#1", 0), -3);
    CIndexArray loaded;
    loaded.Add(99);
    EXPECT_EQ(loaded.LoadFromProfile(ini, "Wing", "IdSpars"), 1);
    EXPECT_EQ(Values(loaded), (std::vector<int>{7, -3, 7, 42}));
}

TEST_F(IndexArrayTest, MissingListLoadsEmptyAndMissingItemsAsZero)
{
    std::ofstream(path) << "[S]\nL_NumItems=3\nL_#0=5\n";
    CIniFile ini(path.c_str(), 0);
    CIndexArray list;
    list.Add(1);
    EXPECT_EQ(list.LoadFromProfile(ini, "S", "Missing"), 1);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.LoadFromProfile(ini, "S", "L"), 1);
    // The count key decides the length: of three items only L_#0 exists, so 1 and 2 read as 0.
    EXPECT_EQ(Values(list), (std::vector<int>{5, 0, 0}));
}

TEST_F(IndexArrayTest, ImpossibleCountsLoadNothing)
{
    std::ofstream(path) << "[S]\nNeg_NumItems=-2\nHuge_NumItems=2000000000\nHuge_#0=1\n";
    CIniFile ini(path.c_str(), 1);
    ASSERT_EQ(ini.Load(), 1);
    CIndexArray list;
    list.Add(1);
    // A refused count still empties the list.
    EXPECT_EQ(list.LoadFromProfile(ini, "S", "Neg"), 0);
    EXPECT_TRUE(list.IsEmpty());
    list.Add(1);
    EXPECT_EQ(list.LoadFromProfile(ini, "S", "Huge"), 0);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(IndexArrayTest, CopyAndContains)
{
    CIndexArray a, b;
    a.Add(3);
    a.Add(8);
    b.Add(1);
    b.Copy(a);
    EXPECT_EQ(Values(b), (std::vector<int>{3, 8}));
    EXPECT_EQ(b.Contains(8), 1);
    EXPECT_EQ(b.Contains(1), 0);
}
