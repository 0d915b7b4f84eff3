#pragma once
// Smooth floor seams. Track tiles are separate boxes laid edge to edge; a sphere rolling over the
// seam between two of them meets the tile edges and gets contacts tilted towards the travel
// direction, which throw it up (a hop of 0.14 at 10 units per second, more than a unit at 30).
//
// Boxes flagged `smoothTop` get a contact-added hook: a sphere contact whose normal points mostly
// up the box's upper face (more than 0.7 along it) is replaced by the sphere's distance to the
// face's plane, straight along the face normal. The stored local points are rewritten too, since
// the simulation recomputes the distance from them. Other contacts (steps, walls, boxes not
// flagged) stay as they are.
#include <btBulletDynamicsCommon.h>

namespace Engine::PhysicsDetail {

class SeamSmoothing {
 public:
  // The mark a box shape carries in its user index when its upper face is smoothed.
  static constexpr int kSmoothTopMark = 0x5EA;
  static constexpr btScalar kMostlyUp = 0.7f;

  // The contact-added hook; returns whether it changed the point.
  static bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int partA,
                             int indexA, const btCollisionObjectWrapper* b, int partB, int indexB);

  // Rewrites `cp` (A is the sphere side when `boxIsB`) and returns whether it applied.
  static bool Smooth(btManifoldPoint& cp, const btCollisionObjectWrapper& box,
                     const btCollisionObjectWrapper& sphere, bool boxIsB);
};

}  // namespace Engine::PhysicsDetail
