#pragma once

#include "client/KVIfc.h"
#include "core/Failure.h"
#include "platform/engine/model/Completion.h"
#include "platform/help/HelpFile.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <string>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace kanvo {

// RequestBoxCompletion completes words in the Client Manager's request box: Ctrl+Space, or
// Tab right after a word's first letters, offers what may stand there (Completion decides,
// with the picture's sub-pictures as the names). A single offer is taken at once; several show
// as a list under the cursor, chosen with the arrow keys and Enter (or a click), closed with
// Escape, narrowing as typing goes on. While a word is typed, a one-line hint above the line
// gives its synopsis from the language's help file. Both are children of the dialog's window,
// so they are part of what the window shows. It watches the application's events for that
// box, and for every other box that asks for the same completion with the property
// "kanvoCompletion" (the canvas's console and script editor), and lets every other event
// through untouched; it changes a box only as typing would.
class RequestBoxCompletion : public QObject {
  Q_OBJECT

public:
  /// The help file whose pages give the hints.
  static constexpr const char* helpFile = "Kanvo.hlp";

  explicit RequestBoxCompletion(KVIfc::Impl& engine);
  ~RequestBoxCompletion() override;

  /// Completes at the end of the request text and takes the first offer; fails when the
  /// Client Manager is not open or nothing may stand there.
  Failure completeAtEnd();
  /// The list of offers while it shows, else null.
  [[nodiscard]] QListWidget* offerList() const;
  /// The hint while it shows, else null.
  [[nodiscard]] QLabel* hintLabel() const;

signals:
  /// An offer is about to be taken that is the first one, at the end of the text.
  void firstTakenAtEnd();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  [[nodiscard]] CompletionOffer offerAt(const QPlainTextEdit& box) const;
  bool keyWhileListShows(QPlainTextEdit& box, int key);
  void complete(QPlainTextEdit& box);
  void take(QPlainTextEdit& box, const CompletionOffer& offer, size_t index);
  void showList(QPlainTextEdit& box, const CompletionOffer& offer);
  void hideList();
  void follow(QPlainTextEdit& box);
  void textEdited();
  void updateHint(QPlainTextEdit& box, const CompletionOffer& offer);
  [[nodiscard]] std::string synopsis(const std::string& word);

  KVIfc::Impl& engine;
  QPointer<QPlainTextEdit> followed;
  QPointer<QListWidget> list;
  QPointer<QLabel> hint;
  CompletionOffer listed;
  std::optional<HelpFile> help;
  bool helpRead = false;
  bool taking = false;
};

} // namespace kanvo
