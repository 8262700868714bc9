/*
 * Provides stateless helpers that read or change the engine objects and values handed to them,
 * asking the running engine only for things such as layer names and play mode. A few functions
 * hold rules that others share: IsMatchWith() decides name matches for the child searches and
 * DestroyAllChildren(), SpriteBounds() and CameraView() feed the visibility test, and
 * MaskToNumbers() underlies MaskToNames() and MaskToString(). Rigidbody setters go through the
 * transform setters, and both scroll focus methods end in the same normalized-position formula.
 */
#include "game/framework/extensions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>

#include <fmt/ranges.h>

#include "engine/anim/frame_animator.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

using eng::Transform;
using eng::Vector2;
using eng::Vector3;

namespace Framework {

namespace {

// The cast to unsigned char comes first because the C character functions are undefined for
// negative values other than EOF, and a char outside ASCII can be negative. Work is done byte by
// byte, so a multi-byte UTF-8 letter is not folded as one letter.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

std::string ToLower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

// The world rectangle a sprite renderer covers (rotation ignored).
eng::Rect SpriteBounds(const eng::SpriteRenderer* r) {
  const eng::Sprite* s = r->sprite();
  // In Simple mode the size comes from the sprite, and without one it is zero; the other modes use
  // the renderer's own size even when no sprite is set.
  Vector2 size =
      r->drawMode == eng::SpriteDrawMode::Simple ? (s ? s->worldSize() : Vector2{}) : r->size;
  Vector2 pivot = s ? s->pivot : Vector2{0.5f, 0.5f};
  Vector3 scale = r->transform()->lossyScale();
  // Absolute scale keeps width and height from turning negative on a mirrored sprite; Intersects()
  // relies on that.
  Vector2 world{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
  Vector3 pos = r->transform()->position();
  // The pivot is a fraction of the size: at x = 10 with world width 4 and pivot 0.25, the left
  // edge lies at 9.
  return {pos.x - world.x * pivot.x, pos.y - world.y * pivot.y, world.x, world.y};
}

eng::Rect CameraView(const eng::Camera* c) {
  // orthographicSize is half the view height, and the width follows from the pixel aspect: size 5
  // at 1920x1080 gives a view 10 high and about 17.78 wide.
  float h = 2 * c->orthographicSize, w = h / c->pixelHeight * c->pixelWidth;
  Vector3 p = c->transform()->position();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

// Reads the whole vector through the getter, replaces one component and writes all three back, so
// the other two return as they were read. Axis 0 is x, 1 is y, and any other value means z.
template <typename Get, typename Set>
void SetComponent(Transform* tf, Get get, Set set, int axis, float value) {
  Vector3 v = (tf->*get)();
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  (tf->*set)(v);
}

// Same round trip as SetComponent, but relative: adding 2 on axis 0 to (1, 5, 0) writes (3, 5, 0).
template <typename Get, typename Set>
void AddComponent(Transform* tf, Get get, Set set, int axis, float value) {
  Vector3 v = (tf->*get)();
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) += value;
  (tf->*set)(v);
}

}  // namespace

// GameObjectExtension

void GameObjectExtension::SetLayerRecursively(eng::GameObject* obj, int newLayer) {
  obj->set_layer(newLayer);
  for (Transform* child : obj->transform()->children())
    SetLayerRecursively(child->gameObject(), newLayer);
}

void GameObjectExtension::SetActiveChilds(eng::GameObject* obj, bool value) {
  // The list is copied because SetActive() can run component code that adds or removes children,
  // which must not disturb this loop. Only direct children are switched.
  std::vector<Transform*> children = obj->transform()->children();
  for (Transform* child : children) child->gameObject()->SetActive(value);
}

bool GameObjectExtension::IsPrefab(const eng::GameObject* obj) {
  return eng::Engine::Current().IsTemplate(obj);
}

// SpriteRendererExtension, ImageExtension, ColorExtension

void SpriteRendererExtension::SetAlpha(eng::SpriteRenderer* sr, float alpha) {
  sr->color.a = alpha;
}

void SpriteRendererExtension::FitCamera(eng::SpriteRenderer* sr, const eng::Camera* camera) {
  const eng::Sprite* s = sr->sprite();
  if (!s) return;
  eng::Rect view = CameraView(camera);
  Vector2 size = s->worldSize();
  // Each axis is scaled on its own, so the picture's aspect may change: a 4x2 sprite in a 16x10
  // view gets scale (4, 5, 1). The position is left alone, and since this is a local scale, a
  // scaled parent changes the final size.
  sr->transform()->set_localScale({view.width / size.x, view.height / size.y, 1});
}

void ImageExtension::SetAlpha(eng::Image* img, float alpha) { img->color.a = alpha; }

void ImageExtension::SetSizeByWidth(eng::Image* img, float width) {
  // The height follows the sprite's proportions: a 200x100 sprite at width 300 becomes 300x150.
  if (const eng::Sprite* s = img->sprite())
    img->rectTransform()->set_sizeDelta({width, width * s->size.y / s->size.x});
}

void ImageExtension::SetSizeByHeight(eng::Image* img, float height) {
  if (const eng::Sprite* s = img->sprite())
    img->rectTransform()->set_sizeDelta({height * s->size.x / s->size.y, height});
}

std::string ColorExtension::ToHtmlStringRGB(eng::Color color) {
  // Clamping first keeps every channel within two hex digits, and rounding is to nearest: 0.5
  // gives 127.5, then 128, printed as "80". Alpha is not part of the result.
  auto byte = [](float v) { return static_cast<int>(std::lround(eng::mathf::Clamp01(v) * 255)); };
  return fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

// TranformExtension

#define SNACK_AXIS_OPS(Name, Getter, Setter, axis)                         \
  void TranformExtension::Set##Name(Transform* tf, float value) {          \
    SetComponent(tf, &Transform::Getter, &Transform::Setter, axis, value); \
  }                                                                        \
  void TranformExtension::Add##Name(Transform* tf, float value) {          \
    AddComponent(tf, &Transform::Getter, &Transform::Setter, axis, value); \
  }
// Each row defines a pair of methods, here SetPosX and AddPosX, which must also be declared in the
// struct. Nothing checks that the axis number agrees with the name, so a new row needs both to be
// right.
SNACK_AXIS_OPS(PosX, position, set_position, 0)
SNACK_AXIS_OPS(PosY, position, set_position, 1)
SNACK_AXIS_OPS(PosZ, position, set_position, 2)
SNACK_AXIS_OPS(LocalPosX, localPosition, set_localPosition, 0)
SNACK_AXIS_OPS(LocalPosY, localPosition, set_localPosition, 1)
SNACK_AXIS_OPS(LocalPosZ, localPosition, set_localPosition, 2)
SNACK_AXIS_OPS(EulerAngleX, eulerAngles, set_eulerAngles, 0)
SNACK_AXIS_OPS(EulerAngleY, eulerAngles, set_eulerAngles, 1)
SNACK_AXIS_OPS(EulerAngleZ, eulerAngles, set_eulerAngles, 2)
SNACK_AXIS_OPS(LocalEulerAngleX, localEulerAngles, set_localEulerAngles, 0)
SNACK_AXIS_OPS(LocalEulerAngleY, localEulerAngles, set_localEulerAngles, 1)
SNACK_AXIS_OPS(LocalEulerAngleZ, localEulerAngles, set_localEulerAngles, 2)
SNACK_AXIS_OPS(LocalScaleX, localScale, set_localScale, 0)
SNACK_AXIS_OPS(LocalScaleY, localScale, set_localScale, 1)
SNACK_AXIS_OPS(LocalScaleZ, localScale, set_localScale, 2)
#undef SNACK_AXIS_OPS

int TranformExtension::GetChildCount(const Transform* trans, bool includeInactive) {
  // The filtered count below looks at activeSelf(), so a child that is switched on still counts
  // when its parent is inactive.
  if (includeInactive) return trans->childCount();
  return static_cast<int>(
      std::count_if(trans->children().begin(), trans->children().end(),
                    [](Transform* c) { return c->gameObject()->activeSelf(); }));
}

Transform* TranformExtension::FindDeepChildBFS(Transform* parent, std::string_view childName,
                                               EStringMatchType matchType) {
  // The first-in, first-out queue visits the tree level by level. If parent has children A and B,
  // and both B and a child of A match, B is returned; the depth-first search would return A's
  // child.
  std::deque<Transform*> queue{parent};
  while (!queue.empty()) {
    Transform* t = queue.front();
    queue.pop_front();
    // The parent is in the queue only to seed the search, so it is excluded from matching here.
    if (t != parent && StringExtension::IsMatchWith(t->gameObject()->name(), childName, matchType))
      return t;
    for (Transform* child : t->children()) queue.push_back(child);
  }
  return nullptr;
}

Transform* TranformExtension::FindDeepChildDFS(Transform* parent, std::string_view childName,
                                               EStringMatchType matchType) {
  // Tests a child, then that child's whole subtree, then the next sibling. The starting parent is
  // never tested because only children are, and the recursion goes as deep as the hierarchy.
  for (Transform* child : parent->children()) {
    if (StringExtension::IsMatchWith(child->gameObject()->name(), childName, matchType))
      return child;
    if (Transform* found = FindDeepChildDFS(child, childName, matchType)) return found;
  }
  return nullptr;
}

void TranformExtension::DestroyAllChildren(Transform* transform, std::string_view exceptChildType,
                                           std::string_view exceptChildName,
                                           EStringMatchType matchType) {
  bool playing = eng::Engine::Current().app().isPlaying;
  // Walking down from the last index works for both kinds of destruction: if the child at i leaves
  // the list at once, the lower indexes still to be visited do not shift.
  for (int i = transform->childCount() - 1; i >= 0; --i) {
    eng::GameObject* child = transform->GetChild(i)->gameObject();
    // Either exemption alone keeps a child. The empty check matters because an empty name matches
    // every text in the Contains modes, which would spare all children.
    if (!exceptChildName.empty() &&
        StringExtension::IsMatchWith(child->name(), exceptChildName, matchType))
      continue;
    if (!exceptChildType.empty() && child->GetComponentByName(exceptChildType)) continue;
    if (playing)
      eng::Object::Destroy(child);
    else
      eng::Object::DestroyImmediate(child);
  }
}

// StringExtension

bool StringExtension::IsMatchWith(std::string_view text, std::string_view comparedString,
                                  EStringMatchType matchType) {
  // In the Contains modes the direction matters: text must hold comparedString, and an empty
  // comparedString always matches.
  switch (matchType) {
    case EStringMatchType::Exactly:
      return text == comparedString;
    case EStringMatchType::Exactly_IgnoreCase:
      return ToLower(text) == ToLower(comparedString);
    case EStringMatchType::Contains:
      return Contains(text, comparedString, false);
    case EStringMatchType::Contains_IgnoreCase:
      return Contains(text, comparedString, true);
  }
  // Reached only by a value outside the enumeration, which counts as no match.
  return false;
}

bool StringExtension::Contains(std::string_view text, std::string_view comparedString,
                               bool ignoreCase) {
  if (ignoreCase) return ToLower(text).find(ToLower(comparedString)) != std::string::npos;
  return text.find(comparedString) != std::string_view::npos;
}

std::string StringExtension::SplitCamelCase(std::string_view s) {
  if (s.empty()) return {};
  // Two left-to-right, non-overlapping passes: a space before a capital that starts a word
  // after another capital ("HTTPServer" -> "HTTP Server"), then between a lower-case letter and
  // what follows it ("playerHealth" -> "player Health").
  std::string a;
  size_t i = 0;
  while (i < s.size()) {
    // The test is "not lower case", so digits and punctuation act like capitals: "A1b" becomes "A
    // 1b". In "HTTPServer" the first hit is P, S, e, which gives "HTTP Server".
    if (i + 2 < s.size() && !IsLower(s[i]) && !IsLower(s[i + 1]) && IsLower(s[i + 2])) {
      a += s[i];
      a += ' ';
      a += s[i + 1];
      a += s[i + 2];
      // All three characters are consumed together, so none of them can take part in another match
      // of this pass.
      i += 3;
    } else {
      a += s[i++];
    }
  }
  std::string b;
  i = 0;
  while (i < a.size()) {
    // Runs on the first pass's output, so both splits combine: "playerHTTPServer" becomes
    // "playerHTTP Server", then "player HTTP Server". Here too a digit counts as not lower case,
    // so "level2" is split before the 2.
    if (i + 1 < a.size() && IsLower(a[i]) && !IsLower(a[i + 1])) {
      b += a[i];
      b += ' ';
      b += a[i + 1];
      i += 2;
    } else {
      b += a[i++];
    }
  }
  // Index 0 exists because empty input returned early and both passes copy every character.
  b[0] = Upper(b[0]);
  return b;
}

std::string StringExtension::CapitalizeFirstChar(std::string_view input) {
  // Empty input is an error here, whereas SplitCamelCase() returns an empty string for it.
  if (input.empty()) throw std::invalid_argument("input");
  std::string out(input);
  out[0] = Upper(out[0]);
  return out;
}

float StringExtension::TryParseToFloat(std::string_view text) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  bool negative = false;
  // The sign is taken off by hand because std::from_chars does not accept a leading plus.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // std::from_chars does accept a minus, so without this check "--5" or "+-5" would parse as a
  // number.
  if (text.empty() || text.front() == '+' || text.front() == '-') return 0;
  float value = 0;
  auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The whole text must be consumed, so "1.5abc" and "1,5" give 0, as does an out-of-range value
  // such as "1e99". Callers cannot tell a failure from a parsed zero.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return negative ? -value : value;
}

