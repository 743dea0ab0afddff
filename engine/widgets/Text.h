// A UI text label; presses pass through it. Changes are traced as "text".
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Text : public ComponentType<Text, Widget> {
public:
    static constexpr std::string_view kTypeName = "Text";
    const std::string& text() const { return text_; }
    void setText(std::string t);
    int fontSize = 24;
    // Centred on its object, or starting at it.
    enum class Alignment { Center, Left };
    Alignment alignment = Alignment::Center;
    // A rim drawn round the letters so they read on any backdrop (none while fully transparent,
    // the default), `outlineWidth` reference pixels wide.
    const std::string& outline() const { return outline_.text(); }
    std::uint32_t outlineRgba() const { return outline_.rgba(); }
    void setOutline(std::string color) { outline_ = Color(std::move(color)); }
    float outlineWidth = 2;
    // As a renderer's: read once when set; a colour that does not read is a content error.
    const std::string& color() const { return color_.text(); }
    std::uint32_t rgba() const { return color_.rgba(); }
    void setColor(std::string text) { color_ = Color(std::move(text)); }
    void fields(FieldVisitor& v) override;
    void draw(const WidgetPlace& place, std::vector<DrawItem>& out) const override;

private:
    std::string text_;
    Color color_{"#ffffff"};
    Color outline_{"#00000000"};
};

inline std::span<const EnumValueName> enumNames(Text::Alignment) {
    static constexpr EnumValueName names[] = {{"center", static_cast<int>(Text::Alignment::Center)},
                                              {"left", static_cast<int>(Text::Alignment::Left)}};
    return names;
}

} // namespace engine
