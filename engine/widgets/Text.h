// A UI text label; presses pass through it. Changes are traced as "text".
#pragma once
#include <cstdint>
#include <string>

#include "engine/widgets/Widget.h"

namespace engine {

class Text : public ComponentType<Text, Widget> {
public:
    static constexpr std::string_view kTypeName = "Text";
    const std::string& text() const { return text_; }
    void setText(std::string t);
    int fontSize = 24;
    // As a renderer's: read once when set; a colour that does not read is a content error.
    const std::string& color() const { return color_; }
    std::uint32_t rgba() const { return rgba_; }
    void setColor(std::string text);
    void fields(FieldVisitor& v) override;
    void draw(const WidgetPlace& place, std::vector<DrawItem>& out) const override;

private:
    std::string text_;
    std::string color_ = "#ffffff";
    std::uint32_t rgba_ = 0xffffffffu;
};

} // namespace engine
