#pragma once
// The album (Album_Scene), opened from the title's book: an open book on a table, two cards a
// page, newest first. Each card is the item the child made drawn again from its recipe, with the
// animal who bought it and the day. The arrows at the book's edges or a swipe across it turn to
// the next or the previous two pages; only the two pages shown are built (a spread is made when
// it comes into view and goes when it has left), so a full album turns as smoothly as a short
// one. A tap on a card shows it large in the middle, with a sparkle, the animal's happy face and
// a spoken praise; a tap anywhere puts it back. An empty album shows a friendly page with a Play
// button that opens the shop. The back button (and the back key) lead to the title.
//
// For grown-ups: a small key in the top right corner of a card shown large asks the grown-ups'
// gate; past it, the card steps aside for two buttons: Save (the card as a picture: a PNG in a
// folder on the desktop, a download in a browser) and Delete (asked twice: the card leaves the
// album). The whole album is cleared from the parents' corner.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "game/album/album_record.h"

namespace cb {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace cb

// What the album shows now, for its player and the tests (a child sees it all on screen).
struct AlbumView {
  std::vector<cb::Node*> cards;  // the cards of the spread shown, left page first
  std::vector<size_t> items;     // the index in the album of each of them
  cb::Button* back = nullptr;
  cb::Button* previous = nullptr;  // shown when there are pages before
  cb::Button* next = nullptr;      // shown when there are pages after
  cb::Button* play = nullptr;      // the empty album's way to the shop
  cb::Node* large = nullptr;       // the card shown large (nullptr when none); a tap puts it back
  cb::Button* grownUps = nullptr;  // the key to the grown-ups' buttons, with a card shown large
  cb::Button* save = nullptr;      // the grown-ups' buttons, once past the gate
  cb::Button* erase = nullptr;
  int spread = 0;  // the two pages shown, from 0
  int spreads = 0;
  bool turning = false;
};

class AlbumScene : public cb::Scene {
 public:
  static constexpr int kCardsPerSpread = 4;  // two on each page
  static constexpr float kTurnSeconds = 0.35f;

  static AlbumScene* create();
  AlbumScene();
  ~AlbumScene() override;
  bool init() override;

  AlbumView view() const;

  // Turns to the next (+1) or the previous (-1) two pages, when there are any.
  void turnPages(int direction);
  // Shows card `slot` of the spread large; puts a large card back.
  void showLarge(size_t slot);
  void putBackLarge();
  // Past the grown-ups' gate: the card shown large steps aside for Save and Delete.
  void showGrownUpButtons();
  void saveLargeCard();
  void deleteLargeCard();

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;
  void onTouchCancelled(cb::Touch* touch, cb::Event* event) override;
  void onBackKeyReleased() override;

 private:
  enum class Showing { Pages, Empty, Large, GrownUps };

  void buildBook();
  void buildEmptyPage();
  // The cards of spread `spread`, in a holder of the book's size (nothing yet on the book).
  cb::Node* buildSpread(int spread);
  void showArrows();
  // A grown-up's button with its word; with a question, it asks before it runs (asked_twice.h).
  cb::Button* addWordButton(const std::string& word, cb::Vec2 at, std::function<void()> onClick,
                            const std::string& question = "", cb::Label** wordOut = nullptr);
  void reloadItems();
  void leaveForTheTitle();
  // The card of the spread under a window point, or -1.
  int cardAt(cb::Vec2 point) const;
  int spreadCount() const;

  std::vector<AlbumRecord> items_;  // newest first
  Showing showing_ = Showing::Pages;
  int spread_ = 0;
  bool turning_ = false;
  float bookScale_ = 1;

  cb::Sprite* book_ = nullptr;
  cb::Node* spreadHolder_ = nullptr;  // the cards shown
  std::vector<cb::Node*> cards_;
  std::vector<size_t> cardItems_;
  cb::Button* back_ = nullptr;
  cb::Button* previous_ = nullptr;
  cb::Button* next_ = nullptr;
  cb::Button* play_ = nullptr;
  cb::Node* large_ = nullptr;  // the dimmed window and the large card on it
  cb::Node* largeCard_ = nullptr;
  size_t largeItem_ = 0;  // its index in items_
  cb::Button* grownUps_ = nullptr;
  cb::Button* save_ = nullptr;
  cb::Label* saveWord_ = nullptr;  // the word on Save: what became of the last picture
  int grownUpButtonsShown_ = 0;    // counts the showings of Save and Delete
  cb::Button* erase_ = nullptr;

  // The touch being followed on the book: where it began, and whether it has turned a page.
  std::optional<int> finger_;
  cb::Vec2 touchStart_;
  bool swiped_ = false;
  Showing beganOver_ = Showing::Pages;
};
