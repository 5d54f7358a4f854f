#pragma once

#include "core/Points.h"
#include "core/String.h"

#include <cstddef>
#include <iosfwd>

// KVIfc is the picture engine's interface class, as the engine library ships it: one object
// owns the canvas, runs requests of the engine's script language and keeps the request,
// response and result queues of text lines. The client writes its two hooks into the object
// before DoCanvas and is called through them from inside the canvas loop.
//
// The header is implemented twice, and the program links one of them: the reference engine
// (platform/engine) and the recording engine of the tests (platform/recorder). Both keep their
// whole state behind the first field, so the object's layout is the same for both.
//
// The engine's own bytes come first (one pointer to its implementation), then the two hooks
// as typed fields. Writing the hooks at raw 32-bit offsets, as the engine's original contract
// describes the object, would overwrite the implementation pointer on a 64-bit platform.
class KVIfc {
public:
  /// The response hook: runs one dispatch pass of the client.
  using ResponseHook = void (*)();
  /// The manager hook: true opens the client manager dialog, false shuts the client down.
  using ManagerHook = bool (*)(bool);

  /// Made on the heap at start-up, deleted after DoCanvas returns.
  KVIfc();
  ~KVIfc();
  KVIfc(const KVIfc&) = delete;
  KVIfc& operator=(const KVIfc&) = delete;

  /// Adds one line to the engine's own log.
  void Log(const String& text) const;
  /// Runs the canvas until it closes; the hooks are called from inside.
  void DoCanvas();
  /// Clears the picture; called first whenever an application is selected.
  void Clear() const;
  /// Shows the name of the current application, or "untitled".
  void SetTitle(const String& title);
  /// Removes and returns the next line of the response queue; "" when it is empty.
  String ResponseQ() const;
  /// Removes and returns the next line of the result queue; "" when it is empty.
  String ResultQ() const;
  /// Appends one request to the request queue, run later.
  void RequestQ(const String& request) const;
  /// Runs one request at once; its results are in the result queue on return.
  bool Query(const String& request) const;
  /// Runs the queued requests now, so that a request queued from the dialog is answered.
  void Respond();
  /// Puts the names of the sub-pictures into the result queue.
  void ListSubpix() const;
  /// Puts the names of the loaded images into the result queue.
  void ListImages() const;
  /// Loads a bitmap file.
  void LoadImageA(const String& path) const;
  /// Posts an integer point together with a float (an animation step).
  void Post(const VX& point, float t);
  /// Writes the engine's script, one request per line.
  void Save(std::ostream& stream) const;

  class Impl;
  /// The engine's own part of the object.
  Impl* impl;
  /// Written by the client before DoCanvas.
  ResponseHook responseHook;
  /// Written by the client before DoCanvas.
  ManagerHook managerHook;
};

static_assert(sizeof(void*) == 8, "the engine object is laid out for a 64-bit platform");
static_assert(offsetof(KVIfc, responseHook) == 8, "the hooks follow the engine's 8 bytes");
static_assert(offsetof(KVIfc, managerHook) == 16, "the manager hook follows the response hook");
static_assert(sizeof(KVIfc) == 24, "the engine object holds nothing else");
