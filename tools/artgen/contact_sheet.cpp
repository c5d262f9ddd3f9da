/*
 * Scales pictures down to thumbnails and lays them out as one captioned PNG per folder. thumbnail
 * is called as each picture is made; writeContactSheets runs later over the collected items,
 * groups them by folder, draws each group on a grid with cairo, then copies the pixels out for the
 * PNG encoder. The sheets borrow the thumbnails, which must stay alive until the call returns.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/files.h"
#include "engine/host/image_file.h"

namespace fs = std::filesystem;

namespace artgen {
namespace {
// A cell leaves 20 pixels beside the widest thumbnail and 40 below the tallest, where two caption
// lines go.
constexpr int kThumbW = 200, kThumbH = 160, kCellW = 220, kCellH = 200, kColumns = 6;
}

cairo_surface_t* thumbnail(cairo_surface_t* picture) {
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    // The tighter side decides: 1000x400 gives min(1, 0.2, 0.4) = 0.2, so 200x80.
    const double k = std::min({1.0, static_cast<double>(kThumbW) / w, static_cast<double>(kThumbH) / h});
    // A very flat picture would round to nothing: 4000x10 scales to 200x0.5, which is kept at
    // 200x1.
    const int tw = std::max(1, static_cast<int>(w * k)), th = std::max(1, static_cast<int>(h * k));
    cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    cairo_t* cr = cairo_create(t);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return t;
}

bool writeContactSheets(const std::vector<SheetItem>& items, const std::string& dir, Fonts& fonts,
                        std::string& error) {
    std::map<std::string, std::vector<const SheetItem*>> folders;
    for (const auto& it : items) {
        std::string folder = fs::path(it.path).parent_path().generic_string();
        // The folder becomes a file name: art/animals/cat.png goes on the sheet art-animals.png.
        std::replace(folder.begin(), folder.end(), '/', '-');
        folders[folder].push_back(&it);
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    cairo_font_face_t* face = fonts.bold(error);
    if (!face) return false;
    for (const auto& [folder, list] : folders) {
        // Rounds up: 7 pictures need 2 rows and 6 columns, so 1320x440 with the 40-pixel title
        // strip.
        const int rows = (static_cast<int>(list.size()) + kColumns - 1) / kColumns;
        const int cols = std::min(kColumns, static_cast<int>(list.size()));
        const int W = cols * kCellW, H = rows * kCellH + 40;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_font_face(cr, face);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_set_font_size(cr, 20);
        cairo_move_to(cr, 10, 28);
        cairo_show_text(cr, folder.c_str());
        for (size_t i = 0; i < list.size(); ++i) {
            // The eighth picture (i = 7) lands in column 1, row 1: cx = 220, cy = 240.
            const int cx = static_cast<int>(i % kColumns) * kCellW,
                      cy = 40 + static_cast<int>(i / kColumns) * kCellH;
            const int tw = cairo_image_surface_get_width(list[i]->thumb),
                      th = cairo_image_surface_get_height(list[i]->thumb);
            const int x0 = cx + (kCellW - tw) / 2, y0 = cy + 6 + (kThumbH - th) / 2;
            // Squares at the right and bottom are cut short so that the ground does not stick out
            // past the thumbnail.
            for (int y = 0; y < th; y += 10)  // the checkered ground shows what is see-through
                for (int x = 0; x < tw; x += 10) {
                    const bool dark = ((x / 10) + (y / 10)) % 2;
                    cairo_set_source_rgb(cr, dark ? 0.78 : 0.92, dark ? 0.78 : 0.92, dark ? 0.8 : 0.94);
                    cairo_rectangle(cr, x0 + x, y0 + y, std::min(10, tw - x), std::min(10, th - y));
                    cairo_fill(cr);
                }
            cairo_set_source_surface(cr, list[i]->thumb, x0, y0);
            cairo_paint(cr);
            const std::string name = fs::path(list[i]->path).filename().string();
            const std::string size = std::to_string(list[i]->width) + "x" + std::to_string(list[i]->height);
            cairo_set_font_size(cr, 12);
            cairo_text_extents_t e;
            cairo_text_extents(cr, name.c_str(), &e);
            // Shrinks a name wider than 212 pixels: one of 424 gets k = 0.5 and size 6. The floor
            // of 1 guards the division.
            const double k = std::min(1.0, (kCellW - 8) / std::max(1.0, e.width));
            cairo_set_font_size(cr, 12 * k);
            // Measured again because centring needs the width at the final size.
            cairo_text_extents(cr, name.c_str(), &e);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            cairo_move_to(cr, cx + (kCellW - e.width) / 2, cy + kThumbH + 20);
            cairo_show_text(cr, name.c_str());
            cairo_set_font_size(cr, 10);
            cairo_text_extents(cr, size.c_str(), &e);
            cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
            cairo_move_to(cr, cx + (kCellW - e.width) / 2, cy + kThumbH + 33);
            cairo_show_text(cr, size.c_str());
        }
        cairo_destroy(cr);
        // Pending drawing must reach memory before the pixels are read directly.
        cairo_surface_flush(s);
        engine::DecodedImage img{W, H, std::vector<uint32_t>(static_cast<size_t>(W) * H)};
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < H; ++y)
            std::memcpy(&img.pixels[static_cast<size_t>(y) * W],
                        cairo_image_surface_get_data(s) + static_cast<size_t>(y) * stride,
                        static_cast<size_t>(W) * 4);
        cairo_surface_destroy(s);
        std::vector<uint8_t> png;
        // The first sheet that fails ends the work; those already written stay.
        if (!engine::encodePng(img, png, error) ||
            !engine::writeFileAtomically((fs::path(dir) / (folder + ".png")).string(), png, error))
            return false;
    }
    return true;
}

}  // namespace artgen
