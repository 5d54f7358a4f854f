#pragma once

class Appl;
class Sub;

namespace kanvo {

// What the program itself asks of the administrator beyond the kit's interface: the place of
// the current application, whether a dispatch pass is running, and which method it calls. The
// module loader needs the first two to swap a module's applications without pulling code from
// under a running method; the dialog shows the current place; the methods written in Python
// all run through one function, which asks which method it is. Not part of the headers an
// application writer gets.

/// The place of the current application in the administrator's list; -1 for none (or no
/// administrator).
[[nodiscard]] int currentApplicationPlace();
/// True while a dispatch pass runs, nested ones and the methods they call included.
[[nodiscard]] bool dispatchRunning();

/// The method a dispatch pass calls now (the innermost one, should a method run a pass of its
/// own): its application and its record. Both null between calls.
struct MethodCall {
  const Appl* application = nullptr;
  const Sub* method = nullptr;
};
[[nodiscard]] MethodCall methodBeingCalled();

} // namespace kanvo
