#pragma once
// Tags that keep an item's state where a scene keeps it on the item itself instead of a field.

namespace ItemTag {
/// The item has been used, placed or done: it is not taken again. A carrier (tongs, ladle)
/// holding its load carries the same value.
constexpr int kUsed = 100;
constexpr int kLoaded = 100;
/// A carrier with nothing in it; a seat whose customer was sent away.
constexpr int kEmpty = 99;
}  // namespace ItemTag
