#pragma once

#include "client/KVIfc.h"
#include "platform/engine/model/Affine.h"
#include "platform/engine/model/EventScript.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <string>

class QListWidget;
class QListWidgetItem;
class QWidget;

namespace kanvo {

class CanvasWindow;
class ManagerDriver;

// EventPlayer acts out a canvas event file as a person would: it presses the Client Manager's
// real controls (found by their control ids), sends the canvas real mouse and key events, and
// answers file dialogs and message boxes through the framework's scripted mode. Before every
// line it lets the loop finish all pending work. It stops at the first line it cannot carry
// out, with a message naming the line; it never closes the canvas except for "close".
class EventPlayer : private EventActions {
public:
  /// Plays on \p canvas of \p engine; recordings start and stop through \p tools.
  EventPlayer(KVIfc::Impl& engine, CanvasWindow& canvas, ManagerDriver& tools);
  ~EventPlayer() override;
  EventPlayer(const EventPlayer&) = delete;
  EventPlayer& operator=(const EventPlayer&) = delete;

  /// Plays the event file at \p path; what stopped it early ("line N: ...").
  Failure play(const std::string& path);
  /// Plays \p events; what stopped it early ("line N: ...").
  Failure run(const std::vector<CanvasEvent>& events);

private:
  Failure openManager(const CanvasEvent& event) override;
  Failure selectApplication(const CanvasEvent& event) override;
  Failure typeRequest(const CanvasEvent& event) override;
  Failure pressApply(const CanvasEvent& event) override;
  Failure pressClear(const CanvasEvent& event) override;
  Failure pressHelp(const CanvasEvent& event) override;
  Failure chooseAvailable(const CanvasEvent& event) override;
  Failure chooseResult(const CanvasEvent& event) override;
  Failure chooseSubpicture(const CanvasEvent& event) override;
  Failure pressShow(const CanvasEvent& event) override;
  Failure pressDelete(const CanvasEvent& event) override;
  Failure pressLoadImages(const CanvasEvent& event) override;
  Failure click(const CanvasEvent& event) override;
  Failure drag(const CanvasEvent& event) override;
  Failure key(const CanvasEvent& event) override;
  Failure menu(const CanvasEvent& event) override;
  Failure respond(const CanvasEvent& event) override;
  Failure answer(const CanvasEvent& event) override;
  Failure snapshot(const CanvasEvent& event) override;
  Failure close(const CanvasEvent& event) override;
  Failure exportPicture(const CanvasEvent& event) override;
  Failure zoom(const CanvasEvent& event) override;
  Failure history(const CanvasEvent& event) override;
  Failure record(const CanvasEvent& event) override;
  Failure complete(const CanvasEvent& event) override;
  Failure reload(const CanvasEvent& event) override;
  Failure console(const CanvasEvent& event) override;
  Failure script(const CanvasEvent& event) override;

  Failure press(int id);
  Failure choose(int id, const std::string& entry);
  Failure list(int id, const std::string& verb, QListWidget*& out);
  /// A person's click on \p line: a line already selected is chosen again.
  static void clickLine(QListWidget& list, QListWidgetItem& line);
  Failure pixelOn(const std::string& name, std::optional<Vec2> local, QPointF& out);
  void settle();
  [[nodiscard]] QWidget* dialog() const;
  [[nodiscard]] static QWidget* helpViewer();
  [[nodiscard]] QString resolved(const std::string& path) const;

  KVIfc::Impl& engine;
  CanvasWindow& canvas;
  ManagerDriver& tools;
  QString startFolder;
  std::string playing; ///< the events file being played
  bool closed = false;
};

} // namespace kanvo
