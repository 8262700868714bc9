#pragma once

// The live show's bite flags as the edible cups use them: one bite at a time across every cup of
// a show (IsEating, set and cleared by the cups around each bite) and the hit flag, which a cup
// clears when its last bite starts so that the rest of that press drags nothing. The live show's
// controller implements it; the cups know nothing else of the show.
class IBiteArbiter {
 public:
  virtual ~IBiteArbiter() = default;
  virtual bool GetIsEating() const = 0;
  virtual void SetIsEating(bool eating) = 0;
  virtual void SetIsHitItem(bool hit) = 0;
};
