#pragma once
// The quads of one UI label, in window pixels: its text fitted to its rectangle (Text::Fit), set
// at the fitted size times the label's scale and placed by its alignment, in its effective colour
// with its outline. The UI pass draws these; tests measure them.
#include <vector>

#include "engine/gl/FontAtlas.h"
#include "engine/gl/Vertex.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Text;
}

namespace Engine::Gl {

// `frame` is the label's frame in canvas units, `canvasScale` the canvas' pixels per unit.
void AppendLabel(FontAtlas& font, std::vector<Vertex>& out, const Text& text,
                 const RectTransform::Frame& frame, float canvasScale);

}  // namespace Engine::Gl
