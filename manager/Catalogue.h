#pragma once

#include "core/List.h"
#include "core/String.h"

namespace kanvo {

// Catalogue holds the fixed vocabulary of the engine's script language that the Client Manager
// shows under "Show available": the word table (whose entry numbers are the help topics of
// "Kanvo.hlp"), the statement lines, the common colours and the line styles, and the lookup of
// the help topic that a shown line refers to. It is plain data with no window code; the dialog
// decides what to do with a category (fill its Result list, open a help page, ask the engine).
class Catalogue {
public:
  /// The categories of the "Show available" box, in the order of its entries.
  enum Category {
    Statements = 0,
    Parameters = 1,
    Primitives = 2,
    Links = 3,
    CommonColours = 4,
    LineStyles = 5,
    LoadedImages = 6,
  };
  /// The number of categories.
  static constexpr int categoryCount = 7;
  /// The number of entries of the word table (numbered from 1).
  static constexpr int wordCount = 36;
  /// The number of common colours.
  static constexpr int colourCount = 23;
  /// The help topic of "link", which the "Links" category opens.
  static constexpr int linkTopic = 18;
  /// The help file of the script language.
  static constexpr const char* languageHelpFile = "Kanvo.hlp";

  /// The name of \p category as the "Show available" box shows it; "" outside 0 to 6.
  [[nodiscard]] static const char* categoryName(int category);
  /// Entry \p number (1 to 36) of the word table; "" for any other number.
  [[nodiscard]] static const char* word(int number);
  /// Colour \p index (0 to 22); "" for any other index.
  [[nodiscard]] static const char* colour(int index);
  /// The lines that \p category shows from the fixed tables; empty for Links, LoadedImages and
  /// any index outside the categories.
  [[nodiscard]] static List<String> linesOf(int category);

  /// The number of the first word table entry equal to \p word (exact, empty entries included),
  /// or 0 when there is none.
  [[nodiscard]] static int topicOf(const char* word);
  /// The help topic that a shown \p line refers to: its first word after trimming blanks, with a
  /// leading "+" dropped; 0 when the word is not in the table.
  [[nodiscard]] static int topicOfLine(const char* line);
  /// The name of help page \p number: "Sub" and the number in decimal.
  [[nodiscard]] static String topicName(int number);
};

} // namespace kanvo
