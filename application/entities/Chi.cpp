#include "application/entities/Chi.h"

#include "application/Eased.h"
#include "application/Environment.h"
#include "application/entities/ShapeChi.h"
#include "engine/scene/GameObject.h"
#include "framework/Helpers.h"
#include "framework/Math.h"

namespace Corvel::Application::Entities {

using namespace Corvel::Helpers;

void Chi::OnStart() {
  Element::OnStart();
  if (main) CacheMesh(main->gameObject(), mesh, vertices, colors);
  if (buttom) CacheMesh(buttom->gameObject(), meshButtom, verticesButtom, colorsButtom);
}

void Chi::Prepare() {
  Element::Prepare();
  if (main) CacheMesh(main->gameObject(), mesh, vertices, colors);
  if (buttom) CacheMesh(buttom->gameObject(), meshButtom, verticesButtom, colorsButtom);
  ReserveColors(mesh, vertices);
  ReserveColors(meshButtom, verticesButtom);
}

void Chi::SetVertexColor(const glm::vec4& color) {
  Paint(mesh, vertices, colors, color);
  Paint(meshButtom, verticesButtom, colorsButtom, color);
}

void Chi::OnActivated() {
  Element::OnActivated();
  if (world_) SetVertexColor(world_->GetColor());
  if (!main) return;
  // Start at a random end: up (going down next) or down (going up next).
  if (Corvel::Math::Probably(50.0)) {
    isMoveDown = true;
    SetPositionY(main, kUp);
  } else {
    isMoveDown = false;
    SetPositionY(main, kDown);
  }
  const glm::vec3 p = GetPosition(main);
  const double target = isMoveDown ? kDown : kUp;
  // Helpers append in call order, so the steps are made inside the list. The flip sits at the
  // start of the leg, so it runs at the start of every pass, both ways.
  main->Sequence({Finish(main, [this] { isMoveDown = !isMoveDown; }),
                  Eased(Move(main, kTravel, p.x, target, p.z), Engine::Ease::InOutSine),
                  Delay(main, kHold), Name(main, "chiUpAndDown"),
                  Loops(main, Tweener_Misc::LoopType::Yoyo)});
}

}  // namespace Corvel::Application::Entities
