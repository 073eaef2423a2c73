#pragma once
// A grown-up's button whose action cannot be undone (the album cleared, a card deleted): the
// first press asks, with the question on the button in place of its word ("Sure?"), and only a
// second press while it asks runs the action. A few seconds without one and the button says its
// word again; nothing has happened.

#include <functional>
#include <string>

namespace cb {
class Label;
class Node;
}  // namespace cb

inline constexpr float ASKED_TWICE_SECONDS = 3.f;

// What a press of `button` does; `word` is the label on it. The button owns the waiting: it goes
// with the button.
std::function<void()> askedTwice(cb::Node* button, cb::Label* word, std::string question,
                                 std::function<void()> run);
