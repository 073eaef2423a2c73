// The JNI host bridge against a real JVM: a small HostActivity class counts the calls of its four
// static services. One JVM serves the whole test binary (a process can start only one).

#ifdef CB_HAVE_JNI

#include <jni.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.h"
#include "game/core/host_calls.h"
#include "platform/jni/jni_host_bridge.h"

#ifndef CB_TEST_JAVA_CLASSES
#error "CB_TEST_JAVA_CLASSES names the folder of the compiled HostActivity class"
#endif

namespace {

constexpr const char* kHost = "org/critterboutique/HostActivity";

JavaVM* sharedVm() {
  static JavaVM* vm = []() -> JavaVM* {
    std::string classPath = std::string("-Djava.class.path=") + CB_TEST_JAVA_CLASSES;
    JavaVMOption options[2];
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* made = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    return made;
  }();
  return vm;
}

class JniHost : public ::testing::Test {
 protected:
  void SetUp() override {
    vm_ = sharedVm();
    ASSERT_NE(vm_, nullptr) << "the JVM did not start";
    ASSERT_EQ(vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6), JNI_OK);
    callHost("reset");
  }

  // Calls a static "()V" helper of the test class directly.
  void callHost(const char* method) {
    jclass cls = env_->FindClass(kHost);
    ASSERT_NE(cls, nullptr);
    jmethodID id = env_->GetStaticMethodID(cls, method, "()V");
    ASSERT_NE(id, nullptr);
    env_->CallStaticVoidMethod(cls, id);
    env_->DeleteLocalRef(cls);
  }

  void setThrowOnBack(bool on) {
    jclass cls = env_->FindClass(kHost);
    jmethodID id = env_->GetStaticMethodID(cls, "setThrowOnBack", "(Z)V");
    env_->CallStaticVoidMethod(cls, id, static_cast<jboolean>(on));
    env_->DeleteLocalRef(cls);
  }

  // How often the host's method of that name ran.
  int calls(const char* method) {
    jclass cls = env_->FindClass(kHost);
    EXPECT_NE(cls, nullptr);
    if (!cls) return -2;
    jmethodID id = env_->GetStaticMethodID(cls, "calls", "(Ljava/lang/String;)I");
    jstring name = env_->NewStringUTF(method);
    const jint n = env_->CallStaticIntMethod(cls, id, name);
    env_->DeleteLocalRef(name);
    env_->DeleteLocalRef(cls);
    return n;
  }

  JavaVM* vm_ = nullptr;
  JNIEnv* env_ = nullptr;
};

TEST_F(JniHost, EachServiceReachesItsStaticMethodOnce) {
  cb::jni::JniHostBridge bridge(vm_, kHost);
  const char* methods[] = {"showInterstitial", "openRateGame", "OpenMoreGame", "BackButtonClicked"};
  for (const char* m : methods) {
    SCOPED_TRACE(m);
    const int before = calls(m);
    bridge.callStaticVoid(m);
    EXPECT_EQ(calls(m), before + 1);
    EXPECT_FALSE(env_->ExceptionCheck());
  }
  // Each call touched its own method only.
  for (const char* m : methods) EXPECT_EQ(calls(m), 1) << m;
  EXPECT_EQ(bridge.delivered(), 4u);
  EXPECT_EQ(bridge.missed(), 0u);
}

TEST_F(JniHost, TheGameCallsGoThroughTheEngineToTheHost) {
  cb::jni::JniHostBridge bridge(env_, kHost);
  cb::EngineConfig config;
  config.backends.host = &bridge;
  cb::Engine engine(config);

  host::showAdvert();
  host::showAdvert();
  host::openRatePage();
  host::openMoreGames();
  host::passBackKey();

  EXPECT_EQ(calls("showInterstitial"), 2);
  EXPECT_EQ(calls("openRateGame"), 1);
  EXPECT_EQ(calls("OpenMoreGame"), 1);
  EXPECT_EQ(calls("BackButtonClicked"), 1);
}

TEST_F(JniHost, AMissingHostClassDoesNothingAndLeavesNoPendingException) {
  cb::jni::JniHostBridge bridge(vm_, "org/critterboutique/NoSuchActivity");
  bridge.callStaticVoid("showInterstitial");
  bridge.callStaticVoid("BackButtonClicked");
  EXPECT_FALSE(env_->ExceptionCheck());
  EXPECT_EQ(bridge.missed(), 2u);
  EXPECT_EQ(bridge.delivered(), 0u);
  // Java goes on working after the failed look-ups.
  EXPECT_EQ(calls("showInterstitial"), 0);
}

TEST_F(JniHost, AMissingMethodOrAnotherSignatureDoesNothing) {
  cb::jni::JniHostBridge bridge(vm_, kHost);
  bridge.callStaticVoid("noSuchService");
  EXPECT_FALSE(env_->ExceptionCheck());
  bridge.callStaticVoid("notVoid");  // exists, but returns an int: not a "()V" method
  EXPECT_FALSE(env_->ExceptionCheck());
  EXPECT_EQ(bridge.missed(), 2u);
  // The bridge still works for the real services afterwards.
  bridge.callStaticVoid("openRateGame");
  EXPECT_EQ(calls("openRateGame"), 1);
}

TEST_F(JniHost, AnExceptionThrownByTheHostIsClearedAndTheGameGoesOn) {
  setThrowOnBack(true);
  cb::jni::JniHostBridge bridge(vm_, kHost);
  bridge.callStaticVoid("BackButtonClicked");
  EXPECT_FALSE(env_->ExceptionCheck());
  EXPECT_EQ(calls("BackButtonClicked"), 1);
  bridge.callStaticVoid("showInterstitial");
  EXPECT_EQ(calls("showInterstitial"), 1);
}

}  // namespace

#endif  // CB_HAVE_JNI
