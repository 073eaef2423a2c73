#pragma once
// The readers of XML plists behind parsePlistBytes (asset_store.h), and the writers of the records
// the game keeps (the settings, the album). A desktop build reads with libplist; a browser build, where libplist is not there, reads
// with rapidxml (header-only), made to give the very same values, quirks included: integers in
// C's base-0 notation, reals by atof, dates as libplist reads them, base64 data skipping what is
// not base64. The tests run both over every plist of the pack and the fuzz corpus.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/value.h"

namespace cb {

enum class PlistReader { Libplist, Rapidxml };

// The reader this build uses.
PlistReader buildPlistReader();
// False for libplist in a build without it.
bool hasPlistReader(PlistReader reader);
const char* plistReaderName(PlistReader reader);

// parsePlistBytes with the given reader: the same checks first (empty, too large, binary, not
// XML), then the reader.
bool parsePlistBytesWith(PlistReader reader, const char* data, size_t size, const std::string& name,
                         Value& out, std::string& error);

// Any value as an XML plist: dictionaries, arrays, texts, integers, reals and bools; a null is
// left out (a null root gives ""). What the readers read back is the same value. "" when it
// cannot be made.
std::string plistXml(PlistReader writer, const Value& root);

namespace plist_detail {
// Deeper nesting than this is refused: no content of ours comes near it, and it keeps the
// recursive conversion (and the Value destructor) far from the end of the stack.
constexpr int kMaxDepth = 200;
// More keys or values in one file than these are refused: the largest file of ours has a few
// hundred keys and a few thousand values, and each value costs a few hundred bytes once read.
constexpr size_t kMaxKeys = 50000;
constexpr size_t kMaxValues = 200000;
// libplist keeps a dictionary's keys in a table of 4096 chains, so filling one dictionary costs
// time in the square of its keys past that; a text with a larger dictionary is read by rapidxml,
// which gives the same values in linear time.
constexpr size_t kLibplistDictionaryTable = 4096;

// What the guard measures of a text before any reader builds a tree of it.
struct TextShape {
  int deepest = 0;               // elements inside one another, <plist> included
  size_t keys = 0;               // <key> elements
  size_t values = 0;             // every other element but <plist>
  size_t largestDictionary = 0;  // keys directly inside one element
};
// The guard every plist text passes before a reader sees it: one pass over the bytes, no
// recursion, no allocation. It stops at the first limit passed and returns what is wrong ("" when
// the text is within the limits). Where the two readers would split the text differently (a '<'
// or '>' inside an attribute's quotes, a DOCTYPE with an internal subset) it refuses, so that
// what it counts is never less than what either reader builds, even of a text it then rejects.
std::string measureText(const char* text, size_t size, TextShape& shape);

// `text` is NUL-terminated at `size` and has passed measureText; on false `error` says what is
// wrong.
bool readWithLibplist(const std::string& text, const std::string& name, Value& out,
                      std::string& error);
bool readWithRapidxml(const std::string& text, const std::string& name, Value& out,
                      std::string& error);
std::string writeValueWithLibplist(const Value& root);
std::string writeValueWithRapidxml(const Value& root);

// What both readers' conversions keep: the file the values come from, and what went wrong.
class Conversion {
 public:
  explicit Conversion(std::shared_ptr<const std::string> source) : source_(std::move(source)) {}
  const std::string& error() const { return error_; }

 protected:
  // True, with the error said, past kMaxDepth.
  bool tooDeep(int depth);
  std::shared_ptr<const std::string> source_;
  std::string error_;
};
std::string tooDeepError();

// What both readers share: binary data becomes its base64 text (the same as a <string> holding
// base64), dates become ISO-8601 texts of whole seconds, children's key paths.
std::string base64Encode(const unsigned char* data, size_t size);
std::string dateText(int32_t secondsSince2001);
std::string childPath(const std::string& parent, const std::string& key);
}  // namespace plist_detail

}  // namespace cb
