/*
 * Holds the manager's dialog and icon as tables in code and turns them into the structures the
 * framework takes. The dialog is assembled field by field, with its category list read from
 * Catalogue; the icon is decoded from character art through a palette. Two accessors keep the
 * finished objects in function-local statics, and registration hands the framework their
 * addresses. Registration has to come before the dialog is created, because creation names the
 * template only by its id.
 */
#include "manager/ManagerResources.h"

#include "manager/Catalogue.h"
#include "manager/ResourceIds.h"
#include "platform/framework/Resources.h"

namespace kanvo {

namespace {

// The label controls of the template carry no id.
constexpr int noId = -1;

// Shared by the Response Q and Result lists. LBS_NOINTEGRALHEIGHT keeps a list at the exact height
// the template gives it instead of shrinking it to whole rows. The sub-picture list spells out its
// own styles because it sorts and has no horizontal scroll bar.
constexpr DWORD listStyle =
    LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | WS_TABSTOP;

// Collects the names in category order, so a name's position in the vector equals its category
// number. The box they go into has no CBS_SORT, which would break that match.
std::vector<std::string> categoryNames() {
  std::vector<std::string> names;
  for (int category = 0; category < Catalogue::categoryCount; ++category)
    names.emplace_back(Catalogue::categoryName(category));
  return names;
}

// Fills in the whole template by value. Each item gives its kind, id, text, position, size and
// styles, in that order. For the two combo boxes the height (109 and 135) includes the
// dropped-down list, so it may overlap the controls below.
DialogTemplate makeClientManagerTemplate() {
  DialogTemplate dialog;
  // The id that createDialog passes to Create; the two must agree for the template to be found.
  dialog.id = IDD_RUNKANVO_DIALOG;
  dialog.caption = "Kanvo Client Manager";
  dialog.fontName = "MS Sans Serif";
  dialog.fontPointSize = 8;
  // The controls have to fit inside this size: the furthest right edge is that of the request
  // group, 80 + 195 = 275 of 282, and the lowest is that of the Help button, 270 + 15 = 285 of
  // 290.
  dialog.cx = 282;
  dialog.cy = 290;
  // DS_SETFONT belongs with the font name and point size above: in a Win32 template, the font
  // counts only when this style is set.
  dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                 DS_MODALFRAME | DS_SETFONT;
  // Gives the popup a taskbar button of its own.
  dialog.exStyle = WS_EX_APPWINDOW;
  // In tab order. The edit box lacks ES_WANTRETURN on purpose: Enter presses Apply, and
  // Ctrl+Enter types a line break.
  dialog.items = {
      {ControlKind::Static, noId, "Select application", 5, 5, 65, 8, SS_CENTER},
      {ControlKind::ComboBox, IDC_APPLICATION, "", 10, 16, 65, 109,
       CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
      {ControlKind::Button, IDC_LOADIMAGES, "Load images...", 90, 16, 50, 15,
       BS_PUSHBUTTON | WS_TABSTOP},
      {ControlKind::Static, noId, "Show available", 210, 5, 60, 10, SS_LEFT},
      {ControlKind::ComboBox, IDC_AVAILABLE, "", 205, 15, 65, 135,
       CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
      {ControlKind::Static, noId, "Response Q", 10, 40, 49, 8, SS_LEFT},
      {ControlKind::ListBox, IDC_RESPONSEQ, "", 10, 55, 60, 75, listStyle},
      {ControlKind::GroupBox, noId, "Edit requests", 80, 40, 195, 95, BS_GROUPBOX},
      {ControlKind::Edit, IDC_REQUEST, "", 90, 55, 175, 55,
       ES_MULTILINE | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP},
      {ControlKind::Button, IDC_APPLY, "Apply", 90, 115, 50, 15, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {ControlKind::Button, IDC_CLEAR, "Clear", 152, 115, 50, 15, BS_PUSHBUTTON | WS_TABSTOP},
      {ControlKind::Static, noId, "Result", 90, 140, 55, 10, SS_LEFT},
      {ControlKind::ListBox, IDC_RESULT, "", 90, 150, 180, 110, listStyle},
      {ControlKind::GroupBox, noId, "Subpictures", 5, 140, 70, 130, BS_GROUPBOX},
      {ControlKind::ListBox, IDC_SUBPICTURES, "", 12, 155, 55, 70,
       LBS_SORT | LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | WS_TABSTOP},
      {ControlKind::Button, IDC_SHOW, "Show", 15, 230, 50, 15, BS_PUSHBUTTON | WS_TABSTOP},
      {ControlKind::Button, IDC_DELETE, "Delete", 15, 250, 50, 15, BS_PUSHBUTTON | WS_TABSTOP},
      {ControlKind::Button, IDC_HELPBUTTON, "Help", 155, 270, 50, 15, BS_PUSHBUTTON | WS_TABSTOP},
      {ControlKind::Button, IDCANCEL, "Close", 218, 270, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
  };
  // Only the category box starts with entries; the application box gets none from the template.
  dialog.initData = {{IDC_AVAILABLE, categoryNames()}};
  // The template's labels name the controls; these say what each one is for.
  dialog.textContext = "CRunKanvoDlg";
  // Keyed by control id, so the labels and group boxes made with noId can have no entry, while
  // each control with an id has one. The context in every KANVO_TRANSLATE_NOOP repeats
  // textContext; change them together.
  dialog.descriptions = {
      {IDC_APPLICATION,
       KANVO_TRANSLATE_NOOP("CRunKanvoDlg", "The application that answers the picture's input")},
      {IDC_LOADIMAGES, KANVO_TRANSLATE_NOOP("CRunKanvoDlg", "Loads bitmaps for the picture")},
      {IDC_AVAILABLE,
       KANVO_TRANSLATE_NOOP("CRunKanvoDlg", "What the Result list shows: words, colours, images")},
      {IDC_RESPONSEQ, KANVO_TRANSLATE_NOOP("CRunKanvoDlg", "The response lines of the last pass")},
      {IDC_REQUEST,
       KANVO_TRANSLATE_NOOP("CRunKanvoDlg", "Requests to the engine; Enter applies them, Ctrl+Up "
                                            "and Ctrl+Down bring back earlier ones")},
      {IDC_APPLY, KANVO_TRANSLATE_NOOP("CRunKanvoDlg", "Sends the requests to the engine")},
      {IDC_CLEAR, KANVO_TRANSLATE_NOOP("CRunKanvoDlg", "Empties the request text")},
      {IDC_RESULT,
       KANVO_TRANSLATE_NOOP("CRunKanvoDlg", "The results of the last pass, or the words shown")},
      {IDC_SUBPICTURES, KANVO_TRANSLATE_NOOP("CRunKanvoDlg", "The picture's sub-pictures")},
      {IDC_SHOW, KANVO_TRANSLATE_NOOP("CRunKanvoDlg",
                                      "Lists the selected sub-picture's settings in the Result "
                                      "list")},
      {IDC_DELETE, KANVO_TRANSLATE_NOOP("CRunKanvoDlg", "Erases the selected sub-picture")},
      {IDC_HELPBUTTON, KANVO_TRANSLATE_NOOP("CRunKanvoDlg", "Opens the Client Manager's help")},
      {IDCANCEL, KANVO_TRANSLATE_NOOP("CRunKanvoDlg", "Closes the Client Manager")},
  };
  return dialog;
}

// The program icon: a picture on an easel. One character a pixel, the hexadecimal digit of its
// palette colour, '.' where the icon is transparent; row 0 on top.
const char* const iconArt[32] = {
    "................................", ".444444444444444444444444444444.",
    ".4ffffffffffffffffffffffffffff4.", ".4ffffffffffffffffffffffffffff4.",
    ".4ffffffffffffffffffffffffffff4.", ".4ffffffffffffffffcccccccccfff4.",
    ".4fffffff111ffffffceeeeeeecfff4.", ".4fffff1199911ffffceeeeeeecfff4.",
    ".4ffff119999911fffceeeeeeecfff4.", ".4ffff199999991fffceeeeeeecfff4.",
    ".4fff19999999991ffceeeeeeecfff4.", ".4fff19999999991ffcccccccccfff4.",
    ".4fff19999999991ffffffffffffff4.", ".4ffff199999991fffffffffffffff4.",
    ".4ffff119999911fffffffffffff2f4.", ".4fffff1199911ffff2ffffffff2af4.",
    ".4fffffff111fffff2a2ffffff2aff4.", ".4ffffff2fffffff2afa22fff2afff4.",
    ".4ffff22a22ffff2afffaa2f2affff4.", ".4ff22aafaa22f2affffffa2afffff4.",
    ".4f2aafffffaa2affffffffaffffff4.", ".4fafffffffffaffffffffffffffff4.",
    ".4ffffffffffffffffffffffffffff4.", ".444444444444444444444444444444.",
    "..88888888888888888888888888888.", ".......33......33......33.......",
    "......33.......33.......33......", "......33.......33.......33......",
    ".....33........33........33.....", ".....33........33........33.....",
    "....33.........33.........33....", "....33.........33.........33....",
};

// The classic sixteen colours; the art above picks from them.
constexpr unsigned int iconPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Maps '0' to '9' onto 0 to 9 and 'a' to 'f' onto 10 to 15. Anything else gives -1, which the icon
// treats as transparent; that includes upper-case digits, so the art must use lower case.
int paletteIndex(char pixel) {
  if (pixel >= '0' && pixel <= '9') return pixel - '0';
  if (pixel >= 'a' && pixel <= 'f') return pixel - 'a' + 10;
  return -1;
}

// Decodes the art into palette indices plus a transparency mask.
IconImage makeProgramIcon() {
  IconImage icon{};
  icon.id = IDR_MAINFRAME;
  for (int i = 0; i < 16; ++i) icon.palette[i] = iconPalette[i];
  // Reads exactly 32 characters from each of 32 rows, so a row of the art must never be shorter
  // than that.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int index = paletteIndex(iconArt[y][x]);
      // A transparent pixel is stored as index 0, since -1 is no palette entry. Index 0 is also
      // black, so only the mask tells the two apart: '.' gives pixel 0 and mask 1, '0' would give
      // pixel 0 and mask 0, and 'a' gives pixel 10 and mask 0.
      icon.pixels[y][x] = static_cast<unsigned char>(index < 0 ? 0 : index);
      icon.mask[y][x] = index < 0 ? 1 : 0;
    }
  }
  return icon;
}

} // namespace

// Every call returns the same object, so its address can serve as the registered pointer.
const DialogTemplate& clientManagerTemplate() {
  static const DialogTemplate dialog = makeClientManagerTemplate();
  return dialog;
}

const IconImage& programIcon() {
  static const IconImage icon = makeProgramIcon();
  return icon;
}

// Calling the accessors here builds both resources if nothing has asked for them yet.
void registerManagerResources() {
  Resources::addDialog(&clientManagerTemplate());
  Resources::addIcon(&programIcon());
}

} // namespace kanvo
