/*
 * Puts into practice a set of static helpers that keep no state between calls and act on the
 * objects, clock and random generator the engine hands them. Work spread over time follows two
 * paths: coroutines in the unnamed namespace, which the public methods start on a host component,
 * and tweens handed to the tween engine. A coroutine waits first or steps once per frame, then
 * ends by running the caller's callback through one shared guard. The remaining helpers finish
 * within the call: angle and triangle maths, text and date conversion, renderer properties and ray
 * casts toward points along a segment.
 */
#include "game/framework/framework_utility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/extensions.h"
#include "game/framework/stand_ins.h"
#include "game/framework/utilities/gizmos_drawer.h"

using eng::Color;
using eng::Component;
using eng::Ref;
using eng::Routine;
using eng::RoutineHandle;
using eng::Vector2;
using eng::Vector3;
using Callback = FrameWorkUtility::Callback;

namespace {

// Calling an empty std::function throws std::bad_function_call, so this test is what lets callers
// leave out an optional callback.
void Run(const Callback& cb) {
  if (cb) cb();
}

Routine EndOfFrame(Callback cb) {
  co_await eng::WaitForEndOfFrame();
  Run(cb);
}

Routine AfterFrames(int frames, Callback cb) {
  co_await eng::WaitFrames(frames);
  Run(cb);
}

Routine AfterFixedSteps(int ticks, Callback cb) {
  // The deadline is a point on the fixed clock rather than a count of wake-ups. At fixedTime 2.0
  // with a step of 0.02, three ticks give 2.06. Zero or negative ticks still wait for one step.
  auto& time = eng::Engine::Current().time();
  // Fixed steps move fixedTime on by fixedDeltaTime each.
  double until = time.fixedTime + std::max(ticks, 1) * static_cast<double>(time.fixedDeltaTime);
  // Repeated floating-point additions can end a hair below the computed deadline. The small
  // tolerance accepts that step instead of waiting for one more.
  auto wait = eng::WaitUntil([&time, until] { return time.fixedTime >= until - 1e-9; });
  co_await wait;
  Run(cb);
}

Routine AfterSeconds(float seconds, Callback cb) {
  co_await eng::WaitForSeconds(seconds);
  Run(cb);
}

// The first callback comes after both waits: with seconds 2 and interval 0.5 it runs at about 2.5,
// then about every 0.5. Once a pass finds the host's object inactive the loop ends for good, and
// activating the object again does not resume it.
Routine Interval(Ref<Component> host, float seconds, float interval, Callback cb) {
  co_await eng::WaitForSeconds(seconds);
  while (host && host->gameObject()->activeInHierarchy()) {
    co_await eng::WaitForSeconds(interval);
    Run(cb);
  }
}

Routine BlendColor(std::function<void(Color)> set, Color c1, Color c2, float duration,
                   Callback done) {
  float t = 0;
  while (t < 1) {
    // The clamp must come before the smoothstep weight, because that cubic falls again beyond 1: t
    // = 1.2 would give 0.864, and the blend would end short of c2. Within the range, t = 0.25
    // gives a weight of about 0.156 and t = 0.5 gives 0.5.
    t = eng::mathf::Clamp01(t + eng::Time::deltaTime() / duration);
    set(Color::Lerp(c1, c2, t * t * (3 - 2 * t)));
    co_await eng::NextFrame();
  }
  Run(done);
}

// Turns tf about z by the fraction t of the angle left until its right axis points at the target,
// the short way round. Nothing turns while the two share a position.
void TurnToward(eng::Transform& tf, const eng::Transform& target, float t) {
  Vector2 to = Vector2(target.position()) - Vector2(tf.position());
  // A zero direction has no angle; atan2 would answer 0 and turn the transform toward the x axis.
  if (to.SqrMagnitude() < 1e-12f) return;
  Vector3 e = tf.eulerAngles();
  float look = std::atan2(to.y, to.x) * eng::kRad2Deg;
  // std::remainder brings the difference into -180..180, which makes the turn take the short way.
  // From 170 to -170 the raw difference is -340, the remainder 20, so t = 0.5 adds 10 degrees.
  // Clamping t keeps a large step from turning past the target.
  e.z += std::remainder(look - e.z, 360.0f) * eng::mathf::Clamp01(t);
  tf.set_eulerAngles(e);
}

// Both transforms are read anew each frame, so a moving target is followed. The turn is not
// linear: with t at 0.25, 0.5, 0.75 and 1, a still target leaves 75, 37.5, about 9.4 and finally 0
// percent of the first angle.
Routine LookAtOverTime(Ref<eng::Transform> tf, Ref<eng::Transform> target, float duration,
                       Callback done) {
  float t = 0;
  while (t < 1) {
    // A duration of zero or less takes t to 1 in one step, which avoids the division and faces the
    // target at once. TurnToward clamps t, so overshoot here does no harm.
    t += duration > 0 ? eng::Time::deltaTime() / duration : 1;
    TurnToward(*tf, *target, t);
    co_await eng::NextFrame();
  }
  Run(done);
}

Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void DebugLine(Vector3 from, Vector3 to, Color color) {
  Vector3 way = to - from;
  Framework::GizmosDrawer::DrawRay({from, way}, way.Magnitude(), color);
}

// The height is read once at the start and written back with every step, so a height set elsewhere
// during the resize is overwritten.
Routine ResizeWidth(Ref<eng::RectTransform> rtf, float width, float duration) {
  Vector2 start = rtf->sizeDelta();
  Vector2 end{width, start.y};
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += eng::Time::deltaTime();
    // The cap makes the last step land on the full width even when the frame overshoots: 0.51
    // elapsed of 0.5 would otherwise be a fraction of 1.02.
    rtf->set_sizeDelta(Vector2::Lerp(start, end, std::min(elapsed / duration, 1.0f)));
    co_await eng::NextFrame();
  }
}

