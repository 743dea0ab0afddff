// A UI text label. Changes are traced as "text".
#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class Text : public ComponentType<Text> {
public:
    static constexpr std::string_view kTypeName = "Text";
    const std::string& text() const { return text_; }
    void setText(std::string t);
    int fontSize = 24;
    std::string color = "#ffffff";
    void fields(FieldVisitor& v) override;

private:
    std::string text_;
};

} // namespace engine
