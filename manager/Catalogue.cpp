/*
 * Serves the script language's fixed vocabulary from static tables: by number, by category, or in
 * reverse from a shown line to its help topic. The lookups by number return an empty string
 * outside their range, so callers need no null check. Word numbers double as help topics, so
 * entries of the word table must keep their places.
 */
#include "manager/Catalogue.h"

namespace kanvo {

namespace {

// Indexed by the Category values, so the order must follow that enum.
const char* const categoryNames[Catalogue::categoryCount] = {
    "Statements",    "Parameters",     "Primitives",
    "Links",         "Common colours", "Line styles & Rendering",
    "Loaded images",
};

// Index 0 is unused so that an entry's index is its number and its help topic. Entries 10 and
// 19 are the empty separators between the parameter, link and primitive groups.
// clang-format off
const char* const wordTable[Catalogue::wordCount + 1] = {
    "",                                                                      // unused
    "name", "vis", "det", "drag", "pos", "orient", "scale", "skew", "persp", // 1 to 9
    "",                                                                      // 10
    "font", "colour", "style", "render", "window", "state", "tile",          // 11 to 17
    "link",                                                                  // 18
    "",                                                                      // 19
    "poster", "locate", "circle", "box", "text", "menu", "image", "figure",  // 20 to 27
    "key", "array", "prism", "pyram", "basket", "text2", "image2", "keyin",  // 28 to 35
    "spline",                                                                // 36
};
// clang-format on

const char* const statementLines[] = {
    "subpic operation, ...;    // where operation is:",
    "   unlink subpic1",
    "   clear",
    "   print",
    "   copy subpic1",
};

// The declared size turns an extra name into a compile error, but a missing one would leave a null
// pointer at the end.
const char* const colourNames[Catalogue::colourCount] = {
    "black",    "red",        "green",    "blue",       "pink",     "cyan",
    "yellow",   "white",      "darkred",  "darkgreen",  "darkblue", "darkpink",
    "darkcyan", "darkyellow", "darkgrey", "palegrey",   "palered",  "palegreen",
    "paleblue", "palepink",   "palecyan", "paleyellow", "none",
};

const char* const styleLines[] = {
    "Continuous line styles:",
    "   none",
    "   solid",
    "   dot",
    "   dash",
    "   dotdash",
    "",
    "Pin-point line styles",
    "   point",
    "   cross",
    "   diamond",
    "",
    "Rendering patterns",
    "   none",
    "   solid",
    "   cross",
    "   vert",
    "   horiz",
};

// Taking the array by reference lets N be deduced, so the loop covers the whole table without a
// separate count.
template <int N> List<String> listOf(const char* const (&lines)[N]) {
  List<String> result;
  for (const char* line : lines) result.append(String(line));
  return result;
}

// The non-empty words of the entries first to last of the word table.
List<String> wordsBetween(int first, int last) {
  List<String> result;
  for (int number = first; number <= last; ++number)
    if (*wordTable[number] != '\0') result.append(String(wordTable[number]));
  return result;
}

} // namespace

const char* Catalogue::categoryName(int category) {
  if (category < 0 || category >= categoryCount) return "";
  return categoryNames[category];
}

const char* Catalogue::word(int number) {
  if (number < 1 || number > wordCount) return "";
  return wordTable[number];
}

const char* Catalogue::colour(int index) {
  if (index < 0 || index >= colourCount) return "";
  return colourNames[index];
}

List<String> Catalogue::linesOf(int category) {
  switch (category) {
  case Statements: return listOf(statementLines);
  // The empty entry 10 is skipped, so 1 to 17 give 16 words. Entry 18, "link", is in neither this
  // list nor the primitives.
  case Parameters: return wordsBetween(1, 17);
  case Primitives: return wordsBetween(19, 36);
  case CommonColours: {
    List<String> result;
    for (int index = 0; index < colourCount; ++index) result.append(String(colour(index)));
    return result;
  }
  case LineStyles: return listOf(styleLines);
  default: return List<String>();
  }
}

int Catalogue::topicOf(const char* text) {
  // Starts at 1 because 0 means no match. Empty text matches entry 10, the first empty one.
  for (int number = 1; number <= wordCount; ++number)
    if (String(wordTable[number]) == text) return number;
  return 0;
}

// For "  +circle 5" the first word is "+circle", the plus is dropped, and "circle" gives topic 22.
// The String is kept in a variable so that the characters text points to stay alive. A blank line
// or a lone "+" ends as empty text and gives 10.
int Catalogue::topicOfLine(const char* line) {
  const String first = String(line).trimmed().word(0);
  const char* text = first.text();
  if (*text == '+') ++text;
  return topicOf(text);
}

String Catalogue::topicName(int number) { return "Sub" + String(number); }

} // namespace kanvo
