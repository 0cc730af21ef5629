// A tiled job printed by name through a CUPS queue: the test starts its own
// scheduler on a private socket with a PDF printer (cups-pdf) and reads the
// printed file back.

#include "resources/PrintJob.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/widgets/PrinterJob.h"
#include "platform/widgets/PrinterList.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "support/CommandOutput.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this; the scheduler is started with the test's own
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kQueue = "VelmoraCupsPdf";

// Tries the condition every 100 ms. The last try after the deadline catches one that came true
// during the final sleep.
template <class Condition>
bool WaitFor(Condition done, int seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

// Each test gets its own scheduler, with its configuration, spool and logs inside a temporary
// folder. SetUp starts it, adds the queue and points this process at it; TearDown stops it and
// removes the printed files.
class CupsPrintTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // cups-pdf runs as root only, and the scheduler must be installed.
        if (getuid() != 0 || !fs::exists("/usr/sbin/cupsd") || !fs::exists("/usr/lib/cups/backend/cups-pdf"))
            GTEST_SKIP() << "needs root, cupsd and cups-pdf (tools/install-deps.sh)";
        root = folder.path();
        // The filters run as the scheduler's own user.
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        socket = root + "/cups.sock";
        // The stream is a temporary that closes with the statement, so the file is complete before
        // cupsd reads it.
        std::ofstream(root + "/cupsd.conf") << "Listen " << socket << "\nLogLevel warn\n"
                                            << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
        std::ofstream(root + "/cups-files.conf")
            << "ServerRoot " << root << "\nRequestRoot " << root << "/spool\nCacheDir " << root
            << "/cache\nStateDir " << root << "/state\nTempDir " << root << "/tmp\nErrorLog " << root
            << "/error_log\nAccessLog " << root << "/access_log\nPageLog " << root << "/page_log\n";
        for (const char* dir : {"spool", "cache", "state", "tmp"})
            fs::create_directories(root + "/" + dir);
        // Open to all users with the sticky bit, like /tmp, since the filters run as another user.
        fs::permissions(root + "/tmp", fs::perms::all | fs::perms::sticky_bit);
        // Named strings keep the c_str() pointers in argv valid until the spawn.
        const std::string conf = root + "/cupsd.conf", files = root + "/cups-files.conf";
        // With -f cupsd stays in the foreground, so the pid from the spawn is the scheduler itself
        // and TearDown can signal it and wait for it.
        const char* argv[] = {"/usr/sbin/cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
        ASSERT_EQ(posix_spawn(&scheduler, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        // lpadmin below needs the socket, which appears some time after the spawn.
        ASSERT_TRUE(WaitFor([&] { return fs::exists(socket); }, 10)) << CommandOutput("cat " + root + "/error_log");
        // The output is not looked at; if adding the queue fails, the test finds it missing from
        // the printer list.
        CommandOutput("lpadmin -h '" + socket + "' -p " + kQueue +
                   " -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>&1");
        // The CUPS client library reads this variable, so it must be set before the test lists
        // printers or opens a job.
        setenv("CUPS_SERVER", socket.c_str(), 1);
        const passwd* user = getpwuid(getuid());
        outputFolder = std::string(user ? user->pw_dir : "/root") + "/PDF";
    }
    void TearDown() override
    {
        // Also runs after a skipped SetUp, where the pid is still 0, and kill with 0 would signal
        // the test's own process group.
        if (scheduler > 0) {
            kill(scheduler, SIGTERM);
            waitpid(scheduler, nullptr, 0);
        }
        unsetenv("CUPS_SERVER");
        // These lie in the home directory's PDF folder, outside the temporary one, and have to be
        // removed by name.
        for (const fs::path& file : printed)
            fs::remove(file);
        WidgetTest::TearDown();
    }
    // The file cups-pdf wrote for the job of that title.
    fs::path FindPrinted(const std::string& title)
    {
        fs::path found;
        WaitFor(
            [&] {
                // With an error code, a folder that doesn't exist yet gives an empty walk instead
                // of an exception.
                std::error_code error;
                // The file name need only begin with the title. It counts once lpstat lists no
                // more jobs, so that a half-written file isn't picked up. After 60 seconds without
                // a match the path stays empty.
                for (const auto& entry : fs::directory_iterator(outputFolder, error))
                    if (entry.path().filename().string().rfind(title, 0) == 0 &&
                        CommandOutput("lpstat -h '" + socket + "' -o").empty())
                        found = entry.path();
                return !found.empty();
            },
            60);
        if (!found.empty())
            printed.push_back(found);
        return found;
    }

    TestFolder folder;
    std::string root;
    std::string socket;
    std::string outputFolder;
    pid_t scheduler = 0;
    std::vector<fs::path> printed;
};

TEST_F(CupsPrintTest, ATiledJobPrintedByNameToTheQueueGivesEveryPage)
{
    const CPrinterList printers;
    ASSERT_GE(printers.FindByName(kQueue), 0) << "the queue is not listed";

    CCadDrawing drawing;
    CTLXCurve& line = *drawing.GetCurves()->AddNew();
    line.SetLine(CPoint2D(0, 0), CPoint2D(800, 350), CTLXCurve::kLine);
    line.SetColor(7);
    CPrintAreaData layout;
    // Across, two pages reach 297 + 287 = 584 mm and three reach 871, so 800 needs three. Down,
    // two pages reach 210 + 200 = 410 mm, enough for 350.
    layout.m_width = 800;  // 3 x 2 pages of A4 landscape with 10 mm overlaps
    layout.m_height = 350;
    layout.m_centre = CPoint2D(400, 175, 1);
    layout.m_printCentered = 1;
    const CPrintJob job(layout, 297, 210);
    ASSERT_EQ(job.CountPagesX(), 3);
    ASSERT_EQ(job.CountPagesY(), 2);

    // The process id keeps files left by another run from matching the title.
    const std::string title = "velmora-tiles-" + std::to_string(getpid());
    CPrinterPage page;
    page.widthMm = 297;
    page.heightMm = 210;
    page.landscape = true;
    {
        auto device = CPrinterJob::OnPrinter(kQueue, page, title.c_str());
        ASSERT_TRUE(device);
        for (int number = 1; number <= job.CountPages(); ++number) {
            // The job opens with its first page ready, so a new one is asked for only before pages
            // 2 to 6.
            if (number > 1) {
                ASSERT_TRUE(device->NewPage());
            }
            job.DrawPage(device->DC(), number, device->DotsPerInchX(), device->DotsPerInchY(),
                         [&](CDrawContext& c) { drawing.Draw(c); }, &drawing.GetPalette());
        }
        // The job must be finished before FindPrinted can wait for its file.
        EXPECT_TRUE(device->Finish());
    }
    const fs::path pdf = FindPrinted(title);
    ASSERT_FALSE(pdf.empty()) << CommandOutput("cat " + root + "/error_log");
    const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           6"), std::string::npos) << info;
    // The queue gives the landscape sheets back as upright A4 pages.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))) << info;
    // A4 is 210 x 297 mm, which at 72 points to the inch makes about 595 x 842.
    EXPECT_NEAR(std::stod(m[1]), 595, 2) << info;
    EXPECT_NEAR(std::stod(m[2]), 842, 2) << info;
}

}  // namespace
