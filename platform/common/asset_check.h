#pragma once
// Compares an asset folder with the files the game names: what is missing, what nothing names,
// and images whose size differs from what the game's geometry needs.

#include <ostream>
#include <string>

/// Writes the findings to `out`; returns 1 when anything is missing, else 0.
int checkAssets(const std::string& dir, std::ostream& out);
