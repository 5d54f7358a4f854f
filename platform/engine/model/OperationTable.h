#pragma once

#include "core/Failure.h"
#include "platform/engine/model/SubPicture.h"
#include "platform/engine/model/Token.h"

#include <string>
#include <vector>

namespace kanvo {

// OperationTable knows every operation word of the engine's language: it checks an
// operation's arguments and sets the sub-picture's typed values from them. It sets nothing
// when the arguments do not fit. What the operation holds for queries, and the adding form
// "+WORD", are left to the interpreter; links to other sub-pictures are only named here.
class OperationTable {
public:
  /// True when \p word is an operation of the language.
  [[nodiscard]] static bool known(const std::string& word);
  /// Applies \p word with \p args to \p target; what is wrong when the arguments do not fit.
  [[nodiscard]] static Failure apply(const std::string& word, const std::vector<Token>& args,
                                     SubPicture& target);
  /// The argument that separates the runs of a figure when "+figure" adds to one.
  [[nodiscard]] static bool joinsWithRunBreak(const std::string& word) { return word == "figure"; }
  /// The colour names the renderer knows, in catalogue order.
  [[nodiscard]] static const std::vector<std::string>& colours();
  /// Every operation word, in the table's order.
  [[nodiscard]] static std::vector<std::string> words();
  /// The fixed words that \p word takes as its first argument (colour names, "on" and "off",
  /// ...); empty for an operation whose arguments are free.
  [[nodiscard]] static std::vector<std::string> fixedWords(const std::string& word);
};

} // namespace kanvo
