#pragma once

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace kanvo {

// HelpViewer is the one small window that shows help pages. A page arrives as a title and
// HTML; a link inside the page, the Contents and Index buttons and the Find box ask the owner
// for another page by its signals. The viewer keeps the pages it showed, so Back and
// Forward step through them as a browser does, and it sizes itself to the page it shows (a
// wide example is not cut off, a short page gets a small window), within the screen. The page
// that Find brings shows the word marked; Escape closes the window. A page asked for by
// browsing a list (the word list, whose entries bring their pages) shows without taking the
// keyboard from the list; any other page is asked for to be read, and the viewer takes the
// keyboard. It neither reads files nor records calls.
class HelpViewer : public QWidget {
  Q_OBJECT

public:
  HelpViewer();

  /// Shows \p html under the window title \p title, after the pages already seen, and brings
  /// the window to the front.
  void showPage(const std::string& title, const std::string& html);
  /// The browser that shows the page.
  [[nodiscard]] QTextBrowser* browser() const { return pageView; }
  /// Forgets the pages seen and the word in the Find box: what comes next begins afresh (the
  /// pages of another help file).
  void startOver();
  /// Steps back or forward through the pages seen; false when there is none that way.
  bool back();
  bool forward();

signals:
  /// A link was followed to \p topic ("" for the contents, "index" for the index).
  void navigate(const std::string& topic);
  /// \p word was typed into the Find box; the page the owner shows for it comes marked.
  void find(const std::string& word);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  struct Seen {
    std::string title, html;
  };
  void display(const Seen& page);
  void sizeToPage();
  void mark(const QString& word);
  void updateButtons();

  QTextBrowser* pageView;
  QPushButton* backButton;
  QPushButton* forwardButton;
  QLineEdit* findBox;
  std::vector<Seen> seen;
  std::size_t current = 0;
  QString marking; ///< the word looked up while its page is being shown
  /// The list a person browses, which keeps the keyboard while the viewer opens beside it.
  QPointer<QWidget> handBackTo;
};

} // namespace kanvo
