#pragma once

#include "platform/engine/model/ScriptWords.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace kanvo {

// ScriptHighlighter colours a script in the editor by the kinds of its words (ScriptWords):
// names, statement and operation words, numbers and points, quoted texts and comments, each in
// a format that stands out from the editor's palette, light or dark. One line at a time, as the
// engine reads a script's requests; the header line is left plain. It changes no text.
class ScriptHighlighter : public QSyntaxHighlighter {
public:
  explicit ScriptHighlighter(QTextDocument* document);

  /// The format words of \p kind are drawn in, for a base of \p dark or light colour.
  [[nodiscard]] static QTextCharFormat formatOf(ScriptWord::Kind kind, bool dark);

protected:
  void highlightBlock(const QString& text) override;
};

} // namespace kanvo
