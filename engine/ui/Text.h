#pragma once
// A UI label drawn inside the element's rectangle. Not hit by the pointer unless raycastTarget is
// turned on.
//
// The text fits its rectangle: too long a text is set smaller, down to minFontSize, and a label
// with `wrap` breaks into lines first (see TextFit.h). The fit is kept until the text, the
// rectangle or the settings change, so drawing an unchanged label costs no layout.
#include <glm/glm.hpp>
#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextFit.h"

namespace Engine {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string ClassName() const override { return "Text"; }

  std::string text;   // UTF-8; '\n' starts a new line
  int fontSize = 40;  // canvas units per line
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool outline = false;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool wrap = false;        // break lines at word boundaries to fit the width
  bool shrinkToFit = true;  // set smaller when the text does not fit
  int minFontSize = 0;      // the smallest size shrinking goes to; 0: half of fontSize

  TextFitSettings FitSettings() const;
  // The text laid out for a rectangle of `box` (the label's own units).
  const FittedText& Fit(glm::vec2 box, GlyphMetrics& metrics) const;
  // The fit of the last drawing when it was made for the current text and settings, else nullptr
  // (never drawn, as in a headless run, or changed since).
  const FittedText* LastFit() const;

 private:
  // Whether the cached fit was made for the current text with settings `s`.
  bool FitFor(const TextFitSettings& s) const;
  struct Cache {
    std::string text;
    glm::vec2 box{-1.0f};
    TextFitSettings settings;
    const GlyphMetrics* metrics = nullptr;
    FittedText fitted;
  };
  mutable Cache cache_;
};

}  // namespace Engine
