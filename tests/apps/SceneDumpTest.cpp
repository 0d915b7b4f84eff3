// The scene dump carries every label's text as it is drawn, so scripted checks can read screens.
#include <gtest/gtest.h>

#include "apps/rollway/SceneDump.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/entities/Text.h"

namespace {

TEST(SceneDump, LabelsCarryTheirTextAsDrawnAndOtherObjectsNone) {
  Engine::Scene scene;
  Engine::GameObject* canvas = scene.CreateObject("Canvas");
  Engine::GameObject* label = scene.CreateObject("Place", canvas);
  label->AddComponent<Engine::RectTransform>();
  label->AddComponent<Engine::Text>();
  auto* text = label->AddComponent<Corvel::Entities::Text>();
  // The caret and number mark a slot for a SetData value: with 7 as the first value, "LEVEL ^1" is
  // drawn as "LEVEL 7".
  text->parameter = "LEVEL ^1";
  text->SetData(std::vector<int32_t>{7});
  Engine::GameObject* rank = scene.CreateObject("Rank");
  rank->AddComponent<Engine::TextMesh>()->text = "3rd";

  const nlohmann::ordered_json dump = Rollway::DumpScene(scene);
  const auto& roots = dump["roots"];
  // Canvas and Rank have no parent, so they are the two roots, in creation order; Place sits below
  // Canvas. The size must be asserted first, because indexing a const JSON array past its end is
  // undefined behaviour.
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_FALSE(roots[0].contains("text")) << "a canvas is no label";
  EXPECT_EQ(roots[0]["children"][0]["text"], "LEVEL 7") << "the filled template, not the template";
  EXPECT_EQ(roots[1]["text"], "3rd");
}

}  // namespace
