#include "engine/gl/LabelGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"

namespace Engine::Gl {

void AppendLabel(FontAtlas& font, std::vector<Vertex>& out, const Text& text,
                 const RectTransform::Frame& frame, float canvasScale) {
  const glm::vec4 color = text.EffectiveColor();
  if (color.a <= 0.0f || text.text.empty()) return;
  Rect r = frame.world();
  r.min *= canvasScale;
  r.size *= canvasScale;
  // Fitted in the label's own units, so a label scaled by a tween keeps its lines.
  const FittedText& fitted = text.Fit(frame.local.size, font);
  FontAtlas::TextStyle style;
  style.lineHeight = fitted.fontSize * std::abs(frame.scale.y) * canvasScale;
  style.anchor = text.alignment;
  style.color = color;
  style.outline = text.outline;
  style.outlineColor = text.outlineColor;
  style.outlineColor.a *= color.a / std::max(text.color.a, 1e-6f);
  font.AppendText(out, fitted.text, r, style);
}

}  // namespace Engine::Gl
