/*
 * On waking, passes the two switches on to the scene's input and the persistent store.
 */
#include "framework/Settings.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Storage.h"

namespace Corvel {

void Settings::Wake() {
  // Without a scene only the touch setting is skipped; the storage step still runs.
  if (Engine::Scene* scene = gameObject()->scene()) scene->input().multiTouch = !disableMultitouch;
  if (disableStorage) {
    Storage::Clear();
    Storage::Save();
    Engine::Log::Info("storage is switched off: the game starts from nothing and keeps nothing");
  }
}

}  // namespace Corvel
