#pragma once
// The free-spot test of the generators that lay pick-ups and signs: is an axis-aligned box clear
// of every obstacle shape (colliders on the SHAPE layer, triggers included)? The physics world is
// brought up to date first, so shapes laid earlier in the same frame are seen.
#include <glm/glm.hpp>

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::Generators {

// True when nothing on the SHAPE layer touches the box (centre, half extents). Without a
// physics world every spot is free.
bool IsFreeSpot(Controller* controller, const glm::vec3& center, const glm::vec3& halfExtents);

}  // namespace Corvel::Application::Generators