// Layer masks

uint32_t LayerMaskHelper::NamesToMask(const std::vector<std::string>& layerNames) {
  uint32_t mask = 0;
  for (const auto& name : layerNames)
    mask |= eng::LayerMask::Bit(eng::Engine::Current().NameToLayer(name));
  return mask;
}

uint32_t LayerMaskHelper::LayerNumbersToMask(const std::vector<int>& layerNumbers) {
  uint32_t mask = 0;
  // Bits are combined with OR, so order and duplicates do not matter: {1, 3, 3} gives 10.
  for (int n : layerNumbers) mask |= eng::LayerMask::Bit(n);
  return mask;
}

// The range is tested first because shifting a 32-bit value by 32 or more is undefined. The
// argument 5 gives 32, and 40 gives 0.
uint32_t LayerMaskExtension::GetRaycastValue(uint32_t mask) { return mask < 32 ? 1u << mask : 0u; }

bool LayerMaskExtension::Contains(uint32_t mask, int layer) {
  return eng::LayerMask::Contains(mask, layer);
}

uint32_t LayerMaskExtension::AddToMask(uint32_t mask, const std::vector<std::string>& layerNames) {
  return mask | LayerMaskHelper::NamesToMask(layerNames);
}

uint32_t LayerMaskExtension::RemoveFromMask(uint32_t mask,
                                            const std::vector<std::string>& layerNames) {
  // A name that no layer has contributes no bit to the inner mask, so its removal changes nothing.
  // Taking layer 2 out of 14 leaves 10.
  return mask & ~LayerMaskHelper::NamesToMask(layerNames);
}

