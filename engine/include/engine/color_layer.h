#pragma once
// A solid rectangle, the size of the window unless told otherwise. Its position names its
// bottom-left corner; it scales and turns about its centre.

#include "engine/node.h"

namespace engine {

class ColorLayer : public Node {
public:
    /// Colour with its opacity in `c.a`, covering the whole visible area.
    static Ref<ColorLayer> create(Color4B c);
    static Ref<ColorLayer> create(Color4B c, Size size);

protected:
    ColorLayer(Color4B c, Size size);
};

}  // namespace engine
