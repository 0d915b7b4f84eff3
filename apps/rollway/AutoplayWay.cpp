// The human-like player's eyes and plan: what it has made out of the road ahead, as boxes, and
// the way a skilled person steers through them (WayPlanner) with the finger's speed limit.
#include <algorithm>
#include <cmath>

#include "application/Control.h"
#include "application/Controller.h"
#include "application/entities/Figure.h"
#include "application/generators/scenarios/Scenario.h"
#include "application/scene/Layers.h"
#include "apps/rollway/Autoplay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Rollway {
namespace {

using Corvel::Application::Entities::Figure;

// The planner steers at this share of the finger's top speed: the ball follows the finger a few
// frames late, and the spare lets the finger catch up.
constexpr float kSpare = 0.85f;

bool Harmless(const Engine::GameObject* o) {
  const std::string& tag = o->tag();
  return tag == "COIN" || tag == "BOOST" || tag == "EVENT" || tag == "TRAMPOLINE" || tag == "PLANE";
}

}  // namespace

std::vector<WayPlanner::Box> Autoplay::SeenBoxes(const glm::vec3& ball, float look) {
  std::vector<WayPlanner::Box> boxes;
  auto* world = scene_.GetSystem<Engine::PhysicsWorld>();
  if (!world) return boxes;
  std::vector<Engine::Collider*> found;
  const float half = look * 0.5f;
  // Down to well below the road: a sunk spike is coming up again.
  world->OverlapBox({0.0f, 0.5f, ball.z + half}, {6.0f, 3.5f, half + 1.0f}, glm::quat(1, 0, 0, 0),
                    Corvel::Application::Layers::Mask(Corvel::Application::Layers::kShape), found);
  std::map<const void*, std::pair<float, int>> slides;
  for (const Engine::Collider* c : found) {
    const Engine::GameObject* o = c->gameObject();
    if (!o || Harmless(o)) continue;
    const glm::vec3 at = o->transform().TransformPoint(c->center);
    glm::vec3 size = UnturnedHalfSize(*c);
    // A turned piece covers the box around its turned corners.
    const glm::mat3 turn = glm::mat3_cast(o->transform().rotation());
    size = glm::abs(turn[0]) * size.x + glm::abs(turn[1]) * size.y + glm::abs(turn[2]) * size.z;
    if (at.y - size.y > 1.05f) continue;  // high enough to roll under
    WayPlanner::Box b;
    b.x = at.x, b.halfX = size.x;
    b.zNear = at.z - size.z - ball.z, b.zFar = at.z + size.z - ball.z;
    if (b.zFar < -0.6f) continue;  // already behind
    const Figure* figure = o->GetComponentInParent<Figure>();
    if (figure && figure->index == Figure::kSliding) {
      // The way it slides is read off its last two places, as an eye follows it.
      b.sliding = true;
      b.rootX = figure->gameObject()->transform().position().x;
      auto seen = slides_.find(figure);
      if (seen != slides_.end()) {
        const float moved = b.rootX - seen->second.first;
        b.direction = std::abs(moved) > 1e-4f ? (moved > 0.0f ? 1 : -1) : seen->second.second;
      }
      slides[figure] = {b.rootX, b.direction};
    }
    boxes.push_back(b);
  }
  slides_ = std::move(slides);
  return boxes;
}

WayPlanner::Plan Autoplay::PlanLikeAPerson(const glm::vec3& ball, float speed, float look) {
  const auto* control = controller_.control;
  if (!way_) {
    WayPlanner::Settings s;
    s.lateral = human_->LateralSpeed(control->scale) * kSpare;
    s.slideEdge = static_cast<float>(Corvel::Application::Generators::Scenario::kSlideEdge);
    s.slideTime = static_cast<float>(Corvel::Application::Generators::Scenario::kSlideTime);
    way_.emplace(s);
  }
  // Each frame the ball closes a `factor`-th of its distance to the finger: to roll along the
  // way, the finger leads the ball by `factor` times the way's move over the next frame.
  WayPlanner::Plan plan = way_->Find(SeenBoxes(ball, look), ball.x, speed, look, speed / 60.0f);
  plan.target = ball.x + control->factor * (plan.target - ball.x);
  return plan;
}

}  // namespace Rollway
