#include "platform/jni/jni_host_bridge.h"

#include <utility>

namespace cb::jni {

JniHostBridge::JniHostBridge(JavaVM* vm, std::string hostClass)
    : vm_(vm), hostClass_(std::move(hostClass)) {}

JniHostBridge::JniHostBridge(JNIEnv* env, std::string hostClass)
    : env_(env), hostClass_(std::move(hostClass)) {}

JNIEnv* JniHostBridge::currentEnv() {
  if (env_) return env_;
  if (!vm_) return nullptr;
  void* env = nullptr;
  const jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
  if (got == JNI_OK) return static_cast<JNIEnv*>(env);
  if (got == JNI_EDETACHED && vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) {
    return static_cast<JNIEnv*>(env);
  }
  return nullptr;
}

void JniHostBridge::callStaticVoid(const std::string& method) {
  JNIEnv* env = currentEnv();
  if (!env) {
    ++missed_;
    return;
  }
  jclass cls = env->FindClass(hostClass_.c_str());
  if (!cls) {
    // ClassNotFoundException / NoClassDefFoundError is pending: drop it, do nothing.
    if (env->ExceptionCheck()) env->ExceptionClear();
    ++missed_;
    return;
  }
  jmethodID id = env->GetStaticMethodID(cls, method.c_str(), "()V");
  if (!id) {
    if (env->ExceptionCheck()) env->ExceptionClear();  // NoSuchMethodError
    env->DeleteLocalRef(cls);
    ++missed_;
    return;
  }
  env->CallStaticVoidMethod(cls, id);
  // The game never waits for the host nor hears back from it, not even about a failure.
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->DeleteLocalRef(cls);
  ++delivered_;
}

}  // namespace cb::jni
