// The paper list from any bytes: every paper kept has a name and a size
// some paper can have, and the list written back as its own lines reads to
// the same list.

#include "ReaderPromises.h"

#include "resources/PaperList.h"

#include "core/RecordParser.h"

#include <cmath>

using namespace fuzz;

namespace {

std::string AsLines(const CPaperList& papers)
{
    const CRecordParser parser;
    std::string text;
    for (const CPaperList::Paper& p : papers.Papers()) {
        Require(std::isfinite(p.width) && p.width > 0 && p.width <= CPaperList::kLargestPaperMm &&
                    std::isfinite(p.height) && p.height > 0 && p.height <= CPaperList::kLargestPaperMm,
                "a paper of a size no paper has");
        CString record;
        parser.AppendQuotedField(record, p.name);
        record += CString::Formatted("%.17g,%.17g,%d\n", p.width, p.height, int(p.common));
        text += record.c_str();
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    const CPaperList papers(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string lines = AsLines(papers);
    const CPaperList again(lines);
    Require(AsLines(again) == lines, "the papers written back do not read to the same list");
    return 0;
}
