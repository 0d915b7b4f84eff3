/*
 * Fills a GameTuning from the game document, section by section. Numbers are read with the lowest
 * and highest value they may have, and rules a single range cannot express, such as one distance
 * lying beyond another, are tested right after the values they concern. A failure is raised on the
 * reader of the offending entry, so the error names its path. The render section and two of the
 * links may be absent; the other entries are read without asking whether they exist.
 */
#include "application/content/GameTuning.h"

#include <string>

#include "application/content/Content.h"
#include "engine/render/RenderSettings.h"
#include "platform/Media.h"

namespace Corvel::Application::SceneData {

namespace {

// An empty address passes as no page; any other must satisfy the platform's own test for web
// addresses.
std::string ReadPage(const ContentReader& links, const std::string& key) {
  std::string address = links.String(key);
  if (!address.empty() && !Corvel::Platform::Media::IsWebAddress(address))
    links[key].Fail("expected a web address (https://... or http://..., no spaces) or \"\"");
  return address;
}

}  // namespace

GameTuning LoadGameTuning() {
  const ContentReader doc = ContentReader::Load("game");
  // The empty braces zero the numbers and leave the strings empty, so a link that is absent below
  // stays "".
  GameTuning t{};
  const ContentReader camera = doc["camera"];
  t.nearClip = camera.Float("nearClip", 0.01f, 10.0f);
  t.farClip = camera.Float("farClip", 20.0f, 5000.0f);
  if (t.farClip <= t.nearClip) camera["farClip"].Fail("must lie beyond nearClip");
  t.orthographicSize = camera.Float("orthographicSize", 0.1f, 100.0f);
  t.cameraHeight = camera.Float("height", 0.5f, 20.0f);
  // The tilt counts downwards, so a negative pitch looks up.
  t.cameraPitch = camera.Float("pitch", -45.0f, 45.0f);
  t.fieldOfView = camera.Float("fieldOfView", 20.0f, 120.0f);
  t.solidFade = camera.Float("solidFade", 0.0f, 10.0f);
  t.background = camera.Color("background");
  t.uiOrthographicSize = doc["uiCamera"].Float("orthographicSize", 0.1f, 100.0f);
  const ContentReader fog = doc["fog"];
  t.fog = fog.Bool("enabled");
  t.fogColor = fog.Color("color");
  t.fogStart = fog.Float("start", 0.0f, 5000.0f);
  t.fogEnd = fog.Float("end", 0.0f, 5000.0f);
  // Both distances share one range, so their order needs its own test: 50 and 50 pass singly but
  // fail here, as linear fog needs a stretch to fade over.
  if (t.fogEnd <= t.fogStart) fog["end"].Fail("must lie beyond start");
  // Without a render section the engine's own budget holds.
  t.worldPixels = doc.Has("render") ? doc["render"].Float("worldPixels", 0.0f, 100000000.0f)
                                    : Engine::RenderSettings::kDefaultWorldPixels;
  const ContentReader env = doc["environment"];
  t.saturation = env.Float("saturation", 0.0f, 1.0f);
  t.value = env.Float("value", 0.0f, 2.0f);
  t.referenceResolution = doc["ui"]["referenceResolution"].Vec2();
  // Vec2 is given no range, so the signs are tested here; one bad side is enough to fail.
  if (t.referenceResolution.x <= 0 || t.referenceResolution.y <= 0)
    doc["ui"]["referenceResolution"].Fail("expected two positive sizes");
  const ContentReader screen = doc["ui"]["screen"];
  // Tested before the two reads below; a third entry is refused as well, not ignored.
  if (screen.Size() != 2) screen.Fail("expected [width, height]");
  t.screenWidth = screen.At(0).Int(64, 8192);
  t.screenHeight = screen.At(1).Int(64, 8192);
  t.facebookPage = ReadPage(doc["links"], "facebook");
  t.twitterPage = ReadPage(doc["links"], "twitter");
  // Older content names only the social pages.
  if (doc["links"].Has("rate")) t.ratePage = ReadPage(doc["links"], "rate");
  if (doc["links"].Has("moreGames")) t.moreGamesPage = ReadPage(doc["links"], "moreGames");
  t.disableStorage = doc["settings"].Bool("disableStorage");
  t.disableMultitouch = doc["settings"].Bool("disableMultitouch");
  // Each frame advances the game by one frame time, so these bounds keep a step between a
  // thousandth and a tenth of a second.
  t.frameRate = doc["time"].Int("frameRate", 10, 1000);
  t.mostFramesPerDraw = doc["time"].Int("mostFramesPerDraw", 1, 100);
  t.stuckSeconds = doc["race"].Float("stuckSeconds", 0.5f, 60.0f);
  return t;
}

}  // namespace Corvel::Application::SceneData
