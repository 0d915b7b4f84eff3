// The layouts of the two coin-gift popups, of the leaderboard panel and of the quit question.
//
// Gift popups: a full-screen backdrop (it flashes white, then stays dark and keeps the pointer off
// what lies below), a shine of rays and a soft glow behind the gift, the heading and the
// amount; the gift popup adds the video and close buttons, the coin popup its big coin. The pool
// of coin pictures for the gift's burst is made here too.
//
// Leaderboard: a dim shade, the panel with the trophy, the heading, the two records and the close
// button. The quit question: the same shade and panel, the question, and stay and quit buttons.
#include <string>

#include "application/Controller.h"
#include "application/popups/CurrencyPresent.h"
#include "application/popups/CurrencyPromotion.h"
#include "application/popups/Leaderboard.h"
#include "application/popups/Quit.h"
#include "application/screens/Layouts.h"
#include "application/ui/ScreenWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Pool.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::SceneData {

using namespace Widgets;

namespace {

struct Backdrop {
  Node* background;
  Node* shine;
  Node* glow;
};

// The backdrop, the shine and the glow, each off until the popup shows it.
Backdrop GiftBackdrop(Engine::Scene& scene, Engine::GameObject* root, const ContentReader& ui) {
  Backdrop b{};
  b.background = Picture(scene, "Background", root, ui["background"]);
  b.background->gameObject()->GetComponent<Engine::Image>()->raycastTarget = true;

  b.shine = Group(scene, "Shine", root, ui["shine"]);
  Engine::GameObject* shine = b.shine->gameObject();
  shine->AddComponent<Engine::CanvasGroup>();
  // The rays reach well past the glow: the glyph is drawn larger than its font allows.
  Corvel::Entities::Text* rays = Label(scene, "Rays", shine, ui["rays"]);
  rays->gameObject()->GetComponent<Engine::Text>()->outline = false;
  rays->gameObject()->transform().SetLocalScale(glm::vec3(ui["rays"].Float("scale", 0.1f, 4.0f)));

  b.glow = Group(scene, "Glow", root, ui["glow"]);
  b.glow->gameObject()->AddComponent<Engine::CanvasGroup>();
  Label(scene, "Halo", b.glow->gameObject(), ui["halo"])
      ->gameObject()
      ->GetComponent<Engine::Text>()
      ->outline = false;
  for (Node* part : {b.background, b.shine, b.glow}) part->gameObject()->SetActive(false);
  return b;
}

Pool* CoinPicturePool(Engine::Scene& scene, const ContentReader& entry) {
  const glm::vec2 size = entry["size"].Vec2();
  const std::string glyph = entry.String("text");
  const int font = entry.Int("font", 8, 400);
  const glm::vec4 color = entry.Color("color");
  Engine::Prefab prefab{"currency", [size, glyph, font, color](Engine::Scene& s) {
                          Engine::GameObject* object = s.CreateObject("Coin");
                          auto* rect = object->AddComponent<Engine::RectTransform>();
                          rect->sizeDelta = size;
                          auto* text = object->AddComponent<Engine::Text>();
                          text->text = glyph;
                          text->fontSize = font;
                          text->color = color;
                          text->outline = true;
                          text->outlineColor = {0.35f, 0.2f, 0.0f, 0.8f};
                          object->AddComponent<Node>();
                          return object;
                        }};
  Engine::GameObject* holder = scene.CreateObject("CurrencyPool");
  return holder->AddComponent<Pool>(std::move(prefab));
}

}  // namespace

