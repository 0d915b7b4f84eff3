#pragma once
// The ghost: a see-through ball in the worn skin that runs the kept best run of what is being
// raced (this level, the endless run, today's challenge) beside the player's ball, and the
// recorder that keeps the player's run when it beats that one.
//
// The ghost is only drawn: it has no body and no collider, carries no tag, is in no pool and
// draws nothing from the game's random generator, so no ball meets it, no bot sees it and the
// ranking never counts it. A race is the same with ghosts shown or not.
//
// While the player's ball is off the road (crashed, waiting for the revive) the ghost is not drawn
// either. Both the recording and the replay count the physics steps of the race (steps taken while
// the game plays, so a pause, the revive offer and the slow tutorial stretch are counted as they
// ran): the ghost is where the kept ball was after as many steps.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "application/Entity.h"
#include "application/ghost/GhostStore.h"

namespace Engine {
class GameObject;
class MeshRenderer;
}  // namespace Engine

namespace Corvel::Application::Ghosts {

class Ghost : public Entity {
 public:
  // Stored 1 when the player turned ghosts off; absent (0) they are shown.
  static constexpr const char* kOffKey = "ghost.off";

  std::string ClassName() const override { return "Ghost"; }

  void PhysicsTick() override;

  // A new run waits at the start line: the recording starts empty and the kept ghost of what is
  // about to be raced is looked up. Called after the level data has chosen the run.
  void OnMenu();
  // The run is over: it is kept when it beats the kept one (once per run; a later call is
  // ignored). Called after the counter has booked the run, with its place.
  void OnFinish();

  // Whether ghosts are shown (the settings switch), and switching it (stored; the caller saves).
  static bool ShownByChoice();
  static void SetShown(bool shown);
  // Shows or hides the ghost at once after the switch changed.
  void Refresh();

  // Whether a ghost runs in this race and is on the road now, and where it is.
  bool Shown() const;
  glm::vec3 Position() const;
  // Physics steps the race has run.
  int64_t Step() const { return step_; }
  // The kept ghost of this run's slot, if any.
  const std::optional<KeptGhost>& Kept() const { return kept_; }
  // The slot and id of the run (for tests and traces): "normal", "endless" or "daily".
  const std::string& Slot() const { return slot_; }
  int32_t Id() const { return id_; }

  // The see-through ball and its renderer (set when the scene is built).
  Engine::GameObject* look = nullptr;
  Engine::MeshRenderer* renderer = nullptr;
  float alpha = 0.4f;
  // Ball radius, for the rolling turn of the look.
  float radius = 0.5f;

 private:
  void Place();
  void Hide();

  std::string slot_;
  int32_t id_ = 0;
  bool recording_ = false;
  bool booked_ = false;
  bool shown_ = true;  // the settings switch, read at the start line and when it changes
  int64_t step_ = 0;
  GhostPath run_;
  std::optional<KeptGhost> kept_;   // the ghost this race shows
  std::optional<KeptGhost> cache_;  // the ghost last read from or written to the store
  // What cache_ was loaded for, so a run of the same slot and id does not read it again.
  std::string loadedSlot_;
  int32_t loadedId_ = 0;
  bool loaded_ = false;
};

}  // namespace Corvel::Application::Ghosts
