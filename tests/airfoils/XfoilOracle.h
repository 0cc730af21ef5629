#pragma once

#include <string>
#include <utility>
#include <vector>

// The airfoil analyser run as a yardstick: its commands on a coordinate file
// in a fresh folder, under a virtual display, plotting left as it is (with
// plotting switched off it stops on a floating-point exception).
struct XfoilRun {
    bool ran = false;
    std::string output;                            // what it printed
    std::vector<std::pair<double, double>> saved;  // points of the file it saved, if any
};

// Loads the coordinate text, runs the commands between LOAD and SAVE, saves
// the current airfoil.
XfoilRun RunXfoil(const std::string& coordinates, const std::vector<std::string>& commands);

// The number printed after `label` in the output, NaN when missing.
double XfoilNumber(const std::string& output, const std::string& label);
