#include "application/ui/Focus.h"

#include <vector>

#include "application/Control.h"
#include "application/Controller.h"
#include "application/content/Content.h"
#include "application/popups/CurrencyPresent.h"
#include "application/popups/CurrencyPromotion.h"
#include "application/popups/Leaderboard.h"
#include "application/popups/More.h"
#include "application/popups/Quit.h"
#include "application/screens/Finish.h"
#include "application/screens/Menu.h"
#include "application/screens/Pause.h"
#include "application/screens/Promotion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/RectTransform.h"
#include "framework/Motion.h"

namespace Corvel::Application::UI {

namespace {

bool Shown(const Node* node) { return node && node->states.create; }

// A bar along one edge of its parent, `inset` canvas units in from it, `width` thick.
void Bar(Engine::Scene& scene, Engine::GameObject* parent, int edge, float inset, float width,
         glm::vec4 color) {
  Engine::GameObject* o = scene.CreateObject("Edge" + std::to_string(edge), parent);
  auto* rect = o->AddComponent<Engine::RectTransform>();
  const bool across = edge < 2;                             // top and bottom run across
  const float side = edge == 0 || edge == 2 ? 1.0f : 0.0f;  // top / right: 1
  if (across) {
    rect->anchorMin = {0.0f, side};
    rect->anchorMax = {1.0f, side};
    rect->pivot = {0.5f, side};
    rect->sizeDelta = {-2.0f * inset, width};
    rect->SetAnchoredPosition({0.0f, side > 0.0f ? -inset : inset});
  } else {
    rect->anchorMin = {side, 0.0f};
    rect->anchorMax = {side, 1.0f};
    rect->pivot = {side, 0.5f};
    rect->sizeDelta = {width, -2.0f * inset};
    rect->SetAnchoredPosition({side > 0.0f ? -inset : inset, 0.0f});
  }
  auto* image = o->AddComponent<Engine::Image>();
  image->color = color;
  image->raycastTarget = false;
}

Engine::FocusStop* StopOn(const Node* node) {
  if (!node) return nullptr;
  Engine::GameObject* o = node->gameObject();
  auto* stop = o->GetComponent<Engine::FocusStop>();
  return stop ? stop : o->AddComponent<Engine::FocusStop>();
}

}  // namespace

Focus* Focus::Build(Engine::Scene& scene, Controller& c, Engine::GameObject* canvas,
                    const SceneData::ContentReader& entry) {
  if (c.focus) return c.focus;  // built already
  Engine::GameObject* ring = scene.CreateObject("FocusRing", canvas);
  ring->AddComponent<Engine::RectTransform>();
  const glm::vec4 color = entry.Color("color");
  const glm::vec4 edge = entry.Color("edge");
  const float width = entry.Float("width", 2.0f, 40.0f);
  const float line = entry.Float("edgeWidth", 0.0f, 10.0f);
  // The dark edge outside and inside the bright band, so the ring shows on light and dark alike.
  for (int side = 0; side < 4; ++side) Bar(scene, ring, side, 0.0f, width + 2.0f * line, edge);
  for (int side = 0; side < 4; ++side) Bar(scene, ring, side, line, width, color);
  ring->SetActive(false);

  auto* focus = scene.CreateObject("Focus", c.gameObject())->AddComponent<Focus>();
  focus->controller = &c;
  focus->autocreate = true;
  focus->ring = ring;
  c.focus = focus;
  if (!Engine::KeyFocus::Of(scene)) scene.AddSystem<Engine::KeyFocus>(scene);
  Engine::KeyFocus* keys = Engine::KeyFocus::Of(scene);
  keys->indicator = ring;
  keys->margin = entry.Float("margin", 0.0f, 40.0f);
  return focus;
}

void Focus::OnStart() {
  Entity::OnStart();
  // The player's less-motion setting, as stored, from the first frame on.
  Motion::Reload();
  if (!controller) return;
  Controller& c = *controller;
  // "Tap to play": a stop over the play area, the one the menu starts on.
  if (c.screens.menu && c.control)
    if (Engine::FocusStop* hint = StopOn(c.screens.menu->hint)) {
      hint->surface = c.control->gameObject();
      hint->preferred = true;
    }
  // What each screen starts on when it is not its first button: the calendar's claim, the
  // results' next race or restart, and staying in the game.
  std::vector<const Node*> preferred;
  if (c.screens.promotion) preferred.push_back(c.screens.promotion->buttons.claim);
  if (c.screens.finish)
    preferred.insert(preferred.end(),
                     {c.screens.finish->buttons.start, c.screens.finish->buttons.restart});
  if (c.popups.quit) preferred.push_back(c.popups.quit->stay);
  for (const Node* node : preferred)
    if (Engine::FocusStop* stop = StopOn(node)) stop->preferred = true;
}

bool Focus::Navigating() const {
  if (!controller) return true;
  const Controller::Popups& p = controller->popups;
  if (Shown(p.more) || Shown(p.present) || Shown(p.promotion) || Shown(p.leaderboard) ||
      Shown(p.quit))
    return true;
  if (controller->state != Controller::State::GAME) return true;
  return controller->screens.pause && controller->screens.pause->paused();
}

void Focus::Tick() {
  Entity::Tick();
  if (Engine::Scene* scene = gameObject()->scene())
    if (Engine::KeyFocus* keys = Engine::KeyFocus::Of(*scene)) keys->active = Navigating();
}

}  // namespace Corvel::Application::UI
