// The node's created/destroyed life, its first-frame rule and its named sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "framework/Helpers.h"
#include "framework/Node.h"

namespace {

using namespace Corvel::Helpers;

// Each hook calls the Node version first and then logs, so the node's own work is still done and
// the log shows the order of the hooks.
struct Recorder : Corvel::Node {
  std::vector<std::string> log;
  void OnStart() override {
    Node::OnStart();
    log.push_back("OnStart");
  }
  void OnCreate() override {
    Node::OnCreate();
    log.push_back("OnCreate");
  }
  void OnDestroy() override {
    Node::OnDestroy();
    log.push_back("OnDestroy");
  }
};

class NodeTest : public ::testing::Test {
 protected:
  Recorder* Make(bool autocreate) {
    auto* o = scene.CreateObject("n" + std::to_string(count++));
    auto* n = o->AddComponent<Recorder>();
    // The first frame decides by this flag, so it is set before any frame runs.
    n->autocreate = autocreate;
    return n;
  }
  void Frame() { scene.Frame(1.0 / 60.0); }
  Engine::Scene scene;
  int count = 0;
};

TEST_F(NodeTest, FirstFrameCreatesOrSilentlyDestroys) {
  Recorder* autoNode = Make(true);
  Recorder* plain = Make(false);
  Recorder* early = Make(false);
  scene.Start();
  early->Create(true);  // created by someone before its first frame
  Frame();
  EXPECT_EQ(autoNode->log, (std::vector<std::string>{"OnStart", "OnCreate"}));
  EXPECT_TRUE(autoNode->states.create);
  // A node that was never created is only switched off; there is nothing for OnDestroy to undo.
  EXPECT_EQ(plain->log, (std::vector<std::string>{"OnStart"})) << "no OnDestroy";
  EXPECT_FALSE(plain->gameObject()->activeSelf());
  EXPECT_EQ(early->log, (std::vector<std::string>{"OnStart", "OnCreate"})) << "OnCreate once";
  EXPECT_TRUE(early->gameObject()->activeSelf());
}

TEST_F(NodeTest, CreateAndDestroyAreIdempotent) {
  Recorder* n = Make(true);
  scene.Start();
  Frame();
  n->log.clear();
  n->Create(true);
  n->Destroy(true);
  n->Destroy(true);
  // Create(false) makes the node created without calling OnCreate, so the Create(true) after it
  // finds nothing to do. That is why the log holds just the one OnDestroy while the node ends up
  // created.
  n->Create(false);
  n->Create(true);
  EXPECT_EQ(n->log, (std::vector<std::string>{"OnDestroy"}));
  EXPECT_TRUE(n->states.create);
}

TEST_F(NodeTest, DeactivationStopsSequences) {
  Recorder* n = Make(true);
  scene.Start();
  Frame();
  bool fired = false;
  n->Sequence({Delay(n, 0.1), Finish(n, [&] { fired = true; })});
  n->gameObject()->SetActive(false);  // not through Destroy
  // Switching the object back on must not revive the sequence. The 20 frames that follow last a
  // third of a second, well past the 0.1 s delay.
  n->gameObject()->SetActive(true);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(fired);
  EXPECT_TRUE(n->GetTweens().empty());
}

TEST_F(NodeTest, NamedSequencesNewestPlayingFirst) {
  Recorder* n = Make(true);
  scene.Start();
  Frame();
  Name(n, "move");
  Delay(n, 1.0);
  // GetSequence returns the sequence still being built, so it is read before Sequence({}) closes
  // it. The next Name call then starts a new one.
  Corvel::Tween older = n->GetSequence();
  n->Sequence({});
  Name(n, "move");
  Delay(n, 0.1);
  Corvel::Tween newer = n->GetSequence();
  n->Sequence({});
  Frame();
  EXPECT_EQ(n->GetTween("move"), newer);
  // Twelve frames are 0.2 s, so the newer sequence is over while the older one, 1 s long, still
  // plays and becomes the answer for the name.
  for (int i = 0; i < 12; ++i) Frame();  // the newer one completes after 0.1 s
  EXPECT_EQ(n->GetTween("move"), older);
  EXPECT_EQ(n->GetTween("other"), nullptr);
}

TEST_F(NodeTest, StopTweenByNameReachesOtherNodes) {
  Recorder* a = Make(true);
  Recorder* b = Make(true);
  scene.Start();
  Frame();
  int fired = 0;
  for (Recorder* n : {a, b})
    n->Sequence({Name(n, "move.custom"), Delay(n, 0.1), Finish(n, [&] { ++fired; })});
  // Called on one node only, yet the callback of the other must not run either: the name is looked
  // up beyond the node's own list.
  a->StopTween("move.custom");
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(a->GetTweens().size(), 0u);
}

TEST_F(NodeTest, ANodeThatKeepsStartingSequencesListsOnlyTheLiveOnes) {
  Recorder* n = Make(true);
  scene.Start();
  Frame();
  n->Sequence({Name(n, "long"), Delay(n, 100.0)});
  const Corvel::Tween longOne = n->GetTween("long");
  for (int i = 0; i < 500; ++i) {  // a short sequence every other frame, as a bot's dodges
    n->Sequence({Delay(n, 1.0 / 60.0), Name(n, "short")});
    Frame();
    Frame();
  }
  // The long sequence plus at most two short ones not yet removed. If finished ones stayed, the
  // list would hold 501.
  EXPECT_LE(n->GetTweens().size(), 3u) << "finished sequences leave the list";
  EXPECT_EQ(n->GetTweens().front(), longOne) << "a live one stays";
  EXPECT_EQ(n->GetTween("long"), longOne);
}

TEST_F(NodeTest, SequenceWithAnyListOnlyClosesTheOpenSequence) {
  Recorder* n = Make(true);
  scene.Start();
  Frame();
  // A helper called on its own opens a sequence when none is open.
  Delay(n, 0.1);
  Corvel::Tween first = n->GetSequence();
  n->Sequence({});
  Delay(n, 0.1);
  EXPECT_NE(n->GetSequence(), first);
  EXPECT_EQ(n->GetTweens().size(), 2u);
  // This sequence comes straight from the tween manager and was never in the node's list, so the
  // result is false although it is stopped.
  EXPECT_FALSE(n->DestroySequence(scene.tweens().Sequence())) << "unlisted: killed, false";
}

}  // namespace
