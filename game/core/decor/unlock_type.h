#pragma once

namespace Games::Common {

// How a catalogue item or a decor option is obtained.
enum class EUnlockType { Unlocked = 0, Ads = 1, Coin = 2, Day = 3, Level = 4 };

}  // namespace Games::Common
