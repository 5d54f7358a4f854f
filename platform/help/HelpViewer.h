#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QTextBrowser;

// HelpViewer is the one small window that shows help pages. A page arrives as a title and
// HTML; a link inside the page, or the Contents button, asks the owner for another page of the
// same file through the navigation callback. It neither reads files nor records calls.
class HelpViewer : public QWidget {
public:
  HelpViewer();

  /// Shows \p html under the window title \p title and brings the window to the front.
  void showPage(const std::string& title, const std::string& html);
  /// Called with the topic of a followed link ("" for the contents).
  std::function<void(const std::string&)> navigate;
  /// The browser that shows the page.
  [[nodiscard]] QTextBrowser* browser() const { return pageView; }

private:
  QTextBrowser* pageView;
};
