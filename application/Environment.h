#pragma once
// Carries out the controller's state changes (shows and hides the screens and calls the
// subsystems' own handlers in a fixed order), owns the look of the world (the hue every track piece
// is tinted with and its slow cycling during a race), keeps the game camera behind the player's
// ball and starts the race music. The current hue is the node's local z, so the position tweens
// can animate it.
#include <glm/glm.hpp>
#include <string>

#include "application/Entity.h"

namespace Engine {
class AudioSource;
}

namespace Corvel::Application {

class Environment : public Entity {
 public:
  struct Audio {
    Engine::AudioSource* music = nullptr;
  };

  std::string ClassName() const override { return "Environment"; }

  // State entry handlers (called by the controller).
  virtual void OnMenu();
  virtual void OnPromotion();
  virtual void OnGame();
  virtual void OnFinish();
  virtual void OnRevive();
  virtual void OnStore();
  virtual void OnItem();
  // The hue cycle: one leg of 10 to 20 seconds to a new random hue, then the next.
  virtual void OnColorAnimationStart();
  virtual void OnColorAnimationFinish();
  // Clears every pool of the registry.
  virtual void Reset();
  // Per-state updates (called each frame by the controller).
  virtual void UpdateMenu();
  virtual void UpdateFinish();
  virtual void UpdateGame();
  virtual void UpdateRevive();
  // The world colour: HSV (hue, saturation, value) to RGB, alpha 1; value is not clamped.
  virtual glm::vec4 GetColor();
  virtual float GetColorH();
  virtual float GetColorS();
  virtual float GetColorV();
  // What follows the number of a race position in the player's language ("st" in English,
  // "er" or "e" in French; see Places.h).
  virtual std::string PositionIndex(int32_t value);

  // Camera follow: 10 behind the player's ball, never backwards.
  void Tick() override;

  // The menu's rebuild for a new game type: the menu entry without the camera reset, the screens,
  // the counter and the world bend.
  void ChangeGameType();

  // HSV to RGB with h in [0, 1] for the full circle; v may exceed 1.
  static glm::vec4 HsvToRgb(float h, float s, float v);

  Audio audio;
  Corvel::Node* parent = nullptr;  // the backdrop holder that travels with the camera
  float saturation = 0.5f;
  float value = 1.0f;
  // The main camera's resting pose (content/game.json): its height over the road, its downward
  // tilt in degrees and its vertical field of view.
  float cameraHeight = 2.2f;
  float cameraPitch = -2.0f;
  float cameraFieldOfView = 60.0f;

 private:
  void ResetCamera();
  void NewHue();
  void FreshTrail();
  void ClearGrayscale();
  // The run's ghost and, for the daily challenge, the day's record take the run's result.
  void BookChallenges();
};

}  // namespace Corvel::Application
