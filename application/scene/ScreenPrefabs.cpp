#include "application/scene/ScreenPrefabs.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/content/Content.h"
#include "application/popups/More.h"
#include "application/scene/SoundPrefabs.h"
#include "application/screens/Finish.h"
#include "application/screens/Game.h"
#include "application/screens/Layouts.h"
#include "application/screens/Menu.h"
#include "application/screens/Msg.h"
#include "application/screens/Pause.h"
#include "application/screens/Revive.h"
#include "application/screens/Store.h"
#include "application/screens/Task.h"
#include "application/ui/Focus.h"
#include "application/ui/ScreenWidgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Maths.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Helpers.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "framework/popups/Popup.h"

namespace Corvel::Application::SceneData {

namespace {

// content/ui.json:
//   canvas: referenceResolution [w, h] (used only when no canvas exists yet);
//   game, finish, revive, task, msg, menu, store, more, promotion, gift, leaderboard, quit: the
//   entries of each screen's pieces (ScreenWidgets.h);
//   msg.autoHide: seconds a message stays up (0: until tapped).

Engine::GameObject* FindCanvas(Engine::Scene& scene, const ContentReader& ui) {
  // An existing canvas is used as it stands; the reference resolution is then neither read nor
  // checked.
  if (Engine::GameObject* canvas = scene.Find("Canvas")) return canvas;
  Engine::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Engine::RectTransform>();
  const glm::vec2 reference = ui["canvas"]["referenceResolution"].Vec2();
  if (reference.x <= 0.0f || reference.y <= 0.0f)
    ui["canvas"]["referenceResolution"].Fail("expected two positive sizes");
  canvas->AddComponent<Engine::Canvas>()->referenceResolution = reference;
  return canvas;
}

// The registered screen, or a new one filling the canvas (made with `args`).
template <typename T, typename... Args>
T* Panel(Engine::Scene& scene, T*& slot, const std::string& name, Engine::GameObject* canvas,
         Controller& c, Args&&... args) {
  if (!slot) {
    Engine::GameObject* object = scene.CreateObject(name, canvas);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    slot = object->AddComponent<T>(std::forward<Args>(args)...);
  }
  slot->controller = &c;
  return slot;
}

// Back to front: race display, results, revive, the other screens (menu, store, ...), the coin
// overlay, popups and the pause overlay, the banner. Objects of the same rank keep their order.
void Arrange(Engine::GameObject* canvas, const Controller& c) {
  // Registry entries may be null, which the inner test treats as no match. An object that matches
  // nothing gets 2, between the results and the coin overlay.
  auto rank = [&c](const Engine::GameObject* o) {
    auto is = [o](const Node* n) { return n && n->gameObject() == o; };
    if (is(c.screens.game)) return 0;
    if (is(c.screens.finish) || is(c.screens.revive)) return 1;
    if (is(c.screens.task)) return 3;
    if (is(c.screens.msgUi)) return 5;
    if (is(c.screens.pause)) return 4;
    if (o->GetComponent<Corvel::Popups::Popup>()) return 4;
    return 2;
  };
  // This must be a copy, because the loop below changes the canvas's child list while walking this
  // one. Children with ranks 5, 0, 2 come out as 0, 2, 5.
  std::vector<Engine::GameObject*> order = canvas->children();
  std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) { return rank(a) < rank(b); });
  // When the order is already right, no child is detached at all.
  if (order == canvas->children()) return;
  for (Engine::GameObject* child : order) {
    // Relies on a reattached child going to the end of the list, so that after the full pass the
    // children stand in sorted order.
    child->SetParent(nullptr);
    child->SetParent(canvas);
  }
}

void LayOutTask(Engine::Scene& scene, Controller& c, Screens::Task& task, const ContentReader& ui) {
  Engine::GameObject* root = task.gameObject();
  Node* coins = Widgets::Group(scene, "Coins", root, ui["coins"]);
  Widgets::Label(scene, "Icon", coins->gameObject(), ui["coinIcon"]);
  // Each coin taken bumps the counter and flashes a sparkle over its coin.
  task.coins = coins;
  task.sparkle = Widgets::Label(scene, "Sparkle", coins->gameObject(), ui["coinSparkle"]);
  // A flash of light: no outline, which would stay dark while the star fades.
  task.sparkle->gameObject()->GetComponent<Engine::Text>()->outline = false;
  task.sparkle->gameObject()->SetActive(false);
  const ContentReader bump = ui["coinBump"];
  task.bumpScale = bump.Float("scale", 1.0f, 3.0f);
  task.bumpTime = bump.Float("time", 0.05f, 2.0f);
  task.sparkleScale = bump.Float("sparkleScale", 0.5f, 5.0f);
  task.sparkleTime = bump.Float("sparkleTime", 0.05f, 2.0f);
  Corvel::Entities::Text* value =
      Widgets::Label(scene, "Value", coins->gameObject(), ui["coinValue"]);
  if (c.counter) {
    // A label made earlier for the counter steps aside for this one.
    if (Corvel::Entities::Text* old = c.counter->texts.currencyGame)
      old->gameObject()->SetActive(false);
    c.counter->texts.currencyGame = value;
  }
  Engine::GameObject* flight = CoinFlight(scene, root, ui["flight"]);
  task.ani = flight->GetComponent<Engine::Animator>();
  task.coinSound = CoinSound(scene, root);
}

