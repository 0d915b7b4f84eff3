/*
 * Builds the scene objects for the daily challenge and the ghost, and hangs both components on the
 * controller. BuildChallenges loads the tuning first, then makes the Daily object, the Ghost
 * object and the separate ball the ghost shows. The player's character has to be on the controller
 * by then for its mesh to be shared. Leaderboard turns the configured id into the index that Daily
 * reports to.
 */
#include "application/daily/ChallengeScene.h"

#include <algorithm>
#include <string>

#include "application/Controller.h"
#include "application/content/ChallengeTuning.h"
#include "application/daily/Daily.h"
#include "application/entities/Character.h"
#include "application/ghost/Ghost.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "platform/Services.h"

namespace Corvel::Application::SceneData {

namespace {

// The index of `id` among the configured leaderboards, added when it is not there yet.
int32_t Leaderboard(const std::string& id) {
  // Daily takes a negative index to mean that nothing is reported.
  if (id.empty()) return -1;
  auto& boards = Platform::Services::leaderboards;
  auto it = std::find(boards.begin(), boards.end(), id);
  // insert returns the position of the new entry, so the subtraction below serves both cases: with
  // two boards present, a new id gets index 2. Adding at the end keeps the indices of the earlier
  // boards valid.
  if (it == boards.end()) it = boards.insert(boards.end(), id);
  return static_cast<int32_t>(it - boards.begin());
}

}  // namespace

void BuildChallenges(Engine::Scene& scene, Controller& controller) {
  const ChallengeTuning t = LoadChallengeTuning();  // throws before anything exists

  Engine::GameObject* dailyObject = scene.CreateObject("Daily", controller.gameObject());
  auto* daily = dailyObject->AddComponent<Daily>();
  daily->autocreate = true;
  daily->controller = &controller;
  daily->level = t.level;
  daily->leaderboard = Leaderboard(t.leaderboard);
  controller.daily = daily;

  Engine::GameObject* ghostObject = scene.CreateObject("Ghost", controller.gameObject());
  auto* ghost = ghostObject->AddComponent<Ghosts::Ghost>();
  ghost->autocreate = true;
  ghost->controller = &controller;
  ghost->alpha = t.alpha;
  // The see-through ball: a shape to draw and nothing else (no body, no collider, no tag).
  Engine::GameObject* look = scene.CreateObject("GhostBall");
  std::shared_ptr<Engine::Mesh> mesh;
  if (controller.character)
    if (auto* ball = controller.character->gameObject()->GetComponent<Engine::MeshRenderer>())
      mesh = ball->mesh;
  // Without a character, a renderer on it or a mesh in that renderer, a plain sphere stands in, so
  // the renderer below still has a shape.
  if (!mesh) mesh = Engine::Mesh::Sphere(24);
  ghost->renderer = look->AddComponent<Engine::MeshRenderer>(mesh);
  // Starts inactive, so the ball stays out of the scene until it is switched on through
  // ghost->look.
  look->SetActive(false);
  ghost->look = look;
  controller.ghost = ghost;
}

}  // namespace Corvel::Application::SceneData
