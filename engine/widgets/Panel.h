// The backdrop of a UI panel: it takes the presses that land on the renderer on its object and
// does nothing with them, so a touch on an open menu between its controls never reaches the
// game below.
#pragma once
#include "engine/widgets/Widget.h"

namespace engine {

class Panel : public ComponentType<Panel, Widget> {
public:
    static constexpr std::string_view kTypeName = "Panel";
    void fields(FieldVisitor&) override {}
    bool pressArea(const WidgetPlace& place, Vector2& halfSize) const override;
};

} // namespace engine
