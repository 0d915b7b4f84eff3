/*
 * Builds a scene with an event system, feeds it pointer events and collects what the handlers hear
 * in one shared log. A test adds its objects, attaches recorders with Listen, starts the scene
 * itself, then queues events with Press, Drag and Release and runs Frame before looking at the
 * results. Because the recorders write to the same log, it shows the order of events across
 * objects, while each recorder keeps the event data for itself.
 */
#pragma once
// A small UI scene for the event tests: a 750 x 1334 screen (one pixel per canvas unit), one
// canvas, and helpers to add images and recording pointer handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// Writes "Kind:Name" for every event it receives.
struct Recorder : Engine::Behaviour, Engine::IPointerHandler {
  // Listen sets this. Note uses it unchecked, so a recorder added in another way needs it before
  // its first event.
  std::vector<std::string>* log = nullptr;
  // Indexed by this recorder's own events, not by the shared log. If A hears five events, then B
  // one, then A another, that last one is data[5] for A but entry 6 of the log.
  std::vector<Engine::PointerEventData> data;
  bool takesDrag = true;

  bool WantsPointerEvent(Engine::PointerEventKind k) const override {
    // Only drags can be declined; the other kinds are accepted whatever takesDrag says.
    return takesDrag || k != Engine::PointerEventKind::Drag;
  }
  void Note(const char* kind, const Engine::PointerEventData& d) {
    log->push_back(std::string(kind) + ":" + gameObject()->name());
    data.push_back(d);
  }
  void OnPointerDown(const Engine::PointerEventData& d) override { Note("Down", d); }
  void OnPointerUp(const Engine::PointerEventData& d) override { Note("Up", d); }
  void OnPointerClick(const Engine::PointerEventData& d) override { Note("Click", d); }
  void OnPointerEnter(const Engine::PointerEventData& d) override { Note("Enter", d); }
  void OnPointerExit(const Engine::PointerEventData& d) override { Note("Exit", d); }
  void OnPointerDrag(const Engine::PointerEventData& d) override { Note("Drag", d); }
  void OnSelect(const Engine::PointerEventData& d) override { Note("Select", d); }
};

class UiFixture : public ::testing::Test {
 protected:
  // A derived fixture that overrides this has to call it first, since AddImage needs the canvas.
  // The scene is not started here, so objects can still be added before it starts.
  void SetUp() override {
    scene.screenWidth = 750;
    scene.screenHeight = 1334;
    events = scene.AddSystem<Engine::EventSystem>(scene);
    canvasObject = scene.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Engine::Canvas>();
  }

  // An image with its lower-left corner at `min` (canvas units) and the given size.
  Engine::GameObject* AddImage(const std::string& name, glm::vec2 min, glm::vec2 size,
                               Engine::GameObject* parent = nullptr) {
    Engine::GameObject* o = scene.CreateObject(name, parent ? parent : canvasObject);
    auto* rt = o->AddComponent<Engine::RectTransform>();
    // With anchors and pivot all at the lower-left corner, sizeDelta is the real size and the
    // anchored position is the distance between the two lower-left corners.
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    rt->sizeDelta = size;
    // Offsets are relative to the parent's lower-left corner.
    const Engine::Rect parentRect = Engine::RectTransform::FrameOf(*o->parent()).world();
    // `min` is in canvas units for nested images too: a child at (110, 110) in a parent at (100,
    // 100) gets the offset (10, 10).
    rt->SetAnchoredPosition(min - parentRect.min);
    o->AddComponent<Engine::Image>();
    return o;
  }
  Recorder* Listen(Engine::GameObject* o) {
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    return r;
  }
  void Push(Engine::PointerEvent::Type type, glm::vec2 p) { scene.input().Push({type, p}); }
  void Press(glm::vec2 p) { Push(Engine::PointerEvent::Type::Press, p); }
  void Drag(glm::vec2 p) { Push(Engine::PointerEvent::Type::Drag, p); }
  void Release(glm::vec2 p) { Push(Engine::PointerEvent::Type::Release, p); }
  // The step is fixed, so 60 calls make one second.
  void Frame() { scene.Frame(1.0 / 60.0); }

  Engine::Scene scene;
  Engine::EventSystem* events = nullptr;
  Engine::GameObject* canvasObject = nullptr;
  Engine::Canvas* canvas = nullptr;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace uitest
