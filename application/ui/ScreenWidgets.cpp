/*
 * Builds scene objects out of content entries. Place creates the object and its rectangle, and the
 * other builders start from it, adding images, texts and nodes on top. The three button builders
 * share MakePress and differ in the component type they give it. The rectangle has to be sized
 * first, because shapes, icons and captions are measured from its sizeDelta. Absent optional keys
 * fall back to defaults, while a pair outside its range is reported through the entry's reader.
 */
#include "application/ui/ScreenWidgets.h"

#include <algorithm>
#include <utility>

#include "application/ui/Application.h"
#include "application/ui/store/SkinPainter.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/app/Button.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "platform/LocalizationText.h"

namespace Corvel::Application::SceneData::Widgets {

namespace {

constexpr float kMaxUnits = 4000.0f;  // beyond any sensible canvas offset or size

// Both limits are inclusive and apply to each number separately. An absent key returns the
// fallback without checking it, and a bad value is reported on the key's own node rather than on
// the whole entry.
glm::vec2 Pair(const ContentReader& entry, const std::string& key, glm::vec2 fallback, float min,
               float max) {
  if (!entry.Has(key)) return fallback;
  const ContentReader node = entry[key];
  const glm::vec2 v = node.Vec2();
  if (v.x < min || v.x > max || v.y < min || v.y > max)
    node.Fail("expected two numbers from " + std::to_string(min) + " to " + std::to_string(max));
  return v;
}

glm::vec4 Tint(const ContentReader& entry, glm::vec4 fallback) {
  return entry.Has("color") ? entry.Color("color") : fallback;
}

// How a text fits its box: "wrap" breaks it into lines, "minFont" is the floor of its shrinking.
// "align" ("left", "center" or "right") places the lines in the box.
void Fitting(const ContentReader& entry, Engine::Text& text) {
  // Assigned either way, so an entry without "wrap" turns wrapping off, whereas an absent
  // "minFont" or "align" leaves the text component's own setting alone.
  text.wrap = entry.Has("wrap") && entry.Bool("wrap");
  if (entry.Has("minFont")) text.minFontSize = entry.Int("minFont", 6, 400);
  if (!entry.Has("align")) return;
  const std::string align = entry.String("align");
  if (align == "left")
    text.alignment = Engine::TextAnchor::MiddleLeft;
  else if (align == "right")
    text.alignment = Engine::TextAnchor::MiddleRight;
  else if (align == "center")
    text.alignment = Engine::TextAnchor::MiddleCenter;
  else
    entry["align"].Fail("expected \"left\", \"center\" or \"right\"");
}

// The entry's texture ("circle", "rounded", or one the game painted) on the image. A rounded
// plate is painted for its own size (at half the canvas units), so its corners stay round however
// wide it is; it is painted when first drawn (a headless run paints none).
void Shape(Engine::Image* image, const ContentReader& entry, glm::vec2 size) {
  if (!entry.Has("texture")) return;
  std::string texture = entry.String("texture");
  // A 300 by 100 entry gives a plate of 150 by 50. When either side is under 8 units, as with a
  // stretched entry whose sizeDelta is zero, the name "rounded" is passed on unchanged.
  if (texture == "rounded" && size.x >= 8.0f && size.y >= 8.0f) {
    const int w = static_cast<int>(size.x * 0.5f), h = static_cast<int>(size.y * 0.5f);
    // The name carries the halved size, so elements whose sizes truncate to the same numbers share
    // one painter: widths 300 and 301 both give 150.
    texture = "plate." + std::to_string(w) + "x" + std::to_string(h);
    if (!Engine::TextureLibrary::Has(texture))
      Engine::TextureLibrary::AddPainter(texture, [w, h] {
        // Painted white so that the image's own color tints it. The last argument is 30% of the
        // shorter side, capped at 22: a 150 by 50 plate gets 15, a 150 by 100 one gets 22 instead
        // of 30. The painter runs later, which is why w and h are captured by value.
        return PaintPlate(glm::vec4(1.0f), w, h, std::min(std::min(w, h) * 0.3f, 22.0f));
      });
  }
  image->sprite = Engine::Sprite::Make(texture, size, texture);
}

// T is the button component to attach; it must offer autocreate, scale and pointerClick as the
// game's buttons do. The "Icon" and "Label" children exist only when the entry has the matching
// key, and IconPress relies on the name "Icon" to find its child again.
template <typename T>
T* MakePress(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
             const ContentReader& entry, std::function<void()> onClick) {
  Engine::GameObject* object = Place(scene, name, parent, entry);
  auto* image = object->AddComponent<Engine::Image>();
  image->color = Tint(entry, glm::vec4(1.0f));
  const glm::vec2 size = object->GetComponent<Engine::RectTransform>()->sizeDelta;
  Shape(image, entry, size);
  auto* button = object->AddComponent<T>();
  button->autocreate = true;
  button->scale.onPointerDown = {0.9, 0.1};
  button->scale.onPointerUp = {1.0, 0.1};
  // An empty function is left out of the handlers, since calling an empty std::function throws.
  if (onClick) button->pointerClick.push_back(std::move(onClick));
  const bool both = entry.Has("icon") && entry.Has("text");
  // With both, the icon sits on the left and the caption fills the rest but a margin on the
  // right, so a long translation shrinks inside the button instead of reaching its edge.
  const float margin = both ? size.y * 0.2f : 0.0f;
  if (entry.Has("icon")) {
    Engine::GameObject* icon = scene.CreateObject("Icon", object);
    auto* rect = icon->AddComponent<Engine::RectTransform>();
    // Beside a caption the icon gets a square as high as the button. On a 300 by 100 button that
    // is 100 wide, shifted by -(300 - 100) / 2 = -100 from the middle, so it covers -150 to -50
    // and touches the left edge.
    rect->sizeDelta = both ? glm::vec2(size.y, size.y) : size;
    if (both) rect->SetAnchoredPosition({-(size.x - size.y) / 2.0f, 0.0f});
    auto* glyph = icon->AddComponent<Engine::Text>();
    glyph->text = entry.String("icon");
    glyph->fontSize = int(size.y * 0.5f);
    glyph->color =
        entry.Has("textColor") ? entry.Color("textColor") : glm::vec4(0.15f, 0.15f, 0.2f, 1.0f);
  }
  if (entry.Has("text")) {
    Engine::GameObject* caption = scene.CreateObject("Label", object);
    auto* rect = caption->AddComponent<Engine::RectTransform>();
    // On the same 300 by 100 button the margin is 20, so the caption is 300 - 100 - 20 = 180 wide.
    // Its shift of (100 - 20) / 2 = 40 makes it cover -50 to 130: it begins where the icon ends
    // and stops 20 short of the right edge.
    rect->sizeDelta = both ? glm::vec2(size.x - size.y - margin, size.y) : size;
    if (both) rect->SetAnchoredPosition({(size.y - margin) / 2.0f, 0.0f});
    auto* text = caption->AddComponent<Engine::Text>();
    text->text = entry.String("text");
    text->fontSize = entry.Has("font") ? entry.Int("font", 8, 400) : int(size.y * 0.4f);
    text->color =
        entry.Has("textColor") ? entry.Color("textColor") : glm::vec4(0.15f, 0.15f, 0.2f, 1.0f);
    Fitting(entry, *text);
    // The caption's own words are the localization key, so editing the entry's text also changes
    // which translation is looked up. This happens for every caption, without the "key" flag that
    // Label asks for.
    caption->AddComponent<Platform::LocalizationText>()->key = text->text;
  }
  return button;
}

}  // namespace

Engine::GameObject* Place(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
                          const ContentReader& entry) {
  Engine::GameObject* object = scene.CreateObject(name, parent);
  auto* rect = object->AddComponent<Engine::RectTransform>();
  if (entry.Has("stretch") && entry.Bool("stretch")) {
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    // With the anchors on the parent's corners, sizeDelta is the difference from the parent's
    // size, so zero is an exact fit. The early return means anchor and pivot are not read either.
    rect->sizeDelta = {0.0f, 0.0f};
    return object;
  }
  const glm::vec2 anchor = Pair(entry, "anchor", glm::vec2(0.5f), 0.0f, 1.0f);
  rect->anchorMin = rect->anchorMax = anchor;
  // With anchor {0.5, 1} and no pivot, the element's top middle sits on the parent's top middle,
  // and a pos of {0, -20} leaves a gap of 20 units above it.
  rect->pivot = Pair(entry, "pivot", anchor, 0.0f, 1.0f);
  rect->sizeDelta = Pair(entry, "size", glm::vec2(100.0f), 0.0f, kMaxUnits);
  rect->SetAnchoredPosition(Pair(entry, "pos", glm::vec2(0.0f), -kMaxUnits, kMaxUnits));
  return object;
}

Node* Group(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
            const ContentReader& entry) {
  Engine::GameObject* object = Place(scene, name, parent, entry);
  if (entry.Has("color")) {
    auto* image = object->AddComponent<Engine::Image>();
    image->color = entry.Color("color");
    // The backdrop must not catch the pointer, or it would take presses meant for whatever lies
    // behind it.
    image->raycastTarget = false;
  }
  Node* node = object->AddComponent<Node>();
  node->autocreate = true;
  return node;
}

Node* Picture(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
              const ContentReader& entry, const std::string& fill) {
  Engine::GameObject* object = Place(scene, name, parent, entry);
  auto* image = object->AddComponent<Engine::Image>();
  image->color = Tint(entry, glm::vec4(1.0f));
  image->raycastTarget = false;
  Shape(image, entry, object->GetComponent<Engine::RectTransform>()->sizeDelta);
  // An empty name leaves an ordinary image drawn whole. Any name other than "radial" is taken as
  // horizontal, so a misspelt one is not reported.
  if (!fill.empty()) {
    image->type = Engine::Image::Type::Filled;
    image->fillMethod = fill == "radial" ? Engine::Image::FillMethod::Radial360
                                         : Engine::Image::FillMethod::Horizontal;
    image->fillOrigin = fill == "radial" ? 2 : 0;  // a gauge runs from the top
    image->SetFillAmount(0.0f);
  }
  Node* node = object->AddComponent<Node>();
  node->autocreate = true;
  return node;
}

Corvel::Entities::Text* Label(Engine::Scene& scene, const std::string& name,
                              Engine::GameObject* parent, const ContentReader& entry) {
  Engine::GameObject* object = Place(scene, name, parent, entry);
  auto* text = object->AddComponent<Engine::Text>();
  text->color = Tint(entry, glm::vec4(1.0f));
  text->fontSize = entry.Has("font") ? entry.Int("font", 8, 400) : 40;
  text->outline = true;
  text->outlineColor = {0.0f, 0.0f, 0.0f, 0.6f};
  Fitting(entry, *text);
  // The same string becomes the text drawn at first and the template kept in the label's
  // parameter, so the two start out equal.
  const std::string parameter = entry.Has("text") ? entry.String("text") : "^1";
  text->text = parameter;
  auto* label = object->AddComponent<Corvel::Entities::Text>();
  label->autocreate = true;
  label->parameter = parameter;
  // Localization is opt-in here: without the flag the template is used as written, which suits
  // labels that hold nothing but a value.
  if (entry.Has("key") && entry.Bool("key"))
    object->AddComponent<Platform::LocalizationText>()->key = parameter;
  return label;
}

Corvel::Entities::Button* Press(Engine::Scene& scene, const std::string& name,
                                Engine::GameObject* parent, const ContentReader& entry,
                                std::function<void()> onClick) {
  return MakePress<Corvel::Entities::Button>(scene, name, parent, entry, std::move(onClick));
}

// The platform is asked to open the application only after onClick has run. Neither id nor bundle
// is read from the entry, so the caller has to set both on the returned button.
UI::Application* AppPress(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
                          const ContentReader& entry, std::function<void()> onClick) {
  return MakePress<UI::Application>(scene, name, parent, entry, std::move(onClick));
}

UI::Button* IconPress(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
                      const ContentReader& entry, std::function<void()> onClick) {
  auto* button = MakePress<UI::Button>(scene, name, parent, entry, std::move(onClick));
  // Finds the child MakePress created under this name; renaming it there would leave button->icon
  // unassigned, as it is for an entry without an icon.
  if (Engine::GameObject* icon = button->gameObject()->Find("Icon")) {
    Node* node = icon->AddComponent<Node>();
    node->autocreate = true;
    button->icon = node;
  }
  return button;
}

}  // namespace Corvel::Application::SceneData::Widgets
