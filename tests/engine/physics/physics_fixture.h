/*
 * Gives physics tests an engine stepped by hand, builders for simple scene objects, and a
 * component that turns contact callbacks into text. The builders are static and go through
 * GameObject::Create, while the fixture owns the Engine for the length of one test. A test builds
 * its objects, advances frames, then compares the recorded strings in order.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics2d.h"

namespace physics_test {

using namespace eng;

// Logs contact calls as "Enter:Other", "TriggerStay:Other", ...
class Recorder : public Component, public ICollisionHandler2D, public ITriggerHandler2D {
  ENG_COMPONENT(Recorder, "Tests.Recorder")
 public:
  std::vector<std::string> log;
  // Several recorders can point at one list, which then holds their calls in the order they came
  // across objects.
  std::vector<std::string>* also = nullptr;  // outlives the recorder
  std::vector<Collision2D> enters;
  std::function<void(const Collision2D&)> onEnter;

  void OnCollisionEnter2D(const Collision2D& c) override {
    Note("Enter", c.gameObject);
    enters.push_back(c);
    // Runs last, so the callback already finds this contact in both log and enters.
    if (onEnter) onEnter(c);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Note("Stay", c.gameObject); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("Exit", c.gameObject); }
  void OnTriggerEnter2D(Collider2D* o) override { Note("TriggerEnter", o->gameObject()); }
  void OnTriggerStay2D(Collider2D* o) override { Note("TriggerStay", o->gameObject()); }
  void OnTriggerExit2D(Collider2D* o) override { Note("TriggerExit", o->gameObject()); }

  // The log with runs of the same entry folded into one.
  std::vector<std::string> Folded() const {
    std::vector<std::string> out;
    for (auto& s : log)
      if (out.empty() || out.back() != s) out.push_back(s);
    return out;
  }

 private:
  void Note(const char* what, GameObject* other) {
    log.push_back(std::string(what) + ":" + other->name());
    if (also) also->push_back(log.back());
  }
};

struct PhysicsTest : ::testing::Test {
  Engine engine;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  // The cast drops a partial frame: 0.5 gives 30 steps, 0.99 gives 59.4 and so 59.
  void Seconds(float s) { Frames(static_cast<int>(s * 60)); }

  static GameObject* Object(const std::string& name, Vector2 at, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->set_localPosition(at);
    return go;
  }
  // Adds a collider but no Rigidbody2D, unlike Ball.
  static GameObject* StaticBox(const std::string& name, Vector2 at, Vector2 size) {
    GameObject* go = Object(name, at);
    go->AddComponent<BoxCollider2D>()->set_size(size);
    return go;
  }
  static GameObject* Ball(const std::string& name, Vector2 at, float radius = 0.5f) {
    GameObject* go = Object(name, at);
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>()->set_radius(radius);
    return go;
  }
};

}  // namespace physics_test
