// The printers by name and a print job into a PDF file through the system's
// print layer.

#include "platform/widgets/PrinterJob.h"
#include "platform/widgets/PrinterList.h"

#include "platform/gui/CDC.h"
#include "platform/gui/CPen.h"

#include "WidgetTestSupport.h"
#include "support/TestFolder.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using PrinterTest = WidgetTest;

// Lookup ignores case ("office laser" gives 0) but otherwise wants the whole name or its exact
// 31-character cut. Empty and null names give -1 and do not match a first entry by default.
TEST_F(PrinterTest, AStoredNameFindsItsPrinterWholeOrCutTo31Characters)
{
    const CPrinterList printers({"Office Laser", "A printer whose name is longer than 31 characters", "PDF"});
    const struct {
        const char* name;
        int index;
    } cases[] = {
        {"office laser", 0},
        {"PDF", 2},
        {"A printer whose name is longer ", 1},  // the 31 characters a record keeps
        {"A printer whose name", -1},           // any other prefix finds none
        {"Office", -1},
        {"", -1},
        {nullptr, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printers.FindByName(c.name), c.index) << (c.name ? c.name : "null");
    // Valid indexes here are 0 to 2, so both one past the end and -1 must give the fixed text and
    // not read outside the list.
    EXPECT_EQ(printers.GetName(3), CString("Error"));
    EXPECT_EQ(printers.GetName(-1), CString("Error"));
}

TEST_F(PrinterTest, PrinterSettingsNameTheirPrinterWithinTheirBytes)
{
    uint8_t settings[kPrinterSettingsBytes] = {};
    // Copies 12 characters without a terminator; the zeroed array supplies it.
    std::memcpy(settings, "Office Laser", 12);
    EXPECT_EQ(GetPrinterName(settings), CString("Office Laser"));
    // The fill runs past the name field, so no zero ends the name inside it and the reader has to
    // stop at the field's length by itself.
    std::memset(settings, 'x', kPrinterNameBytes + 10);  // unterminated
    EXPECT_EQ(GetPrinterName(settings).GetLength(), kPrinterNameBytes);
}

// Each case goes through SetPrinterSettings and is read back from the same bytes, so writer and
// reader must agree on the layout.
TEST_F(PrinterTest, WrittenSettingsGiveTheirPrinterAndPageBack)
{
    const struct {
        const char* name;
        double width, height;
        const char* storedName;
        uint16_t code;
    } cases[] = {
        {"Office Laser", 297, 210, "Office Laser", 9},  // A4 landscape
        {"", 215.9, 279.4, "", 1},                      // Letter, no printer
        {"Plotter", 500, 300, "Plotter", 0},            // no listed paper
        {"A printer whose name is longer than 31 characters", 210, 297, "A printer whose name is longer ", 9},
    };
    for (const auto& c : cases) {
        uint8_t settings[kPrinterSettingsBytes] = {};
        settings[100] = 0x5a;  // a driver's byte stays
        CPrinterPage page;
        page.widthMm = c.width;
        page.heightMm = c.height;
        SetPrinterSettings(settings, c.name, page);
        EXPECT_EQ(GetPrinterName(settings), CString(c.storedName)) << c.name;
        const CPrinterPage back = GetPrinterPage(settings);
        // The tolerance leaves room for rounding of the size in the record; sizes such as 215.9
        // need not come back bit for bit.
        EXPECT_NEAR(back.widthMm, c.width, 0.05) << c.name;
        EXPECT_NEAR(back.heightMm, c.height, 0.05) << c.name;
        // The test never sets landscape on the page it writes, so the flag read back has to follow
        // the sizes: 297 x 210 gives true, 210 x 297 gives false.
        EXPECT_EQ(back.landscape, c.width > c.height) << c.name;
        // The code is stored low byte first; for A4, byte 46 holds 9 and byte 47 holds 0.
        EXPECT_EQ(settings[46] | settings[47] << 8, c.code) << c.name;
        EXPECT_EQ(settings[100], 0x5a);
    }
}

TEST_F(PrinterTest, ALandscapeJobIntoPdfHasTheTurnedPage)
{
    TestFolder folder;
    // The inner block ends the job's lifetime before the PDF is read from disk.
    const std::string pdf = folder.path() + "/job.pdf";
    {
        CPrinterPage page;
        page.widthMm = 297;
        page.heightMm = 210;
        page.landscape = true;
        auto job = CPrinterJob::IntoPdf(pdf.c_str(), page, "test");
        ASSERT_TRUE(job);
        CDC& dc = job->DC();
        dc.SelectObject(CPen(PS_SOLID, 4, RgbColor(0, 0, 0)));
        dc.MoveTo(100, 100);
        dc.LineTo(1000, 100);
        // The DC reference taken before the page change stays in use for the second page.
        ASSERT_TRUE(job->NewPage());
        dc.MoveTo(100, 100);
        dc.LineTo(1000, 1000);
        EXPECT_TRUE(job->Finish());
    }
    // popen succeeds once the shell starts, even if pdfinfo is absent; in that case the output
    // lacks the expected text and the checks below fail.
    FILE* pipe = popen(("pdfinfo '" + pdf + "'").c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[4096] = {};
    const size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
    pclose(pipe);
    const std::string info(buffer, n);
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    // PDF sizes are in points: 297 / 25.4 * 72 is about 842 and 210 / 25.4 * 72 about 595, with
    // the width first because the page is turned.
    EXPECT_NE(info.find("842 x 595"), std::string::npos) << info;

    CPrinterPage page;
    EXPECT_FALSE(CPrinterJob::IntoPdf((folder.path() + "/missing/folder/x.pdf").c_str(), page, "test"));
    EXPECT_FALSE(CPrinterJob::OnPrinter("No such printer here", page, "test"));
}

} // namespace
