#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

// What the mesh checker admesh reports of an STL file (the "Original" column).
struct AdmeshReport {
    int exitCode = -1;
    int facets = -1;
    int degenerate = -1;
    int disconnected = -1;
    int backwardsEdges = -1;
    int reversed = -1;
    int parts = -1;
    double volume = -1;
    std::string text;
};

inline AdmeshReport RunAdmesh(const std::string& path)
{
    AdmeshReport report;
    // The checker loops on a binary file it takes for text, so it runs under a timeout.
    const std::string command = "timeout 60 admesh '" + path + "' 2>&1 </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return report;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        report.text.append(buffer, n);
    const int status = pclose(pipe);
    report.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto number = [&](const char* label) {
        std::smatch m;
        const std::regex re(std::string(label) + R"(\s*:\s*(-?[0-9.]+))");
        return std::regex_search(report.text, m, re) ? std::stod(m[1]) : -1.0;
    };
    report.facets = int(number("Number of facets"));
    report.degenerate = int(number("Degenerate facets"));
    report.disconnected = int(number("Total disconnected facets"));
    report.backwardsEdges = int(number("Backwards edges"));
    report.reversed = int(number("Facets reversed"));
    report.parts = int(number("Number of parts"));
    report.volume = number("Volume");
    return report;
}

// admesh reads the file as one closed, consistently wound part of that many
// facets and that volume.
inline void ExpectOneClosedPart(const std::string& path, int facets, double volume)
{
    const AdmeshReport report = RunAdmesh(path);
    EXPECT_EQ(report.exitCode, 0) << report.text;
    EXPECT_EQ(report.facets, facets);
    EXPECT_EQ(report.degenerate, 0);
    EXPECT_EQ(report.disconnected, 0);
    EXPECT_EQ(report.backwardsEdges, 0);
    EXPECT_EQ(report.reversed, 0);
    EXPECT_EQ(report.parts, 1);
    EXPECT_NEAR(report.volume, volume, 0.01);
}
