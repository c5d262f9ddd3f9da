#pragma once
// Contact sheets for artists and reviewers: one PNG per picture folder, every picture on a
// checkered ground with its file name under it.

#include <cairo.h>

#include <string>
#include <vector>

#include "fonts.h"

namespace artgen {

struct SheetItem {
    std::string path;
    int width, height;
    cairo_surface_t* thumb;  ///< not owned
};

/// A copy scaled down to fit a contact sheet's cell (never scaled up).
cairo_surface_t* thumbnail(cairo_surface_t* picture);

bool writeContactSheets(const std::vector<SheetItem>& items, const std::string& dir, Fonts& fonts,
                        std::string& error);

}  // namespace artgen
