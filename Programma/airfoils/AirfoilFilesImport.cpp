/*
 * Imports airfoil files into the library and reports what became of each. ImportAirfoilFiles opens
 * an outer savepoint and calls ImportOne for each file, which nests its own savepoint, records the
 * readers' messages and gets the work done by ImportAirfoilFile. The outcome is derived from those
 * recorded messages as well as from the stored flag. DescribeAirfoilImport then turns the list of
 * results into one text.
 */
#include "airfoils/AirfoilFilesImport.h"

#include "airfoils/Profilo.h"

#include "platform/Reporter.h"
#include "platform/db/DBException.h"
#include "platform/db/DBSavepoint.h"

#include <new>

namespace {

// Matched against the readers' message text to recognise a doubtful airfoil, so the two wordings
// must stay in step; otherwise such files would count as plainly added.
constexpr const char* kMinorErrors = "There are minor errors on airfoil";

bool ReadPro(const CString& path, bool normalize, CProfilo& airfoil, IDatabase& database)
{
    // The second format is tried only when the first reader refuses the file.
    if (!airfoil.ReadProFileV2(path.c_str(), false, normalize) && !airfoil.ReadProFileV1(path.c_str(), false, normalize))
        return false;
    // Set after reading, so an id left by the reader does not reach SaveToDatabase.
    airfoil.m_id = -1;
    return airfoil.SaveToDatabase(-1, 0, database) == 1;
}

// The readers' findings, one per line: their closing notes (stored or not,
// "please check it") say nothing the summary does not.
CString Joined(const std::vector<CRecordingReporter::Message>& messages)
{
    CString text;
    for (const auto& message : messages) {
        if (message.kind == MessageKind::Info || message.text.Find(kMinorErrors) >= 0)
            continue;
        CString line = message.text;
        // Flattening keeps one message on one line, as AppendList relies on. A closing newline
        // becomes a space, which the trim then removes: "Bad row\n" ends as "Bad row".
        line.Replace('\n', ' ');
        line.TrimRight();
        if (!text.IsEmpty())
            text += "\n";
        text += line;
    }
    return text;
}

bool HasMinorErrors(const std::vector<CRecordingReporter::Message>& messages)
{
    for (const auto& message : messages) {
        if (message.text.Find(kMinorErrors) >= 0)
            return true;
    }
    return false;
}

// Leaves the outcome at its default, Refused, unless the file was stored, and keeps a file's
// database failure from ending the whole import.
CAirfoilImportResult ImportOne(AirfoilFileKind kind, const CString& path, bool normalize, IDatabase& database)
{
    CAirfoilImportResult result;
    result.path = path;
    CRecordingReporter recorder;
    bool stored = false;
    {
        // Diverts messages to the recorder until the block ends. The recorder is declared outside
        // it because its messages are read afterwards.
        CScopedReporter quiet(recorder);
        CProfilo airfoil;
        try {
            // Lives inside the try, so it is gone before a catch runs. It is committed only when
            // the airfoil was stored, leaving nothing of a refused file.
            CDBSavepoint savepoint(database);
            stored = ImportAirfoilFile(kind, path, normalize, airfoil, database);
            if (stored)
                savepoint.Commit();
        } catch (const CDBException& failure) {
            recorder.ShowMessage(failure.m_strError, MessageKind::Warning);
            // Needed because Commit can throw after stored was already set to true.
            stored = false;
        } catch (const std::bad_alloc&) {
            recorder.ShowMessage("Out of memory", MessageKind::Warning);
            stored = false;
        }
        if (stored)
            result.name = airfoil.m_name;
    }
    if (!stored) {
        result.reason = Joined(recorder.messages);
        if (result.reason.IsEmpty())
            result.reason = "The file cannot be read as an airfoil";
        return result;
    }
    result.outcome = HasMinorErrors(recorder.messages) ? CAirfoilImportResult::AddedWithMinorErrors
                                                       : CAirfoilImportResult::Added;
    if (result.outcome == CAirfoilImportResult::AddedWithMinorErrors)
        result.reason = Joined(recorder.messages);
    return result;
}

// The heading is written only with the first matching result, so an empty group leaves no trace.
// An entry reads like "a.dat -> 'Wing'", and a reason of two lines is joined as ": first; second".
void AppendList(CString& text, const char* heading, const std::vector<CAirfoilImportResult>& results,
                CAirfoilImportResult::Outcome outcome, bool withReason)
{
    bool first = true;
    for (const auto& result : results) {
        if (result.outcome != outcome)
            continue;
        if (first)
            text += CString("\n\n") + heading;
        first = false;
        text += "\n" + result.path;
        if (!result.name.IsEmpty())
            text += " -> '" + result.name + "'";
        if (withReason && !result.reason.IsEmpty()) {
            CString reason = result.reason;
            reason.Replace("\n", "; ");
            text += ": " + reason;
        }
    }
}

}  // namespace

