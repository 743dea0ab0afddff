// Lets scene content ask for an interstitial.
#pragma once
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

namespace game {

class MMSender : public engine::ComponentType<MMSender, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "MMSender";
    void ShowInterstitial();
    void methods(engine::MethodVisitor& v) override;
};

} // namespace game
