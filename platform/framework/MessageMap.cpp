#include "platform/framework/MessageMap.h"

namespace kanvo {

namespace {

// A button's click and a command with the button's id are one message to the framework, so an
// ON_COMMAND entry answers a click and an ON_BN_CLICKED entry a command.
bool answers(AfxEvent entry, AfxEvent event) {
  if (entry == event) return true;
  const auto command = [](AfxEvent e) { return e == AfxEvent::Command || e == AfxEvent::Clicked; };
  return command(entry) && command(event);
}

} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY noEntries[] = {{AfxEvent::End, 0, nullptr, nullptr}};
  static const AFX_MSGMAP rootMap = {nullptr, &noEntries[0]};
  return &rootMap;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::findHandler(AfxEvent event, UINT id) const {
  // From the most derived map to the root; within a map, the first entry wins.
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->baseMap != nullptr ? map->baseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->entries;
         entry != nullptr && entry->event != AfxEvent::End; ++entry) {
      if (entry->id == id && answers(entry->event, event)) return entry;
    }
  }
  return nullptr;
}

bool CCmdTarget::dispatch(AfxEvent event, UINT id) {
  const AFX_MSGMAP_ENTRY* entry = findHandler(event, id);
  if (entry == nullptr) return false;
  if (entry->event == AfxEvent::QueryDragIcon) {
    if (entry->iconHandler != nullptr) (this->*entry->iconHandler)();
    return true;
  }
  if (entry->handler != nullptr) (this->*entry->handler)();
  return true;
}

} // namespace kanvo
