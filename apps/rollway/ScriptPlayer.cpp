#include "apps/rollway/ScriptPlayer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace Rollway {

void ScriptPlayer::Apply(int64_t frame) {
  for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_) {
    const ScriptStep& s = steps_[next_];
    using K = ScriptStep::Kind;
    switch (s.kind) {
      case K::Press:
      case K::Drag:
      case K::Release: {
        Engine::PointerEvent e;
        e.type = s.kind == K::Press  ? Engine::PointerEvent::Type::Press
                 : s.kind == K::Drag ? Engine::PointerEvent::Type::Drag
                                     : Engine::PointerEvent::Type::Release;
        e.position = {s.x, s.y};
        scene_.input().Push(e);
        break;
      }
      case K::Click:
        Click(s);
        break;
      case K::Native:
        if (native_) native_(s.message);
        else Engine::Log::Warn("script: no native side to deliver '" + s.message + "' to");
        break;
      case K::Quit:
        quit_ = true;
        break;
    }
  }
}

void ScriptPlayer::Click(const ScriptStep& step) {
  const Engine::GameObject* target = scene_.Find(step.target);
  if (!target || !target->activeInHierarchy()) {
    Engine::Log::Warn("script: frame " + std::to_string(step.frame) + ": no active object '" +
                      step.target + "' to click");
    return;
  }
  const std::optional<glm::vec2> centre = Engine::EventSystem::ScreenCenter(target);
  if (!centre) {
    Engine::Log::Warn("script: frame " + std::to_string(step.frame) + ": '" + step.target +
                      "' is not on a canvas");
    return;
  }
  scene_.input().Push({Engine::PointerEvent::Type::Press, *centre});
  scene_.input().Push({Engine::PointerEvent::Type::Release, *centre});
}

}  // namespace Rollway
