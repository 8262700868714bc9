#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/live/supermarket/store.h"

namespace Supermarket {

// One receipt line: a product name with its count and summed price.
class BillLine : public eng::Component {
  ENG_COMPONENT(BillLine, "Supermarket.BillLine")
 public:
  eng::Ref<eng::Text> _itemNameText;
  eng::Ref<eng::Text> _priceText;
  int _totalPrice = 0;
  int _time = 0;
  std::string _itemName;

  bool IsPassive() const override { return true; }
  int TotalPrice() const { return _totalPrice; }
  int Count() const { return _time; }
  void SetData(std::string name, int price);
  void UpdatePrice(int price);

 private:
  void Write();
};

// The checkout: the products lie spread on the counter and are dragged one by one onto the
// scanner, which prints them on the receipt; the last scan brings the store screen's Buy button.
class ScanMachine : public eng::Component {
  ENG_COMPONENT(ScanMachine, "Supermarket.ScanMachine")
 public:
  static constexpr float kSpreadX = 5, kSpreadY = 2;
  static constexpr float kLineFrom = -0.4f, kLineUp = 0.6f, kLineDown = -0.6f;
  static constexpr float kLineSeconds = 0.5f;
  static constexpr float kSlideX = 10, kSlideSeconds = 0.5f;
  static constexpr int kVibrationMs = 50;

  bool _draggable = false;
  bool _isOverUi = false;
  bool _isDown = false;
  eng::Ref<BillLine> _billLine;  // the template
  eng::Ref<eng::Transform> _billContainer;
  eng::Ref<eng::Text> _totalText;
  eng::Ref<eng::SpriteRenderer> _scanSr;
  const eng::Sprite* _buttonOnSprite = nullptr;
  const eng::Sprite* _buttonOffSprite = nullptr;
  eng::Ref<eng::Transform> _scanLineTf;
  eng::Ref<eng::Transform> _containerFood;
  eng::Ref<eng::GameObject> _billGo;
  eng::Ref<eng::GameObject> _introGo;
  eng::Ref<eng::Camera> _cameraMain;
  eng::Ref<OrderingFood> _clickable;
  bool _hitItemStatus = false;
  std::map<std::string, eng::Ref<BillLine>> _foodsDictionary;
  eng::Ref<SupermarketController> _supermarketController;

  const std::vector<eng::Ref<OrderingFood>>& OrderingFoods() const { return _orderingFoods; }
  // The ids of the products in basket order; they outlive the scanned products.
  const std::vector<int>& OrderedIds() const { return _orderedIds; }

  void OnEnable() override { _draggable = true; }
  void Update() override;

  void OnInitialized(SupermarketController* controller);
  void SetActive(bool active);
  void SetData(const std::vector<OrderingFood*>& foods);
  void OnScanItemHandler(OrderingFood* food);
  void ScanAnimation(std::function<void()> onTriggerBillLine,
                     std::function<void()> onAnimationCompleted);
  // Writes the product on its line (a new name opens a line) and the total.
  void AddBillLine(const std::string& name, int price);
  void UpdateTotalText();
  int Total() const;
  void CheckOrderingCompleted(const OrderingFood* despawned);
  static bool CheckHit(eng::Collider2D* collider, OrderingFood*& clickable);

 private:
  std::vector<eng::Ref<OrderingFood>> _orderingFoods;
  std::vector<int> _orderedIds;
};

}  // namespace Supermarket
