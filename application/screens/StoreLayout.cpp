// The store's layout: an opaque backdrop, the title and the back control, the three tab buttons,
// and the three tabs: the free-coins video card, the item cards (shields, flies, a free fly), and
// the skin list (a masked scroll view whose content holds the pooled rows). Also reads the skin
// records from content/store.json and paints their textures.
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/content/StoreData.h"
#include "application/scene/PrefabKit.h"
#include "application/scene/SoundPrefabs.h"
#include "application/screens/Layouts.h"
#include "application/screens/Store.h"
#include "application/ui/ScreenWidgets.h"
#include "application/ui/store/Element.h"
#include "application/ui/store/SkinPainter.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Pool.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "platform/LocalizationText.h"

namespace Corvel::Application::SceneData {

using namespace Widgets;
using Reference = UI::Store::Reference;

namespace {

// Registers a skin's textures once per run: the ball's and the list's round picture, each
// painted when it is first drawn (a headless run paints none).
void Paint(Skin& skin, glm::vec2 pictureSize) {
  const std::string body = "skin." + std::to_string(skin.reference.Index);
  const std::string picture = body + ".picture";
  if (!Engine::TextureLibrary::Has(body)) {
    Engine::TextureLibrary::AddPainter(body, [look = skin.look] { return PaintSkin(look); });
    Engine::TextureLibrary::AddPainter(picture, [body] {
      const Engine::TexturePixels* pixels = Engine::TextureLibrary::Find(body);
      return pixels ? PaintPreview(*pixels) : Engine::TexturePixels{};
    });
  }
  skin.reference.body = body;
  skin.reference.sprite = Engine::Sprite::Make(picture, pictureSize, picture);
}

// A rounded plate of one colour, painted when first drawn.
Screens::Store::SpritePtr Plate(const std::string& name, glm::vec4 color, glm::vec2 size) {
  Engine::TextureLibrary::AddPainter(name, [color, size] {
    return PaintPlate(color, static_cast<int>(size.x), static_cast<int>(size.y), size.y * 0.3f);
  });
  return Engine::Sprite::Make(name, size, name);
}

glm::vec2 SizeOf(Node* node) {
  return node->gameObject()->GetComponent<Engine::RectTransform>()->sizeDelta;
}

// One row of the skin list (see UI::Store::Element): frames, card, picture, lock, price, and a
// transparent press area on top that hands drags on to the scroll view.
Engine::Prefab RowPrefab(const ContentReader& ui) {
  return {
      "store.element", [ui](Engine::Scene& s) {
        Engine::GameObject* o = Place(s, "store.element", nullptr, ui["row"]);
        auto* row = o->AddComponent<UI::Store::Element>();
        row->unSel = Picture(s, "unSel", o, ui["rowUnSel"]);
        row->sel = Picture(s, "sel", o, ui["rowSel"]);
        Picture(s, "Card", o, ui["rowCard"]);
        Label(s, "Check", row->sel->gameObject(), ui["rowCheck"]);
        row->element = Picture(s, "element", o, ui["rowPicture"]);
        row->home =
            row->element->gameObject()->GetComponent<Engine::RectTransform>()->anchoredPosition();
        row->hide = Picture(s, "hide", o, ui["rowHide"]);
        Label(s, "Lock", row->hide->gameObject(), ui["rowLock"]);
        row->actions.price.element = Picture(s, "price", o, ui["rowPrice"]);
        Label(s, "Coin", row->actions.price.element->gameObject(), ui["rowPriceIcon"]);
        row->actions.price.text =
            Label(s, "Text", row->actions.price.element->gameObject(), ui["rowPriceText"]);
        UI::Store::Element* r = row;
        Corvel::Entities::Button* press =
            Press(s, "Press", o, ui["rowPress"], [r] { r->OnAction(); });
        press->scale = {};
        press->pointerDown.push_back([r] { r->OnPointerDown(); });
        press->pointerUp.push_back([r] { r->OnPointerUp(); });
        row->audio_select = UiSound(s, "select");
        return o;
      }};
}

void LayOutTabs(Engine::Scene& scene, Screens::Store& store, Engine::GameObject* root,
                const ContentReader& ui) {
  Screens::Store* st = &store;
  Node* tabs = Group(scene, "Tabs", root, ui["tabs"]);
  Engine::GameObject* row = tabs->gameObject();
  auto& b = store.buttons;
  b.buttonStore = Press(scene, "buttonStore", row, ui["buttonStore"], [st] { st->OnTabStore(); });
  b.buttonItem = Press(scene, "buttonItem", row, ui["buttonItem"], [st] { st->OnTabItem(); });
  b.buttonBall = Press(scene, "buttonBall", row, ui["buttonBall"], [st] { st->OnTabBall(); });
  const glm::vec2 size = SizeOf(b.buttonStore);
  const glm::vec4 on = ui.Color("tabOn"), off = ui.Color("tabOff");
  // One painted plate per look, so each tab button's picture can be told apart by name.
  store.spButtonStoreOn = Plate("store.tab.store.on", on, size);
  store.spButtonStoreOff = Plate("store.tab.store.off", off, size);
  store.spButtonItemOn = Plate("store.tab.item.on", on, size);
  store.spButtonItemOff = Plate("store.tab.item.off", off, size);
  store.spButtonBallOn = Plate("store.tab.ball.on", on, size);
  store.spButtonBallOff = Plate("store.tab.ball.off", off, size);
}

void LayOutVideoTab(Engine::Scene& scene, Screens::Store& store, Engine::GameObject* root,
                    const ContentReader& ui) {
  Screens::Store* st = &store;
  store.tabStore = Group(scene, "tabStore", root, ui["tab"]);
  Node* card = Picture(scene, "Card", store.tabStore->gameObject(), ui["videoCard"]);
  Engine::GameObject* c = card->gameObject();
  Label(scene, "Title", c, ui["videoTitle"]);
  Label(scene, "Coin", c, ui["videoCoin"]);
  Label(scene, "Amount", c, ui["videoAmount"]);
  Press(scene, "Video", c, ui["videoButton"], [st] { st->OnVideo(); });
}

// A card of the ITEM tab: icon, name, pack size, the stock on hand and its button.
Corvel::Entities::Text* ItemCard(Engine::Scene& scene, const std::string& name,
                                 Engine::GameObject* tab, const ContentReader& ui,
                                 const std::string& card, const std::string& glyph,
                                 const std::string& title, const std::string& pack, int32_t price,
                                 std::function<void()> onClick) {
  Engine::GameObject* c = Picture(scene, name, tab, ui[card])->gameObject();
  Label(scene, "Icon", c, ui["itemIcon"])->SetText(glyph);
  Corvel::Entities::Text* caption = Label(scene, "Name", c, ui["itemName"]);
  caption->SetText(title);
  caption->gameObject()->AddComponent<Platform::LocalizationText>()->key = title;
  Label(scene, "Pack", c, ui["itemPack"])->SetText(pack);
  Corvel::Entities::Text* stock = Label(scene, "Stock", c, ui["itemStock"]);
  // A free item is paid with a video; the others show their price in coins.
  if (price == 0) {
    Press(scene, "Free", c, ui["itemFree"], std::move(onClick));
    return stock;
  }
  Engine::GameObject* buy = Press(scene, "Buy", c, ui["itemBuy"], std::move(onClick))->gameObject();
  Label(scene, "Coin", buy, ui["itemBuyCoin"]);
  Label(scene, "Price", buy, ui["itemBuyPrice"])->SetText(std::to_string(price));
  return stock;
}

void LayOutItemTab(Engine::Scene& scene, Controller& c, Screens::Store& store,
                   Engine::GameObject* root, const ContentReader& ui) {
  Screens::Store* st = &store;
  store.tabItem = Group(scene, "tabItem", root, ui["tab"]);
  Engine::GameObject* tab = store.tabItem->gameObject();
  store.shieldCount = ItemCard(scene, "Shield", tab, ui, "shieldCard", "\uf132", "SHIELD",
                               "x" + std::to_string(Screens::Store::kShieldPack),
                               Screens::Store::kShieldPrice, [st] { st->OnBuyShield(); });
  Corvel::Entities::Text* fly = ItemCard(scene, "Fly", tab, ui, "flyCard", "\uf072", "FLY",
                                         "x" + std::to_string(Screens::Store::kFlyPack),
                                         Screens::Store::kFlyPrice, [st] { st->OnBuyFly(); });
  Corvel::Entities::Text* freeFly = ItemCard(scene, "FreeFly", tab, ui, "freeFlyCard", "\uf072",
                                             "FLY", "x1", 0, [st] { st->OnFreeFly(); });
  if (c.counter) {
    c.counter->texts.flyStore = fly;
    c.counter->texts.flyFree = freeFly;
  }
}

void LayOutBallTab(Engine::Scene& scene, Controller& c, Screens::Store& store,
                   Engine::GameObject* root, const ContentReader& ui) {
  store.tabBall = Group(scene, "tabBall", root, ui["tab"]);
  // The view: everything below the title bar and the tabs; rows outside it are cut off.
  Engine::GameObject* view = scene.CreateObject("Scroll", store.tabBall->gameObject());
  auto* rect = view->AddComponent<Engine::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, -Screens::Store::kHeader};
  rect->SetAnchoredPosition({0.0f, -Screens::Store::kHeader * 0.5f});
  auto* catcher = view->AddComponent<Engine::Image>();
  catcher->color = glm::vec4(0.0f);  // drags between the rows still scroll
  view->AddComponent<Engine::RectMask>();
  store.scroll = view->AddComponent<Engine::ScrollRect>();

