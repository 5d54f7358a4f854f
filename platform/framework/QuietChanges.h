#pragma once

class QWidget;

namespace kanvo {

class WindowLink;

// QuietChanges marks the changes a framework wrapper makes to a list or combo box: they send
// no selection change, as the framework's own calls never do. At its end the selection the
// wrapper left is taken as the one last seen.
class QuietChanges {
public:
  explicit QuietChanges(QWidget* widget);
  ~QuietChanges();
  QuietChanges(const QuietChanges&) = delete;
  QuietChanges& operator=(const QuietChanges&) = delete;

private:
  WindowLink* link;
};

} // namespace kanvo