std::vector<std::string> LayerMaskExtension::MaskToNames(uint32_t mask) {
  std::vector<std::string> names;
  // Because unnamed layers are dropped, turning the names back into a mask can yield fewer bits
  // than the original.
  for (int layer : MaskToNumbers(mask))
    if (std::string name = eng::Engine::Current().LayerToName(layer); !name.empty())
      names.push_back(std::move(name));
  return names;
}

std::vector<int> LayerMaskExtension::MaskToNumbers(uint32_t mask) {
  std::vector<int> numbers;
  // Tests the bits from low to high, so the mask 10 gives {1, 3}.
  for (int layer = 0; layer < 32; ++layer)
    if (Contains(mask, layer)) numbers.push_back(layer);
  return numbers;
}

std::string LayerMaskExtension::MaskToString(uint32_t mask, std::string_view delimiter) {
  return fmt::format("{}", fmt::join(MaskToNames(mask), delimiter));
}

// RectTransformExtension, RectExtension, ScrollRectExtension

void RectTransformExtension::SetSizeByWidth(eng::RectTransform* rectTf, float width, float aspect) {
  // Here aspect is height divided by width: width 200 with aspect 0.5 gives 200x100.
  rectTf->set_sizeDelta({width, width * aspect});
}

void RectTransformExtension::SetSizeByHeight(eng::RectTransform* rectTf, float height,
                                             float aspect) {
  // Uses the same height-over-width aspect, hence the division: height 100 with aspect 0.5 gives
  // 200x100. The aspect must not be zero.
  rectTf->set_sizeDelta({height / aspect, height});
}

