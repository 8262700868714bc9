#pragma once

// The device vibration for a number of milliseconds, for game code. Does nothing while the user
// record's vibration setting is off (or there is no user record).
class Vibration {
 public:
  static void Vibrate(int milliseconds);
};
