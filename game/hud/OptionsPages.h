// The pages of the options menu, on its panel ("Canvas/menu/back"): each child "page 2", "page 3",
// ... holds the rows of one page, the panel's other children (but its tabs and "close") are the
// first page; the tabs "tab 1", "tab 2", ... show their page and hide the others. The shown
// page's tab is lit.
#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/widgets/Button.h"

namespace game {

class OptionsPages : public engine::ComponentType<OptionsPages, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "OptionsPages";
    // The faces of the tabs: the one of the page shown and the others.
    static constexpr std::string_view kLitTab = "#7a8694";
    static constexpr std::string_view kTab = "#4a525c";

    // --- found at start: the objects of each page, the first page's rows first
    std::vector<std::vector<engine::Ref<engine::GameObject>>> pages;
    std::vector<engine::Ref<engine::Button>> tabs;
    int shownPage = 0;

    // Shows page `page` (0 the first) and hides the others; a page that is not there does nothing.
    void ShowPage(int page);

    void start() override;
    void fields(engine::FieldVisitor& v) override;
};

} // namespace game
