#include <cmath>
#include <iterator>

#include "engine/anim/skeleton.h"
#include "engine/core/engine.h"

namespace eng {

// ---- SkeletonCommon ----

namespace {
// The skins joined by '+' after what `out` holds; an empty skin adds no '+' before the next.
void AppendSkins(std::string& out, const std::vector<std::string>& skins) {
  const size_t start = out.size();
  for (const std::string& skin : skins) {
    if (out.size() > start) out += '+';
    out += skin;
  }
}
std::string JoinSkins(const std::vector<std::string>& skins) {
  std::string out;
  AppendSkins(out, skins);
  return out;
}
}  // namespace

SkeletonCommon::SkeletonCommon(const SkeletonCommon& o)
    : Animated(o),
      skeletonDataName(o.skeletonDataName),
      initialSkinName(o.initialSkinName),
      startingAnimation(o.startingAnimation),
      startingLoop(o.startingLoop),
      timeScale(o.timeScale),
      state_(o.state_),
      loaded_name_(o.loaded_name_),
      skins_(o.skins_),
      body_(o.body_) {
  // A copy of a loaded skeleton keeps data and skin and starts over from its starting animation.
  if (!loaded_name_.empty() && !startingAnimation.empty() && valid())
    state_.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonCommon::Initialize(bool overwrite) {
  if (!overwrite && loaded_name_ == skeletonDataName) return;
  loaded_name_ = skeletonDataName;
  state_.ClearTracks();
  skins_.clear();
  pose_time_ = 0;
  if (skeletonDataName.empty()) {  // not set yet: loads once it is
    state_.SetData(nullptr);
    return;
  }
  const SkeletonData& data = SkeletonLibrary::Instance().Get(skeletonDataName);
  state_.SetData(&data);
  body_ = Sprite{};
  body_.name = "skeleton/" + data.name;
  body_.shape = SpriteShape::RoundedRect;
  body_.color = data.color;
  body_.size = data.size;
  if (valid()) {
    if (!initialSkinName.empty())
      SetSkin(initialSkinName);
    else if (data.HasSkin("default"))
      skins_ = {"default"};
    if (!startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
  }
  ForceLabel();
}

bool SkeletonCommon::SetSkin(const std::string& skin) { return SetSkins({skin}); }

bool SkeletonCommon::SetSkins(const std::vector<std::string>& skins) {
  Initialize();
  const SkeletonData* data = state_.data();
  const std::string who = data && !data->name.empty() ? data->name : skeletonDataName;
  if (skins.empty()) {
    Log::Error("skeleton {}: no skin given", who);
    return false;
  }
  for (auto& s : skins) {
    if (!data || !data->HasSkin(s)) {
      Log::Error("skeleton {}: no skin '{}'; keeping '{}'", who, s, JoinSkins(skins_));
      return false;
    }
  }
  skins_ = skins;
  ForceLabel();
  return true;
}

std::string SkeletonCommon::skinName() {
  Initialize();
  return JoinSkins(skins_);
}

void SkeletonCommon::Animate(float gameDelta) {
  Initialize();
  if (!valid()) return;
  state_.Update(gameDelta * timeScale);
  if (TrackEntry* e = state_.GetCurrent(0)) {
    const float d = e->animationEnd;
    pose_time_ = d <= 0 ? 0 : e->loop ? std::fmod(e->trackTime, d) : std::min(e->trackTime, d);
  }
  RefreshLabel();
}

// The label names the current animation: written again only when that changes.
void SkeletonCommon::RefreshLabel() {
  TrackEntry* e = state_.GetCurrent(0);
  const std::string* shown = e ? &e->animationName() : nullptr;
  if (shown == label_animation_ && state_.data() == label_data_) return;
  label_animation_ = shown;
  label_data_ = state_.data();
  ShowPose();
}

void SkeletonCommon::ForceLabel() {
  label_animation_ = nullptr;
  label_data_ = nullptr;
  ShowPose();
  TrackEntry* e = state_.GetCurrent(0);
  label_animation_ = e ? &e->animationName() : nullptr;
  label_data_ = state_.data();
}

// A figure with a drawing for its animation and skin shows it; one without is labelled.
void SkeletonCommon::ShowPose() {
  const SkeletonData* data = state_.data();
  TrackEntry* e = state_.GetCurrent(0);
  static const std::string kNoAnimation;
  const std::string& art =
      data ? data->ArtFor(e ? e->animationName() : kNoAnimation, skins_) : kNoAnimation;
  body_.SetArt(art);
  if (art.empty()) {
    WriteLabel(body_.label);  // into the label's own storage
    if (data) body_.color = data->color;
  } else {
    body_.label.clear();
    body_.color = Color::white();  // the drawing has its own colours
  }
}

std::string SkeletonCommon::Label() const {
  std::string out;
  WriteLabel(out);
  return out;
}

void SkeletonCommon::WriteLabel(std::string& out) const {
  const SkeletonData* data = state_.data();
  TrackEntry* e = state_.GetCurrent(0);
  out.clear();
  fmt::format_to(std::back_inserter(out), "{}\n{}\n",
                 data && !data->name.empty() ? data->name : skeletonDataName,
                 e ? e->animationName() : "-");
  if (skins_.empty()) out += '-';
  AppendSkins(out, skins_);
}

// ---- SkeletonAnimation ----

void SkeletonAnimation::Awake() { Initialize(); }

void SkeletonAnimation::OnEnable() { Engine::Current().GetModule<AnimationSystem>().Add(this); }

void SkeletonAnimation::OnDisable() { Engine::Current().GetModule<AnimationSystem>().Remove(this); }

// One labelled body; the rasterizer draws the sprite's label inside it.
void SkeletonAnimation::EmitDraws(const WorldView& view, std::vector<DrawCommand>& out) {
  if (!valid()) return;
  const Vector2 size = bodySprite().worldSize();
  const float bob = 0.03f * size.y * std::sin(poseTime() * 2 * kPi);  // shows a playing animation
  DrawCommand body;
  view.Quad(transform()->localToWorld(), -size.x / 2, 0, size.x / 2, size.y + bob, body.corners);
  body.sprite = &bodySprite();
  body.color = color;  // the rasterizer multiplies in the sprite's colour
  out.push_back(body);
}

}  // namespace eng
