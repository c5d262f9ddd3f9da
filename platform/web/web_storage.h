#pragma once
// The data folder in the browser's storage (web_storage.js mounts and reads it before main):
// writes made through fileOps() are copied to the browser's storage once they are whole.

#include "engine/files.h"

namespace webstorage {

/// The steps of a durable write, the rename that completes it followed by a copy of the data
/// folder into the browser's storage.
engine::FileOps& fileOps();
/// Copies the data folder into the browser's storage now (in the background).
void persist();

}  // namespace webstorage
