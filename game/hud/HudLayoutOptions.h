// Lays out a canvas as the player's layout options have it (PlayerOptions), in the frame they
// change and when the scene starts: left-handed, every anchored part of the HUD mirrored across
// the screen (the fire hand's controls to the left, the others to the right; the gun is not
// mirrored), and large text, every word of the canvas bigger. `except` names a child that keeps
// its own layout (the options menu, centred and laid out for its own words).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/Text.h"

namespace game {

class HudLayoutOptions : public engine::ComponentType<HudLayoutOptions, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "HudLayoutOptions";

    // Where a part stands in the left-handed layout (canvas pixels from its anchor's corner, as
    // the scene places it), instead of across from where it stands in the scene.
    struct Place {
        std::string path; // below this object
        engine::Vector2 position;
        void fields(engine::FieldVisitor& v);
    };

    // --- scene fields
    std::vector<Place> leftHandedPlaces;
    std::vector<Place> largeTextPlaces; // as `position` is, before any mirroring
    bool mirrors = true; // follows the left-handed option (the shared dialogs, centred, do not)
    std::string except; // a child path of this object left as it is, "" for none
    float exceptLargeText = 1; // how much its words grow with large text

    // Sets everything as the stored options have it.
    void Apply();

    void start() override;
    void update() override;
    void fields(engine::FieldVisitor& v) override;

private:
    struct Placed {
        engine::Ref<engine::Anchor> anchor;
        engine::Vector3 position;
        engine::Vector2 point;
        const Place* leftHanded; // null: mirrored
        const Place* largeText; // null: where it stands
    };
    struct Word {
        engine::Ref<engine::Text> text;
        int fontSize;
        bool kept; // under `except`
    };
    int appliedChanges_ = -1;
    float width_ = 1280; // the canvas's reference width
    std::vector<Placed> placed_; // as the scene has them
    std::vector<Word> words_;
};

} // namespace game
