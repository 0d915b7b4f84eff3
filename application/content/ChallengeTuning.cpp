/*
 * Fills a ChallengeTuning from its content document; all three members must be there, so no struct
 * default survives a successful load.
 */
#include "application/content/ChallengeTuning.h"

#include "application/content/Content.h"

namespace Corvel::Application::SceneData {

ChallengeTuning LoadChallengeTuning() {
  const ContentReader doc = ContentReader::Load("challenge");
  ChallengeTuning t;
  t.level = doc["daily"].Int("level", 0, 240);
  t.leaderboard = doc["daily"].String("leaderboard");
  t.alpha = doc["ghost"].Float("alpha", 0.05f, 0.95f);
  return t;
}

}  // namespace Corvel::Application::SceneData