void RectTransformExtension::SetLeft(eng::RectTransform* rt, float left) {
  rt->set_offsetMin({left, rt->offsetMin().y});
}

void RectTransformExtension::SetRight(eng::RectTransform* rt, float right) {
  // The argument is an inset from the right anchor, while the offset grows to the right, so an
  // inset of 20 is stored as -20. SetTop() negates for the same reason, and each of the four edge
  // setters writes back the other coordinate unchanged.
  rt->set_offsetMax({-right, rt->offsetMax().y});
}

void RectTransformExtension::SetTop(eng::RectTransform* rt, float top) {
  rt->set_offsetMax({rt->offsetMax().x, -top});
}

void RectTransformExtension::SetBottom(eng::RectTransform* rt, float bottom) {
  rt->set_offsetMin({rt->offsetMin().x, bottom});
}

void RectTransformExtension::StretchFullParent(eng::RectTransform* rt) {
  rt->set_localPosition({});
  rt->set_localScale(Vector3::one());
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 1});
  // The offsets are measured from the anchors, so they are cleared after the anchors reach the
  // parent's corners; the rectangle then ends flush with the parent on all sides.
  rt->set_offsetMin({});
  rt->set_offsetMax({});
}

bool RectExtension::Intersects(const eng::Rect& a, const eng::Rect& b) {
  // Two rectangles are apart when one lies strictly beyond the other on some axis, and the result
  // negates that. With a spanning 0 to 10 and b starting at 10, neither is strictly beyond, so
  // they intersect. Widths and heights must not be negative.
  return !(b.x > a.x + a.width || b.x + b.width < a.x || b.y > a.y + a.height ||
           b.y + b.height < a.y);
}

