/*
 * Turns a label's fields into fit settings and keeps the last layout, which Fit redoes when the
 * text, box, settings or metrics object differ. Fit and LastFit hand out the cached object itself,
 * so a later refit overwrites what callers hold.
 */
#include "engine/ui/Text.h"

namespace Engine {

TextFitSettings Text::FitSettings() const {
  TextFitSettings s;
  s.fontSize = static_cast<float>(fontSize);
  s.minFontSize = minFontSize > 0 ? static_cast<float>(minFontSize) : s.fontSize * 0.5f;
  s.wrap = wrap;
  s.shrink = shrinkToFit;
  s.margin = outline ? kOutlineWidth : 0.0f;
  return s;
}

// Each settings field is compared by hand; one added to TextFitSettings must be added here too, or
// a stale layout is returned.
bool Text::FitFor(const TextFitSettings& s) const {
  return cache_.text == text && cache_.settings.fontSize == s.fontSize &&
         cache_.settings.minFontSize == s.minFontSize && cache_.settings.wrap == s.wrap &&
         cache_.settings.shrink == s.shrink && cache_.settings.margin == s.margin;
}

const FittedText* Text::LastFit() const {
  return cache_.metrics && FitFor(FitSettings()) ? &cache_.fitted : nullptr;
}

const FittedText& Text::Fit(glm::vec2 box, GlyphMetrics& metrics) const {
  const TextFitSettings s = FitSettings();
  if (cache_.metrics == &metrics && cache_.box == box && FitFor(s)) return cache_.fitted;
  cache_.text = text;
  cache_.box = box;
  cache_.settings = s;
  cache_.metrics = &metrics;
  cache_.fitted = FitText(text, box, s, metrics);
  return cache_.fitted;
}

}  // namespace Engine