bool ImportAirfoilFile(AirfoilFileKind kind, const CString& path, bool normalize, CProfilo& airfoil,
                       IDatabase& database)
{
    // Clears what an earlier file left in the caller's object, so no points or name carry over.
    airfoil = CProfilo();
    // Given to the Dat, Cor and Koo readers so that they can store what they read; ReadPro makes
    // the same save call itself.
    const AirfoilStore store = [&database](CProfilo& read) { return read.SaveToDatabase(-1, 0, database) == 1; };
    switch (kind) {
    case AirfoilFileKind::Pro: return ReadPro(path, normalize, airfoil, database);
    case AirfoilFileKind::Dat: return airfoil.ImportDatFile(path.c_str(), true, normalize, store);
    case AirfoilFileKind::Cor: return airfoil.ImportCorFile(path.c_str(), normalize, store);
    case AirfoilFileKind::Koo: return airfoil.ImportKooFile(path.c_str(), true, normalize, store);
    }
    return false;
}

std::vector<CAirfoilImportResult> ImportAirfoilFiles(AirfoilFileKind kind, const std::vector<CString>& paths,
                                                     bool normalize, IDatabase& database,
                                                     const AirfoilImportProgress& progress)
{
    std::vector<CAirfoilImportResult> results;
    results.reserve(paths.size());
    const int total = int(paths.size());
    try {
        // One transaction for the whole import, one savepoint inside it per file.
        CDBSavepoint all(database);
        for (int index = 0; index < total; ++index) {
            // An empty progress function means no questions asked. A stop leaves the loop but
            // still reaches the commit, so files already stored stay, and the results cover only
            // the files handled.
            if (progress && !progress(index, total, paths[size_t(index)]))
                break;
            results.push_back(ImportOne(kind, paths[size_t(index)], normalize, database));
        }
        all.Commit();
    } catch (const CDBException& failure) {
        // Nothing of the import stays in the library.
        for (auto& result : results) {
            result.outcome = CAirfoilImportResult::Refused;
            result.name.Empty();
            result.reason = "The library cannot be written: " + failure.m_strError;
        }
    }
    return results;
}

CString DescribeAirfoilImport(const std::vector<CAirfoilImportResult>& results, bool stopped)
{
    // Indexed by Outcome, so its size must follow the number of enumerators, whose values run from
    // 0 to 2.
    int counts[3] = {0, 0, 0};
    for (const auto& result : results)
        ++counts[result.outcome];
    CString text = CString::Formatted("%i airfoils added, %i added with minor errors, %i refused",
                                      counts[CAirfoilImportResult::Added],
                                      counts[CAirfoilImportResult::AddedWithMinorErrors],
                                      counts[CAirfoilImportResult::Refused]);
    if (stopped)
        text += "\nThe import was stopped: the files after these were not read.";
    // Refusals come first and plain successes last, without reasons, so what needs attention
    // stands at the top of a long message.
    AppendList(text, "Refused:", results, CAirfoilImportResult::Refused, true);
    AppendList(text, "Added with minor errors, please check them:", results,
               CAirfoilImportResult::AddedWithMinorErrors, true);
    AppendList(text, "Added:", results, CAirfoilImportResult::Added, false);
    return text;
}