// Seconds local time is ahead of UTC at that instant; a fixed engine clock has no zone.
int64_t LocalOffsetSeconds(int64_t unixtime) {
  if (eng::Clock::IsFixed()) return 0;
  std::time_t t = static_cast<std::time_t>(unixtime);
  std::tm tm{};
  // The offset is looked up for the given instant, not for now, so daylight saving follows the
  // date being converted.
  localtime_r(&t, &tm);
  return tm.tm_gmtoff;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, and a plain char may be
  // negative, hence the cast to unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void FrameWorkUtility::SetActive(eng::CanvasGroup* canvasGroup, bool isActive, float fadeTime) {
  if (!canvasGroup)
    throw eng::NullReferenceError("Object reference not set to an instance of an object.");
  // An earlier fade has to stop first, or two tweens would write alpha in turn. The SetTarget call
  // below ties the new fade to the group so that the next Kill can find it. The new fade starts
  // from whatever alpha the group has by then.
  eng::Tweens::Kill(canvasGroup);
  eng::Tweens::To([canvasGroup] { return canvasGroup->alpha; },
                  [canvasGroup](float a) { canvasGroup->alpha = a; }, isActive ? 1.0f : 0.0f,
                  fadeTime)
      .SetTarget(canvasGroup);
  canvasGroup->blocksRaycasts = isActive;
}

void FrameWorkUtility::IsVisible(eng::CanvasGroup* canvasGroup, bool isVisible, float minAlpha) {
  if (!canvasGroup)
    throw eng::NullReferenceError("Object reference not set to an instance of an object.");
  canvasGroup->alpha = isVisible ? 1.0f : minAlpha;
  canvasGroup->blocksRaycasts = isVisible;
}

bool FrameWorkUtility::GetRating(float target) { return eng::Random::Shared().Value01() <= target; }

void FrameWorkUtility::Log(const std::exception& excep) noexcept {
  // An exception leaving a noexcept function ends the program, so a failure while formatting or
  // writing the message is swallowed.
  try {
    eng::Log::Error("[Exception]{}", excep.what());
  } catch (...) {
  }
}

