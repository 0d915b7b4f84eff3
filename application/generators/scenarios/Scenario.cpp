#include "application/generators/scenarios/Scenario.h"

#include <algorithm>

#include "application/Controller.h"
#include "application/generators/scenarios/Scenarious.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Pool.h"

namespace Corvel::Application::Generators {

using namespace Corvel::Helpers;

namespace {

Entities::Figure* Take(Pool* pool) {
  Node* node = pool ? pool->Create() : nullptr;
  if (!node || !node->gameObject()) return nullptr;
  return node->gameObject()->GetComponent<Entities::Figure>();
}

Tween Eased(Tween t) {
  if (t) t->SetEase(Engine::Ease::InOutSine);
  return t;
}

}  // namespace

// Pools build from a prefab, so the first element made stands for the template: every element is
// a fresh copy of it. Making one only grows the pool; the element stays free.
Entities::Figure* Scenario::TemplateFigure(Pool* pool) {
  if (!pool) return nullptr;
  if (pool->elements.empty()) pool->CreateElement();
  if (pool->elements.empty()) return nullptr;
  Engine::GameObject* object = pool->elements.front()->gameObject();
  return object ? object->GetComponent<Entities::Figure>() : nullptr;
}

void Scenario::Reset() {
  position = std::max(kMinStart, scenarious ? scenarious->position : 0.0);
  distance = static_cast<double>(Math::Random(distanceMin, distanceMax));
}

void Scenario::Create() {
  if (distance <= 0.0) OnFinish();
}

void Scenario::OnStart() {}

void Scenario::OnFinish() {
  if (!scenarious) return;
  scenarious->position = position;
  scenarious->Next();
}

namespace {
// The figure draw's ticket list, shared by every scenario and reused: a figure is laid every few
// steps. Made before the game starts with room for a ticket per accepting range of every figure,
// so no race grows it.
std::vector<Pool*> MakeCandidates() {
  std::vector<Pool*> list;
  list.reserve(512);
  return list;
}
std::vector<Pool*> g_candidates = MakeCandidates();
}  // namespace

Entities::Figure* Scenario::GetFigureByPosition(const std::vector<Pool*>& pools, double x) {
  std::vector<Pool*>& candidates = g_candidates;
  candidates.clear();
  for (Pool* pool : pools) {
    const Entities::Figure* figure = TemplateFigure(pool);
    if (!figure) continue;
    if (figure->positions.empty()) {
      candidates.push_back(pool);
      continue;
    }
    // One ticket per accepting range: a figure made for several spots comes up more often.
    for (const Lane& range : figure->positions)
      if (static_cast<double>(range.min) <= x && x <= static_cast<double>(range.max))
        candidates.push_back(pool);
  }
  if (candidates.empty()) return nullptr;
  Pool* chosen = candidates[Math::Random(0, static_cast<int32_t>(candidates.size()) - 1)];
  return Take(chosen);
}

Entities::Figure* Scenario::GetRandomFigure(const std::vector<Pool*>& pools) {
  if (pools.empty()) return nullptr;
  if (pools.size() == 1) return Take(pools.front());
  return Take(pools[Math::Random(0, static_cast<int32_t>(pools.size()) - 1)]);
}

void Scenario::LayFigure(double x, bool turned, Motion motion) {
  Entities::Figure* figure = GetFigureByPosition(elements, x);
  if (!figure) {
    // No figure for this spot: a gap in the data. Treat the step as an empty one so the road
    // goes on (the generator would otherwise ask for this step forever), and say so once.
    if (!reportedMiss) {
      reportedMiss = true;
      Engine::Log::Warn("scenario '" + (name.empty() ? ClassName() : name) +
                        "': no figure accepts x = " + std::to_string(x) +
                        "; the step is left empty");
    }
    Advance(kStep);
    return;
  }
  // Unturned scenarios face the figure forward explicitly: a pooled figure may come back from a
  // turned use.
  SetRotation(figure, 0.0, turned && x >= 0.0 ? 180.0 : 0.0, 0.0);
  const double space = static_cast<double>(figure->space);
  SetPosition(figure, x, 0.0, position + space);
  Advance(2.0 * space + kStep);
  if (figure->index == Entities::Figure::kSliding) StartSliding(figure, motion);
  figure->OnActive();
  if (controller && controller->onFigureLaid)
    controller->onFigureLaid(figure->gameObject()->name(), figure->transform().position());
}

void Scenario::Advance(double step) {
  position += step;
  distance -= step;
  if (distance <= 0.0) OnFinish();
}

void Scenario::LayMarker(Entities::Event::Type type) {
  Pool* pool = controller ? controller->elements.events : nullptr;
  Node* node = pool ? pool->Create() : nullptr;
  if (!node) return;
  SetPosition(node, 0.0, 0.0, position);
  if (auto* marker = node->gameObject()->GetComponent<Entities::Event>()) {
    marker->type = type;
    marker->OnActive();
  }
}

void Scenario::StartSliding(Entities::Figure* f, Motion motion) {
  if (motion == Motion::NONE) return;
  const bool b = Math::Probably(50);
  const double y = GetPositionY(f);
  const double z = GetPositionZ(f);
  const double first = b ? kSlideEdge : -kSlideEdge;
  if (motion == Motion::FLIPPING) {
    f->animationDirection = b;
    auto flip = [f] { f->animationDirection = !f->animationDirection; };
    f->Sequence({Finish(f, flip), Eased(Move(f, kSlideTime, first, y, z)), Finish(f, flip),
                 Eased(Move(f, kSlideTime, -first, y, z)), Name(f, "animation"),
                 Loops(f, LoopType::Yoyo)});
  } else {
    f->Sequence({Eased(Move(f, kSlideTime, first, y, z)), Eased(Move(f, kSlideTime, -first, y, z)),
                 Name(f, "tween.animation"), Loops(f, LoopType::Yoyo)});
  }
}

double Scenario::CentreOrEdge(double edgeChance) {
  double x = Math::Random(-2.0f, 2.0f);
  if (Math::Probably(edgeChance)) x = EitherEdge();
  return x;
}

double Scenario::EitherEdge() { return Math::Probably(50) ? 4.0 : -4.0; }

}  // namespace Corvel::Application::Generators
