/*
 * Turns the piece tuning values into pools of ready-made track pieces and the generator components
 * that draw on them. Each prefab function builds its shared meshes once, then returns a factory
 * that makes one object with its renderers, trigger and element component. BuildPieces creates the
 * sounds first, because the coin and sign factories capture them, then fills the controller's
 * registry with pools and the distance label. It ends with BuildComponents, which copies some of
 * those registry pointers into the generators and so must run after the pools exist.
 */
#include "application/scene/PiecePrefabs.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/content/Content.h"
#include "application/content/PieceTuning.h"
#include "application/entities/Boost.h"
#include "application/entities/Coin.h"
#include "application/entities/Decoration.h"
#include "application/entities/Dust.h"
#include "application/entities/LuPai.h"
#include "application/entities/MileSign.h"
#include "application/entities/SharedPaint.h"
#include "application/generators/Boost.h"
#include "application/generators/CoinsGen.h"
#include "application/generators/Decoration.h"
#include "application/generators/Dust.h"
#include "application/generators/Generator.h"
#include "application/generators/SignGen.h"
#include "application/scene/FigurePrefabs.h"
#include "application/scene/Layers.h"
#include "application/scene/PrefabKit.h"
#include "application/scene/SoundPrefabs.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::SceneData {

namespace {

// A box of `size` whose centre sits at `offset`, optionally narrower at the top (taper: top
// width as a share of the bottom's).
std::shared_ptr<Engine::Mesh> BoxMesh(const glm::vec3& size, const glm::vec3& offset,
                                      float taper = 1.0f) {
  // Works on a fresh box centred on the origin, so the sign of y tells top vertices from bottom
  // ones. Only the top is squeezed, in x and z alike: width 2 with taper 0.5 gives a base 2 wide
  // and a top 1 wide. The offset is added after scaling, so it is in final units.
  auto mesh = Engine::Mesh::Box();
  for (glm::vec3& p : mesh->positions) {
    const float squeeze = p.y > 0.0f ? taper : 1.0f;
    p = glm::vec3(p.x * size.x * squeeze, p.y * size.y, p.z * size.z * squeeze) + offset;
  }
  mesh->MarkChanged();
  return mesh;
}

// Appends a flat quad (corners in order, facing up) in one colour.
void AddFlatQuad(Engine::Mesh& m, const glm::vec3 (&c)[4], const glm::vec4& color) {
  // The vertex count is read before anything is appended, so the new indices point at this quad's
  // own corners. With 24 vertices already present, the two triangles are 24, 25, 26 and 24, 26,
  // 27.
  const auto base = uint32_t(m.positions.size());
  for (const glm::vec3& p : c) {
    m.positions.push_back(p);
    m.normals.emplace_back(0.0f, 1.0f, 0.0f);
    m.uvs.emplace_back(0.0f, 0.0f);
    m.colors.push_back(color);
  }
  // Both triangles share the diagonal from corner 0 to corner 2, so the corners must run around
  // the outline; crossing them would fold the quad.
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
}

// The pad: a thin dark plate with three bright chevrons pointing along +z.
std::shared_ptr<Engine::Mesh> PadMesh(const PieceTuning& t) {
  auto mesh = BoxMesh({t.padWidth, 0.04f, t.padLength}, {0.0f, 0.0f, 0.0f});
  // Colours run parallel to positions. The plate's vertices must all have one before AddFlatQuad
  // appends more, or the chevron colours would land on the wrong vertices.
  mesh->colors.assign(mesh->positions.size(), t.padColor);
  // The plate is 0.04 thick and centred on zero, so its top is at 0.02; the chevrons float 0.005
  // above it so the two surfaces do not flicker through each other. A half of 0.35 of the width
  // makes each chevron span 70% of the pad.
  const float y = 0.025f, half = t.padWidth * 0.35f, arm = 0.22f;
  for (int i = 0; i < 3; ++i) {
    // The chevrons start at -0.3, 0 and +0.3 of the length: on a pad 3 long, at z = -0.9, 0 and
    // 0.9.
    const float z = -t.padLength * 0.3f + float(i) * t.padLength * 0.3f;
    // Left arm from (-half, z) up to the tip (0, z + half), right arm back down.
    const glm::vec3 left[4] = {
        {-half, y, z}, {-half, y, z + arm}, {0.0f, y, z + half + arm}, {0.0f, y, z + half}};
    // The right arm mirrors the left but starts at the tip, which keeps both quads turning the
    // same way round when seen from above.
    const glm::vec3 right[4] = {
        {0.0f, y, z + half}, {0.0f, y, z + half + arm}, {half, y, z + arm}, {half, y, z}};
    AddFlatQuad(*mesh, left, t.chevronColor);
    AddFlatQuad(*mesh, right, t.chevronColor);
  }
  // BoxMesh marked the mesh before the colours and chevrons were added, so it has to be marked
  // again.
  mesh->MarkChanged();
  return mesh;
}

// A flat ring-like square that lies on the road once turned -90 about x; it grows and fades.
Engine::Prefab RingPrefab(const std::string& name, Controller* c, glm::vec4 color) {
  // The quad is halved once here and shared by every ring of the pool; the colour goes on each
  // ring's own renderer.
  auto mesh = Engine::Mesh::Quad();
  for (glm::vec3& p : mesh->positions) p *= 0.5f;
  mesh->MarkChanged();
  return {name, [name, c, mesh, color](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject(name);
            o->AddComponent<Engine::MeshRenderer>(mesh)->material.color = color;
            AddElement<Entities::Element>(o, c);
            return o;
          }};
}

// The root stays at road level and carries the tag, layer and trigger, while the visible face is a
// child raised to the coin's height. The trigger's centre is raised by the same amount, so the two
// must change together.
Engine::Prefab CoinPrefab(Controller* c, const PieceTuning& t, Engine::AudioSource* sound) {
  auto mesh = Engine::Mesh::Sphere(20);
  const float size = t.coinSize, height = t.coinHeight;
  const glm::vec4 color = t.coinColor;
  return {"coin.elements", [=](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject("coin.elements");
            o->SetTag("COIN");
            o->SetLayer(Layers::kEvent);
            // A sphere is the same whichever way the coin has turned.
            auto* zone = o->AddComponent<Engine::SphereCollider>(size * 0.75f);
            zone->isTrigger = true;
            zone->center = {0.0f, height, 0.0f};
            Engine::GameObject* face = s.CreateObject("Face", o);
            face->transform().SetLocalPosition({0.0f, height, 0.0f});
            // Squashing z to a fifth turns the sphere into a thick disc facing along z.
            face->transform().SetLocalScale({size, size, size * 0.2f});
            face->AddComponent<Engine::MeshRenderer>(mesh)->material.color = color;
            // All coins of the pool play through this one source, which is not owned by the coin.
            AddElement<Entities::Coin>(o, c)->collision = sound;
            return o;
          }};
}

Engine::Prefab BoostPrefab(Controller* c, const PieceTuning& t) {
  auto mesh = PadMesh(t);
  const float width = t.padWidth, length = t.padLength;
  return {"boost.elements", [=](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject("boost.elements");
            o->SetTag("BOOST");
            o->SetLayer(Layers::kEvent);
            o->AddComponent<Engine::MeshRenderer>(mesh);
            // Tall and deep enough that a fast ball cannot step over it in one physics step.
            auto* zone = o->AddComponent<Engine::BoxCollider>(glm::vec3(width, 1.6f, length));
            zone->isTrigger = true;
            // With a height of 1.6 centred at 0.6, the zone reaches from 0.2 below the pad's
            // origin to 1.4 above it.
            zone->center = {0.0f, 0.6f, 0.0f};
            AddElement<Entities::Boost>(o, c);
            return o;
          }};
}

Engine::Prefab DecorationPrefab(const std::string& name, Controller* c,
                                const PieceTuning::Column& column) {
  // Raising the box by half its height puts its base at the object's origin: a column 6 high spans
  // y from 0 to 6.
  auto mesh = BoxMesh({column.width, column.height, column.depth},
                      {0.0f, column.height * 0.5f, 0.0f}, column.taper);
  return {name, [name, c, mesh](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject(name);
            o->AddComponent<Engine::MeshRenderer>(mesh);
            AddElement<Entities::Decoration>(o, c, World(c));
            return o;
          }};
}

Engine::Prefab DustPrefab(Controller* c, const PieceTuning& t) {
  auto mesh = BoxMesh(glm::vec3(t.dustSize), glm::vec3(0.0f));
  // The tuning is captured by value because the pool keeps this factory and may run it after the
  // caller's tuning is gone.
  return {"dust", [c, t, mesh](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject("dust");
            o->AddComponent<Engine::MeshRenderer>(mesh)->material.color = t.dustColor;
            auto* trail = o->AddComponent<Engine::TrailRenderer>(32);
            trail->time = t.trailTime;
            trail->startWidth = t.trailWidth;
            trail->endWidth = 0.0f;
            trail->color = t.dustColor;
            auto* dust = AddElement<Entities::Dust>(o, c);
            dust->speedMin = t.speedMin;
            dust->speedMax = t.speedMax;
            return o;
          }};
}

// One post of the distance sign, centred 1 above the road: a thin pole with a flag, and a trigger
// 1.2 wide, so a ball anywhere on the road touches at most one post of a sign.
// The poles are roadside-sign posts sharing one paint: each sign laid paints them all in the world
// colour of the moment (the content's post colour until the first is laid).
Engine::Prefab SignPostPrefab(Controller* c, const PieceTuning& t, Engine::AudioSource* sound) {
  auto pole = BoxMesh({0.18f, 2.0f, 0.18f}, glm::vec3(0.0f));
  auto flag = BoxMesh({0.7f, 0.45f, 0.05f}, glm::vec3(0.0f));
  // Created once per prefab, outside the factory, so each pole built later joins the same paint;
  // inside it, every post would have a paint of its own.
  auto paint = std::make_shared<Entities::SharedPaint>();
  return {"mileSign", [=](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject("mileSign");
            o->SetLayer(Layers::kEvent);
            Engine::GameObject* p = s.CreateObject("Pole", o);
            auto* poleRenderer = p->AddComponent<Engine::MeshRenderer>(pole);
            poleRenderer->material.color = t.postColor;
            paint->Join(poleRenderer);
            auto* post = AddElement<Entities::LuPai>(p, c, World(c));
            post->material = paint;
            post->autocreate = true;  // it lives and dies with its sign
            auto* zone = o->AddComponent<Engine::BoxCollider>(glm::vec3(1.2f, 2.0f, 1.6f));
            zone->isTrigger = true;
            Engine::GameObject* f = s.CreateObject("Flag", o);
            // Half the flag's 0.7 width as the x offset puts its inner edge on the pole's axis.
            // Vertically it covers 0.525 to 0.975, just under the pole's top at 1.
            f->transform().SetLocalPosition({0.35f, 0.75f, 0.0f});
            f->AddComponent<Engine::MeshRenderer>(flag)->material.color = t.flagColor;
            AddElement<Entities::MileSign>(o, c, [c](int32_t coins) {
              if (c) c->AddCoinAni(coins);
            })->collision = sound;
            return o;
          }};
}

// A ramp on its own, built as a figure's ramp is: its near edge at the origin, rising along +z.
Engine::Prefab TrampolinePrefab(Controller* c, const PieceTuning& t) {
  FigurePart ramp;
  ramp.kind = FigurePart::Kind::Ramp;
  // A part is placed by its centre, so half the length forward brings the near edge to the origin:
  // a ramp 4 long is centred at z = 2 and covers 0 to 4.
  ramp.at = {0.0f, t.rampLength * 0.5f};
  ramp.size = {t.rampWidth, t.rampHeight, t.rampLength};
  // Read once while the prefab is made; the factory keeps its own copy and never goes back to the
  // content.
  const FigureLook look = LoadFigureLook();
  return {"trampoline", [c, ramp, look](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject("trampoline");
            o->AddComponent<Node>();
            BuildFigurePart(s, o, ramp, look, c);
            return o;
          }};
}

// The order of the add calls matters, since generators run in the order they are built. The pool
// and character pointers are taken from the registry as it stands now, so both must be set
// beforehand.
void BuildComponents(Engine::Scene& scene, Controller& c, const PieceTuning& t) {
  Engine::GameObject* generator = c.generator->gameObject();
  auto add = [&](auto* component, bool active) {
    component->controller = &c;
    component->active = active;
    return component;
  };
  add(scene.CreateObject("Boost", generator)->AddComponent<Generators::Boost>(), t.boostOn);
  add(scene.CreateObject("CoinsGen", generator)->AddComponent<Generators::CoinsGen>(), t.coinOn)
      ->pool = c.elements.coin.elements;
  // This one takes the address of the registry slot, not the pool in it, so a later change of
  // curDecoration reaches the generator without rewiring.
  add(scene.CreateObject("Decoration", generator)->AddComponent<Generators::Decoration>(),
      t.decorationOn)
      ->pool = &c.elements.curDecoration;
  auto* dust =
      add(scene.CreateObject("Dust", generator)->AddComponent<Generators::Dust>(), t.dustOn);
  dust->pool = c.elements.dust;
  dust->character = c.character;
  dust->countMin = t.countMin;
  dust->countMax = t.countMax;
  dust->positionMinX = t.dustMinX;
  dust->positionMaxX = t.dustMaxX;
  dust->positionMinY = t.dustMinY;
  dust->positionMaxY = t.dustMaxY;
  dust->stepMin = t.stepMin;
  dust->stepMax = t.stepMax;
  // The sign generator decides at every reset whether it runs: in endless runs only.
  add(scene.CreateObject("SignGen", generator)->AddComponent<Generators::SignGen>(), false);
}

}  // namespace

