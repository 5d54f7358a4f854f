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
#include <QPointer>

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

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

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

std::string missingPage(const std::string& file, const std::string& asked, Asked how) {
  if (how == Asked::Word)
    return "The help file " + inQuotes(file) + " has no page about " + inQuotes(asked) + ".";
  return asked.empty()
             ? "The help file " + inQuotes(file) + " has no pages."
             : "The help file " + inQuotes(file) + " has no page " + inQuotes(asked) + ".";
}

// Resolves \p asked in the file set last; returns the HTML the viewer shows.
std::string resolve(const std::string& asked, Asked how, HelpView& view) {
  State& s = state();
  view = HelpView{s.file, asked, "Help", "", false};
  std::optional<HelpPage> made;
  if (!s.fileSet || s.file.empty()) {
    view.text = "No help file has been chosen.";
  } else if (const std::string path = FileLookup::find(s.file); path.empty()) {
    view.text =
        "The help file " + inQuotes(s.file) + " was not found in " + FileLookup::placesText() + ".";
  } else if (const std::optional<HelpFile> file = HelpFile::load(path); !file) {
    view.text = "The help file " + inQuotes(s.file) + " could not be read.";
  } else if (const HelpPage* page = pageFor(*file, asked, how, made); page == nullptr) {
    view.text = missingPage(s.file, asked, how);
  } else {
    view.title = page->title;
    view.text = HelpFile::plainText(*page);
    view.found = true;
    return HelpFile::html(*page);
  }
  return HelpFile::html(HelpPage{"", view.title, {view.text}});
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
  s.viewer->showPage(s.shown.file.empty() ? s.shown.title : s.shown.file + ": " + s.shown.title,
                     html);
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
