#pragma once
// Compares an asset folder with the files the game names: what is missing, what nothing names,
// and images whose size differs from what the game's geometry needs.

#include <ostream>
#include <string>

/// Writes the findings to `out`; returns 1 when anything is missing, else 0.
int checkAssets(const std::string& dir, std::ostream& out);

/// Whether `dir` is an asset pack at all: a folder holding gfx/, fonts/ or sfx/. A pack with
/// files missing still is one (each missing file is said when the game asks for it); any other
/// folder would give a message for every file the game names.
bool isAssetPack(const std::string& dir);
