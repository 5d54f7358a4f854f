#pragma once

namespace kanvo {

// The demonstration applications must reach the administrator's list in the order myApp,
// openApp, slinkApp, splineApp, tessApp, whatever order the linker puts their objects in. Each
// unit gives its static objects one of these initialisation priorities: GNU ld and the runtime
// construct lower priorities first and, within one unit and one priority, in declaration order,
// so every application is followed by its own response methods before the next one begins.
// The logs (101, 102) and the application object (103) come before all of them.
namespace applOrder {

/// Priority of the figure application's objects.
constexpr int myApp = 110;
/// Priority of the script application's objects.
constexpr int openApp = 120;
/// Priority of the image frame application's objects.
constexpr int slinkApp = 130;
/// Priority of the spline application's objects.
constexpr int splineApp = 140;
/// Priority of the tesseract application's objects.
constexpr int tessApp = 150;

} // namespace applOrder

} // namespace kanvo
