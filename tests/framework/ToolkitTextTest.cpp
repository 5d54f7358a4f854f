#include "platform/widgets/ToolkitText.h"

#include "platform/framework/WindowText.h"

#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <string>

using namespace kanvo;

namespace {

// Byte strings as the program holds them, and how each shows.
struct Row {
  const char* name;
  std::string bytes;
  const char16_t* shown; // UTF-16, as the toolkit holds it
  bool utf8;
};

const Row rows[] = {
    {"ascii", "box 10;", u"box 10;", true},
    {"empty", "", u"", true},
    {"latin-1", "B\xe4ume", u"B\u00e4ume", false},
    {"utf-8", "B\xc3\xa4ume", u"B\u00e4ume", true},
    {"four-byte utf-8", "\xf0\x9f\x98\x80!", u"\U0001F600!", true},
    {"byte order mark",
     "\xef\xbb\xbf"
     "abc",
     u"\uFEFFabc", true},
    {"overlong slash", "a\xc0\xaf", u"a\u00c0\u00af", false},
    {"encoded surrogate", "\xed\xa0\x80", u"\u00ed\u00a0\u0080", false},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", u"\u00f4\u0090\u0080\u0080", false},
    {"cut sequence", "\xe2\x82", u"\u00e2\u0082", false},
    {"lone continuation", "\x80", u"\u0080", false},
    {"one line of each", "B\xe4ume\nB\xc3\xa4ume", u"B\u00e4ume\nB\u00e4ume", false},
    {"line breaks only", "\n\n", u"\n\n", true},
};

} // namespace

TEST(ToolkitText, ShowsUtf8LinesAsUtf8AndEveryOtherLineAsLatin1) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ToolkitText::isUtf8(row.bytes), row.utf8);
    EXPECT_EQ(ToolkitText::shown(row.bytes), QStringView(row.shown).toString());
  }
}

TEST(ToolkitText, WhatAHolderShowedReadsBackAsTheSameBytes) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QObject holder;
    const QString text = ToolkitText::show(holder, row.bytes);
    EXPECT_EQ(text, QStringView(row.shown).toString());
    EXPECT_EQ(ToolkitText::bytes(holder, text), row.bytes);
    // The same text read from a holder that did not show it is UTF-8.
    QObject stranger;
    EXPECT_EQ(ToolkitText::bytes(stranger, text), text.toStdString());
    // An item keeps its bytes the same way.
    EXPECT_EQ(ToolkitText::itemBytes(text, ToolkitText::itemData(row.bytes)), row.bytes);
  }
}

TEST(ToolkitText, ChangedLinesGoBackAsUtf8AndUntouchedLinesAsShown) {
  QObject holder;
  const QString text = ToolkitText::show(holder, "B\xe4ume print;\nold \xfc");
  ASSERT_EQ(text, QString::fromUtf16(u"B\u00e4ume print;\nold \u00fc"));
  // The first line stays, the second is edited, a third is typed.
  const QString edited = QString::fromUtf16(u"B\u00e4ume print;\nold \u00fc!\n\u00e4");
  EXPECT_EQ(ToolkitText::bytes(holder, edited), "B\xe4ume print;\nold \xc3\xbc!\n\xc3\xa4");
  // An item whose text changed goes back as UTF-8 too.
  EXPECT_EQ(
      ToolkitText::itemBytes(QString::fromUtf16(u"B\u00e4ume2"), ToolkitText::itemData("B\xe4ume")),
      "B\xc3\xa4ume2");
  EXPECT_EQ(ToolkitText::itemBytes("plain", QVariant()), "plain");
}

TEST(ToolkitText, APieceOfATextGoesBackInThatTextsEncoding) {
  EXPECT_EQ(ToolkitText::inEncodingOf(QString::fromUtf16(u"\u00e4"), "o\xe4"), "\xe4");
  EXPECT_EQ(ToolkitText::inEncodingOf(QString::fromUtf16(u"\u00e4"), "o\xc3\xa4"), "\xc3\xa4");
  EXPECT_EQ(ToolkitText::inEncodingOf("o", "oO"), "o");
}

// The framework's window texts cross the same way: an edit control, a label, a window title.
TEST(ToolkitText, WindowTextsKeepTheirBytes) {
  QWidget window;
  const std::string bytes = "B\xe4ume print;\r\nbox 10;\r\n";
  auto* edit = new QPlainTextEdit(&window);
  WindowText::set(edit, bytes);
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf16(u"B\u00e4ume print;\nbox 10;\n"));
  EXPECT_EQ(WindowText::get(edit), bytes);
  auto* label = new QLabel(&window);
  WindowText::set(label, "gr\xfc\xdf");
  EXPECT_EQ(label->text(), QString::fromUtf16(u"gr\u00fc\u00df"));
  EXPECT_EQ(WindowText::get(label), "gr\xfc\xdf");
  WindowText::set(&window, "Caf\xe9");
  EXPECT_EQ(window.windowTitle(), QString::fromUtf16(u"Caf\u00e9"));
  EXPECT_EQ(WindowText::get(&window), "Caf\xe9");
}
