/*
 * Searches lines it reads through a call back, by halving for the sorted place and one by one for
 * a prefix.
 */
#include "platform/framework/ListText.h"

namespace kanvo {

int ListText::sortedPosition(int count, const std::function<QString(int)>& lineAt,
                             const QString& text) {
  // Binary search for the first line that sorts after the text.
  int low = 0;
  int high = count;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    // Equal lines send the search right: "B" into a, B, b, c goes to 3.
    if (QString::compare(lineAt(middle), text, Qt::CaseInsensitive) <= 0)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

bool ListText::beginsWith(const QString& line, const QString& prefix) {
  return !prefix.isEmpty() && line.startsWith(prefix, Qt::CaseInsensitive);
}

int ListText::find(int count, const std::function<QString(int)>& lineAt, int startAfter,
                   const QString& prefix) {
  if (count <= 0 || prefix.isEmpty()) return -1;
  // With 4 lines and startAfter 3, first is 4, which the modulo below turns into 0; line
  // startAfter itself is tried last.
  const int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
  for (int step = 0; step < count; ++step) {
    const int index = (first + step) % count;
    if (beginsWith(lineAt(index), prefix)) return index;
  }
  return -1;
}

} // namespace kanvo
