// The units file: any bytes load, malformed lines said once together. Every
// unit kept has a name, a symbol and a finite positive size, and the table
// written back as its own lines loads to the same table.

#include "ReaderPromises.h"

#include "core/RecordParser.h"
#include "core/UnitsTable.h"
#include "platform/CString.h"

#include <cmath>

using namespace fuzz;

namespace {

// The table as unit lines, numbers in full precision.
std::string AsLines(const CUnitsTable& table)
{
    const CRecordParser parser;
    std::string text;
    for (int i = 0; i < table.GetCount(); ++i) {
        Require(!table.GetName(i).IsEmpty() && !table.GetSymbol(i).IsEmpty(), "a unit without name or symbol");
        Require(std::isfinite(table.GetUnitSize(i)) && table.GetUnitSize(i) > 0 && std::isfinite(table.GetFlag(i)),
                "a unit of a size that is not finite and positive");
        CString record;
        parser.AppendQuotedField(record, table.GetName(i));
        parser.AppendQuotedField(record, table.GetSymbol(i));
        record += CString::Formatted("%.17g,%.17g\n", table.GetUnitSize(i), table.GetFlag(i));
        text += record.c_str();
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    CRecordingReporter& recorder = checker.Recorder();
    recorder.messages.clear();
    const CUnitsTable table(PutFile("input.uni", data, size).c_str());
    Require(recorder.messages.size() <= 1, "loading a units file raised more than one message", recorder.messages);
    const std::string lines = AsLines(table);

    recorder.messages.clear();
    const CUnitsTable again(
        PutFile("again.uni", reinterpret_cast<const uint8_t*>(lines.data()), lines.size()).c_str());
    Require(recorder.messages.empty(), "units written as lines raised a message", recorder.messages);
    Require(AsLines(again) == lines, "units written as lines do not load to the same table");
    return 0;
}
