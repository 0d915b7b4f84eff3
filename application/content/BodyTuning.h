#pragma once
// A ball's rolling body, the "body" object of content/ball.json and content/bots.json.

namespace Corvel::Application::SceneData {

class ContentReader;

struct BodyTuning {
  float mass, friction, rollingFriction, angularDrag, restitution;
};

// Reads and checks mass, friction, rollingFriction, angularDrag and restitution, in that order.
BodyTuning LoadBody(const ContentReader& body);

}  // namespace Corvel::Application::SceneData
