#pragma once

#include "platform/framework/DialogTemplate.h"

namespace kanvo {

// The program's own resources, held as data: the Client Manager dialog template (102) and the
// program icon (132). They are made once, on first use, and live for the whole run, so the
// framework may keep pointers to them.

/// The Client Manager dialog template: its caption, font, size, styles and every control.
[[nodiscard]] const DialogTemplate& clientManagerTemplate();
/// The program icon: 32 x 32 pixels of 16 colours.
[[nodiscard]] const IconImage& programIcon();
/// Makes both known to the framework; called at start-up before any window is made.
void registerManagerResources();

} // namespace kanvo