  const ContentReader list = ui["list"];
  store.columns = list.Int("columns", 1, 6);
  const glm::vec2 pitch = list["pitch"].Vec2();
  if (pitch.x < 50.0f || pitch.y < 50.0f || pitch.x > 1000.0f || pitch.y > 1000.0f)
    list["pitch"].Fail("expected two sizes from 50 to 1000");
  store.rowWidth = pitch.x;
  store.rowHeight = pitch.y;

  Engine::GameObject* content = scene.CreateObject("background", view);
  auto* contentRect = content->AddComponent<Engine::RectTransform>();
  contentRect->anchorMin = contentRect->anchorMax = {0.5f, 1.0f};
  contentRect->pivot = {0.5f, 1.0f};
  contentRect->sizeDelta = {pitch.x * static_cast<float>(store.columns), 0.0f};
  store.background = content->AddComponent<Node>();
  store.background->autocreate = true;
  store.scroll->content = contentRect;

  store.elements = AddPool(scene, c.gameObject(), RowPrefab(ui));
}

}  // namespace

void LayOutStore(Engine::Scene& scene, Controller& c, Screens::Store& store,
                 const ContentReader& ui) {
  if (store.background) return;  // laid out already
  StoreData data = LoadStoreData();
  std::vector<Skin>& skins = data.skins;
  if (c.counter) {
    c.counter->giftEvery = data.giftEvery;
    c.counter->giftCoins = data.giftCoins;
  }
  const glm::vec2 pictureSize = ui["rowPicture"]["size"].Vec2();
  store.references.clear();
  store.references.reserve(skins.size());
  for (Skin& skin : skins) {
    Paint(skin, pictureSize);
    store.references.push_back(std::move(skin.reference));
  }
  for (Reference& r : store.references) r.store = &store;

  Engine::GameObject* root = store.gameObject();
  Node* backdrop = Picture(scene, "Backdrop", root, ui["backdrop"]);
  backdrop->gameObject()->GetComponent<Engine::Image>()->raycastTarget = true;
  LayOutVideoTab(scene, store, root, ui);
  LayOutItemTab(scene, c, store, root, ui);
  LayOutBallTab(scene, c, store, root, ui);
  // The title bar over the list, so rows scrolled up pass under it.
  Label(scene, "Title", root, ui["title"]);
  LayOutTabs(scene, store, root, ui);
  Screens::Store* st = &store;
  Node* buttons = Group(scene, "Buttons", root, ui["tab"]);
  Press(scene, "Back", buttons->gameObject(), ui["back"], [st] { st->OnBack(); });
}

}  // namespace Corvel::Application::SceneData