// Twice the signed area of the triangle p1, p2, p3: positive when they run counterclockwise with y
// up, negative when clockwise, zero when they lie on one line.
float FrameWorkUtility::sign(Vector2 p1, Vector2 p2, Vector2 p3) {
  return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

// The point is inside when it lies on the same side of all three edges, whichever way the corners
// are wound. For (0,0), (4,0), (0,4), the point (1,1) gives 4, 8, 4 and is inside, while (5,1)
// gives 4 and -8 among its signs and is outside. A zero counts for neither side.
bool FrameWorkUtility::PointInTriangle(Vector2 pt, Vector2 v1, Vector2 v2, Vector2 v3) {
  float d1 = sign(pt, v1, v2), d2 = sign(pt, v2, v3), d3 = sign(pt, v3, v1);
  bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
  bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(hasNeg && hasPos);
}

Vector3 FrameWorkUtility::WrapRotation(Vector3 e) {
  return {WrapAngle(e.x), WrapAngle(e.y), WrapAngle(e.z)};
}

// 270 becomes -90 and 540 becomes 180. Since fmod keeps the sign and only values above 180 are
// shifted, -270 stays -270.
float FrameWorkUtility::WrapAngle(float angle) {
  angle = std::fmod(angle, 360.0f);
  return angle > 180 ? angle - 360 : angle;
}

float FrameWorkUtility::UnwrapAngle(float angle) {
  return angle >= 0 ? angle : 360 - std::fmod(-angle, 360.0f);
}

void FrameWorkUtility::ChangeTextureProp(eng::SpriteRenderer* renderer, const eng::Sprite* tex) {
  renderer->set_sprite(tex);
}

void FrameWorkUtility::ChangeColorProp(eng::SpriteRenderer* renderer, Color color) {
  renderer->color = color;
}

void FrameWorkUtility::SetColor(eng::SpriteRenderer* renderer, Color color) {
  renderer->color = color;
}

RoutineHandle FrameWorkUtility::LerpColor(Component* host, eng::SpriteRenderer* renderer,
                                          Color color1, Color color2, float duration,
                                          Callback OnCompleted) {
  // The routine goes on after this call returns, so the setter captures a Ref by value instead of
  // the raw pointer.
  Ref<eng::SpriteRenderer> r = renderer;
  return eng::StartRoutine(host, BlendColor([r](Color c) { r->color = c; }, color1, color2,
                                            duration, std::move(OnCompleted)));
}

void FrameWorkUtility::ChangeTextureProp(Framework::MaterialSlots* renderer,
                                         const eng::Sprite* tex) {
  renderer->propertyBlock.textures["_MainTex"] = tex;
}

void FrameWorkUtility::ChangeColorProp(Framework::MaterialSlots* renderer, Color color) {
  renderer->propertyBlock.colors["_Color"] = color;
}

void FrameWorkUtility::SetColor(Framework::MaterialSlots* renderer, Color color) {
  ChangeColorProp(renderer, color);
}

RoutineHandle FrameWorkUtility::LerpColor(Component* host, Framework::MaterialSlots* renderer,
                                          Color color1, Color color2, float duration,
                                          Callback OnCompleted) {
  Ref<Framework::MaterialSlots> r = renderer;
  return eng::StartRoutine(host, BlendColor([r](Color c) { ChangeColorProp(&*r, c); }, color1,
                                            color2, duration, std::move(OnCompleted)));
}

void FrameWorkUtility::ChangeMaterial(Framework::MaterialSlots* rend, const std::string& mat,
                                      int index) {
  // The list is edited as a copy and put back only after at() has accepted the index. A negative
  // index turns into a huge size_t and is rejected the same way as one past the end.
  std::vector<std::string> materials = rend->materials;
  materials.at(static_cast<size_t>(index)) = mat;
  rend->materials = std::move(materials);
}

void FrameWorkUtility::ChangeMesh(Framework::SkinnedMeshStandIn* rend, const std::string& mesh) {
  rend->sharedMesh = mesh;
}

int64_t FrameWorkUtility::DateTimeToUnix(const eng::LocalDateTime& MyDateTime) {
  return MyDateTime.ToEpochSeconds();
}

eng::LocalDateTime FrameWorkUtility::UnixTimeToDateTime(int64_t unixtime) {
  // Adding the offset before the zone-less conversion makes the fields read as local time: with an
  // offset of 3600, Unix time 0 reads 01:00 on 1 January 1970.
  return eng::LocalDateTime::FromEpochSeconds(unixtime + LocalOffsetSeconds(unixtime));
}

std::chrono::seconds FrameWorkUtility::GetTimeSpan(const eng::LocalDateTime& to,
                                                   const eng::LocalDateTime& from) {
  // Cutting both to their dates gives whole days: from 23:00 to 01:00 the next day counts as 86400
  // seconds, not 7200.
  return std::chrono::seconds(eng::LocalDateTime::DiffSeconds(to.Date(), from.Date()));
}

std::string FrameWorkUtility::ToString(int64_t num) {
  // Magnitudes compared as unsigned so the most negative number does not overflow.
  uint64_t mag = num < 0 ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
  // The signed number is divided, so the sign is kept and the fraction dropped toward zero:
  // 1,999,999,999 gives "1B" and -2,500,000 gives "-2M".
  if (mag >= 1'000'000'000) return std::to_string(num / 1'000'000'000) + "B";
  if (mag >= 1'000'000) return std::to_string(num / 1'000'000) + "M";
  // Integer division drops the last three digits, so 12,345 is shown as 12,000. Exactly 10,000
  // does not pass the test and prints in full without a separator.
  if (mag > 10'000) return eng::Culture::FormatN0(num / 1000 * 1000);
  return std::to_string(num);
}

std::string FrameWorkUtility::ToPercent(double num, int digit) {
  // num is a fraction, so 0.256 is formatted as 25.6 before the sign is added. Digits outside
  // 0..15 are pulled to the nearest limit.
  std::string s = eng::Culture::FormatNumber(num * 100, std::clamp(digit, 0, 15)) + "%";
  std::erase(s, ' ');
  return s;
}

std::string FrameWorkUtility::IntToBinaryString(int input, int stringLength) {
  // As unsigned, a negative input yields its 32-bit two's complement pattern, and the right shift
  // brings in zeros, so the loop ends.
  auto bits = static_cast<uint32_t>(input);
  std::string s;
  // The body runs once even for zero, giving "0" rather than an empty string. stringLength is a
  // minimum: 5 with length 8 becomes "00000101", but longer results are not cut.
  do {
    s.insert(s.begin(), static_cast<char>('0' + (bits & 1u)));
    bits >>= 1;
  } while (bits);
  if (static_cast<int>(s.size()) < stringLength)
    s.insert(0, static_cast<size_t>(stringLength) - s.size(), '0');
  return s;
}

std::string FrameWorkUtility::LogVector2(Vector2 v) { return fmt::format("{}  {}", v.x, v.y); }

// The position in names is the result, so their order must match the enum's values. Both sides are
// lower-cased and the first match wins: "BLUE" in {"Red", "Blue"} gives 1.
int FrameWorkUtility::EnumIndex(std::string_view value, std::span<const std::string_view> names) {
  std::string wanted = Lower(value);
  for (size_t i = 0; i < names.size(); ++i)
    if (Lower(names[i]) == wanted) return static_cast<int>(i);
  throw std::invalid_argument("Requested value '" + std::string(value) + "' was not found.");
}

RoutineHandle FrameWorkUtility::OnEndOfFrame(Component* host, Callback callback) {
  return eng::StartRoutine(host, EndOfFrame(std::move(callback)));
}

RoutineHandle FrameWorkUtility::OnUpdate(Component* host, Callback callback) {
  return InUpdates(host, 1, std::move(callback));
}

RoutineHandle FrameWorkUtility::InUpdates(Component* host, int updates, Callback callback) {
  return eng::StartRoutine(host, AfterFrames(updates, std::move(callback)));
}

RoutineHandle FrameWorkUtility::OnFixedUpdate(Component* host, Callback callback) {
  return InFixedUpdates(host, 1, std::move(callback));
}

RoutineHandle FrameWorkUtility::InFixedUpdates(Component* host, int ticks, Callback callback) {
  return eng::StartRoutine(host, AfterFixedSteps(ticks, std::move(callback)));
}

RoutineHandle FrameWorkUtility::InSeconds(Component* host, float seconds, Callback callback) {
  return eng::StartRoutine(host, AfterSeconds(seconds, std::move(callback)));
}

RoutineHandle FrameWorkUtility::InSecondsInterval(Component* host, float seconds, float interval,
                                                  Callback callback) {
  return eng::StartRoutine(host, Interval(host, seconds, interval, std::move(callback)));
}

void FrameWorkUtility::DoTransform(eng::Transform* tf, eng::Transform* target, float duration,
                                   float delay, Callback OnCompleted) {
  // The target's pose is read now, before the delay, so later movement of the target does not
  // change where tf ends up. Both tweens share duration and delay, so the callback hangs on the
  // rotation alone and is not run twice.
  eng::DOMove(tf, target->position(), duration).SetDelay(delay);
  eng::DORotate(tf, target->eulerAngles(), duration)
      .SetDelay(delay)
      .OnComplete([cb = std::move(OnCompleted)] { Run(cb); });
}

void FrameWorkUtility::DoLocalTransform(eng::Transform* tf, eng::Transform* target, float duration,
                                        float delay, Callback OnCompleted) {
  // The values are relative to each transform's own parent, so under different parents tf can end
  // at another place in the world than target.
  eng::DOLocalMove(tf, target->localPosition(), duration).SetDelay(delay);
  eng::DOLocalRotate(tf, target->localEulerAngles(), duration)
      .SetDelay(delay)
      .OnComplete([cb = std::move(OnCompleted)] { Run(cb); });
}

void FrameWorkUtility::DOPunchScaleEff(eng::Transform* target, float punch, eng::Ease ease) {
  if (!target) return;
  eng::Tweens::Kill(target);
  eng::DOPunchScale(target, {punch, punch, punch}, 0.15f, 2, 1).SetEase(ease);
}

void FrameWorkUtility::DOProgress(eng::RectTransform* rtf, float max, float percent,
                                  Component* host, float duration) {
  // percent is a fraction and is not clamped: max 200 with 0.25 gives a width of 50.
  float width = max * percent;
  // This case must be handled here, because the loop in ResizeWidth would not run for such a
  // duration and the width would stay as it was.
  if (duration <= 0) {
    rtf->set_sizeDelta({width, rtf->sizeDelta().y});
    return;
  }
  eng::StartRoutine(host, ResizeWidth(rtf, width, duration));
}

void FrameWorkUtility::SetLayerRecursively(eng::GameObject* obj, int layer) {
  Framework::GameObjectExtension::SetLayerRecursively(obj, layer);
}

void FrameWorkUtility::SmoothLookAt(eng::Transform* tf, const eng::Transform* target,
                                    float damping) {
  // Meant to be called each frame: with a deltaTime of 0.02 and damping 5, one call covers a tenth
  // of the angle left, so the turn slows as it nears the target. A product of 1 or more faces it
  // at once.
  TurnToward(*tf, *target, eng::Time::deltaTime() * damping);
}

RoutineHandle FrameWorkUtility::SmoothLookAtInSeconds(Component* host, eng::Transform* tf,
                                                      eng::Transform* target, float /*damping*/,
                                                      float duration, Callback OnCompleted) {
  return eng::StartRoutine(host, LookAtOverTime(tf, target, duration, std::move(OnCompleted)));
}

void FrameWorkUtility::DrawPlane(Vector3 normal, Vector3 position) {
  float size = normal.Magnitude();
  // A normal this short gives no usable direction, and dividing by its length could blow up.
  if (size < 1e-6f) return;
  Vector3 n = normal / size;
  // Two perpendicular half-diagonals in the plane; any helper axis off the normal will do.
  Vector3 helper = std::fabs(n.z) < 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  // For the normal (0,0,2) the helper is the y axis, u is (-2,0,0) and v is (0,-2,0). Because n
  // has length 1 and is perpendicular to u, the second cross product needs no scaling.
  Vector3 u = Cross(n, helper).Normalized() * size;
  Vector3 v = Cross(n, u);
  // Going round as +u, +v, -u, -v puts opposite corners two apart, for the diagonals, and
  // neighbours one apart, so the modulo in the loop below closes the outline.
  const Vector3 corners[] = {position + u, position + v, position - u, position - v};
  const Color green{0, 1, 0}, red{1, 0, 0};
  DebugLine(corners[0], corners[2], green);
  DebugLine(corners[1], corners[3], green);
  for (int i = 0; i < 4; ++i) DebugLine(corners[i], corners[(i + 1) % 4], green);
  DebugLine(position, position + normal, red);
}

bool FrameWorkUtility::IsVisible(const eng::Camera* camera, Vector3 position) {
  Vector3 screen = camera->WorldToScreenPoint(position);
  float vx = screen.x / camera->pixelWidth, vy = screen.y / camera->pixelHeight;
  // Points on the screen border count as visible. The depth test is needed because a point behind
  // the camera can still project inside the screen rectangle. Objects in between are not
  // considered.
  return vx >= 0 && vx <= 1 && vy >= 0 && vy <= 1 && screen.z > 0;
}

bool FrameWorkUtility::IsObjectVisible(const eng::Camera* camera,
                                       const eng::SpriteRenderer* renderer) {
  return Framework::RendererExtension::IsVisibleFromCamera(renderer, camera);
}

namespace {

// The points `distance` apart along point1 -> point2, from point1.
std::vector<Vector2> RayTargets(Vector2 point1, Vector2 point2, float distance) {
  Vector2 dir = point2 - point1;
  float length = dir.Magnitude();
  // A length of 10 with distance 3 gives four points, at 0, 3, 6 and 9; point2 is generally not
  // reached, so both callers add a ray to it themselves. A distance of zero or less leaves only
  // point1 and avoids the division.
  int count = distance > 0 ? static_cast<int>(length / distance) + 1 : 1;
  std::vector<Vector2> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(point1 + dir.Normalized() * (distance * i));
  return out;
}

}  // namespace

eng::RaycastHit2D FrameWorkUtility::MutipleRayCast(Vector2 originPoint, Vector2 point1,
                                                   Vector2 point2, float distance,
                                                   uint32_t layerMask) {
  // The search stops at the first ray that hits, counted from point1, which need not be the hit
  // nearest to originPoint. Each ray is as long as the way to its target, so colliders beyond the
  // target are not reported.
  for (Vector2 p : RayTargets(point1, point2, distance)) {
    Vector2 way = p - originPoint;
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(originPoint, way, way.Magnitude(), layerMask);
    if (hit.collider) return hit;
  }
  // The result of this last ray is returned hit or miss, so callers tell a miss by its empty
  // collider.
  Vector2 way = point2 - originPoint;
  return eng::Physics2D::Raycast(originPoint, way, way.Magnitude(), layerMask);
}

void FrameWorkUtility::MutipleRayCastAll(std::vector<eng::RaycastHit2D>& results,
                                         Vector2 originPoint, Vector2 point1, Vector2 point2,
                                         float distance, uint32_t layerMask) {
  results.clear();
  std::vector<Vector2> targets = RayTargets(point1, point2, distance);
  targets.push_back(point2);
  for (Vector2 p : targets) {
    Vector2 way = p - originPoint;
    for (const auto& hit :
         eng::Physics2D::RaycastAll(originPoint, way, way.Magnitude(), layerMask)) {
      // Neighbouring rays often meet the same collider. Each is kept once, with the hit from the
      // earliest ray that found it, so results follow ray order from point1.
      bool known = std::any_of(results.begin(), results.end(), [&](const eng::RaycastHit2D& r) {
        return r.collider == hit.collider;
      });
      if (hit.collider && !known) results.push_back(hit);
    }
  }
}
