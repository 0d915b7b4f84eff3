#pragma once
// Geometry the backend builds on the CPU every frame: quads, the filled parts of UI images, trail
// ribbons and camera-facing particle squares. Pure functions over vertex lists (triangles, three
// vertices each), so they are tested without a GL context.
#include <glm/glm.hpp>
#include <vector>

#include "engine/gl/Vertex.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace Engine::Gl {

// Two triangles covering `rect` (z 0), with texture coordinates `uvMin`..`uvMax`.
void AppendQuad(std::vector<Vertex>& out, const Rect& rect, const glm::vec4& color,
                glm::vec2 uvMin = {0.0f, 0.0f}, glm::vec2 uvMax = {1.0f, 1.0f});

// The visible part of a UI image over `rect`: the whole rectangle for a simple image, else the
// part its fill method, origin, direction and amount leave (see Image). Texture coordinates follow
// the position inside the rectangle, so a filled picture is cut, never squeezed.
void AppendImage(std::vector<Vertex>& out, const Rect& rect, const glm::vec4& color,
                 Image::Type type, Image::FillMethod method, int origin, bool clockwise,
                 float amount);

// A ribbon through the trail's points, facing the camera at `eye`: `startWidth` at the newest
// point narrowing to `endWidth` at the oldest, the colour's alpha fading to zero toward the
// oldest point. Nothing for fewer than two points. With `head` (where the trail's object is
// drawn between two game frames) the newest end follows the object there: the newest point, when
// it was laid where the object is now, moves to `head`; otherwise `head` is a point of its own.
void AppendTrail(std::vector<Vertex>& out, const TrailRenderer& trail, const glm::vec3& eye,
                 const glm::vec3* head = nullptr);

// A square of the particle's size around each live particle, in the plane spanned by `right` and
// `up` (the camera's axes). A particle fades out over the last third of its life. Drawn between
// two game frames, each particle is drawn `behind` seconds before the last frame (at most back to
// its birth): back along its velocity, which is exactly where the frame before left it, as young
// as it was then.
void AppendParticles(std::vector<Vertex>& out, const ParticleSystem& system, const glm::vec3& right,
                     const glm::vec3& up, float behind = 0.0f);

}  // namespace Engine::Gl
