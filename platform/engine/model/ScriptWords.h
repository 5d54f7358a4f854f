#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

/// One word of a script as a highlighter colours it: its kind and its place (bytes).
struct ScriptWord {
  enum class Kind { Name, StatementWord, OperationWord, Number, Point, Quoted, Comment };
  Kind kind = Kind::Name;
  size_t at = 0;
  size_t length = 0;
  bool operator==(const ScriptWord&) const = default;
};

// ScriptWords tells what each word of a text in the engine's language is, by the rules the
// statement parser applies: the sub-picture name that begins a statement (and the names after
// "copy", "unlink" and "link"), the statement and operation words, the numbers and points among
// the arguments, the quoted texts and the comments. A word it cannot place (an unknown operation,
// a free argument) is left out; so is what cannot be cut, except an open quote, which runs to
// the end. It reads text only; colouring is the editor's business.
class ScriptWords {
public:
  /// The words of \p text, in order.
  [[nodiscard]] static std::vector<ScriptWord> of(std::string_view text);
};

} // namespace kanvo
