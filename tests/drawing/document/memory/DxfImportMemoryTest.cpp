// A DXF import that runs out of memory at any point: the import is refused
// with a message and the open drawing stays as it was, or the import goes
// through whole. Memory runs out where this test says: the allocation
// operators of this test program fail the n-th allocation of the thread
// that arms them.

#include "drawing/document/CadDrawing.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/Reporter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

namespace {

// Allocations of this thread left before one fails; negative: none fails.
thread_local long t_allocationsBeforeFailure = -1;

}  // namespace

void* operator new(std::size_t size)
{
    if (t_allocationsBeforeFailure >= 0 && t_allocationsBeforeFailure-- == 0)
        throw std::bad_alloc();
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

// Every form that the replaced delete frees must come from here too: the
// library's temporary buffers use the non-throwing one.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

// Tables, a block holding another, and one entity of most kinds.
const char kDrawing[] =
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nDASHED\n70\n0\n3\n__ __\n72\n65\n73\n2\n40\n3\n49\n2\n49\n-1\n0\nENDTAB\n"
    "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nParts\n70\n0\n62\n3\n6\nDASHED\n0\nENDTAB\n"
    "0\nTABLE\n2\nSTYLE\n0\nSTYLE\n2\nStandard\n70\n0\n40\n0\n41\n1\n3\ntxt.shx\n0\nENDTAB\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n2\nOUTER\n10\n0\n20\n0\n0\nINSERT\n2\nINNER\n10\n5\n20\n0\n"
    "0\nCIRCLE\n8\nParts\n10\n0\n20\n0\n40\n2\n0\nENDBLK\n"
    "0\nBLOCK\n2\nINNER\n10\n0\n20\n0\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nParts\n10\n0\n20\n0\n11\n100\n21\n0\n"
    "0\nARC\n8\nParts\n10\n0\n20\n0\n40\n5\n50\n0\n51\n90\n"
    "0\nLWPOLYLINE\n8\nParts\n90\n3\n70\n1\n10\n0\n20\n0\n42\n0.5\n10\n10\n20\n0\n10\n10\n20\n10\n"
    "0\nTEXT\n8\nParts\n10\n1\n20\n2\n40\n2.5\n1\nRib 1\n"
    "0\nINSERT\n8\nParts\n2\nOUTER\n10\n20\n20\n20\n"
    "0\nENDSEC\n0\nEOF\n";

TEST(DxfImportMemory, RunningOutAnywhereRefusesTheImportAndKeepsTheDrawing)
{
    TestFolder folder;
    const std::string path = folder / "drawing.dxf";
    WriteBytes(path, kDrawing);
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    int wholeCount = 0;
    {
        CCadDrawing whole;
        whole.SetCurves("", nullptr);
        CString wholePath = path.c_str();
        ASSERT_EQ(whole.ImportDxfFile(wholePath, 1), 1);
        wholeCount = whole.GetCurves()->GetCount();
    }
    ASSERT_GT(wholeCount, 4);
    int refused = 0;
    for (long failAt = 0;; ++failAt) {
        CCadDrawing drawing;
        drawing.SetCurves("kept.kv1", nullptr);
        drawing.GetCurves()->AddNew()->SetLine(CPoint2D(1, 1, 1), CPoint2D(2, 2, 1), CTLXCurve::kLine);
        reporter.messages.clear();
        CString importPath = path.c_str();
        t_allocationsBeforeFailure = failAt;
        const int result = drawing.ImportDxfFile(importPath, 1);
        const bool ranOut = t_allocationsBeforeFailure < 0;
        t_allocationsBeforeFailure = -1;
        if (!ranOut) {
            EXPECT_EQ(result, 1);
            break;
        }
        SCOPED_TRACE("allocation " + std::to_string(failAt) + " failed");
        if (result == 1) {
            EXPECT_EQ(drawing.GetCurves()->GetCount(), wholeCount);
            continue;
        }
        ++refused;
        EXPECT_FALSE(reporter.messages.empty());
        EXPECT_EQ(drawing.GetCurves()->GetCount(), 1);
        EXPECT_EQ(drawing.GetFileName(), CString("kept.kv1"));
        if (HasFailure())
            break;
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
