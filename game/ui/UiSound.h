// The sounds of a menu control or dialog: `Play`, for a control's click, sounds the audio source on
// this object; on a dialog, `showSound` and `hideSound` sound as its object is shown and hidden.
#pragma once
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

namespace game {

class UiSound : public engine::ComponentType<UiSound, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "UiSound";

    engine::Ref<engine::AudioSource> showSound; // optional
    engine::Ref<engine::AudioSource> hideSound; // optional

    void Play();

    void onEnable() override;
    void onDisable() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;
};

} // namespace game
