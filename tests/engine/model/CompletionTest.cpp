#include "platform/engine/model/Completion.h"

#include <gtest/gtest.h>

using namespace kanvo;

using Words = std::vector<std::string>;

namespace {

const Words names = {"root", "oscar", "hand", "orbit"};

// \p marked without its "|", and where the "|" stood.
std::pair<std::string, size_t> unmarked(std::string marked) {
  const size_t cursor = marked.find('|');
  marked.erase(cursor, 1);
  return {marked, cursor};
}

// The offer at the place of "|" in \p marked.
CompletionOffer offerAt(const std::string& marked) {
  const auto [text, cursor] = unmarked(marked);
  return Completion::at(text, cursor, names);
}

} // namespace

TEST(Completion, OffersWhatMayStandWhereTheCursorIs) {
  struct Case {
    const char* text;
    Words words;
    const char* topic;
  };
  const Case cases[] = {
      // A name begins a statement, the first one and one after a ";".
      {"|", {"hand", "orbit", "oscar", "root"}, ""},
      {"o|", {"orbit", "oscar"}, ""},
      {"oscar vis on; h|", {"hand"}, ""},
      // After the name: the statement words and the operations.
      {"oscar pri|", {"print", "prism"}, ""},
      {"oscar prin|", {"print"}, "print"},
      {"oscar co|", {"colour", "copy"}, ""},
      {"oscar +fi|", {"+figure"}, "figure"},
      {"oscar pos 3j4, ci|", {"circle"}, "circle"},
      {"oscar pos 3j4,ci|", {"circle"}, "circle"},
      {"oscar text \"a;b\", ci|", {"circle"}, "circle"},
      {"oscar vis|", {"vis"}, "vis"},
      // Names after copy, unlink and link.
      {"oscar copy h|", {"hand"}, "copy"},
      {"oscar unlink |", {"hand", "orbit", "oscar", "root"}, "unlink"},
      {"root link hand o|", {"orbit", "oscar"}, "link"},
      // The fixed words of an operation as its first argument.
      {"oscar colour pale|",
       {"palegrey", "palered", "palegreen", "paleblue", "palepink", "palecyan", "paleyellow"},
       "colour"},
      {"oscar pos 1, vis o|", {"on", "off"}, "vis"},
      {"oscar style d|", {"dot", "dash", "dotdash", "diamond"}, "style"},
      {"oscar persp |", {"nil"}, "persp"},
      // Nothing: inside a quoted text, after the fixed word, after a word that takes nothing,
      // and for an operation that is not one.
      {"oscar text \"re|", {}, ""},
      {"oscar colour red |", {}, "colour"},
      {"oscar print |", {}, ""},
      {"oscar wibble r|", {}, ""},
      {"oscar pos 3|", {}, "pos"},
      // Nothing inside a comment, ";" and all; after its line the statements go on.
      {"# draw os|", {}, ""},
      {"# the arrow; os|", {}, ""},
      {"# note\nos|", {"oscar"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CompletionOffer offer = offerAt(c.text);
    EXPECT_EQ(offer.words, c.words);
    EXPECT_EQ(offer.topic, c.topic);
  }
}

TEST(Completion, ReplacesTheTypedPartOfTheWord) {
  struct Case {
    const char* text;
    const char* word;
    const char* result;
    size_t cursor;
  };
  const Case cases[] = {
      {"oscar col|", "colour", "oscar colour ", 13},
      {"o|", "oscar", "oscar ", 6},
      // In the middle of a text the rest stays; an existing blank is not doubled.
      {"oscar ci| 10; hand vis on", "circle", "oscar circle 10; hand vis on", 13},
      {"oscar colour r|;", "red", "oscar colour red ;", 17},
      // A comma that follows stays against the word, the cursor before it.
      {"pad colour pale|, det on", "palered", "pad colour palered, det on", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = unmarked(c.text).first;
    const CompletionOffer offer = offerAt(c.text);
    size_t cursor = 0;
    EXPECT_EQ(Completion::taken(text, offer, c.word, cursor), c.result);
    EXPECT_EQ(cursor, c.cursor);
  }
}