Vector2 ScrollRectExtension::CalculateFocusedScrollPosition(const eng::ScrollRect* scrollView,
                                                            Vector2 focusPoint) {
  const eng::RectTransform* content = scrollView->content.get();
  // Starting from the current position means an axis that is disabled or has nothing to scroll
  // keeps its value.
  Vector2 position = scrollView->normalizedPosition();
  if (!content) return position;
  // The content's parent rectangle serves as the viewport, so the content must sit directly under
  // it.
  eng::Rect parent = content->ParentRect();
  Vector2 viewport{parent.width, parent.height};
  Vector3 scale = content->localScale();
  eng::Rect r = content->rect();
  // rect() is taken before the content's own scale, so the size is scaled here and the focus point
  // likewise in the formulas below. With content 1000 wide, viewport 200 and focus 500, x is (500
  // - 100) / 800 = 0.5; focus 50 comes out negative and clamps to 0. The size comparisons also
  // keep the divisor above zero.
  Vector2 contentSize{r.width * scale.x, r.height * scale.y};
  if (scrollView->horizontal && contentSize.x > viewport.x)
    position.x = eng::mathf::Clamp01((focusPoint.x * scale.x - viewport.x / 2) /
                                     (contentSize.x - viewport.x));
  if (scrollView->vertical && contentSize.y > viewport.y)
    position.y = eng::mathf::Clamp01((focusPoint.y * scale.y - viewport.y / 2) /
                                     (contentSize.y - viewport.y));
  return position;
}

