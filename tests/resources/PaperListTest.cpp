// The paper list of "PSize.ini" in the size drop-downs, and the raster
// file types with the colour depths each takes.

#include "resources/PaperList.h"
#include "resources/RasterOptions.h"

#include "core/Globals.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "support/TestFolder.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// The combo box has no parent dialog and is used again and again within a test, as each fill
// replaces the entries of the one before.
class PaperListTest : public WidgetTest
{
protected:
    void SetUp() override { combo.Create(nullptr, 1, CRect{0, 0, 200, 20}); }

    // Joins an entry's text and data, as in "A4 : 210 x 297 #1", so one comparison checks order,
    // wording and data together.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i)
            out.push_back(combo.GetLBText(i).str() + " #" + std::to_string(combo.GetItemData(i)));
        return out;
    }

    CComboBox combo;
};

// The data is the paper's position counted from 1, negative for the rotated entry, which is why no
// paper can have 0. The skipped line takes no number, so Letter is 2. Sizes are rounded only in
// the text: 215.9 shows as 216.
TEST_F(PaperListTest, EachPaperIsListedUprightAndRotated)
{
    const CPaperList papers("\"A4\",210,297,1\r\n\r\n  \"Odd\"  \r\n\"Letter\",215.9,279.4,0\r\n");
    ASSERT_EQ(papers.Papers().size(), 2u);  // the line without sizes is skipped
    papers.FillAreaCombo(combo, false, "", 0, 0);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"A4 : 210 x 297 #1", "A4 Rotated: 297 x 210 mm #-1",
                                                   "Letter : 216 x 279 #2", "Letter Rotated: 279 x 216 mm #-2"}));

    // The area of a paper less its margins selects the paper, turned or not.
    papers.FillAreaCombo(combo, false, "a4", 297 - 40, 210 - 15);
    EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), -1);
    papers.FillAreaCombo(combo, true, "Letter", 1, 1);  // not listed: the previous data stays chosen
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), -1);

    CString name;
    double width = 0, height = 0;
    bool rotated = false;
    // A rotated choice returns width and height already swapped.
    ASSERT_TRUE(papers.GetSelection(combo, name, width, height, rotated));
    EXPECT_EQ(name, CString("A4"));
    EXPECT_TRUE(rotated);
    EXPECT_DOUBLE_EQ(width, 297);
    EXPECT_DOUBLE_EQ(height, 210);

    // Lists only entries of at least 250 x 205. Both upright papers are narrower than 250, so just
    // the rotated ones remain. Zero for both limits, as below, keeps them all.
    papers.FillCombo(combo, false, 250, 205, false);
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"A4 Rotated: 297 x 210 mm #-1", "Letter Rotated: 279 x 216 mm #-2"}));
    papers.FillCombo(combo, false, 0, 0, true);
    // Sizes are stored in millimetres, and 210 / 25.4 gives 8.27.
    EXPECT_EQ(combo.GetLBText(0), CString("A4 : 8.27 x 11.69 in"));
    EXPECT_EQ(combo.GetLBText(1), CString("A4 Rotated: 11.69 x 8.27 in"));

    EXPECT_TRUE(papers.FindSize("LETTER", width, height));
    EXPECT_DOUBLE_EQ(width, 215.9);
    // An unknown name returns false but still sets the size, to 210 x 297. The values left by the
    // Letter lookup do not survive.
    EXPECT_FALSE(papers.FindSize("B0", width, height));
    EXPECT_DOUBLE_EQ(width, 210);
    EXPECT_DOUBLE_EQ(height, 297);
}

