// The lifecycle steps that the scene graph and the engine share: a behaviour becoming live
// (awake once, then onEnable) and going quiet (routines stopped, then onDisable).
#pragma once

namespace engine {

class Behaviour;
class GameObject;

void activateBehaviour(Behaviour& b);
void deactivateBehaviour(Behaviour& b);
// Every behaviour of one object, in component order.
void activateObject(GameObject& o);
void deactivateObject(GameObject& o);

} // namespace engine
