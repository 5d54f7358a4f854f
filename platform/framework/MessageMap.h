#pragma once

#include "platform/framework/WinTypes.h"

namespace kanvo {

class CCmdTarget;

/// A handler without arguments or result.
using AFX_PMSG = void (CCmdTarget::*)();
/// The drag-icon handler's form.
using AFX_PMSG_ICON = HCURSOR (CCmdTarget::*)();

/// What a message-map entry answers.
enum class AfxEvent : UINT {
  End,
  Command,       ///< a menu or accelerator command (ON_COMMAND)
  Clicked,       ///< a button was clicked (ON_BN_CLICKED)
  SelChange,     ///< a list or combo box's selection changed (ON_LBN_SELCHANGE, ON_CBN_SELCHANGE)
  DoubleClicked, ///< a list box line was double-clicked (ON_LBN_DBLCLK)
  Paint,         ///< the window is to be painted (ON_WM_PAINT)
  QueryDragIcon, ///< the icon shown while a minimized window is dragged (ON_WM_QUERYDRAGICON)
};

struct AFX_MSGMAP_ENTRY {
  AfxEvent event;
  UINT id;
  AFX_PMSG handler;          ///< every event but QueryDragIcon
  AFX_PMSG_ICON iconHandler; ///< QueryDragIcon
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*baseMap)();
  const AFX_MSGMAP_ENTRY* entries;
};

// CCmdTarget is the root of every class that receives events through a message map. A
// derived class declares its map with DECLARE_MESSAGE_MAP and fills it between
// BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; the framework looks a handler up from the most
// derived map to the base maps and calls the first one found.
class CCmdTarget {
public:
  virtual ~CCmdTarget() = default;
  /// The most derived message map.
  [[nodiscard]] virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
  [[nodiscard]] static const AFX_MSGMAP* GetThisMessageMap();

  /// The first entry for \p event from control \p id, or null.
  [[nodiscard]] const AFX_MSGMAP_ENTRY* findHandler(AfxEvent event, UINT id) const;
  /// Calls the handler for \p event from \p id; false when there is none.
  bool dispatch(AfxEvent event, UINT id);
};

#define DECLARE_MESSAGE_MAP()                                                                      \
public:                                                                                            \
  [[nodiscard]] static const ::kanvo::AFX_MSGMAP* GetThisMessageMap();                             \
  [[nodiscard]] const ::kanvo::AFX_MSGMAP* GetMessageMap() const override;                         \
                                                                                                   \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
  const ::kanvo::AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }       \
  const ::kanvo::AFX_MSGMAP* theClass::GetThisMessageMap() {                                       \
    using ThisClass [[maybe_unused]] = theClass;                                                   \
    using TheBaseClass = baseClass;                                                                \
    static const ::kanvo::AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
  { ::kanvo::AfxEvent::End, 0, nullptr, nullptr }                                                  \
  }                                                                                                \
  ;                                                                                                \
  static const ::kanvo::AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,                 \
                                                 &_messageEntries[0]};                             \
  return &messageMap;                                                                              \
  }

#define ON_COMMAND(id, memberFxn)                                                                  \
  {::kanvo::AfxEvent::Command, static_cast<::kanvo::UINT>(id),                                     \
   static_cast<::kanvo::AFX_PMSG>(&memberFxn), nullptr},
#define ON_BN_CLICKED(id, memberFxn)                                                               \
  {::kanvo::AfxEvent::Clicked, static_cast<::kanvo::UINT>(id),                                     \
   static_cast<::kanvo::AFX_PMSG>(&ThisClass::memberFxn), nullptr},
#define ON_LBN_SELCHANGE(id, memberFxn)                                                            \
  {::kanvo::AfxEvent::SelChange, static_cast<::kanvo::UINT>(id),                                   \
   static_cast<::kanvo::AFX_PMSG>(&ThisClass::memberFxn), nullptr},
#define ON_CBN_SELCHANGE(id, memberFxn) ON_LBN_SELCHANGE(id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn)                                                               \
  {::kanvo::AfxEvent::DoubleClicked, static_cast<::kanvo::UINT>(id),                               \
   static_cast<::kanvo::AFX_PMSG>(&ThisClass::memberFxn), nullptr},
#define ON_WM_PAINT()                                                                              \
  {::kanvo::AfxEvent::Paint, 0, static_cast<::kanvo::AFX_PMSG>(&ThisClass::OnPaint), nullptr},
#define ON_WM_QUERYDRAGICON()                                                                      \
  {::kanvo::AfxEvent::QueryDragIcon, 0, nullptr,                                                   \
   static_cast<::kanvo::AFX_PMSG_ICON>(&ThisClass::OnQueryDragIcon)},

} // namespace kanvo
