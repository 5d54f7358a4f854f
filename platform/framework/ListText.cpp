/*
 * Supplies the prefix match behind find; startsWith alone would accept an empty prefix.
 */
#include "platform/framework/ListText.h"

namespace kanvo {

bool ListText::beginsWith(const QString& line, const QString& prefix) {
  return !prefix.isEmpty() && line.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace kanvo
