#pragma once

#include <QPlainTextEdit>

namespace kanvo {

class LineNumberArea;

// ScriptEdit is the script editor's text: a plain text editor in the fixed font with the line
// numbers beside it (LineNumberArea), the statement language highlighted (ScriptHighlighter),
// the request box's completion (Ctrl+Space, Tab after a word), and one line and word marked as
// an error. It knows nothing of files or of running; the editor's pane does both.
class ScriptEdit : public QPlainTextEdit {
public:
  explicit ScriptEdit(QWidget* parent);

  /// Marks line \p line (0 = the first) and, on it, \p width characters from \p column as the
  /// place of an error, and puts the cursor on that word.
  void markError(int line, int column, int width);
  /// Takes the mark away.
  void unmarkError();
  /// The marked line, or -1.
  [[nodiscard]] int markedLine() const { return marked; }
  /// The margin with the line numbers.
  [[nodiscard]] LineNumberArea& lineNumbers() const { return *numbers; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void keepMargin();

  LineNumberArea* numbers;
  int marked = -1;
};

} // namespace kanvo
