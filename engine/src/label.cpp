/*
 * Stores a text with its font, size, box and alignment, and records the font name of each label
 * built in one shared set that can be read and emptied.
 */
#include "engine/label.h"

namespace engine {

namespace {
// Built on first use, so it is ready even for a label created before main.
std::set<std::string>& fonts() {
    static std::set<std::string> f;
    return f;
}
}  // namespace

const std::set<std::string>& Label::requestedFonts() {
    return fonts();
}
void Label::forgetRequestedFonts() {
    fonts().clear();
}

Ref<Label> Label::create(const std::string& text, const std::string& font, float fontSize, Size box, HAlign h,
                         VAlign v) {
    return Ref<Label>(new Label(text, font, fontSize, box, h, v));
}

Label::Label(std::string text, std::string font, float size, Size box, HAlign h, VAlign v)
    : text_(std::move(text)), font_(std::move(font)), fontSize_(size), h_(h), v_(v) {
    fonts().insert(font_);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(box);
}

}  // namespace engine
