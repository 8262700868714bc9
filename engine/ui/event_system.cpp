/*
 * Turns each frame's input into handler calls on components. In the Input phase OnPhase feeds
 * typed text to the focused field, hit-tests the pointer, then runs hover, press, drag, release
 * and scroll in that order. These steps share data_, which handlers receive by reference and which
 * carries the press and drag targets from press to release. Targets are found by climbing from the
 * topmost hit to the nearest object with an active handler.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <array>

#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {

// An object whose handlers of this kind are all inactive does not count, so the climb in
// FindHandler goes on to its parents.
template <typename H>
bool HasHandler(const GameObject* go) {
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The nearest object from `from` upwards with an active handler of that kind.
template <typename H>
GameObject* FindHandler(GameObject* from) {
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
    if (HasHandler<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Calls every active handler of that kind on the object, as its components were when it began
// (a handler may add or remove some); true if there was one. A few fit on the stack, so a call
// allocates nothing.
template <typename H, typename F>
bool Execute(GameObject* go, F&& call) {
  if (!go) return false;
  constexpr size_t kOnStack = 8;
  std::array<Ref<Component>, kOnStack> first;
  std::vector<Ref<Component>> more;
  size_t n = 0;
  for (auto& c : go->components()) {
    if (!dynamic_cast<H*>(c.get())) continue;
    if (n < kOnStack)
      first[n] = c.get();
    else
      more.emplace_back(c.get());
    ++n;
  }
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    // n counts both stores, so with 8 on the stack index 9 is more[1]. The component is tested
    // just before its call because an earlier handler may have destroyed or disabled it.
    Component* c = (i < kOnStack ? first[i] : more[i - kOnStack]).get();
    if (!c || !c->isActiveAndEnabled()) continue;
    any = true;
    Guarded("UI event", [&] { call(*dynamic_cast<H*>(c)); });
  }
  return any;
}

}  // namespace

EventSystem::EventSystem() {
  Engine::Current().GetModule<Input>();  // created first, so it runs first in the Input phase
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPos) const {
  return UISystem::Get().RaycastAll(screenPos);
}

bool EventSystem::IsPointerOverGameObject() const {
  return !RaycastAll(Input::Get().mousePosition()).empty();
}

bool EventSystem::IsPointerOverUILayer() const {
  int ui = Engine::Current().NameToLayer("UI");
  auto hits = RaycastAll(Input::Get().mousePosition());
  // Looks at all hits, not just the topmost, so a UI-layer object covered by another target still
  // counts.
  return std::any_of(hits.begin(), hits.end(),
                     [&](const RaycastResult& h) { return h.gameObject->layer() == ui; });
}

InputField* EventSystem::focusedField() const { return focused_.get(); }
void EventSystem::SetFocusedField(InputField* f) { focused_ = f; }

// A focused field takes the typed text, Backspace (which then is no back key) and Enter.
void EventSystem::ProcessTyping(Input& in) {
  InputField* f = focused_.get();
  if (!f) return;
  // Text goes in before Enter is looked at, so a submit in the same frame includes what was just
  // typed.
  if (!in.typedText().empty()) f->ReceiveText(in.typedText());
  if (in.GetKeyDown(Key::Backspace)) {
    f->DeleteLastCharacter();
    in.ConsumeKeyDown(Key::Backspace);
  }
  if (in.GetKeyDown(Key::Return)) {
    in.ConsumeKeyDown(Key::Return);
    f->SubmitEdit();
  }
}

void EventSystem::OnPhase(Phase p) {
  if (p != Phase::Input) return;
  ProcessTyping(Input::Get());
  const Input& in = Input::Get();
  bool down = in.GetMouseButtonDown(), up = in.GetMouseButtonUp(), held = in.GetMouseButton();
  Vector2 delta = in.pointerDelta(), scroll = in.mouseScrollDelta();
  // Without a button, movement or wheel there is no hit test, and the hover state stays as it was.
  if (!down && !up && !held && delta == Vector2{} && scroll == Vector2{}) return;
  data_.position = in.mousePosition();
  data_.delta = delta;
  data_.scrollDelta = scroll;
  UISystem::Get().RaycastAll(data_.position, hits_);
  GameObject* top = hits_.empty() ? nullptr : hits_.front().gameObject;
  data_.pointerCurrentRaycast = top;
  ProcessHover(top);
  if (down) ProcessPress(top);
  // Runs on the release frame too, so the last movement reaches OnDrag before ProcessRelease
  // clears the drag target.
  if (held || up) ProcessDrag();
  if (up) ProcessRelease(top);
  if (scroll != Vector2{}) ProcessScroll(top);
}

void EventSystem::ProcessScroll(GameObject* top) {
  Execute<IScrollHandler>(FindHandler<IScrollHandler>(top), [&](auto& h) { h.OnScroll(data_); });
}

// Compares the line of ancestors under the pointer with the previous one. Moving from one child of
// a panel to another exits the first and enters the second, while the panel, being in both chains,
// hears nothing.
void EventSystem::ProcessHover(GameObject* top) {
  std::vector<Ref<GameObject>>& chain = chain_;  // kept storage, swapped with hover_chain_
  chain.clear();
  for (Transform* t = top ? top->transform() : nullptr; t; t = t->parent())
    chain.emplace_back(t->gameObject());
  auto contains = [](const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& g) {
    return std::find(v.begin(), v.end(), g) != v.end();
  };
  // The chains run from the hit up to the root, so exits go child first; the enters below walk
  // backwards and go parent first.
  for (auto& g : hover_chain_)
    if (g && !contains(chain, g))
      Execute<IPointerExitHandler>(g.get(), [&](auto& h) { h.OnPointerExit(data_); });
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (*it && !contains(hover_chain_, *it))
      Execute<IPointerEnterHandler>(it->get(), [&](auto& h) { h.OnPointerEnter(data_); });
  // The old chain becomes the scratch vector for next time, so both keep their storage.
  std::swap(hover_chain_, chain_);
  hovered_ = top;
}

void EventSystem::ProcessPress(GameObject* top) {
  data_.pressPosition = data_.position;
  data_.pointerPressRaycast = top;
  data_.eligibleForClick = true;
  data_.dragging = false;
  // A press off the field ends its editing before any down handler runs, so a handler that then
  // sets a new focus keeps it.
  if (InputField* f = focused_.get(); f && (!top || !top->transform()->IsChildOf(f->transform())))
    f->DeactivateInputField();
  GameObject* press = FindHandler<IPointerDownHandler>(top);
  GameObject* click = FindHandler<IPointerClickHandler>(top);
  // Kept apart from pointerPress, since the nearest click handler may sit on a different object
  // from the nearest down handler.
  click_target_ = click;
  // Falls back to the click object because ProcessRelease sends no click without a press object.
  data_.pointerPress = press ? press : click;
  data_.pointerDrag = FindHandler<IDragHandler>(top);
  Execute<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(data_); });
}

void EventSystem::ProcessDrag() {
  GameObject* drag = data_.pointerDrag.get();
  if (!drag) return;
  if (!data_.dragging) {
    // Measured from where the press began, so slow movement adds up. Squares are compared to avoid
    // a root: at a threshold of 10, a move of (6, 8) gives 100, which is not below 100, and the
    // drag begins.
    Vector2 moved = data_.position - data_.pressPosition;
    if (moved.SqrMagnitude() < pixelDragThreshold * pixelDragThreshold) return;
    data_.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(data_); });
    // A drag taken by another object cancels the press and its click.
    if (GameObject* press = data_.pointerPress.get(); press && press != drag) {
      // The up event is sent now, because clearing pointerPress stops ProcessRelease from sending
      // it. If one object takes both press and drag, this is skipped and its click stays possible.
      Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data_); });
      data_.pointerPress = nullptr;
      data_.eligibleForClick = false;
    }
  }
  // Reads pointerDrag again rather than `drag`, since a begin handler may have changed it or
  // destroyed the object.
  if (data_.delta != Vector2{})
    Execute<IDragHandler>(data_.pointerDrag.get(), [&](auto& h) { h.OnDrag(data_); });
}

void EventSystem::ProcessRelease(GameObject* top) {
  GameObject* press = data_.pointerPress.get();
  Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data_); });
  // Climbs again from the release point, so letting go over another child of the same button still
  // finds the button and clicks.
  GameObject* click = FindHandler<IPointerClickHandler>(top);
  if (press && data_.eligibleForClick && click && click == click_target_.get())
    Execute<IPointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(data_); });
  if (data_.dragging)
    Execute<IEndDragHandler>(data_.pointerDrag.get(), [&](auto& h) { h.OnEndDrag(data_); });
  // Reset only after the handlers above, which still see the press and drag state in data_.
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  data_.dragging = false;
  data_.eligibleForClick = false;
  click_target_ = nullptr;
}

}  // namespace eng
