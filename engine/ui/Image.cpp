/*
 * Keeps the fill fraction within range and sizes the element from its sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::SetFillAmount(float amount) {
  // NaN is tested first because std::clamp would pass it through.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!sprite || !gameObject()) return;
  if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->SetSize(sprite->size);
}

}  // namespace Engine
