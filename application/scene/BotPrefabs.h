#pragma once
// The computer balls: their pool (controller.elements.bot, template from content/bots.json) and
// the bot generator component, added as a child of the generator's object.
#include "engine/scene/Scene.h"

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::SceneData {

struct BotTuning;

// Reads content/bots.json (throws ContentError before making anything), makes the bot pool and
// appends the bot generator component to controller.generator's children (the generator must
// exist: call after BuildTrack). Also keeps the vision layer from meeting anything but shapes.
void BuildBots(Engine::Scene& scene, Controller& controller);
// The same from values already read (the content stage reads every file first).
void BuildBots(Engine::Scene& scene, Controller& controller, const BotTuning& tuning);

}  // namespace Corvel::Application::SceneData
