#pragma once

namespace kanvo {

// What the program itself asks of the administrator beyond the kit's interface: the place of
// the current application, and whether a dispatch pass is running. The module loader needs
// both to swap a module's applications without pulling code from under a running method;
// the dialog shows the current place. Not part of the headers an application writer gets.

/// The place of the current application in the administrator's list; -1 for none (or no
/// administrator).
[[nodiscard]] int currentApplicationPlace();
/// True while a dispatch pass runs, nested ones and the methods they call included.
[[nodiscard]] bool dispatchRunning();

} // namespace kanvo
