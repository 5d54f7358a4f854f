#pragma once

#include "client/KVIfc.h"
#include "platform/engine/model/EventScript.h"

#include <QString>

#include <string>

class CanvasWindow;
class QWidget;

// EventPlayer acts out a canvas event file as a person would: it presses the Client Manager's
// real controls (found by their control ids), sends the canvas real mouse and key events, and
// answers file dialogs and message boxes through the framework's scripted mode. Before every
// line it lets the loop finish all pending work. It stops at the first line it cannot carry
// out, with a message naming the line; it never closes the canvas except for "close".
class EventPlayer {
public:
  EventPlayer(KVIfc::Impl& engine, CanvasWindow& canvas);
  ~EventPlayer();
  EventPlayer(const EventPlayer&) = delete;
  EventPlayer& operator=(const EventPlayer&) = delete;

  /// Plays the event file at \p path; false when it stopped early (reported on stderr).
  bool play(const std::string& path);
  /// Plays \p script; false when it stopped early (reported on stderr).
  bool run(const EventScript& script);

private:
  bool perform(const CanvasEvent& event, std::string& error);
  bool canvasInput(const CanvasEvent& event, std::string& error);
  bool dialogInput(const CanvasEvent& event, std::string& error);
  void settle();
  QWidget* dialog() const;
  QString resolved(const std::string& path) const;
  bool snapshot(const std::string& path, std::string& error);

  KVIfc::Impl& engine;
  CanvasWindow& canvas;
  QString startFolder;
  bool closed = false;
};
