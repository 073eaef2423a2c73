/*
 * Manages the counted text behind a Name; empty text has no Rep at all, so a null rep_ reads as
 * "".
 */
#include "engine/core/name.h"

namespace cb {

Name::Name(std::string_view text) {
  if (!text.empty()) rep_ = new Rep{1, std::string(text)};
}

Name& Name::operator=(const Name& other) {
  // Counting up before release() keeps the text alive on self-assignment.
  if (other.rep_) ++other.rep_->refs;
  release();
  rep_ = other.rep_;
  return *this;
}

Name& Name::operator=(Name&& other) noexcept {
  if (this != &other) {
    release();
    rep_ = other.rep_;
    other.rep_ = nullptr;
  }
  return *this;
}

void Name::release() {
  if (rep_ && --rep_->refs == 0) delete rep_;
  rep_ = nullptr;
}

const std::string& Name::str() const {
  static const std::string none;
  return rep_ ? rep_->text : none;
}

}  // namespace cb
