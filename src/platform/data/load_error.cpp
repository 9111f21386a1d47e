/*
 * Turns load errors into text: the non-empty parts joined with ": ", and a result's errors one per
 * line in list order.
 */
#include "platform/data/load_error.hpp"

namespace platform {

std::string LoadError::text() const {
  std::string out = file;
  for (const std::string* part : {&path, &field, &message}) {
    if (part->empty()) continue;
    // Skipped when nothing precedes the part, so an error without a file has no leading separator.
    if (!out.empty()) out += ": ";
    out += *part;
  }
  return out;
}

std::string LoadResult::error_text() const {
  std::string out;
  for (const LoadError& e : errors) {
    out += e.text();
    out += '\n';
  }
  return out;
}

}  // namespace platform