Vector2 ScrollRectExtension::CalculateFocusedScrollPosition(const eng::ScrollRect* scrollView,
                                                            const eng::RectTransform* item) {
  const eng::RectTransform* content = scrollView->content.get();
  if (!content) return scrollView->normalizedPosition();
  // The item's centre goes through world space into the content's local space, so the item may be
  // nested at any depth below the content.
  Vector3 world = item->TransformPoint(item->rect().center());
  Vector2 local = content->InverseTransformPoint(world);
  eng::Rect r = content->rect();
  Vector2 pivot = content->pivot();
  // Local coordinates start at the content's pivot, but the point overload expects them from the
  // lower-left corner. With width 1000 and pivot 0.5, a local x of -200 becomes 300.
  return CalculateFocusedScrollPosition(scrollView,
                                        local + Vector2{r.width * pivot.x, r.height * pivot.y});
}

void ScrollRectExtension::FocusAtPoint(eng::ScrollRect* scrollView, Vector2 focusPoint) {
  scrollView->set_normalizedPosition(CalculateFocusedScrollPosition(scrollView, focusPoint));
}

void ScrollRectExtension::FocusOnItem(eng::ScrollRect* scrollView, const eng::RectTransform* item) {
  scrollView->set_normalizedPosition(CalculateFocusedScrollPosition(scrollView, item));
}

// RendererExtension

bool RendererExtension::IsVisibleFromCamera(const eng::SpriteRenderer* renderer,
                                            const eng::Camera* camera) {
  // Purely geometric, on unrotated rectangles: the renderer's enabled state, its alpha and its
  // layer play no part. A sprite just touching the view's edge counts as visible.
  return RectExtension::Intersects(SpriteBounds(renderer), CameraView(camera));
}

// AnimatorExtension

bool AnimatorExtension::HasParameterOfType(const eng::FrameAnimator* animator,
                                           std::string_view paramName,
                                           AnimatorParameterType paramType) {
  if (paramName.empty()) return false;
  using P = eng::FrameAnimator::ParameterType;
  // Indexed by the numeric value of AnimatorParameterType, so the order here must follow that
  // enumeration, and only its four declared values may be passed.
  static constexpr P kMap[] = {P::Float, P::Int, P::Bool, P::Trigger};
  return animator->HasParameter(std::string(paramName), kMap[static_cast<int>(paramType)]);
}

bool AnimatorExtension::ContainsAnimation(const eng::FrameAnimator* animator,
                                          std::string_view animationName) {
  const eng::FrameState* clip = nullptr;
  return TryGetAnimation(animator, animationName, clip);
}

bool AnimatorExtension::ContainsAnimation(const eng::FrameAnimator* animator,
                                          const eng::FrameState* animationClip) {
  const auto& states = animator->states();
  // Compares addresses, not contents: a copy of a state, or an equal state of another animator, is
  // not found, and null gives false.
  return std::any_of(states.begin(), states.end(),
                     [&](const eng::FrameState& s) { return &s == animationClip; });
}

bool AnimatorExtension::TryGetAnimation(const eng::FrameAnimator* animator,
                                        std::string_view animationName,
                                        const eng::FrameState*& animationClip) {
  std::string wanted = ToLower(animationName);
  for (const eng::FrameState& s : animator->states())
    if (ToLower(s.name) == wanted) {
      // The first match wins. The pointer refers into the animator's own state list, so it is good
      // only while that list stays unchanged.
      animationClip = &s;
      return true;
    }
  // Cleared on failure so the caller is not left holding an earlier result.
  animationClip = nullptr;
  return false;
}

