/*
 * Holds the client manager's dialog template to the rules its window depends on: unique control
 * ids, controls inside the dialog and inside their group boxes, the styles that make Enter apply,
 * and the category box's entries. The template is read as plain data and no window is opened. Two
 * lookups, by id and by group caption, find the items, and inside() compares their rectangles.
 */
#include "manager/ManagerResources.h"

#include "manager/Catalogue.h"
#include "manager/ResourceIds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace kanvo;

namespace {

// Gives the first item with this id, or null when the template has none. The pointer leads into
// the template's own list of items.
const DialogItem* itemWithId(int id) {
  for (const DialogItem& item : clientManagerTemplate().items)
    if (item.id == id) return &item;
  return nullptr;
}

const DialogItem* groupBox(const char* caption) {
  for (const DialogItem& item : clientManagerTemplate().items)
    if (item.kind == ControlKind::GroupBox && item.caption == caption) return &item;
  return nullptr;
}

// Edges may touch: x + cx is the right edge, and an inner edge equal to the outer one still counts
// as inside.
bool inside(const DialogItem& inner, const DialogItem& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
         inner.y + inner.cy <= outer.y + outer.cy;
}

TEST(ManagerResourcesTest, EveryControlIdAppearsOnceInsideTheDialog) {
  const DialogTemplate& dialog = clientManagerTemplate();
  std::map<int, int> seen;
  for (const DialogItem& item : dialog.items) {
    // Items with a negative id are left out of the count, so several of them may share one number.
    if (item.id >= 0) ++seen[item.id];
    EXPECT_GE(item.x, 0) << item.caption;
    EXPECT_GE(item.y, 0) << item.caption;
    EXPECT_LE(item.x + item.cx, dialog.cx) << item.id << " " << item.caption;
    // Drop-down boxes reach below the dialog only with their open list.
    if (item.kind != ControlKind::ComboBox) {
      EXPECT_LE(item.y + item.cy, dialog.cy) << item.id;
    }
  }
  const int ids[] = {IDC_APPLY, IDC_REQUEST,    IDC_RESULT,      IDC_SUBPICTURES,
                     IDC_SHOW,  IDC_DELETE,     IDC_APPLICATION, IDC_LOADIMAGES,
                     IDC_CLEAR, IDC_HELPBUTTON, IDC_RESPONSEQ,   IDC_AVAILABLE,
                     2};
  // Indexing the map adds a zero entry for an id that is not there. A missing control therefore
  // fails on this line, and the size check after it catches ids that the list does not name.
  for (int id : ids) EXPECT_EQ(seen[id], 1) << id;
  EXPECT_EQ(seen.size(), std::size(ids));
}

TEST(ManagerResourcesTest, GroupBoxesFrameTheirControls) {
  struct Case {
    const char* group;
    int id;
  };
  const Case cases[] = {
      {"Edit requests", IDC_REQUEST},   {"Edit requests", IDC_APPLY}, {"Edit requests", IDC_CLEAR},
      {"Subpictures", IDC_SUBPICTURES}, {"Subpictures", IDC_SHOW},    {"Subpictures", IDC_DELETE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    const DialogItem* group = groupBox(c.group);
    const DialogItem* item = itemWithId(c.id);
    ASSERT_NE(group, nullptr) << c.group;
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_TRUE(inside(*item, *group)) << c.group << " " << c.id;
  }
}

TEST(ManagerResourcesTest, EnterAppliesBecauseTheEditBoxDoesNotWantReturn) {
  const DialogItem* edit = itemWithId(IDC_REQUEST);
  ASSERT_NE(edit, nullptr);
  // A multi-line edit box without ES_WANTRETURN leaves Enter to the dialog, which presses its
  // default button. Apply has to carry the default style as well, or Enter would not send the
  // request.
  EXPECT_NE(edit->style & ES_MULTILINE, 0u);
  EXPECT_EQ(edit->style & ES_WANTRETURN, 0u);
  EXPECT_EQ(itemWithId(IDC_APPLY)->style & BS_DEFPUSHBUTTON, BS_DEFPUSHBUTTON);
  // Only the sub-picture list sorts.
  EXPECT_NE(itemWithId(IDC_SUBPICTURES)->style & LBS_SORT, 0u);
  EXPECT_EQ(itemWithId(IDC_RESULT)->style & LBS_SORT, 0u);
  EXPECT_EQ(itemWithId(IDC_RESPONSEQ)->style & LBS_SORT, 0u);
}

TEST(ManagerResourcesTest, TheCategoryBoxIsFilledFromTheCatalogue) {
  const DialogTemplate& dialog = clientManagerTemplate();
  ASSERT_EQ(dialog.initData.size(), 1u);
  EXPECT_EQ(dialog.initData.front().first, IDC_AVAILABLE);
  const std::vector<std::string>& names = dialog.initData.front().second;
  // The sizes must agree before the loop indexes names by category number.
  ASSERT_EQ(names.size(), static_cast<size_t>(Catalogue::categoryCount));
  for (int category = 0; category < Catalogue::categoryCount; ++category)
    EXPECT_EQ(names[category], Catalogue::categoryName(category));
}

} // namespace
