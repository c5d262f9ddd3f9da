#pragma once
// Text in a TrueType font, laid out in a box. Its content size is the box.

#include <set>
#include <string>

#include "engine/node.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Node {
public:
    /// `font` is an asset path ("fonts/....ttf"); `fontSize` in design units. A font that cannot
    /// be read draws nothing.
    static Ref<Label> create(const std::string& text, const std::string& font, float fontSize, Size box,
                             HAlign h = HAlign::Center, VAlign v = VAlign::Center);
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    const std::string& font() const { return font_; }
    float fontSize() const { return fontSize_; }
    HAlign hAlign() const { return h_; }
    VAlign vAlign() const { return v_; }
    /// Every font asset path a label was made with since start, for asset checks.
    static const std::set<std::string>& requestedFonts();
    static void forgetRequestedFonts();

protected:
    Label(std::string text, std::string font, float size, Size box, HAlign h, VAlign v);

private:
    std::string text_, font_;
    float fontSize_;
    HAlign h_;
    VAlign v_;
};

}  // namespace engine
