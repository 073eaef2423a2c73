#pragma once
// An immutable piece of text shared by whoever holds it: copying one is a count, not a copy of
// the characters. The draw list labels every quad with the name of what drew it, every frame, so
// that name must cost nothing to pass on; a Name also outlives the node that made it as long as
// a record (a render texture's pass, the headless recorder) still holds it.
//
// The count is not atomic: names belong to the engine's one thread, like the nodes they name.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace cb {

class Name {
 public:
  Name() = default;
  Name(std::string_view text);  // NOLINT: a name is written as its text
  Name(const char* text) : Name(std::string_view(text ? text : "")) {}  // NOLINT
  Name(const std::string& text) : Name(std::string_view(text)) {}       // NOLINT
  Name(const Name& other) : rep_(other.rep_) {
    if (rep_) ++rep_->refs;
  }
  Name(Name&& other) noexcept : rep_(other.rep_) { other.rep_ = nullptr; }
  Name& operator=(const Name& other);
  Name& operator=(Name&& other) noexcept;
  ~Name() { release(); }

  const std::string& str() const;
  const char* c_str() const { return str().c_str(); }
  bool empty() const { return !rep_; }
  // The same text object (not merely equal text).
  bool sameAs(const Name& other) const { return rep_ == other.rep_; }

  friend bool operator==(const Name& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const Name& a, const char* b) { return a.str() == (b ? b : ""); }
  friend bool operator==(const Name& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const Name& a, const Name& b) {
    return a.rep_ == b.rep_ || a.str() == b.str();
  }
  friend std::ostream& operator<<(std::ostream& out, const Name& n) { return out << n.str(); }

 private:
  struct Rep {
    size_t refs;
    std::string text;
  };
  void release();
  Rep* rep_ = nullptr;
};

}  // namespace cb
