#pragma once
// The player's ball ridden through the real physics over pieces of a figure: a road of 5-unit
// segments, the pieces built by the game's own figure builder, the player's ball as
// content/ball.json tunes it, held at one target speed, in a running race. What the fairness
// check's model of the ball is measured against, and how resting places are searched for.
#include <algorithm>
#include <cmath>
#include <vector>

#include "application/entities/Character.h"
#include "application/entities/Figure.h"
#include "application/entities/Plane.h"
#include "application/scene/BallPrefabs.h"
#include "application/scene/FigurePrefabs.h"
#include "engine/physics/Rigidbody.h"
#include "framework/Pool.h"
#include "tests/application/entities/EntityScene.h"

namespace RealRide {

using Corvel::Application::SceneData::FigureLayout;
using Corvel::Application::SceneData::FigurePart;

// A figure's pieces laid with its centre at (x, z), turned by 180 degrees about the vertical axis
// when `turned`, in the road's frame.
inline std::vector<FigurePart> Laid(const FigureLayout& f, float x, float z, bool turned) {
  std::vector<FigurePart> out;
  for (FigurePart p : f.parts) {
    if (turned) p.at = -p.at, p.rising = !p.rising;
    p.at += glm::vec2(x, z);
    out.push_back(p);
  }
  return out;
}

struct Setup {
  std::vector<FigurePart> parts;  // in the road's frame
  glm::vec3 start{0.0f, 0.5f, 10.0f};
  double speed = 24.0;   // the ball's target forward speed, held for the whole ride
  double seconds = 3.0;  // how long to ride at most
  float protect = 0.0f;  // seconds of the revive's protection at the start
  float stopAtZ = 1e9f;  // the ride ends once the ball's centre passes this z
  float stuck = 0.0f;    // the guard against a ball held in place (0: off)
};

struct Ride {
  std::vector<glm::vec3> path;  // the ball's centre after every frame while it lives
  bool crashed = false;         // destroyed (a shape touched unprotected, or fell off)
  float endZ = 0.0f;            // its z at the end
};

inline Ride Roll(const Setup& setup) {
  EntityTest::EntityScene s(true);
  s.race.length = 1000000;
  s.generator.distance = 1.0e6f;
  Corvel::Application::SceneData::BuildBalls(s.scene, *s.controller);
  auto* segments = s.scene.CreateObject("segments")
                       ->AddComponent<Corvel::Pool>(
                           Corvel::Application::SceneData::PlaneSegmentPrefab(*s.controller));
  Engine::GameObject* figure = s.scene.CreateObject("figure");
  auto* group = figure->AddComponent<Corvel::Application::Entities::Figure>();
  group->controller = s.controller;
  group->autocreate = true;
  const auto look = Corvel::Application::SceneData::LoadFigureLook();
  for (size_t i = 0; i < setup.parts.size(); ++i)
    Corvel::Application::SceneData::BuildFigurePart(s.scene, figure, setup.parts[i], look,
                                                    s.controller, i);
  Corvel::Application::Entities::Character* ball = s.controller->character;
  s.scene.Start();
  s.Frames(1);
  const float from = std::floor(setup.start.z / 5.0f) * 5.0f - 20.0f;
  const int count = int(setup.speed * setup.seconds / 5.0) + 12;
  for (int i = 0; i < count; ++i) {
    Corvel::Node* p = segments->Create();
    p->gameObject()->transform().SetLocalPosition(
        {0.0f, 0.0f, from + float(i) * Corvel::Application::Entities::Plane::kLength});
  }
  ball->Create(true);
  ball->gameObject()->transform().SetLocalPosition(setup.start);
  if (auto* body = ball->gameObject()->GetComponent<Engine::Rigidbody>())
    body->SetVelocity({0.0f, 0.0f, float(setup.speed)});
  ball->speed = setup.speed;
  ball->maxSpeed = float(setup.speed);
  ball->increaseSpeed = 0.0f;
  ball->boost = 0.0;
  ball->decreaseBoost = 0.0f;
  ball->wudiTime = setup.protect;
  ball->stuckSeconds = setup.stuck;
  s.controller->state = EntityTest::State::GAME;

  Ride ride;
  const int frames = int(setup.seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) {
    s.scene.Frame(1.0 / 60.0);
    if (!ball->states.create) {
      ride.crashed = true;
      break;
    }
    ride.path.push_back(ball->transform().position());
    if (ride.path.back().z > setup.stopAtZ) break;
  }
  ride.endZ = ride.path.empty() ? setup.start.z : ride.path.back().z;
  return ride;
}

}  // namespace RealRide
