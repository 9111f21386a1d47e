#pragma once
// The save file's kind column: which of int, float and string a row holds. The numbers are part
// of the file format. Private to src/platform/store.

namespace platform {

enum Kind : int { kInt = 1, kFloat = 2, kString = 3 };

}  // namespace platform
