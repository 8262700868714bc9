/*
 * Sets up an engine, a camera and a stored sprite before each test body, so that AddSprite can
 * place objects showing that sprite and Build can return the draw commands for the scene.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_module.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

// An engine with a main camera at the origin (100 reference pixels per world unit) and a 1x1
// unit white square sprite.
struct RenderFixture : ::testing::Test {
  eng::Engine engine;
  eng::Camera* camera = nullptr;
  const eng::Sprite* square = nullptr;

  void SetUp() override {
    // Sorting layers are static state, so they are reset before and after a test to keep one
    // test's layers out of the next.
    eng::SortingLayers::Reset();
    camera = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
    eng::Sprite s;
    s.name = "test-square";
    eng::SpriteLibrary::Instance().Add(s);
    // Fetched back from the library because renderers are given a pointer, and the local `s` ends
    // with SetUp.
    square = eng::SpriteLibrary::Instance().Get("test-square");
  }
  void TearDown() override { eng::SortingLayers::Reset(); }

  eng::SpriteRenderer* AddSprite(const std::string& name, eng::Vector3 pos = {},
                                 eng::Transform* parent = nullptr) {
    auto* go = eng::GameObject::Create(name, parent);
    go->transform()->set_localPosition(pos);
    auto* r = go->AddComponent<eng::SpriteRenderer>();
    r->set_sprite(square);
    return r;
  }
  std::vector<eng::DrawCommand> Build() { return eng::DrawList::Get().Build(); }
};
