#pragma once

#include "platform/framework/Resources.h"
#include "tests/framework/TestDialog.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kanvo {

// A test dialog made from the test template, shown, with its events recorded.
class DialogFixture : public testing::Test {
public:
  void SetUp() override {
    Resources::addDialog(&testTemplate());
    dialog = std::make_unique<TestDialog>();
    ASSERT_TRUE(dialog->Create(IDT_DIALOG));
    window()->show();
    dialog->events.clear();
  }

  QWidget* window() const { return reinterpret_cast<QWidget*>(dialog->m_hWnd); }

  /// The control's widget, found by its object name as the event player finds it.
  template <class T> T* widget(int id) const {
    T* found = window()->findChild<T*>(QString::number(id));
    EXPECT_NE(found, nullptr) << "no control " << id;
    return found;
  }

  template <class T> T* wrapper(int id) const { return static_cast<T*>(dialog->GetDlgItem(id)); }

  std::unique_ptr<TestDialog> dialog;
};

} // namespace kanvo
