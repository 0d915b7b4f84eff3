// The pool's list discipline, its silent clear, and allocation-free reuse.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/scene/Scene.h"
#include "framework/Node.h"
#include "framework/Pool.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of this test program, so a test can prove a path allocates nothing.
// The replacements allocate with malloc and release with free as a matched set; GCC 12 inlines
// them into the library's own nothrow delete and mistakes that free for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

struct Piece : Corvel::Node {
  int created = 0;
  int destroyed = 0;
  int started = 0;
  int prepared = 0;
  bool awakeWhenPrepared = false;
  void OnStart() override {
    Node::OnStart();
    ++started;
  }
  void Prepare() override {
    Node::Prepare();
    ++prepared;
    awakeWhenPrepared = gameObject()->awake();
  }
  void OnCreate() override {
    Node::OnCreate();
    ++created;
  }
  void OnDestroy() override {
    Node::OnDestroy();
    ++destroyed;
  }
};

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool = scene.CreateObject("pool")->AddComponent<Corvel::Pool>(
        Engine::Prefab{"piece", [](Engine::Scene& s) {
                         auto* o = s.CreateObject("piece");
                         o->AddComponent<Piece>();
                         s.CreateObject("part", o)->AddComponent<Piece>();
                         return o;
                       }});
    scene.Start();
  }
  Piece* At(int i) { return static_cast<Piece*>(pool->Element(i)); }
  static Piece* PartOf(Corvel::Node* n) {
    return n->gameObject()->children()[0]->GetComponent<Piece>();
  }
  Engine::Scene scene;
  Corvel::Pool* pool = nullptr;
};

TEST_F(PoolTest, NewPoolMakesElementZero) {
  Corvel::Node* n = pool->Create();
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->states.create);
  EXPECT_TRUE(n->states.pool);
  EXPECT_EQ(n->pool, pool);
  EXPECT_EQ(pool->Count(), 1);
  EXPECT_EQ(static_cast<Piece*>(n)->created, 1);
}

TEST_F(PoolTest, ReleaseSwapsToTheEndOfTheInUseBlock) {
  Corvel::Node* a = pool->Create();
  Corvel::Node* b = pool->Create();
  Corvel::Node* c = pool->Create();
  a->Destroy(true);
  ASSERT_EQ(pool->GetElements(), (std::vector<Corvel::Node*>{c, b, a}));
  EXPECT_EQ(c->poolIndex, 0);
  EXPECT_EQ(b->poolIndex, 1);
  EXPECT_EQ(a->poolIndex, 2);
  EXPECT_EQ(pool->parameters.index, 1);
  EXPECT_EQ(pool->Create(), a) << "the most recently freed element comes back first";
  EXPECT_EQ(pool->parameters.capacity, 3);
}

TEST_F(PoolTest, ReleasingTheLastInUseKeepsTheOrder) {
  Corvel::Node* a = pool->Create();
  Corvel::Node* b = pool->Create();
  b->Destroy(true);
  EXPECT_EQ(pool->GetElements(), (std::vector<Corvel::Node*>{a, b}));
  EXPECT_EQ(pool->Count(), 1);
}

TEST_F(PoolTest, ClearIsSilentAndReusesFromTheFront) {
  for (int i = 0; i < 3; ++i) pool->Create();
  pool->Clear();
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_EQ(pool->parameters.index, -1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(At(i)->destroyed, 0) << "no OnDestroy";
    EXPECT_FALSE(At(i)->gameObject()->activeSelf());
    EXPECT_TRUE(At(i)->states.pool);
  }
  EXPECT_EQ(pool->Create(), At(0));
  pool->Clear();
  pool->Clear();  // nothing in use: unchanged
  EXPECT_EQ(pool->parameters.index, -1);
  EXPECT_EQ(pool->parameters.capacity, 3);
}

