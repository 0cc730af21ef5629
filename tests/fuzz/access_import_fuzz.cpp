// The Access import on what mdb-export writes of the four tables: the
// input holds the texts of Variabili, Librerie, Curvane and Coordinate, in
// that order, split by 0x1E bytes.
//
// A refused import says so once and leaves no library; an accepted one says
// nothing, and the library it made, exported the same way and imported
// again, gives the same library.

#include "ReaderPromises.h"

#include "airfoils/AccessLibraryImport.h"
#include "airfoils/MdbExportTables.h"

#include "platform/db/DBRowReader.h"
#include "platform/db/Database.h"

#include <array>
#include <filesystem>
#include <string_view>

using namespace fuzz;

namespace {

using Table = IAccessTables::Table;
// The order is part of the input format: CTextTables matches text i to table i, and Library must
// export in the same sequence for its bytes to be importable again.
constexpr std::array kTables = {Table::Variabili, Table::Librerie, Table::Curvane, Table::Coordinate};
// Every text ends at the next separator, so none of the four can contain one.
constexpr char kSeparator = '\x1e';

class CTextTables : public IAccessTables {
public:
    explicit CTextTables(std::string_view input)
    {
        for (std::string& text : m_texts) {
            // Without a separator the text takes all that is left and the later ones stay empty;
            // anything after a fourth separator is ignored. An input of A, separator, B gives "A",
            // "B", "" and "".
            const size_t end = input.find(kSeparator);
            text = input.substr(0, end);
            input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        }
    }

    std::unique_ptr<CDBRowReader> ReadTable(Table table) override
    {
        for (size_t i = 0; i < kTables.size(); ++i)
            if (kTables[i] == table)
                return ReadMdbExport(m_texts[i], table);
        return nullptr;
    }

private:
    std::array<std::string, 4> m_texts;
};

void Export(CDatabase& database, const CSqlText& sql, int columns, const char* header, std::string& out)
{
    out += header;
    const auto rows = database.Query(sql);
    while (rows->MoveNext()) {
        for (int column = 0; column < columns; ++column) {
            // The tab goes out before the null test, so a NULL still holds its column. NULL is
            // written as nothing and an empty text as two quotes, which keeps the two apart in the
            // compared bytes.
            out += column ? "\t" : "";
            if (rows->IsNull(column))
                continue;
            out += '"';
            const CString text = rows->GetText(column);
            // A quote inside a value is doubled, so that it does not end the field: a"b becomes
            // "a""b".
            for (const char c : text.str())
                out += c == '"' ? std::string("\"\"") : std::string(1, c);
            out += '"';
        }
        out += '\n';
    }
}

// The library as mdb-export would write it; empty when there is none.
Bytes Library(const std::string& path)
{
    if (!std::filesystem::exists(path))
        return {};
    CDatabase database;
    database.OpenFile(path.c_str(), CDatabase::FileMode::OpenExisting);
    std::string out;
    // The results are compared byte for byte, so each query needs a fixed row order.
    Export(database, "SELECT [Nome], [Valore] FROM [Variabili] ORDER BY rowid", 2, "Nome\tValore\n", out);
    out += kSeparator;
    Export(database, "SELECT [Codice], [Nome], [DataImportazione] FROM [Librerie] ORDER BY rowid", 3,
           "Codice\tNome\tDataImportazione\n", out);
    out += kSeparator;
    Export(database, "SELECT [Id], [Nome], [Note], [MaxWidth], [MaxWidthSuCorda], [MaxCamber], "
                     "[MaxCamberSuCorda], [CodiceLibreria], [IdInLibreria] FROM [Curvane] ORDER BY [Id]",
           9, "Id\tNome\tNote\tMaxWidth\tMaxWidthSuCorda\tMaxCamber\tMaxCamberSuCorda\tCodiceLibreria\tIdInLibreria\n",
           out);
    out += kSeparator;
    Export(database, "SELECT [Fk_Id_Profilo], [FlagSopraSotto], [X], [Y] FROM [Coordinate] ORDER BY rowid", 4,
           "Fk_Id_Profilo\tFlagSopraSotto\tX\tY\n", out);
    return Bytes(out.begin(), out.end());
}

bool Import(std::string_view input, const std::string& path)
{
    // The import must start without a file, or rows from an earlier input could remain in the
    // library.
    std::filesystem::remove(path);
    CTextTables tables(input);
    return ImportAccessLibrary(tables, path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    const std::string library = ScratchFolder() / "Imported.db";
    const std::string again = ScratchFolder() / "Again.db";
    // The scratch folder outlives one input, and the checker saves the subject before it reads. A
    // library left from the last input would be taken as the state before, and a refusal that
    // leaves no library would then look like a change.
    std::filesystem::remove(library);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checker.Check({
        [&] { return std::optional(Library(library)); },
        [&] { return Import(input, library); },
        [&](const Bytes& bytes) -> std::optional<Bytes> {
            // The view only borrows the bytes, which is enough because CTextTables copies its
            // texts. The second library has its own path, so the first stays untouched.
            if (!Import(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), again))
                return std::nullopt;
            return Library(again);
        },
    });
    return 0;
}
