#pragma once
#include <cstddef>

namespace eng {

// Drops the oldest entries of a kept history beyond the latest `keep`: once full, a history holds
// the same number of entries however long the game runs. On a deque this moves nothing; on a
// vector it moves every kept entry, so keep vectors to short histories.
template <typename List>
void KeepLatest(List& list, size_t keep) {
  if (list.size() > keep)
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - keep));
}

}  // namespace eng
