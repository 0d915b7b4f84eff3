#pragma once
// Timed changes. Each tween helper takes the node's open sequence (opening one if none is open),
// makes one tween, stores it as the node's last tween, appends it to the end of the sequence and
// returns it so the caller can still set its curve. Targets are absolute unless the name ends in
// By. The misc helpers configure the open sequence and return an empty tween, so every helper can
// stand in the list given to Sequence({...}).
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class SpriteRenderer;
class Image;
class Text;
class Renderer;
class MeshRenderer;
class Material;
}  // namespace Engine

namespace Corvel {
class Node;
using Tween = Engine::TweenPtr;
using Color = glm::vec4;

namespace Tweener_Color {
// Canvas group, sprite renderer, UI image, UI text, renderer material: the first present.
Tween Fade(Node* node, double time, double fade);
Tween Fade(Node* node, Engine::CanvasGroup* c, double time, double fade);
Tween Fade(Node* node, Engine::SpriteRenderer* c, double time, double fade);
Tween Fade(Node* node, Engine::Image* c, double time, double fade);
Tween Fade(Node* node, Engine::Text* c, double time, double fade);
Tween Fade(Node* node, Engine::Renderer* c, double time, double fade);
// Sprite renderer, mesh renderer material, UI image, UI text: the first present.
Tween Color(Node* node, double time, const Corvel::Color& color);
Tween Color(Node* node, double time, double r, double g, double b, double a);
Tween Color(Node* node, Engine::SpriteRenderer* c, double time, const Corvel::Color& color);
Tween Color(Node* node, Engine::Material* c, double time, const Corvel::Color& color);
Tween Color(Node* node, Engine::MeshRenderer* c, double time, const Corvel::Color& color);
Tween Color(Node* node, Engine::Image* c, double time, const Corvel::Color& color);
Tween Color(Node* node, Engine::Text* c, double time, const Corvel::Color& color);
}  // namespace Tweener_Color

namespace Tweener_Delay {
Tween Delay(Node* node, double time);             // returns the sequence
Tween Delay(Node* node, double min, double max);  // a uniform draw in [min, max]
}  // namespace Tweener_Delay

namespace Tweener_Misc {
enum class LoopType { Restart, Yoyo, Incremental };
Tween Finish(Node* node, std::function<void()> callback);
Tween Complete(Node* node, std::function<void()> callback);  // each completed loop
Tween Loops(Node* node);                                     // forever, restarting
Tween Loops(Node* node, LoopType type);                      // forever
Tween Loops(Node* node, int count, LoopType type);           // -1: forever
Tween Name(Node* node, const std::string& name);
}  // namespace Tweener_Misc

namespace Tweener_Move {
Tween Move(Node* node, double time, double x, double y, double z);
Tween MoveBy(Node* node, double time, double x, double y, double z);
Tween MoveBy(Node* node, double time, double x, double y);
}  // namespace Tweener_Move

namespace Tweener_Progress {
Tween Progress(Node* node, double time, double value);  // requires a UI image
}

namespace Tweener_Rotate {
Tween Rotate(Node* node, double time, double x, double y, double z);  // world, shortest way
Tween Rotate(Node* node, double time, double rotation);
Tween RotateBy(Node* node, double time, double x, double y, double z);  // local, additive
Tween RotateBy(Node* node, double time, double rotation);
}  // namespace Tweener_Rotate

namespace Tweener_Scale {
Tween Scale(Node* node, double time, double x, double y, double z);
Tween Scale(Node* node, double time, double scale);
Tween ScaleBy(Node* node, double time, double x, double y, double z);
Tween ScaleBy(Node* node, double time, double scale);
}  // namespace Tweener_Scale

namespace Tweener_Shake {
Tween Shake(Node* node, double time, double strength, double vibrate, double randomness, bool fade);
}

}  // namespace Corvel
