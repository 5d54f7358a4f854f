#pragma once

#include "core/Failure.h"
#include "platform/engine/model/Picture.h"
#include "platform/engine/model/Statement.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

// Interpreter runs request texts on a picture: it cuts them into statements, parses each,
// answers queries ("NAME WORD" alone) and applies the rest. A statement that cannot be parsed
// or applied changes nothing and adds one "Error: " line naming it (and says where the
// offending token stands in the request); the other statements of
// the request still run. Every statement that changed the picture goes to the picture's
// record. It owns no picture and knows no queue, canvas or client.
class Interpreter {
public:
  explicit Interpreter(Picture& picture) : picture(picture) {}

  /// Runs every statement of \p request; result lines are appended to \p results. With
  /// \p record false the statements change the picture without entering its record. For each
  /// "Error: " line, \p places (when given) gets where in \p request the offending token
  /// stands (the whole statement when no one token is to blame).
  void run(std::string_view request, std::vector<std::string>& results, bool record = true,
           std::vector<Failure::Place>* places = nullptr);

private:
  Failure runStatement(const std::string& text, std::vector<std::string>& results, bool record);
  Failure applyItems(const Statement& statement);
  /// A lone "+figure" on a sub-picture that has a figure, applied in place; none when the
  /// statement is not one.
  std::optional<Failure> addRuns(const Statement& statement);
  Failure applyWord(const Statement& statement);
  /// A copy of sub-picture \p name (a new one when there is none) without its links.
  SubPicture copyWithoutLinks(const std::string& name);
  void linkTo(SubPicture& parent, const std::string& child);

  Picture& picture;
};

} // namespace kanvo
