#pragma once
// Calls to the host activity on the platform side of the app: "showInterstitial",
// "openRateGame", "OpenMoreGame", "BackButtonClicked". Each returns at once; the game never
// waits and gets nothing back.

#include <functional>
#include <string>

namespace cb {

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  // Calls the host's static method of that name, signature "()V". A missing host or method does
  // nothing.
  virtual void callStaticVoid(const std::string& method) = 0;
};

// A host that does nothing (no host activity available).
class NullHostBridge : public HostBridge {
 public:
  void callStaticVoid(const std::string&) override {}
};

// The engine's front: counts the calls and lets the trace watch them.
class Host {
 public:
  explicit Host(HostBridge& bridge) : bridge_(&bridge) {}
  void call(const std::string& method) {
    ++calls_;
    if (onCall) onCall(method);
    bridge_->callStaticVoid(method);
  }
  size_t callCount() const { return calls_; }
  void setBridge(HostBridge& b) { bridge_ = &b; }
  std::function<void(const std::string&)> onCall;

 private:
  HostBridge* bridge_;
  size_t calls_ = 0;
};

}  // namespace cb