TEST_F(PaperListTest, ADamagedFileKeepsOnlyItsSoundPapers)
{
    CPaperList papers("");
    // One sound paper is followed by sizes that are not a number, zero, negative or far too large.
    // Each bad line is dropped on its own and A4 stays.
    std::string text = "\"A4\",210,297,1\n\"N\",nan,297,1\n\"Z\",0,297,1\n\"Neg\",-5,5,1\n\"Huge\",1e9,5,1\n";
    text += "\"Cut\",210";  // unterminated
    // The length of 14 is needed because a string built from the literal alone would end at the
    // embedded zero byte. The leading line break ends the cut-off line before it.
    text += std::string("\n\"Nul\0\",1,1,1\n", 14);
    text += std::string(5000, ',') + "\n";
    papers.ReadText(text);
    ASSERT_EQ(papers.Papers().size(), 1u);
    EXPECT_EQ(papers.Papers()[0].name, CString("A4"));

    TestFolder folder;
    EXPECT_FALSE(papers.LoadFrom((folder.path() + "/missing.ini").c_str()));
    // A failed load empties the list, so the A4 read earlier is gone.
    EXPECT_TRUE(papers.Papers().empty());
    const std::string path = folder.path() + "/PSize.ini";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(path, std::ios::binary) << "\"A3\",297,420,1\r\n";
    EXPECT_TRUE(papers.LoadFrom(path.c_str()));
    ASSERT_EQ(papers.Papers().size(), 1u);
}

TEST_F(PaperListTest, TheSettingsFoldersCopyServesWhileTheSharedFolderHasNone)
{
    TestFolder shared, settings;
    // The fixture does not save these globals, so the test restores them itself. Its checks are
    // all EXPECT, which carry on after a failure, so the restoring lines are still reached.
    const CString savedShared = g_SharedFolder;
    const CString savedSettings = g_SettingsFolder;
    g_SharedFolder = CString(shared.path() + "/");
    g_SettingsFolder = CString(settings.path() + "/");
    std::ofstream(settings.path() + "/PSize.ini", std::ios::binary) << "\"A4\",210,297,1\r\n";
    EXPECT_EQ(CPaperList().Papers().size(), 1u);
    std::ofstream(shared.path() + "/PSize.ini", std::ios::binary) << "\"A3\",297,420,1\r\n\"A2\",420,594,1\r\n";
    // The files hold different numbers of papers, so the count tells which was read. A merged list
    // would have 3.
    EXPECT_EQ(CPaperList().Papers().size(), 2u);  // the shared one, once there
    g_SharedFolder = savedShared;
    g_SettingsFolder = savedSettings;
}

// The data names the depth, not the position: for JPG the third entry carries 3 because 256 colors
// is left out. Extensions match in either case.
TEST_F(PaperListTest, RasterTypesOfferTheirColourDepths)
{
    const struct {
        const char* extension;
        std::vector<std::string> depths;
    } cases[] = {
        {"gif", {"Black/White #0", "Grey scale #1", "256 colors #2"}},
        {"JPG", {"Black/White #0", "Grey scale #1", "16M colors #3"}},
        {"tif", {"Black/White #0", "Grey scale #1", "256 colors #2", "16M colors #3"}},
    };
    for (const auto& c : cases) {
        CRasterOptions::FillColours(combo, c.extension);
        EXPECT_EQ(Entries(), c.depths) << c.extension;
    }
    EXPECT_EQ(CRasterOptions::FindType("PNG"), 4);
    EXPECT_EQ(CRasterOptions::FindType("jpeg"), 0);
    EXPECT_FALSE(CRasterOptions::IsDepthAllowed(7, 1));
    EXPECT_FALSE(CRasterOptions::IsDepthAllowed(1, 8));

    CRasterOptions::FillColours(combo, "jpg");
    // 2 stands for 256 colors, which the list for jpg lacks.
    CRasterOptions::SelectByData(combo, 2);  // not offered: the first entry
    EXPECT_EQ(combo.GetCurSel(), 0);
    CRasterOptions::FillFileTypes(combo);
    CRasterOptions::SelectFileType(combo, "Tga");
    // The extension comes back in lower case, however it was written when selected.
    EXPECT_STREQ(CRasterOptions::GetSelectedExtension(combo), "tga");
}

} // namespace
