#pragma once
// The values of content/game.json: camera, fog, environment, screen, time, settings, links, read
// and checked before anything is made.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace Corvel::Application::SceneData {

// The values of content/game.json, read and checked before anything is built.
struct GameTuning {
  // The game camera: clip planes, the half-height used for the screen bounds, the sky colour.
  float nearClip, farClip, orthographicSize;
  // Its resting pose: height over the road, downward tilt (degrees), vertical field of view.
  float cameraHeight, cameraPitch, fieldOfView, solidFade;
  glm::vec4 background;
  float uiOrthographicSize;
  // Linear fog in the distance, so the track fades into the sky instead of ending.
  bool fog;
  glm::vec4 fogColor;
  float fogStart, fogEnd;
  // The most pixels the world is drawn with; a larger window scales it up (0: no limit).
  float worldPixels;
  // Saturation and brightness of the world colour; the hue comes from the environment.
  float saturation, value;
  // The canvas' reference size in canvas units.
  glm::vec2 referenceResolution;
  // The game's own screen: what every position of the game is measured on, whatever the window
  // (a window shows it scaled to fit).
  int32_t screenWidth, screenHeight;
  // The web pages of the settings popup's two social links ("" for none).
  std::string facebookPage, twitterPage, ratePage, moreGamesPage;
  // The game's frames per second (each frame advances the game by one frame time, whatever the
  // display does) and the most frames a driver catches up before it draws.
  int32_t frameRate, mostFramesPerDraw;
  // The settings object's switches: a store emptied at every launch; one finger at a time.
  bool disableStorage, disableMultitouch;
  // How long the player's ball may be held in place in a race before it counts as a crash.
  float stuckSeconds;
};

// Reads and checks the file; a bad value throws ContentError naming the file, path and problem.
GameTuning LoadGameTuning();

}  // namespace Corvel::Application::SceneData
