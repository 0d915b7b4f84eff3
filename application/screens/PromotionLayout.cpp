// The daily calendar's layout: a dim shade that keeps the pointer off the track, and the panel
// that slides in: the heading, the countdown of today's promotion day, the seven days (six tiles
// in two rows and the wide seventh below) each with its caption, coin and reward, the claim
// button and a close button in the panel's corner. Today's tile turns orange; a claimed day is
// dimmed and ticked.
#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/misc/DisplayPromotionCounter.h"
#include "application/misc/DisplayPromotionElement.h"
#include "application/screens/Layouts.h"
#include "application/screens/Promotion.h"
#include "application/ui/ScreenWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::SceneData {

using namespace Widgets;

namespace {

// One day's tile; its parts start switched off, the tile's state switches them on.
Misc::DisplayPromotionElement* DayTile(Engine::Scene& scene, Screens::Promotion& calendar,
                                       Engine::GameObject* panel, const ContentReader& ui,
                                       int32_t day) {
  const ContentReader place = ui["days"].At(size_t(day - 1));
  // A day may have its own look for a part (the wide seventh day), else the common one.
  auto part = [&](const std::string& key) { return place.Has(key) ? place[key] : ui[key]; };
  Engine::GameObject* object = Place(scene, "Day" + std::to_string(day), panel, place);
  auto* image = object->AddComponent<Engine::Image>();
  image->color = ui["day"].Color("color");
  auto* tile = object->AddComponent<Misc::DisplayPromotionElement>(&calendar);
  tile->index = day;
  tile->scale.onPointerDown = {0.92, 0.1};
  tile->scale.onPointerUp = {1.0, 0.1};

  // Off until the tile's state needs them; a part creates itself when it is switched on.
  auto off = [](Node* node) {
    node->gameObject()->SetActive(false);
    return node;
  };
  tile->decoration1 = off(Picture(scene, "Today", object, part("today")));
  tile->text1 =
      static_cast<Corvel::Entities::Text*>(off(Label(scene, "Caption", object, part("caption"))));
  tile->text2 = static_cast<Corvel::Entities::Text*>(
      off(Label(scene, "CaptionToday", object, part("captionToday"))));
  for (Corvel::Entities::Text* caption : {tile->text1, tile->text2})
    caption->SetData(std::vector<int32_t>{day});
  tile->coinIcon = Label(scene, "Coin", object, part("coin"));
  Label(scene, "Reward", object, part("reward"))
      ->SetData(std::vector<int32_t>{Screens::Promotion::Reward(day)});
  tile->decoration2 = off(Picture(scene, "Claimed", object, part("claimed")));
  tile->complete = off(Label(scene, "Tick", object, part("tick")));
  object->SetActive(false);
  return tile;
}

}  // namespace

void LayOutPromotion(Engine::Scene& scene, Controller& c, Screens::Promotion& promotion,
                     const ContentReader& ui) {
  Engine::GameObject* root = promotion.gameObject();
  root->AddComponent<Engine::CanvasGroup>();  // lets the pointer through while the panel leaves
  Node* shade = Picture(scene, "Shade", root, ui["shade"]);
  shade->gameObject()->GetComponent<Engine::Image>()->raycastTarget = true;

  Node* panel = Group(scene, "Panel", root, ui["panel"]);
  Engine::GameObject* box = panel->gameObject();
  box->AddComponent<Engine::CanvasGroup>();  // the whole panel fades as one
  box->GetComponent<Engine::Image>()->raycastTarget = true;
  promotion.background = panel;

  Label(scene, "Title", box, ui["title"]);
  Corvel::Entities::Text* time = Label(scene, "Countdown", box, ui["countdown"]);
  auto* countdown = time->gameObject()->AddComponent<Misc::DisplayPromotionCounter>(&promotion);
  countdown->autocreate = true;
  countdown->controller = &c;
  countdown->text = time;
  promotion.countdown = countdown;

  for (int32_t day = 1; day <= Screens::Promotion::kDays; ++day)
    promotion.elements[size_t(day - 1)] = DayTile(scene, promotion, box, ui, day);

  Node* buttons = Group(scene, "Buttons", box, ui["buttons"]);
  Screens::Promotion* p = &promotion;
  promotion.buttons.claim =
      Press(scene, "Claim", buttons->gameObject(), ui["claim"], [p] { p->OnClick(); });
  promotion.buttons.close =
      Press(scene, "Close", buttons->gameObject(), ui["close"], [p] { p->OnClose(); });

  promotion.tomorrow = Label(scene, "Tomorrow", buttons->gameObject(), ui["tomorrow"]);
  promotion.tomorrow->gameObject()->SetActive(false);

  Engine::GameObject* flight = CoinFlight(scene, root, ui["flight"]);
  promotion.ani = flight->GetComponent<Engine::Animator>();
}

}  // namespace Corvel::Application::SceneData
