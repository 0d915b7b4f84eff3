#include "apps/rollway/GameTrace.h"

#include <algorithm>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/entities/Character.h"
#include "application/ghost/Ghost.h"
#include "application/screens/Pause.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"

namespace Rollway {

using Corvel::Application::Controller;

void GameTrace::OnStateChanged(int32_t from, int32_t to) {
  lastState_ = to;
  trace_.Begin(trace_.currentFrame, "state");
  trace_.Field("from", Corvel::Application::StateName(static_cast<Controller::State>(from)));
  trace_.Field("to", Corvel::Application::StateName(static_cast<Controller::State>(to)));
  trace_.End();
}

void GameTrace::OnFigureLaid(const std::string& figure, float x, float z) {
  if (!trace_.open()) return;
  trace_.Begin(trace_.currentFrame, "figure");
  trace_.Field("name", figure);
  trace_.Field("x", static_cast<double>(x));
  trace_.Field("z", static_cast<double>(z));
  trace_.End();
}

void GameTrace::AfterFrame(int64_t frame) {
  // Changes through ChangeState are reported as they happen; a state written directly (the
  // finish line sets NONE) is seen at the end of its frame.
  const auto state = static_cast<int32_t>(controller_.state);
  if (state != lastState_) {
    OnStateChanged(lastState_, state);
    lastState_ = state;
  }
  if (frame % 60 != 0 || !trace_.open()) return;
  // Written in place (no allocation), the fields in the order of their names.
  trace_.Begin(frame, "snapshot");
  Corvel::Pool* bots = controller_.elements.bot;
  trace_.Field("bots", bots ? bots->Count() : 0);
  // The lowest bot in play: nothing should ever sink below the road while it waits.
  if (bots) {
    float lowest = 0.0f;
    bool any = false;
    for (Corvel::Node* bot : bots->GetElements()) {
      if (!bot->states.create) continue;
      const float y = bot->gameObject()->transform().position().y;
      lowest = any ? std::min(lowest, y) : y;
      any = true;
    }
    if (any) trace_.Field("botsLowest", static_cast<double>(lowest));
  }
  if (controller_.counter) {
    trace_.Field("coins", controller_.counter->values.currency);
    trace_.Field("fly", controller_.counter->values.fly);
  }
  // A paused race stands still on purpose: the trace says so.
  if (controller_.screens.pause && controller_.screens.pause->paused()) trace_.Field("paused", 1);
  if (const Engine::GameObject* ball =
          controller_.character ? controller_.character->gameObject() : nullptr) {
    const glm::vec3 p = ball->transform().position();
    trace_.Field("rank", controller_.character->position);
    trace_.Field("speed", controller_.character->speed);
    trace_.Field("x", static_cast<double>(p.x));
    trace_.Field("y", static_cast<double>(p.y));
    trace_.Field("z", static_cast<double>(p.z));
  }
  trace_.End();
  // The ghost's own line, so a race with the ghost shown differs from one without only here.
  const Corvel::Application::Ghosts::Ghost* ghost = controller_.ghost;
  if (ghost && ghost->Shown()) {
    const glm::vec3 g = ghost->Position();
    trace_.Begin(frame, "ghost");
    trace_.Field("step", ghost->Step());
    trace_.Field("x", static_cast<double>(g.x));
    trace_.Field("y", static_cast<double>(g.y));
    trace_.Field("z", static_cast<double>(g.z));
    trace_.End();
  }
}

void GameTrace::End(int64_t frame) {
  nlohmann::json fields{{"state", Corvel::Application::StateName(controller_.state)}};
  if (controller_.counter) {
    fields["coins"] = controller_.counter->values.currency;
    fields["level"] = controller_.counter->values.track.current;
  }
  trace_.Write(frame, "end", fields);
}

}  // namespace Rollway
