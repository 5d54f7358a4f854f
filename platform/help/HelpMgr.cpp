// The help library. A help file is a text file of pages:
//
//   Lines before the first page are a preamble: a description of the file, never shown.
//   "@page NAME Title words" starts the page NAME (one word; topics are found ignoring case);
//   the rest of the line is its title. The page's text runs to the next "@page" line.
//   In the text an empty line separates paragraphs, a line that begins with a blank is an
//   example shown as it stands, and [[NAME]] or [[NAME|words]] links to page NAME.
//   The empty topic opens the page named "contents", else the first page.
//
// A file named without a folder is looked up as every file the program reads by name is
// (FileLookup: the working folder, the folder the program started in, the installed data).
// What is missing is said in the viewer and, for whoever started the program from a terminal,
// in one line on the standard error stream; the caller hears nothing.

#include "platform/help/HelpMgr.h"

#include "core/FileLookup.h"
#include "platform/help/HelpFile.h"
#include "platform/help/HelpViewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <iostream>
#include <optional>
#include <utility>

namespace kanvo {

namespace {

struct State {
  std::string file;
  bool fileSet = false;
  std::vector<std::string> calls;
  bool viewerEnabled = true;
  HelpView shown;
  QPointer<HelpViewer> viewer;
  /// The help file whose pages the viewer has shown.
  std::string viewerFile;
};

State& state() {
  static State instance;
  return instance;
}

// What a person asked the viewer for: a topic (a page name) or a word to look up.
enum class Asked { Topic, Word };

// The page \p asked of \p file, or null. The index is made from the file when it has none of
// its own.
const HelpPage* pageFor(const HelpFile& file, const std::string& asked, Asked how,
                        std::optional<HelpPage>& made) {
  if (how == Asked::Word) return file.lookUp(asked);
  if (const HelpPage* page = file.find(asked)) return page;
  if (asked != HelpFile::indexName) return nullptr;
  made = file.index();
  return &*made;
}

// What can be missing when a page is asked for; the viewer says it in the user's language, the
// record and the error stream in the words below.
enum class Missing { NoFile, NotFound, Unreadable, NoPages, NoPage, NoPageAbout };

const char* const missingTexts[] = {
    QT_TRANSLATE_NOOP("HelpMgr", "No help file has been chosen."),
    QT_TRANSLATE_NOOP("HelpMgr", "The help file \"%1\" was not found in %2."),
    QT_TRANSLATE_NOOP("HelpMgr", "The help file \"%1\" could not be read."),
    QT_TRANSLATE_NOOP("HelpMgr", "The help file \"%1\" has no pages."),
    QT_TRANSLATE_NOOP("HelpMgr", "The help file \"%1\" has no page \"%2\"."),
    QT_TRANSLATE_NOOP("HelpMgr", "The help file \"%1\" has no page about \"%2\"."),
};

// The line that says what is missing: \p file and \p detail (a page, a word, the places looked
// in) in it, in the user's language when \p translated.
QString missingLine(Missing what, const std::string& file, const std::string& detail,
                    bool translated) {
  const char* text = missingTexts[static_cast<int>(what)];
  const QString line =
      translated ? QCoreApplication::translate("HelpMgr", text) : QString::fromUtf8(text);
  if (what == Missing::NoFile) return line;
  if (what == Missing::Unreadable || what == Missing::NoPages)
    return line.arg(QString::fromStdString(file));
  return line.arg(QString::fromStdString(file), QString::fromStdString(detail));
}

struct Trouble {
  Missing what;
  std::string detail;
};

// What is missing when the help file has no page for \p asked.
Trouble pageTrouble(const std::string& asked, Asked how) {
  if (how == Asked::Word) return {Missing::NoPageAbout, asked};
  return asked.empty() ? Trouble{Missing::NoPages, ""} : Trouble{Missing::NoPage, asked};
}

// Resolves \p asked in the file set last; returns the HTML the viewer shows.
std::string resolve(const std::string& asked, Asked how, HelpView& view) {
  State& s = state();
  view = HelpView{s.file, asked, "Help", "", false};
  std::optional<HelpPage> made;
  std::string path;
  std::optional<HelpFile> file;
  Trouble trouble{Missing::NoFile, ""};
  if (!s.fileSet || s.file.empty()) {
    trouble = {Missing::NoFile, ""};
  } else if (path = FileLookup::find(s.file); path.empty()) {
    trouble = {Missing::NotFound, FileLookup::placesText()};
  } else if (file = HelpFile::load(path); !file) {
    trouble = {Missing::Unreadable, ""};
  } else if (const HelpPage* page = pageFor(*file, asked, how, made); page == nullptr) {
    trouble = pageTrouble(asked, how);
  } else {
    view.title = page->title;
    view.text = HelpFile::plainText(*page);
    view.found = true;
    return HelpFile::html(*page);
  }
  view.text = missingLine(trouble.what, s.file, trouble.detail, false).toStdString();
  const std::string shown = missingLine(trouble.what, s.file, trouble.detail, true).toStdString();
  const std::string title = QCoreApplication::translate("HelpMgr", "Help").toStdString();
  return HelpFile::html(HelpPage{"", title, {shown}});
}

void show(const std::string& asked, Asked how = Asked::Topic) {
  State& s = state();
  const std::string html = resolve(asked, how, s.shown);
  if (!s.shown.found) std::cerr << "help: " << s.shown.text << "\n";
  // Without the toolkit's application there is no window to open.
  if (!s.viewerEnabled || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    return;
  if (s.viewer.isNull()) {
    s.viewer = new HelpViewer;
    QObject::connect(s.viewer, &HelpViewer::navigate,
                     [](const std::string& target) { show(target); });
    QObject::connect(s.viewer, &HelpViewer::find,
                     [](const std::string& word) { show(word, Asked::Word); });
  }
  // Back and Find belong to one help file: the canvas's help and the language's are two.
  if (std::exchange(s.viewerFile, s.shown.file) != s.shown.file) s.viewer->startOver();
  // A page's title is the file's; the viewer's own for a page that says what is missing.
  const std::string title =
      s.shown.found ? s.shown.title : QCoreApplication::translate("HelpMgr", "Help").toStdString();
  s.viewer->showPage(s.shown.file.empty() ? title : s.shown.file + ": " + title, html);
}

} // namespace

bool HelpMgr::SetFile(const String& fileName, bool flag) {
  State& s = state();
  s.file = fileName.text();
  s.fileSet = true;
  s.calls.push_back("SetFile " + s.file + (flag ? " 1" : " 0"));
  return !FileLookup::find(s.file).empty();
}

void HelpMgr::Help(const String& topic) {
  const std::string asked = topic.text();
  state().calls.push_back("Help " + asked);
  show(asked);
}

const std::vector<std::string>& HelpMgr::calls() { return state().calls; }

void HelpMgr::resetCalls() { state().calls.clear(); }

void HelpMgr::setViewerEnabled(bool enabled) { state().viewerEnabled = enabled; }

const HelpView& HelpMgr::lastShown() { return state().shown; }

} // namespace kanvo
