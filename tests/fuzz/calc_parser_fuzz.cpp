// The calculator of the command line, fed any typed text. An evaluation
// gives a value or raises one of the evaluator's own errors, never anything
// else; the entry routine says at most one thing; the same text gives the
// same outcome on a fresh evaluator; nesting is bounded, so no input runs the
// stack out.

#include "ReaderPromises.h"

#include "cad/CalcParser.h"
#include "cad/CalcParserException.h"

#include <cmath>
#include <set>

using namespace fuzz;

namespace {

bool IsEvaluatorCode(int code)
{
    static const std::set<int> codes = {1001, 1002, 1003, 1004, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008,
                                        3001, 3002, 3003, 4001, 4002, 5001, 5002, 5003, 6001, 6002, 6003, 9001};
    return codes.count(code) == 1;
}

// The code, or 0 with the value.
std::pair<int, double> Outcome(const CString& text)
{
    CVCalcParser parser;
    try {
        return {0, parser.Evaluate(text)};
    } catch (const CVCalcParserException& error) {
        Require(IsEvaluatorCode(error.GetCode()), "the evaluator raised a code of no error");
        Require(!CalcErrorLine(error).IsEmpty(), "an error has no line to show");
        return {error.GetCode(), 0.0};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    CRecordingReporter& recorder = checker.Recorder();
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));

    const auto first = Outcome(text);
    const auto second = Outcome(text);
    Require(first.first == second.first, "the same text raised two different errors");
    if (first.first == 0)
        Require(std::isnan(first.second) ? std::isnan(second.second) : first.second == second.second,
                "the same text gave two different values");

    recorder.messages.clear();
    CVCalcParser parser;
    double value = 0.5;
    const int accepted = parser.EvaluateToDouble(text, value);
    Require(recorder.messages.size() == (accepted || text.IsEmpty() ? 0u : 1u),
            "the entry routine did not say a refusal exactly once", recorder.messages);
    Require(accepted || value == 0.5, "a refused text changed the value");
    return 0;
}
