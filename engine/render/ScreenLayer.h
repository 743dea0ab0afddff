// A component on a root object whose tree is drawn in screen pixels over the world (the
// widgets' canvas): the draw list skips its tree among the sprites and lets it add its items.
// Being drawn over everything, it is also what presses reach first.
#pragma once
#include <vector>

#include "engine/input/PointerSurface.h"
#include "engine/render/DrawList.h"

namespace engine {

class ScreenLayer : public PointerSurface {
public:
    // Appends the tree's items, back to front, for a screen of the given size.
    virtual void drawScreen(int screenWidth, int screenHeight, std::vector<DrawItem>& out) const = 0;
};

} // namespace engine
