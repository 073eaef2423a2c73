#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

// clang-format off
// Texts go both ways as UTF-8 bytes with their length, so a NUL inside a record stays in it.
// The record, or null when there is none; *status 0 read, 1 absent, 2 the storage cannot be used
// (then the text says why); *size its bytes.
EM_JS(char*, cb_js_storage_read, (const char* key, int* status, int* size), {
  var text = null;
  var code = 0;
  try {
    text = Module.cb.storageRead(UTF8ToString(key));
    if (text === null) code = 1;
  } catch (e) {
    code = 2;
    text = String(e && e.name ? e.name + ': ' + e.message : e);
  }
  HEAP32[status >> 2] = code;
  HEAP32[size >> 2] = 0;
  if (text === null) return 0;
  var bytes = lengthBytesUTF8(text);
  var p = _malloc(bytes + 1);
  stringToUTF8(text, p, bytes + 1);
  HEAP32[size >> 2] = bytes;
  return p;
});
// '' when written, else what went wrong.
EM_JS(char*, cb_js_storage_write, (const char* key, const char* text, int size), {
  var error = Module.cb.storageWrite(UTF8ToString(key),
                                     new TextDecoder().decode(HEAPU8.subarray(text, text + size)));
  var bytes = lengthBytesUTF8(error) + 1;
  var p = _malloc(bytes);
  stringToUTF8(error, p, bytes);
  return p;
});
EM_JS(void, cb_js_storage_remove, (const char* key), {
  try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
EM_JS(char*, cb_js_record_key, (const char* name), {
  var key = Module.cb.recordKey(UTF8ToString(name));
  var size = lengthBytesUTF8(key) + 1;
  var p = _malloc(size);
  stringToUTF8(key, p, size);
  return p;
});
// clang-format on

namespace cb::web {

namespace {

// Takes ownership of p. Null becomes an empty string, so an absent record and an empty one differ
// only by the status.
std::string takeString(char* p) {
  std::string s = p ? p : "";
  std::free(p);
  return s;
}

// The record's text, whole: `size` bytes, NULs and all.
std::string takeBytes(char* p, int size) {
  std::string s = p ? std::string(p, size_t(std::max(size, 0))) : std::string();
  std::free(p);
  return s;
}

std::string readRecord(const std::string& key, int& status) {
  int size = 0;
  char* p = cb_js_storage_read(key.c_str(), &status, &size);
  return takeBytes(p, size);
}

std::string writeRecord(const std::string& key, const std::string& text) {
  return takeString(cb_js_storage_write(key.c_str(), text.data(), int(text.size())));
}

}  // namespace

WebStorage::WebStorage(const std::string& name, std::string what)
    : key_(takeString(cb_js_record_key(name.c_str()))),
      what_(std::move(what)),
      memory_(what_ + " in memory") {
  int status = 0;
  const std::string text = readRecord(key_, status);
  if (status == 2) {
    persistent_ = false;
    log("%s: the browser keeps no storage for this page (%s); kept for this visit only",
        what_.c_str(), text.c_str());
  }
}

std::string WebStorage::describe() const {
  return persistent_ ? "the browser's localStorage (" + key_ + ")" : memory_.describe();
}

Storage::Read WebStorage::read(std::vector<char>& out, std::string& error) {
  if (!persistent_) return memory_.read(out, error);
  int status = 0;
  const std::string text = readRecord(key_, status);
  switch (status) {
    case 0:
      out.assign(text.begin(), text.end());
      return Read::Ok;
    case 1:
      return Read::Absent;
    default:
      error = text;
      return Read::Failed;
  }
}

bool WebStorage::write(const std::string& data, std::string& error) {
  if (!persistent_) return memory_.write(data, error);
  error = writeRecord(key_, data);
  return error.empty();
}

bool WebStorage::keepAside(std::string& keptAs, std::string& error) {
  if (!persistent_) return memory_.keepAside(keptAs, error);
  std::vector<char> bytes;
  if (read(bytes, error) != Read::Ok) return false;
  const std::string& key = key_;
  keptAs = key + ".corrupt";
  error = writeRecord(keptAs, std::string(bytes.begin(), bytes.end()));
  if (!error.empty()) return false;
  cb_js_storage_remove(key.c_str());
  return true;
}

}  // namespace cb::web
