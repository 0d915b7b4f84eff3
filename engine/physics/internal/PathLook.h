#pragma once
// A quick look along a fast ball's path for anything its sweep could stop at, used to decide
// whether the library's own (costlier) sweep is needed at all. The look never misses what the
// sweep would meet; it may name something the sweep would only pass by, which costs the sweep and
// changes nothing else.
#include <btBulletDynamicsCommon.h>

namespace Engine::PhysicsDetail {

// Whether the library's sweep of `me` would look at `other` at all: not itself, matching filter
// groups, a pair the pair filter lets meet, and both sides answering contacts.
bool SweepMayMeet(btCollisionObject& me, btCollisionObject& other, btOverlappingPairCache& pairs,
                  btDispatcher& dispatcher);

// Whether anything a sweep of `me`, as a sphere of `radius` from `from` to `to`, could stop at
// lies within `radius` (and a little more) of that path. Boxes and spheres are measured
// directly; other shapes go through the library's own sweep test.
bool AnythingNearPath(btCollisionWorld& world, btCollisionObject& me, const btVector3& from,
                      const btVector3& to, btScalar radius);

}  // namespace Engine::PhysicsDetail
