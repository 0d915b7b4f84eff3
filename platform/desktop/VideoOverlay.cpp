/*
 * Draws the countdown layer of the pretend video. Show creates the objects if needed, stores the
 * full length and makes the layer visible; SetRemaining then turns the seconds left into text and
 * a bar share, and Hide only deactivates the root. The pointers to the countdown and the bar are
 * set together with root_, so a test of root_ covers all three.
 */
#include "platform/desktop/VideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Corvel::Platform::Desktop {

namespace {

// The look belongs to the pretend player, not to the game's screens, so it is fixed here.
constexpr glm::vec4 kBackdrop{0.02f, 0.02f, 0.04f, 0.96f};
constexpr glm::vec4 kSign{1.0f, 1.0f, 1.0f, 0.85f};
constexpr glm::vec4 kTrack{1.0f, 1.0f, 1.0f, 0.15f};
constexpr glm::vec4 kFill{1.0f, 0.78f, 0.2f, 1.0f};
constexpr const char* kVideoGlyph = "\uf03d";

// Anchors on the parent's opposite corners with no extra size make the object exactly as large as
// its parent, whatever the window size.
Engine::RectTransform* Stretch(Engine::GameObject* o) {
  auto* rect = o->AddComponent<Engine::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, 0.0f};
  return rect;
}

// Sets only size and offset; the anchors stay as the new component has them.
Engine::RectTransform* Centred(Engine::GameObject* o, glm::vec2 pos, glm::vec2 size) {
  auto* rect = o->AddComponent<Engine::RectTransform>();
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(pos);
  return rect;
}

Engine::Text* Words(Engine::GameObject* o, int fontSize) {
  auto* text = o->AddComponent<Engine::Text>();
  text->fontSize = fontSize;
  text->color = kSign;
  return text;
}

}  // namespace

// Must run only once per overlay, since it would create a second set of objects; Show guards this
// with root_.
void VideoOverlay::Build() {
  root_ = scene_.CreateObject(kObjectName);
  Stretch(root_);
  root_->AddComponent<Engine::Canvas>()->sortingOrder = kSortingOrder;

  Engine::GameObject* backdrop = scene_.CreateObject("Backdrop", root_);
  Stretch(backdrop);
  auto* dark = backdrop->AddComponent<Engine::Image>();
  dark->color = kBackdrop;
  dark->raycastTarget = true;  // takes every press while the video plays

  Engine::GameObject* sign = scene_.CreateObject("Sign", root_);
  Centred(sign, {0.0f, 120.0f}, {300.0f, 240.0f});
  Words(sign, 200)->text = kVideoGlyph;

  Engine::GameObject* count = scene_.CreateObject("Countdown", root_);
  Centred(count, {0.0f, -90.0f}, {300.0f, 140.0f});
  countdown_ = Words(count, 110);

  Engine::GameObject* track = scene_.CreateObject("Bar", root_);
  Centred(track, {0.0f, -220.0f}, {460.0f, 16.0f});
  track->AddComponent<Engine::Image>()->color = kTrack;
  track->GetComponent<Engine::Image>()->raycastTarget = false;
  // A child of the track, so stretching it gives the same 460 by 16 area. The fill amount then
  // cuts the image down without resizing it.
  Engine::GameObject* fill = scene_.CreateObject("Fill", track);
  Stretch(fill);
  bar_ = fill->AddComponent<Engine::Image>();
  bar_->color = kFill;
  bar_->raycastTarget = false;
  bar_->type = Engine::Image::Type::Filled;
  bar_->fillMethod = Engine::Image::FillMethod::Horizontal;
}

void VideoOverlay::Show(double seconds) {
  if (!root_) Build();
  // Stored before SetRemaining, which divides by it; otherwise the bar would start from the
  // previous video's length.
  length_ = seconds;
  SetRemaining(seconds);
  root_->SetActive(true);
}

void VideoOverlay::SetRemaining(double seconds) {
  if (!root_) return;
  const double left = std::max(0.0, seconds);
  // The small subtraction absorbs rounding errors: 3.0000004 shows 3, not 4, while 2.3 still shows
  // 3. At zero the result is 0.
  countdown_->text = std::to_string(static_cast<long long>(std::ceil(left - 1e-6)));
  // With 2 of 5 seconds left the bar is at 0.4. A length of zero gives an empty bar instead of a
  // division by zero.
  bar_->SetFillAmount(length_ > 0.0 ? static_cast<float>(left / length_) : 0.0f);
}

void VideoOverlay::Hide() {
  if (root_) root_->SetActive(false);
}

bool VideoOverlay::shown() const { return root_ && root_->activeSelf(); }

// After Hide this still returns the last text drawn, so use shown() to tell whether a video is on
// screen.
std::string VideoOverlay::countdownText() const {
  return countdown_ ? countdown_->text : std::string();
}

}  // namespace Corvel::Platform::Desktop
