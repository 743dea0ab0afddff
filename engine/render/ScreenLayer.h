// A component on a root object whose tree is drawn in screen pixels over the world (the
// widgets' canvas): the draw list skips its tree among the sprites and lets it add its items.
#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

class ScreenLayer : public Component {
public:
    // Appends the tree's items, back to front, for a screen of the given size.
    virtual void drawScreen(int screenWidth, int screenHeight, std::vector<DrawItem>& out) const = 0;
};

} // namespace engine
