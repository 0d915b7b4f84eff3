#pragma once
// The obstacle figures' data, content/figures.json: the fairness check's settings, the pieces'
// look and every figure's layout, read and checked before anything is made; and the proof that
// every figure is fair where and as the scenarios of content/scenarios.json lay it.
#include <string>
#include <vector>

#include "application/content/FigureCheck.h"

namespace Corvel::Application::SceneData {

class ContentReader;

// How figure pieces look: material tints multiplied with the world colour, how much wider than
// its solid box a shape's trigger is, and the thickness of a ramp's plank.
struct FigureLook {
  glm::vec4 shape{1.0f}, chi{1.0f}, plate{1.0f}, ramp{1.0f};
  float trigger = 0.1f, rampThickness = 0.3f;
};

// content/figures.json:
//   check: what a fair figure is (FigureCheckSettings): gap (narrowest gap to steer through),
//     halfWidth (half the road's width), reach (largest |x| a figure is laid at), radius (the
//     ball's), gravity and pull (how a ball launched off a ramp rises and falls: extra downward
//     pull per unit of speed while rising), step (spacing of the places tried), pairStep (the same
//     for two figures laid one after the other), speedStep (spacing of the forward speeds tried
//     from the slowest to the fastest), margin (how much larger than the ball a flight off a ramp
//     is counted), slideStep (seconds between the moments of a slide tried); and the person:
//     reaction (seconds, at least 0.25, from making a figure out to moving the finger),
//     fingerSpeed (the fastest a finger drags sideways, in the canvas units of track.json's
//     control.scale) and sight (how far ahead a figure is made out through the fog).
//   look: material tints multiplied with the world colour: shape, chi (spike), plate (the spike's
//     base), ramp; trigger (how much wider than its solid box a shape's trigger box is, so the
//     bots see it a little before they could touch it); rampThickness.
//   figures: one object per figure, by name; each becomes a pool of controller.elements.figure
//     that the scenarios find by that name (adding a figure is adding an entry here):
//     space (half the length along z; every part must lie within it), index (1: slides from side
//     to side), positions (lateral ranges [min, max] it may be laid in; empty: anywhere), parts:
//       {"kind": "block" | "chi" | "ramp", "at": [x, z], "size": [width, height, depth],
//        "y": base height (blocks only; an overhead beam), "rising": true (ramps: up towards +z)}
//     A block or spike has its origin at its base, so a ball rolling on the road (centre at 0.5)
//     always counts as hitting it from a height not above it. A spike must be at most 2.4 high,
//     so that it disappears into the road when it sinks.
struct Figures {
  FigureCheckSettings check;
  FigureLook look;
  std::vector<FigureLayout> layouts;
};

// Reads and checks a figures document (throws ContentError naming the figure and the problem).
Figures LoadFigures(const ContentReader& doc);

// Reads content/figures.json (or the given document): the check settings and every figure, in
// file order. Throws ContentError naming the figure and the problem when one cannot be read.
std::vector<FigureLayout> LoadFigureLayouts();
std::vector<FigureLayout> LoadFigureLayouts(const ContentReader& doc);
// The "look" of content/figures.json.
FigureLook LoadFigureLook();
// What the shipped figures are checked against: content/figures.json's check with the speeds of
// content/ball.json and the steering of content/track.json.
FigureCheckSettings LoadFigureCheck();
// Proves every figure of content/figures.json fair as content/scenarios.json's slots lay it, alone
// and in the pairs each slot can lay (or those of the given documents). Throws ContentError
// naming the first unfair figure, where and why.
void CheckFigures();
void CheckFigures(const ContentReader& figures, const ContentReader& scenarios);

}  // namespace Corvel::Application::SceneData