void LayOutCurrencyPresent(Engine::Scene& scene, Controller& c, Popups::CurrencyPresent& present,
                           const ContentReader& ui) {
  Engine::GameObject* root = present.gameObject();
  const Backdrop b = GiftBackdrop(scene, root, ui);
  present.background = b.background;
  present.decoration1 = b.shine;
  present.decoration2 = b.glow;
  Label(scene, "Gift", b.glow->gameObject(), ui["gift"]);
  Label(scene, "Title", root, ui["title"]);
  present.texts.currency = Label(scene, "Amount", root, ui["amount"]);
  Popups::CurrencyPresent* p = &present;
  present.buttons.action = Press(scene, "Video", root, ui["action"], [p] { p->OnAction(); });
  present.buttons.close = Press(scene, "Close", root, ui["close"], [p] { p->OnClose(); });
  for (Corvel::Entities::Button* button : {present.buttons.action, present.buttons.close}) {
    button->gameObject()->AddComponent<Engine::CanvasGroup>();  // fades keep the button's colours
    button->gameObject()->SetActive(false);
  }
  present.audio.action = CoinSound(scene, root);
  if (!c.elements.currency) c.elements.currency = CoinPicturePool(scene, ui["burstCoin"]);
}

void LayOutCurrencyPromotion(Engine::Scene& scene, Popups::CurrencyPromotion& promotion,
                             const ContentReader& ui) {
  Engine::GameObject* root = promotion.gameObject();
  const Backdrop b = GiftBackdrop(scene, root, ui);
  promotion.background = b.background;
  promotion.decoration1 = b.shine;
  promotion.decoration2 = b.glow;
  promotion.currency = Label(scene, "Coin", root, ui["coin"]);
  promotion.currency->gameObject()->SetActive(false);
  Label(scene, "Title", root, ui["rewardTitle"]);
  promotion.text = Label(scene, "Amount", root, ui["amount"]);
  promotion.audio.action = CoinSound(scene, root);
}

namespace {

// The shade that keeps the pointer off what lies under a panel popup, and the panel itself.
Engine::GameObject* PanelOverShade(Engine::Scene& scene, Popups::PanelPopup& popup,
                                   const ContentReader& ui) {
  Engine::GameObject* root = popup.gameObject();
  root->AddComponent<Engine::CanvasGroup>();  // the whole panel fades as one
  Node* shade = Picture(scene, "Shade", root, ui["shade"]);
  shade->gameObject()->GetComponent<Engine::Image>()->raycastTarget = true;
  popup.panel = Group(scene, "Panel", root, ui["panel"]);
  Engine::GameObject* panel = popup.panel->gameObject();
  panel->GetComponent<Engine::Image>()->raycastTarget = true;
  return panel;
}

}  // namespace

void LayOutLeaderboard(Engine::Scene& scene, Popups::Leaderboard& board, const ContentReader& ui) {
  Engine::GameObject* panel = PanelOverShade(scene, board, ui);
  Label(scene, "Trophy", panel, ui["trophy"]);
  Label(scene, "Title", panel, ui["title"]);
  Node* distance = Group(scene, "Distance", panel, ui["distanceBox"]);
  Label(scene, "Caption", distance->gameObject(), ui["distanceCaption"]);
  board.distance = Label(scene, "Value", distance->gameObject(), ui["value"]);
  Node* level = Group(scene, "Level", panel, ui["levelBox"]);
  Label(scene, "Caption", level->gameObject(), ui["levelCaption"]);
  board.level = Label(scene, "Value", level->gameObject(), ui["value"]);
  Popups::Leaderboard* l = &board;
  board.close = Press(scene, "Close", panel, ui["close"], [l] { l->OnClose(); });
  board.controls = {board.close};
}

void LayOutQuit(Engine::Scene& scene, Popups::Quit& quit, const ContentReader& ui) {
  Engine::GameObject* panel = PanelOverShade(scene, quit, ui);
  Label(scene, "Title", panel, ui["title"]);
  Popups::Quit* q = &quit;
  quit.stay = Press(scene, "Stay", panel, ui["stay"], [q] { q->OnStay(); });
  quit.quit = Press(scene, "Quit", panel, ui["quit"], [q] { q->OnQuit(); });
  quit.controls = {quit.stay, quit.quit};
}

}  // namespace Corvel::Application::SceneData
