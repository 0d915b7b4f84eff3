#pragma once
// The values of content/pieces.json: pick-ups, decorations, dust and signs, read and checked before
// anything is made.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Corvel::Application::SceneData {

// content/pieces.json, read and checked before anything is made.
//   generators: whether each generator component lays at all (boost, coin, decoration, dust;
//     the sign generator runs in every endless run and in no other)
//   trampoline: the ramp of the stand-alone template (width, length along z, height); it looks
//     like a figure's ramp (figures.json's look)
//   coin: colour, diameter, height of its centre above the road, colour of the fade-out ring
//   boost: pad and chevron colours, pad width and length, colour of its ring effect
//   decorations: the four decoration sets (one is drawn per run): column footprint (width,
//     depth), height in mesh units (the part above 10 keeps its first colour) and taper (top
//     width as a share of the bottom's)
//   dust: the dust generator's batch size, lateral and height ranges and z gaps; the motes'
//     drift range in units per frame, size, colour and streak
//   sign: colours of the posts and their flags, the distance label's colour and size
// (The pick-up and sign sounds, with their volumes, are in content/sounds.json.)
struct PieceTuning {
  bool boostOn, coinOn, decorationOn, dustOn;
  float rampWidth, rampLength, rampHeight;
  glm::vec4 coinColor, coinEffect;
  float coinSize, coinHeight;
  glm::vec4 padColor, chevronColor, boostEffect;
  float padWidth, padLength;
  struct Column {
    float width, depth, height, taper;
  };
  std::vector<Column> columns;
  int32_t countMin, countMax, stepMin, stepMax;
  float dustMinX, dustMaxX, dustMinY, dustMaxY, speedMin, speedMax, dustSize, trailTime, trailWidth;
  glm::vec4 dustColor;
  glm::vec4 postColor, flagColor, labelColor;
  float labelSize;
};

// Reads and checks the file; a bad value throws ContentError naming the file, path and problem.
PieceTuning LoadPieceTuning();

}  // namespace Corvel::Application::SceneData
