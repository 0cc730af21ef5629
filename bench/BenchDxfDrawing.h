/*
 * Writes synthetic DXF files of a chosen entity count and form, and reads such files back with a
 * minimal scan. Of is the shared way in: it creates a drawing on the first request for a count and
 * form and hands out the same one afterwards, so benchmarks with equal arguments read the same
 * file. Each drawing owns its temporary folder and removes it when destroyed, which for the shared
 * ones is at program end. The content depends only on the arguments, so sizes and timings can be
 * compared between runs.
 */
#pragma once
// DXF drawings at size for the benchmarks, and the floor any reader of the
// format stands on: a pass that only splits lines into group codes and values.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Polylines as LWPOLYLINE after a TABLES section, or as R12 writes them:
// POLYLINE, VERTEX ... SEQEND, and no tables.
enum class DxfForm { WithTables, R12 };

// Lines, arcs, circles, four-vertex polylines with bulges and texts, in a
// temporary folder of its own, written once.
class BenchDxfDrawing {
public:
    BenchDxfDrawing(int entities, DxfForm form)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-dxf-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in the string's own buffer, so pattern holds the real
        // folder name afterwards.
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        m_path = m_folder + "/drawing.dxf";
        Write(entities, form);
    }
    ~BenchDxfDrawing()
    {
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    const std::string& Path() const { return m_path; }
    const std::string& Folder() const { return m_folder; }
    uint64_t Size() const { return std::filesystem::file_size(m_path); }

    static const BenchDxfDrawing& Of(int entities, DxfForm form)
    {
        static std::map<std::pair<int, DxfForm>, std::unique_ptr<BenchDxfDrawing>> files;
        // Indexing with a new key inserts an empty pointer, which is what the test below looks
        // for.
        auto& file = files[{entities, form}];
        if (!file)
            file = std::make_unique<BenchDxfDrawing>(entities, form);
        return *file;
    }

private:
    void Write(int entities, DxfForm form)
    {
        // Binary mode keeps each line end a single byte on every platform.
        std::ofstream out(m_path, std::ios::binary);
        // Only this form declares the layer Parts and its colour; the R12 entities name the layer
        // without a table for it.
        if (form == DxfForm::WithTables)
            out << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid\n72\n65\n73\n0\n"
                   "40\n0.0\n0\nENDTAB\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nParts\n70\n0\n62\n3\n6\nCONTINUOUS\n"
                   "0\nENDTAB\n0\nENDSEC\n";
        out << "0\nSECTION\n2\nENTITIES\n";
        // snprintf cuts off text that does not fit, which would break the pairing of codes and
        // values, so a longer entity needs a larger buffer.
        char entity[512];
        for (int i = 0; i < entities; ++i) {
            // Entities stand on a grid of 1,000 to a row, 10 units apart: entity 2345 lies at x =
            // 3450, y = 20 and, as 2345 % 5 is 0, is a line.
            const double x = (i % 1000) * 10.0;
            const double y = (i / 1000) * 10.0;
            switch (i % 5) {
            case 0:
                std::snprintf(entity, sizeof entity, "0\nLINE\n8\nParts\n10\n%.6f\n20\n%.6f\n30\n0.0\n11\n%.6f\n21\n%.6f\n31\n0.0\n",
                              x, y, x + 7.5, y + 2.5);
                break;
            case 1:
                std::snprintf(entity, sizeof entity, "0\nARC\n8\nParts\n10\n%.6f\n20\n%.6f\n30\n0.0\n40\n3.25\n50\n15.0\n51\n200.0\n",
                              x, y);
                break;
            case 2:
                std::snprintf(entity, sizeof entity, "0\nCIRCLE\n8\nParts\n62\n1\n10\n%.6f\n20\n%.6f\n30\n0.0\n40\n2.5\n", x, y);
                break;
            case 3:
                // Both forms describe the same closed square with sides of 5 and bulges on its
                // first and third vertices, so they differ in notation and not in geometry.
                if (form == DxfForm::WithTables)
                    std::snprintf(entity, sizeof entity,
                                  "0\nLWPOLYLINE\n8\nParts\n90\n4\n70\n1\n10\n%.6f\n20\n%.6f\n42\n0.414214\n10\n%.6f\n20\n%.6f\n"
                                  "10\n%.6f\n20\n%.6f\n42\n-0.2\n10\n%.6f\n20\n%.6f\n",
                                  x, y, x + 5, y, x + 5, y + 5, x, y + 5);
                else
                    std::snprintf(entity, sizeof entity,
                                  "0\nPOLYLINE\n8\nParts\n66\n1\n70\n1\n"
                                  "0\nVERTEX\n8\nParts\n10\n%.6f\n20\n%.6f\n42\n0.414214\n"
                                  "0\nVERTEX\n8\nParts\n10\n%.6f\n20\n%.6f\n"
                                  "0\nVERTEX\n8\nParts\n10\n%.6f\n20\n%.6f\n42\n-0.2\n"
                                  "0\nVERTEX\n8\nParts\n10\n%.6f\n20\n%.6f\n0\nSEQEND\n8\nParts\n",
                                  x, y, x + 5, y, x + 5, y + 5, x, y + 5);
                break;
            default:
                std::snprintf(entity, sizeof entity, "0\nTEXT\n8\nParts\n10\n%.6f\n20\n%.6f\n30\n0.0\n40\n2.5\n1\nRib %d\n",
                              x, y, i);
                break;
            }
            out << entity;
        }
        out << "0\nENDSEC\n0\nEOF\n";
        // Flushing brings out a write error, such as a full disk, before a benchmark can run on a
        // shortened file.
        if (!out.flush())
            std::abort();
    }

    std::string m_folder;
    std::string m_path;
};

// Sum of the group codes of the file (0 when it cannot be opened).
inline uint64_t DxfBarePass(const char* path)
{
    std::vector<char> buffer(1 << 16);
    std::FILE* in = std::fopen(path, "rb");
    if (!in)
        return 0;
    uint64_t lines = 0;
    uint64_t codes = 0;
    // The code and the line's kind are kept across blocks, so a line split between two reads is
    // still taken as one.
    int code = 0;
    bool atCode = true;
    while (const size_t n = std::fread(buffer.data(), 1, buffer.size(), in)) {
        for (size_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                ++lines;
                // Lines alternate between code and value, and only code lines add to the sum. "40"
                // followed by "2.5" adds 40 and two lines.
                codes += atCode ? static_cast<uint64_t>(code) : 0;
                code = 0;
                atCode = !atCode;
            } else if (atCode && c >= '0' && c <= '9') {
                // Other characters in a code line are passed over, so padding or a carriage return
                // does no harm: "  8" still gives 8.
                code = code * 10 + (c - '0');
            }
        }
    }
    std::fclose(in);
    // The number of lines is added to the codes: a file of just "8" and "Parts" gives 8 + 2 = 10.
    // A last line without a line end counts for neither.
    return lines + codes;
}
