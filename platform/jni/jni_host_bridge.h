#pragma once
// The host bridge of a phone build: each call looks up the static method of that name with the
// signature "()V" on the host activity class, calls it and releases the local class reference.
// A missing class or method makes the call a no-op (the pending Java exception is cleared); an
// exception thrown by the host method itself is cleared too, so the game goes on either way.
//
// Calls come on the engine's main thread. The JNIEnv of that thread is found through the JavaVM
// (attaching the thread when it is not yet attached), or taken as given.

#include <jni.h>

#include <string>

#include "engine/services/host_bridge.h"

namespace cb::jni {

// Where our host activity lives on the Java side.
inline constexpr const char* kDefaultHostClass = "org/critterboutique/HostActivity";

class JniHostBridge : public HostBridge {
 public:
  // `hostClass` in JNI form, with slashes ("org/critterboutique/HostActivity").
  explicit JniHostBridge(JavaVM* vm, std::string hostClass = kDefaultHostClass);
  // For a caller that already holds the main thread's env (it must stay valid on that thread).
  explicit JniHostBridge(JNIEnv* env, std::string hostClass = kDefaultHostClass);

  void callStaticVoid(const std::string& method) override;

  const std::string& hostClass() const { return hostClass_; }
  // How many calls reached a host method, and how many found no class or method.
  size_t delivered() const { return delivered_; }
  size_t missed() const { return missed_; }

 private:
  JNIEnv* currentEnv();

  JavaVM* vm_ = nullptr;
  JNIEnv* env_ = nullptr;
  std::string hostClass_;
  size_t delivered_ = 0;
  size_t missed_ = 0;
};

}  // namespace cb::jni
