/*
 * Runs the external xfoil program on given coordinates in a temporary folder and collects its
 * printed text and saved points, from which XfoilNumber can pick single values. The folder is
 * deleted before returning, so the returned struct holds all that is left of a run.
 */
#include "XfoilOracle.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

XfoilRun RunXfoil(const std::string& coordinates, const std::vector<std::string>& commands)
{
    XfoilRun run;
    char pattern[] = "/tmp/velmora-xfoil-XXXXXX";
    if (!mkdtemp(pattern))
        return run;
    const fs::path dir = pattern;
    std::ofstream(dir / "in.dat") << coordinates;
    std::ofstream script(dir / "cmd.txt");
    script << "LOAD in.dat\n";
    for (const std::string& c : commands)
        script << c << "\n";
    script << "SAVE out.dat\n\nQUIT\n";
    // Flushes the script to disk before the shell reads it.
    script.close();
    const std::string command = "cd '" + dir.string() + "' && timeout 120 xvfb-run -a xfoil < cmd.txt > log.txt 2>&1";
    run.ran = std::system(command.c_str()) == 0;
    std::ifstream log(dir / "log.txt");
    std::stringstream text;
    text << log.rdbuf();
    run.output = text.str();
    std::ifstream saved(dir / "out.dat");
    std::string line;
    // The first line of the saved file is its title; left in place, it would stop the number
    // reading at once.
    std::getline(saved, line);
    double x = 0.0, y = 0.0;
    while (saved >> x >> y)
        run.saved.emplace_back(x, y);
    fs::remove_all(dir);
    return run;
}

double XfoilNumber(const std::string& output, const std::string& label)
{
    const size_t at = output.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::strtod(output.c_str() + at + label.size(), nullptr);
}