// ComponentExtension

eng::Component* ComponentExtension::CopyComponent(const eng::Component* original,
                                                  eng::GameObject* destination) {
  std::unique_ptr<eng::Component> copy = original->CloneComponent();
  copy->set_name({});
  if (dynamic_cast<eng::Transform*>(copy.get())) {
    // Ownership is released and wrapped again only to change the smart pointer's type. The
    // destination then owns the transform, and tf is returned as a plain, non-owning pointer.
    auto* tf = static_cast<eng::Transform*>(copy.release());
    destination->ReplaceTransform(std::unique_ptr<eng::Transform>(tf), false);
    return tf;
  }
  return destination->AttachRaw(std::move(copy));
}

// RigidbodyExtention, DateTimeExtension, VectorExtension

void RigidbodyExtention::SetPosX(eng::Rigidbody2D* rb, float value) {
  // Writes to the transform rather than the body, as do the other five setters in this struct.
  TranformExtension::SetPosX(rb->transform(), value);
}
void RigidbodyExtention::SetPosY(eng::Rigidbody2D* rb, float value) {
  TranformExtension::SetPosY(rb->transform(), value);
}
void RigidbodyExtention::SetPosZ(eng::Rigidbody2D* rb, float value) {
  TranformExtension::SetPosZ(rb->transform(), value);
}
void RigidbodyExtention::SetRotationX(eng::Rigidbody2D* rb, float value) {
  TranformExtension::SetEulerAngleX(rb->transform(), value);
}
void RigidbodyExtention::SetRotationY(eng::Rigidbody2D* rb, float value) {
  TranformExtension::SetEulerAngleY(rb->transform(), value);
}
void RigidbodyExtention::SetRotationZ(eng::Rigidbody2D* rb, float value) {
  TranformExtension::SetEulerAngleZ(rb->transform(), value);
}

eng::LocalDateTime DateTimeExtension::ChangeTime(const eng::LocalDateTime& dateTime, int hours,
                                                 int minutes, int seconds, int /*milliseconds*/) {
  // The milliseconds argument is ignored, and the other values are passed on without a range check
  // here.
  return {dateTime.year, dateTime.month, dateTime.day, hours, minutes, seconds};
}

float VectorExtension::GetAngleInRadian(Vector2 from, Vector2 to) {
  // atan2 takes the y difference first, picks the right quadrant and copes with a zero x
  // difference; results lie between -pi and pi. From (0, 0) to (0, 1) gives pi/2.
  return std::atan2(to.y - from.y, to.x - from.x);
}
float VectorExtension::GetAngleInRadian(Vector3 from, Vector3 to) {
  // The z coordinates are dropped, so this is the angle in the xy plane.
  return GetAngleInRadian(Vector2(from), Vector2(to));
}
float VectorExtension::GetAngleInDegree(Vector2 from, Vector2 to) {
  return GetAngleInRadian(from, to) * eng::kRad2Deg;
}
float VectorExtension::GetAngleInDegree(Vector3 from, Vector3 to) {
  return GetAngleInRadian(from, to) * eng::kRad2Deg;
}
float VectorExtension::GetAngleInDegree(Vector2 vector) {
  return std::atan2(vector.y, vector.x) * eng::kRad2Deg;
}

Vector2 VectorExtension::Rotate(Vector2 v, float angle) {
  float a = angle * eng::kDeg2Rad, c = std::cos(a), s = std::sin(a);
  // The turn runs opposite to the sense in which GetAngleInDegree() measures, so rotating a vector
  // by its own angle brings it onto the +x axis: (0, 1) has angle 90 and becomes (1, 0).
  return {v.x * c + v.y * s, -v.x * s + v.y * c};
}
Vector3 VectorExtension::Rotate(Vector3 v, float angle) {
  Vector2 r = Rotate(Vector2(v), angle);
  return {r.x, r.y, v.z};
}

}  // namespace Framework