void BuildPieces(Engine::Scene& scene, Controller& controller) {
  // The loaded tuning is a temporary that ends with this call, so nothing kept by the pools may
  // refer to it.
  BuildPieces(scene, controller, LoadPieceTuning());
}

void BuildPieces(Engine::Scene& scene, Controller& controller, const PieceTuning& t) {
  // Checked before any object is created, so a wrong build order leaves the scene unchanged.
  // BuildComponents hangs its objects under this generator.
  if (!controller.generator) throw std::logic_error("pieces: the generator must be built first");
  Controller* c = &controller;
  Controller::Elements& e = controller.elements;

  Engine::GameObject* sounds = scene.CreateObject("Piece Audio");
  Engine::AudioSource* coinSound = AddGameSound(scene, sounds, "coin");
  Engine::AudioSource* signSound = AddGameSound(scene, sounds, "sign", "mileSign");

  Engine::GameObject* holder = scene.CreateObject("Piece Pools", controller.gameObject());
  e.coin.elements = AddPool(scene, holder, CoinPrefab(c, t, coinSound));
  e.coin.destroyDecoration1 =
      AddPool(scene, holder, RingPrefab("coin.destroyDecoration1", c, t.coinEffect));
  e.boost.elements = AddPool(scene, holder, BoostPrefab(c, t));
  e.boost.destroyDecoration1 =
      AddPool(scene, holder, RingPrefab("boost.destroyDecoration1", c, t.boostEffect));
  // Pointers to the registry slots let one loop fill all four sets. Slot, name and tuning column
  // share an index, so the three must stay in the same order: index 2 is decoration2 with
  // columns[2].
  Pool** sets[4] = {&e.decoration, &e.decoration1, &e.decoration2, &e.decoration3};
  const char* names[4] = {"decoration", "decoration1", "decoration2", "decoration3"};
  for (int i = 0; i < 4; ++i)
    *sets[i] = AddPool(scene, holder, DecorationPrefab(names[i], c, t.columns[size_t(i)]));
  // A set that was already chosen is kept; otherwise the first one is current.
  if (!e.curDecoration) e.curDecoration = e.decoration;
  e.dust = AddPool(scene, holder, DustPrefab(c, t));
  e.mileSign = AddPool(scene, holder, SignPostPrefab(c, t, signSound));
  e.trampoline = AddPool(scene, holder, TrampolinePrefab(c, t));

  Engine::GameObject* label = scene.CreateObject("MileText");
  auto* mesh = label->AddComponent<Engine::TextMesh>();
  mesh->characterSize = t.labelSize;
  mesh->color = t.labelColor;
  mesh->outline = true;
  e.mileText = label->AddComponent<Corvel::Entities::Text>();
  e.mileText->parameter = "^1";

  // Comes last because the coin and dust generators copy their pool pointers here and would
  // otherwise receive whatever the slots held before.
  BuildComponents(scene, controller, t);
}

}  // namespace Corvel::Application::SceneData
