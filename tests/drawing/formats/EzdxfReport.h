/*
 * Runs an external Python script on a DXF file and turns its tab-separated output into a report
 * that tests can compare against. Each output line starts with a kind word that decides which part
 * of the report it fills. Order matters in two places: a point line belongs to the entity line
 * before it, and unrecognised lines count as errors only until the audit total has arrived.
 */
#pragma once
// What ezdxf, an independent DXF reader, finds in a file: the errors of its
// audit and the layers, line types, blocks and model-space entities.

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct EzdxfEntity {
    std::string type;
    std::string layer;
    int color = 256;
    // x and y hold a position only when this is true; otherwise they keep their zeros.
    bool hasPoint = false;
    double x = 0.0;
    double y = 0.0;
};

struct EzdxfLayer {
    int color = 0;
    int on = 1;
    std::string lineType;
};

struct EzdxfReport {
    bool ran = false;
    // Stays -1 until an audit-errors line is read, so a failed run can't pass for zero errors.
    int auditErrors = -1;
    std::vector<std::string> errors;
    std::map<std::string, EzdxfLayer> layers;
    std::map<std::string, int> lineTypeElements;
    std::map<std::string, int> blocks;  // name, entity count
    std::vector<EzdxfEntity> entities;
};

// Every error line, for a failure message.
inline std::string ErrorsOf(const EzdxfReport& report)
{
    std::string text = report.ran ? "" : "ezdxf did not finish\n";
    for (const std::string& error : report.errors)
        text += error + "\n";
    return text;
}

inline EzdxfReport ReadWithEzdxf(const std::string& path)
{
    EzdxfReport report;
    // Standard error joins the same stream, so a Python traceback reaches the parser and ends up
    // in errors.
    const std::string command = std::string(VELMORA_SYSTEM_PYTHON) + " " + VELMORA_EZDXF_REPORT + " '" + path + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return report;
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, n);
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        std::getline(in, kind, '\t');
        if (kind == "audit-errors") {
            in >> report.auditErrors;
            report.ran = true;
        } else if (kind == "audit-error") {
            report.errors.push_back(line);
        } else if (kind == "layer") {
            std::string name;
            EzdxfLayer layer;
            std::getline(in, name, '\t');
            in >> layer.color >> layer.on;
            // Extraction stops at the tab after the on flag; without this skip the line type would
            // begin with it. "layer\tWALLS\t3 1\tDASHED" gives color 3, on 1, lineType "DASHED".
            in.ignore();
            std::getline(in, layer.lineType);
            report.layers[name] = layer;
        } else if (kind == "ltype") {
            std::string name;
            int count = 0;
            std::getline(in, name, '\t');
            in >> count;
            report.lineTypeElements[name] = count;
        } else if (kind == "block") {
            std::string name;
            int count = 0;
            std::getline(in, name, '\t');
            in >> count;
            report.blocks[name] = count;
        } else if (kind == "entity") {
            EzdxfEntity entity;
            std::getline(in, entity.type, '\t');
            std::getline(in, entity.layer, '\t');
            in >> entity.color;
            report.entities.push_back(entity);
        } else if (kind == "point" && !report.entities.empty()) {
            // A reference, so the coordinates land in the stored entity and not in a copy.
            EzdxfEntity& entity = report.entities.back();
            entity.hasPoint = true;
            in >> entity.x >> entity.y;
        } else if (!report.ran) {
            report.errors.push_back(line);
        }
    }
    return report;
}