void LayOutMsg(Engine::Scene& scene, Screens::Msg& msg, const ContentReader& ui) {
  msg.autoHide = ui.Float("autoHide", 0.0f, 60.0f);
  Screens::Msg* banner = &msg;
  Corvel::Entities::Button* bg =
      Widgets::Press(scene, "Banner", msg.gameObject(), ui["banner"], [banner] { banner->Hide(); });
  bg->scale = {};  // a tap dismisses it; no press animation
  msg.imgBg = bg;
  msg.place = Helpers::GetPosition(bg);
  msg.storePlace = ui["storePos"].Vec2();
  msg.racePlace = ui["racePos"].Vec2();
  msg.txtMsg = Widgets::Label(scene, "Text", bg->gameObject(), ui["text"]);
  msg.errorSound = UiSound(scene, "error");
}

}  // namespace

Engine::GameObject* CoinFlight(Engine::Scene& scene, Engine::GameObject* parent,
                               const ContentReader& entry) {
  Engine::GameObject* flight = scene.CreateObject("CoinFlight", parent);
  auto* rect = flight->AddComponent<Engine::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, 0.0f};
  const int count = entry.Int("count", 1, 20);
  const float time = entry.Float("time", 0.1f, 10.0f);
  const float spread = entry.Float("spread", 0.0f, 400.0f);
  const glm::vec2 target = entry["target"].Vec2();  // from the top right corner
  std::vector<Engine::GameObject*> coins;
  for (int i = 0; i < count; ++i) {
    Engine::GameObject* coin =
        Widgets::Place(scene, "Coin" + std::to_string(i), flight, entry["coin"]);
    auto* glyph = coin->AddComponent<Engine::Text>();
    glyph->text = entry.String("glyph");
    glyph->fontSize = entry.Int("font", 8, 400);
    glyph->color = entry.Color("color");
    coin->SetActive(false);
    coins.push_back(coin);
  }
  auto* animator = flight->AddComponent<Engine::Animator>();
  // Each coin starts a little after the one before from its own spot around the middle, and
  // eases into the counter; the last lands as the clip ends.
  animator->AddClip(
      Screens::Task::kAniPlay, time,
      [coins, rect, time, spread, target](float t) {
        const Engine::Rect area = rect->rect();
        const glm::vec2 end{area.width() / 2.0f + target.x, area.height() / 2.0f + target.y};
        const float stagger = coins.size() > 1 ? 0.3f / float(coins.size() - 1) : 0.0f;
        for (size_t i = 0; i < coins.size(); ++i) {
          const float u = std::clamp((t - stagger * float(i)) / 0.7f, 0.0f, 1.0f);
          const bool flying = t < 1.0f && u < 1.0f;
          if (coins[i]->activeSelf() != flying) coins[i]->SetActive(flying);
          if (!flying) continue;
          const float angle = 2.399963f * float(i);  // golden angle: an even scatter
          const glm::vec2 start{Engine::Maths::Cos(angle) * spread,
                                Engine::Maths::Sin(angle) * spread};
          const float e = u * u * (3.0f - 2.0f * u);
          coins[i]->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(start +
                                                                               (end - start) * e);
        }
        (void)time;
      },
      false);
  return flight;
}

Engine::AudioSource* CoinSound(Engine::Scene& scene, Engine::GameObject* parent) {
  return AddGameSound(scene, parent, "reward", "CoinSound");
}

void BuildScreens(Engine::Scene& scene, Controller& c) {
  const ContentReader ui = ContentReader::Load("ui");
  Engine::GameObject* canvas = FindCanvas(scene, ui);
  AddButtonSounds(scene);
  Controller::Screens& s = c.screens;
  Screens::Game* game = Panel(scene, s.game, "Game", canvas, c);
  Screens::Finish* finish = Panel(scene, s.finish, "Finish", canvas, c);
  Screens::Revive* revive = Panel(scene, s.revive, "Revive", canvas, c);
  Screens::Task* task = Panel(scene, s.task, "Task", canvas, c, c.counter);
  Screens::Msg* msg = Panel(scene, s.msgUi, "Msg", canvas, c);
  Screens::Pause* pause = Panel(scene, s.pause, "Pause", canvas, c);
  for (Node* faded : {static_cast<Node*>(finish), static_cast<Node*>(revive)})
    if (!faded->gameObject()->GetComponent<Engine::CanvasGroup>())
      faded->gameObject()->AddComponent<Engine::CanvasGroup>();
  LayOutGame(scene, c, *game, ui["game"]);
  LayOutFinish(scene, *finish, ui["finish"]);
  LayOutRevive(scene, *revive, ui["revive"]);
  revive->selectSound = UiSound(scene, "select");
  LayOutTask(scene, c, *task, ui["task"]);
  LayOutMsg(scene, *msg, ui["msg"]);
  LayOutMenu(scene, *Panel(scene, s.menu, "Menu", canvas, c), ui["menu"]);
  LayOutStore(scene, c, *Panel(scene, s.store, "Store", canvas, c), ui["store"]);
  LayOutMore(scene, *Panel(scene, c.popups.more, "More", canvas, c), ui["more"]);
  LayOutPause(scene, *pause, ui["pause"]);
  // The calendar, the gift popups and the leaderboard panel are made with the menu's screens.
  if (s.promotion) LayOutPromotion(scene, c, *s.promotion, ui["promotion"]);
  if (c.popups.present) LayOutCurrencyPresent(scene, c, *c.popups.present, ui["gift"]);
  if (c.popups.promotion) LayOutCurrencyPromotion(scene, *c.popups.promotion, ui["gift"]);
  if (c.popups.leaderboard) LayOutLeaderboard(scene, *c.popups.leaderboard, ui["leaderboard"]);
  if (c.popups.quit) LayOutQuit(scene, *c.popups.quit, ui["quit"]);
  Arrange(canvas, c);
  // The ring round the button the keys focus: over everything.
  UI::Focus::Build(scene, c, canvas, ui["focus"]);
}

}  // namespace Corvel::Application::SceneData
