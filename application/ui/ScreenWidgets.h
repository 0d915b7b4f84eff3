#pragma once
// The pieces the screen layouts are made of, each placed from one entry of content/ui.json:
//   {"anchor": [ax, ay], "pivot": [px, py], "pos": [x, y], "size": [w, h], "stretch": false,
//    "color": [r, g, b, a], "font": 40, "text": "LEVEL ^1", "key": true, "icon": "\uf04b",
//    "wrap": false, "minFont": 20, "align": "center"}
// anchor: the point of the parent rectangle the element hangs from (fractions, default the
// middle); pivot: the element's own point placed there (default: the anchor, so an element
// anchored to the top edge hangs below it); pos: the offset in canvas units; size: width and
// height; stretch: fill the parent instead (pos and size then ignored). color tints images and
// texts; font is the text height in canvas units; text is the label's template, looked up in the
// localization when key is true; icon is a glyph of the icon font shown on a button; texture
// gives a picture or a button the named texture ("circle", "rounded", or one painted in code). A
// text too large for its box is set smaller, down to minFont (default half of font); with wrap it
// is first broken into lines.
#include <functional>
#include <string>

#include "application/content/Content.h"
#include "engine/scene/Scene.h"

namespace Engine {
class Image;
}

namespace Corvel {
class Node;
namespace Entities {
class Button;
class Text;
}  // namespace Entities
}  // namespace Corvel

namespace Corvel::Application::UI {
class Application;
class Button;
}  // namespace Corvel::Application::UI

namespace Corvel::Application::SceneData::Widgets {

// An object with a rectangle placed from `entry`.
Engine::GameObject* Place(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
                          const ContentReader& entry);
// A group node (created at start), with a backdrop image when the entry has a colour.
Node* Group(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
            const ContentReader& entry);
// A picture that the pointer passes through; `fill` makes it a filled image ("horizontal" or
// "radial") starting empty.
Node* Picture(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
              const ContentReader& entry, const std::string& fill = {});
// A text label with an outline; its template is the entry's text ("^1" when absent).
Corvel::Entities::Text* Label(Engine::Scene& scene, const std::string& name,
                              Engine::GameObject* parent, const ContentReader& entry);
// A button that shrinks while pressed and calls `onClick` when clicked; its caption (the
// entry's text, localized) and icon are children "Label" and "Icon".
Corvel::Entities::Button* Press(Engine::Scene& scene, const std::string& name,
                                Engine::GameObject* parent, const ContentReader& entry,
                                std::function<void()> onClick);
// A button that opens another application (UI::Application), with the same look.
UI::Application* AppPress(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
                          const ContentReader& entry, std::function<void()> onClick);
// The same as the game's button, whose icon node (its child "Icon") can show other pictures.
UI::Button* IconPress(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
                      const ContentReader& entry, std::function<void()> onClick);

}  // namespace Corvel::Application::SceneData::Widgets
