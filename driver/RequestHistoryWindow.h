#pragma once

#include "client/KVIfc.h"
#include "core/Failure.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QListWidget;

namespace kanvo {

// RequestHistoryWindow lists the requests applied in the Client Manager during the run, newest
// last, with a filter field that keeps those containing its text. A double-click (or Enter)
// applies the request as a person would: it goes into the Client Manager's request box (opened
// if need be) and Apply is pressed, once. While it is shown it follows the history: a request
// applied meanwhile appears at once. Down in the filter field goes on into the list, at the
// newest request shown. It shows the engine's history; it keeps none of its own.
class RequestHistoryWindow : public QDialog {
public:
  RequestHistoryWindow(KVIfc::Impl& engine, QWidget* parent);
  ~RequestHistoryWindow() override;
  RequestHistoryWindow(const RequestHistoryWindow&) = delete;
  RequestHistoryWindow& operator=(const RequestHistoryWindow&) = delete;

  /// Fills the list again from the history and the filter.
  void refill();
  /// Sets the filter text.
  void setFilter(const QString& text);
  /// The list of requests shown.
  [[nodiscard]] QListWidget& list() const { return *requests; }
  /// Applies \p request through the Client Manager, opening it first; fails when it could not
  /// be opened.
  static Failure apply(KVIfc::Impl& engine, const std::string& request);

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  KVIfc::Impl& engine;
  QLineEdit* filter;
  QListWidget* requests;
};

} // namespace kanvo
