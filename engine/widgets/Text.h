// A UI text label; presses pass through it. Changes are traced as "text".
#pragma once
#include <string>

#include "engine/widgets/Widget.h"

namespace engine {

class Text : public ComponentType<Text, Widget> {
public:
    static constexpr std::string_view kTypeName = "Text";
    const std::string& text() const { return text_; }
    void setText(std::string t);
    int fontSize = 24;
    std::string color = "#ffffff";
    void fields(FieldVisitor& v) override;
    void draw(const WidgetPlace& place, std::vector<DrawItem>& out) const override;

private:
    std::string text_;
};

} // namespace engine