TEST_F(PoolTest, CreateAndDestroyAllocateNothingOnceGrown) {
  std::vector<Corvel::Node*> live;
  live.reserve(64);
  for (int i = 0; i < 64; ++i) live.push_back(pool->Create());
  for (Corvel::Node* n : live) n->Destroy(true);
  scene.Frame(1.0 / 60);
  const long before = g_allocations.load();
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 64; ++i) live[i] = pool->Create();
    for (int i = 63; i >= 0; i -= 2) live[i]->Destroy(true);
    for (int i = 62; i >= 0; i -= 2) live[i]->Destroy(true);
  }
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_EQ(pool->parameters.capacity, 64);
}

// Elements made ahead of use sleep (no hook, no tick) until Create first hands them out, and are
// then woken exactly as an element made at that moment would be.
TEST_F(PoolTest, WarmedElementsSleepUntilFirstHandedOut) {
  pool->Warm(3);
  EXPECT_EQ(pool->parameters.capacity, 3);
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_EQ(pool->Warmed(), 3);
  scene.Frame(1.0 / 60);
  for (int i = 0; i < 3; ++i) {
    for (Piece* p : {At(i), PartOf(At(i))}) {
      EXPECT_FALSE(p->gameObject()->awake());
      EXPECT_EQ(p->started, 0) << "not woken";
      EXPECT_EQ(p->prepared, 1) << "readied once, the root and its parts";
      EXPECT_FALSE(p->awakeWhenPrepared);
    }
    EXPECT_FALSE(At(i)->gameObject()->activeSelf());
    EXPECT_FALSE(At(i)->states.create);
    EXPECT_EQ(At(i)->poolIndex, i);
  }

  auto* first = static_cast<Piece*>(pool->Create());
  EXPECT_EQ(first, At(0)) << "the list order is kept";
  EXPECT_TRUE(first->gameObject()->awake());
  EXPECT_EQ(first->started, 1);
  EXPECT_EQ(PartOf(first)->started, 1);
  EXPECT_EQ(first->created, 1);
  first->Destroy(true);
  EXPECT_EQ(pool->Create(), first);
  EXPECT_EQ(first->started, 1) << "woken once only";
  EXPECT_EQ(first->prepared, 1);

  pool->Warm(2);  // fewer than it has: nothing is made or undone
  EXPECT_EQ(pool->parameters.capacity, 3);
  for (int i = 0; i < 3; ++i) pool->Create();
  EXPECT_EQ(pool->Count(), 4);
  EXPECT_EQ(pool->parameters.capacity, 4) << "grows past its warm count when a race needs more";
  EXPECT_EQ(At(3)->prepared, 0) << "made when needed, woken at once";
  EXPECT_EQ(At(3)->started, 1);
}

// Warmed while the scene is built, before it starts: the start wakes none of them, so none is
// switched off through the pool (which would take back an element never handed out), and Clear
// leaves them alone.
TEST(PoolWarmTest, WarmedBeforeTheSceneStartsStayIdleThroughItsStart) {
  Engine::Scene scene;
  auto* pool = scene.CreateObject("pool")->AddComponent<Corvel::Pool>(
      Engine::Prefab{"piece", [](Engine::Scene& s) {
                       auto* o = s.CreateObject("piece");
                       o->AddComponent<Piece>();
                       return o;
                     }});
  pool->CreateElement();  // a template looked at while building: made awake-able, not in use
  pool->Warm(4);
  scene.Start();
  scene.Frame(1.0 / 60);
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_EQ(pool->parameters.index, -1);
  EXPECT_EQ(pool->parameters.capacity, 4);
  for (int i = 0; i < 4; ++i) {
    auto* p = static_cast<Piece*>(pool->Element(i));
    EXPECT_EQ(p->prepared, 1) << i;
    EXPECT_FALSE(p->states.create) << i;
  }
  EXPECT_EQ(static_cast<Piece*>(pool->Element(0))->started, 1) << "the template woke at the start";
  EXPECT_EQ(static_cast<Piece*>(pool->Element(1))->started, 0);
  pool->Clear();
  EXPECT_EQ(pool->parameters.index, -1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pool->Create(), pool->Element(i));
  EXPECT_EQ(pool->Count(), 4);
  EXPECT_EQ(static_cast<Piece*>(pool->Element(3))->started, 1);
}

}  // namespace
