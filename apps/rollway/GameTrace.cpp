/*
 * Turns the controller's state and the player's progress into trace lines. A state change is
 * written either when the observer calls in or, if the state was set directly, when the end of the
 * frame finds it different from the last one noted; both ways share that note, so neither repeats
 * the other. The periodic snapshot comes after this comparison, so a change found in the same
 * frame stands before it in the trace.
 */
#include "apps/rollway/GameTrace.h"

#include <algorithm>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/entities/Character.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"

namespace Rollway {

using Corvel::Application::Controller;

void GameTrace::OnStateChanged(int32_t from, int32_t to) {
  // Noted first, so that AfterFrame finds nothing new and does not write the same change again.
  lastState_ = to;
  // The observer passes no frame number, so the line takes the one the trace holds.
  trace_.Write(trace_.currentFrame, "state",
               {{"from", Corvel::Application::StateName(static_cast<Controller::State>(from))},
                {"to", Corvel::Application::StateName(static_cast<Controller::State>(to))}});
}

void GameTrace::AfterFrame(int64_t frame) {
  // Changes through ChangeState are reported as they happen; a state written directly (the
  // finish line sets NONE) is seen at the end of its frame.
  const auto state = static_cast<int32_t>(controller_.state);
  if (state != lastState_) {
    OnStateChanged(lastState_, state);
    lastState_ = state;
  }
  // Frame 0 passes too: snapshots fall on 0, 60, 120 and so on.
  if (frame % 60 != 0) return;
  nlohmann::json fields;
  if (const Engine::GameObject* ball =
          controller_.character ? controller_.character->gameObject() : nullptr) {
    const glm::vec3 p = ball->transform().position();
    fields["x"] = p.x;
    fields["y"] = p.y;
    fields["z"] = p.z;
    fields["speed"] = controller_.character->speed;
    fields["rank"] = controller_.character->position;
  }
  if (controller_.counter) {
    fields["coins"] = controller_.counter->values.currency;
    fields["fly"] = controller_.counter->values.fly;
  }
  fields["bots"] = controller_.elements.bot ? controller_.elements.bot->Count() : 0;
  // The lowest bot in play: nothing should ever sink below the road while it waits.
  if (Corvel::Pool* bots = controller_.elements.bot) {
    float lowest = 0.0f;
    bool any = false;
    for (Corvel::Node* bot : bots->GetElements()) {
      // The pool's idle bots are left out, as their height says nothing about the race.
      if (!bot->states.create) continue;
      const float y = bot->gameObject()->transform().position().y;
      // The first bot sets the value outright: with bots at 2 and 3, a minimum taken from the
      // initial 0 would wrongly give 0.
      lowest = any ? std::min(lowest, y) : y;
      any = true;
    }
    // With no bot in play the field is left out, so a 0 is always a measured height.
    if (any) fields["botsLowest"] = lowest;
  }
  trace_.Write(frame, "snapshot", fields);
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
