/*
 * Keeps two separate id-to-pointer tables, one for dialogs and one for icons, so the same id may
 * appear in both. Each table is built on first use, which lets registration run even during static
 * initialisation.
 */
#include "platform/framework/Resources.h"

#include <map>

namespace kanvo {

namespace {

std::map<int, const DialogTemplate*>& dialogs() {
  static std::map<int, const DialogTemplate*> registered;
  return registered;
}

std::map<int, const IconImage*>& icons() {
  static std::map<int, const IconImage*> registered;
  return registered;
}

} // namespace

void Resources::addDialog(const DialogTemplate* dialog) {
  // A null is ignored; registering an id again replaces the earlier pointer.
  if (dialog != nullptr) dialogs()[dialog->id] = dialog;
}

void Resources::addIcon(const IconImage* icon) {
  if (icon != nullptr) icons()[icon->id] = icon;
}

const DialogTemplate* Resources::dialog(int id) {
  const auto found = dialogs().find(id);
  return found != dialogs().end() ? found->second : nullptr;
}

const IconImage* Resources::icon(int id) {
  const auto found = icons().find(id);
  return found != icons().end() ? found->second : nullptr;
}

} // namespace kanvo
