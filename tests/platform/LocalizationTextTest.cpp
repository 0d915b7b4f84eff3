// Static labels translated when they start, and the link and vibration stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../engine/prefs/ScratchDir.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "framework/entities/Text.h"
#include "platform/I18NManager.h"
#include "platform/LocalizationText.h"
#include "platform/Media.h"
#include "platform/Vibration.h"

namespace {

using Corvel::Platform::I18NManager;
using Corvel::Platform::LocalizationText;

// Gives each test a small French file and an empty scene. Labels translate when they start, which
// happens in the first Frame, so tests set up their objects before it and read the texts after it.
class LocalizationTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "i18n");
    std::ofstream(dir / "i18n/FR.txt", std::ios::binary)
        << "PLAY=JOUER\nLEVEL ^1=NIVEAU ^1\nBEST=RECORD\n";
    Engine::Resources::SetContentDir(dir.Path());
    Engine::Resources::OverrideLanguage("FR");
    // Comes after the folder and language are set, so the next lookup loads this FR file.
    I18NManager::Reset();
  }
  void TearDown() override {
    I18NManager::Reset();
    Engine::Resources::SetContentDir("");
    Engine::Resources::OverrideLanguage("");
  }
  // The key is set before any Frame because the label reads it when it starts. The object goes out
  // through the pointer so that a test can add the text component afterwards; the label must cope
  // with that order.
  LocalizationText* Label(const std::string& key, Engine::GameObject** object) {
    *object = scene.CreateObject(key);
    auto* l = (*object)->AddComponent<LocalizationText>();
    l->key = key;
    return l;
  }

  RollwayTest::ScratchDir dir;
  Engine::Scene scene;
};

TEST_F(LocalizationTextTest, LabelsShowTheTranslationOnceTheyStart) {
  Engine::GameObject* uiObject = nullptr;
  Label("PLAY", &uiObject);
  auto* ui = uiObject->AddComponent<Engine::Text>();
  ui->text = "editor text";

  Engine::GameObject* meshObject = nullptr;
  Label("BEST", &meshObject);
  auto* mesh = meshObject->AddComponent<Engine::TextMesh>();

  Engine::GameObject* untranslated = nullptr;
  Label("SOMETHING ELSE", &untranslated);
  auto* other = untranslated->AddComponent<Engine::Text>();

  // Start alone leaves the labels untouched; the Frame below starts them. The third label has no
  // entry in the file and shows its key.
  scene.Start();
  EXPECT_EQ(ui->text, "editor text") << "not before the label starts";
  scene.Frame(1.0 / 60.0);
  EXPECT_EQ(ui->text, "JOUER");
  EXPECT_EQ(mesh->text, "RECORD");
  EXPECT_EQ(other->text, "SOMETHING ELSE");
}

// The translation goes into the label's parameter, not straight to the screen text. SetData then
// puts 5 in place of ^1, turning "NIVEAU ^1" into "NIVEAU 5".
TEST_F(LocalizationTextTest, OnAFrameworkLabelTheTranslationBecomesTheTemplate) {
  Engine::GameObject* o = nullptr;
  Label("LEVEL ^1", &o);
  auto* ui = o->AddComponent<Engine::Text>();
  auto* label = o->AddComponent<Corvel::Entities::Text>();
  label->autocreate = true;
  scene.Frame(1.0 / 60.0);
  EXPECT_EQ(label->parameter, "NIVEAU ^1");
  label->SetData(std::vector<int32_t>{5});
  EXPECT_EQ(ui->text, "NIVEAU 5");
}

TEST_F(LocalizationTextTest, AValueFilledBeforeTheLabelStartsStaysShown) {
  // A screen fills its level label while the label is still inactive; the translation arriving
  // when the label first starts must not put the bare template back.
  Engine::GameObject* o = nullptr;
  Label("LEVEL ^1", &o);
  auto* ui = o->AddComponent<Engine::Text>();
  auto* label = o->AddComponent<Corvel::Entities::Text>();
  label->SetText("LEVEL ^1");
  // The label has to remember this 3: when the template changes to "NIVEAU ^1" in the first Frame,
  // it is filled again and shows "NIVEAU 3" with no new SetData.
  label->SetData(std::vector<int32_t>{3});
  EXPECT_EQ(ui->text, "LEVEL 3");
  label->autocreate = true;
  scene.Frame(1.0 / 60.0);
  EXPECT_EQ(label->parameter, "NIVEAU ^1");
  EXPECT_EQ(ui->text, "NIVEAU 3");
  label->SetText("PLAIN");
  EXPECT_EQ(ui->text, "PLAIN") << "a new template shows as it is";
}

// A single space has no entry in the file, so the lookup returns it unchanged and the text becomes
// a space.
TEST_F(LocalizationTextTest, TheDefaultKeyIsASpace) {
  Engine::GameObject* o = scene.CreateObject("blank");
  auto* l = o->AddComponent<LocalizationText>();
  auto* ui = o->AddComponent<Engine::Text>();
  EXPECT_EQ(l->key, " ");
  scene.Frame(1.0 / 60.0);
  EXPECT_EQ(ui->text, " ");
}

// The link and vibration calls return nothing, so the test shows just that they come back without
// an opener installed. Support is the one answer to check.
TEST(PlatformStandIns, LinksAndVibrationDoNothing) {
  Corvel::Platform::Media::OpenFacebook();
  Corvel::Platform::Media::OpenTwitter();
  Corvel::Platform::Media::OpenApplication("id", "bundle");
  Corvel::Platform::Vibration::Vibrate(Corvel::Platform::Vibration::Style::HEAVY);
  EXPECT_FALSE(Corvel::Platform::Vibration::Support());
}

}  // namespace
