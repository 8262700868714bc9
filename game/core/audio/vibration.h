#pragma once

// The device vibration for a number of milliseconds; nothing while the user's vibration setting
// is off.
struct Vibration {
  static void Vibrate(int milliseconds);
};
