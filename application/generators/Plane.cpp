/*
 * Each call to Create lays at most one segment at position, then moves position on by 5, so the
 * generator's repeated passes fill the road until State turns false. The finish flag splits the
 * run: one finish segment, then ordinary ones again.
 */
#include "application/generators/Plane.h"

#include "application/Controller.h"
#include "application/Environment.h"
#include "application/Race.h"
#include "application/entities/Element.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Helpers.h"
#include "framework/Node.h"
#include "framework/Pool.h"

namespace Corvel::Application::Generators {

using namespace Corvel::Helpers;

void Plane::Reset() {
  Components::Reset();
  finish = false;
}

bool Plane::State() { return Within(kLookAhead); }

void Plane::Create() {
  if (!State()) return;
  const Controller::Elements::Plane& pools = controller->elements.plane;
  // The first segment at or past the track length qualifies: with segments at multiples of 5, a
  // length of 1002 puts the finish at z = 1005.
  const bool finishLine = !finish && controller->race &&
                          position >= static_cast<double>(controller->race->GetTrackDistance());
  if (finishLine) {
    if (Node* node = pools.finish ? pools.finish->Create() : nullptr) {
      SetRotation(node, 0.0, 0.0, 0.0);
      SetPosition(node, 0.0, 0.0, position);
    }
    // Set even when no finish node came from the pool, so the next call goes back to ordinary
    // segments.
    finish = true;
  } else {
    Node* node = pools.current ? pools.current->Create() : nullptr;
    if (node) {
      SetRotation(node, 0.0, 0.0, 0.0);
      SetPosition(node, 0.0, 0.0, position);
    }
    if (Environment* env = controller->environment) {
      const float h = env->GetColorH();
      const float s = env->GetColorS();
      const float v = env->GetColorV();
      // A null node makes the cast yield null, so the tint is skipped while fog and sky still
      // follow the world colour.
      if (auto* element = dynamic_cast<Entities::Element*>(node))
        element->SetVertexColor(Environment::HsvToRgb(h, s, direction ? v - kStripe : v));
      const glm::vec4 sky = Environment::HsvToRgb(h, s, v + kSky);
      Engine::Scene* scene =
          controller->gameObject() ? controller->gameObject()->scene() : Engine::Scene::Current();
      if (Engine::RenderSystem* render = scene ? Engine::RenderSystem::Of(*scene) : nullptr)
        render->settings().fogColor = sky;
      Node* camera = controller->cameras.main;
      if (auto* cam = camera ? camera->gameObject()->GetComponent<Engine::Camera>() : nullptr)
        cam->backgroundColor = sky;
    }
  }
  // Runs for both branches, so the finish segment also takes up one slot and one turn of the
  // stripe pattern.
  position += kSpacing;
  direction = !direction;
}

}  // namespace Corvel::Application::Generators
