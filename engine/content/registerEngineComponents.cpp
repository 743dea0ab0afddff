/*
 * Adds the engine's own component types to a registry, the object that scene loading asks to
 * create a component from the "type" text in a file. A type that is not in the registry given to
 * the loader ends the load with "unknown component type".
 */
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/PointerTrigger.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace engine {

// SpriteRenderer and MeshRenderer are added separately, and Renderer itself is not.
void registerEngineComponents(ComponentRegistry& r) {
    r.add<Animation>();
    r.add<Animator>();
    r.add<AudioSource>();
    r.add<ParticleSystem>();
    r.add<BoxCollider>();
    r.add<BoxCollider2D>();
    r.add<Camera>();
    r.add<SpriteRenderer>();
    r.add<MeshRenderer>();
    r.add<Anchor>();
    r.add<Button>();
    r.add<Canvas>();
    r.add<CanvasGroup>();
    r.add<Panel>();
    r.add<PointerTrigger>();
    r.add<Slider>();
    r.add<Text>();
    r.add<Toggle>();
}

} // namespace engine
