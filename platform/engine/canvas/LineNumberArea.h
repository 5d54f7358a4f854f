#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace kanvo {

// LineNumberArea is the margin left of a script editor's text that shows the number of each
// line in view, the cursor's line in the text's colour and the others dimmed. It repaints as the
// editor scrolls and types; where it stands and how wide the editor makes room for it is the
// editor's business (neededWidth). It edits nothing.
class LineNumberArea : public QWidget {
public:
  explicit LineNumberArea(QPlainTextEdit& editor);

  /// The margin's width for the editor's number of lines.
  [[nodiscard]] int neededWidth() const;
  [[nodiscard]] QSize sizeHint() const override { return {neededWidth(), 0}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPlainTextEdit& editor;
};

} // namespace kanvo
