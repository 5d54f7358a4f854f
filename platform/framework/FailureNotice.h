#pragma once

#include <string>

namespace kanvo {

// FailureNotice tells the user of something the program was asked to do and could not (a file
// that could not be written): a message box with the stop icon when a person is there, and, in
// a run without one (the modal windows answered by a script, as when an events file plays),
// the box's one line and a failing exit status at the end, so that whoever started the run sees
// that it did not do all it was asked. It decides nothing about what failed; the caller words it.
class FailureNotice {
public:
  /// Shows \p text as a failure, its first letter in upper case.
  static void tell(const std::string& text);
};

} // namespace kanvo
