/*
 * Answers two questions about the current mouse position: which world point it falls on, and
 * whether an interface object lies under it. The parameterless check fetches the raycast results
 * and passes them to the list overload, which can also test a list the caller already holds.
 */
#include "game/framework/helper.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"

eng::Vector2 Helper::GetWorldMousePosition2D() {
  eng::Camera* camera = eng::Camera::main();
  // Without a main camera there is no world point to return, so the call throws.
  if (!camera)
    throw eng::NullReferenceError("Object reference not set to an instance of an object.");
  return camera->ScreenToWorldPoint(eng::Input::Get().mousePosition());
}

std::vector<eng::RaycastResult> Helper::GetEventSystemRaycastResults() {
  return eng::EventSystem::Get().RaycastAll(eng::Input::Get().mousePosition());
}

bool Helper::IsPointerOverUIElement() {
  return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

bool Helper::IsPointerOverUIElement(
    const std::vector<eng::RaycastResult>& eventSystemRaysastResults) {
  int uiLayer = eng::Engine::Current().NameToLayer("UI");
  return std::any_of(eventSystemRaysastResults.begin(), eventSystemRaysastResults.end(),
                     [uiLayer](const eng::RaycastResult& r) {
                       // Results without an object count as misses, and the null test must come
                       // before the layer is read.
                       return r.gameObject && r.gameObject->layer() == uiLayer;
                     });
}
