#include "platform/engine/model/Interpreter.h"

#include <gtest/gtest.h>

#include <random>

using namespace kanvo;

namespace {

class InterpreterTest : public ::testing::Test {
protected:
  // Starts from an empty vector, so the lines returned belong to this request alone even when a
  // test calls it many times.
  std::vector<std::string> run(const std::string& request) {
    std::vector<std::string> results;
    interpreter.run(request, results);
    return results;
  }

  // Must stand before the interpreter: members are initialised in the order of their declaration,
  // and the interpreter is built from the picture.
  Picture picture;
  Interpreter interpreter{picture};
};

using Lines = std::vector<std::string>;

// The runs of a sub-picture's figure, each point as "x y dimensions".
std::vector<Lines> runsOf(const SubPicture& part) {
  std::vector<Lines> runs;
  for (const std::vector<PointArg>& run : part.figure) {
    runs.emplace_back();
    for (const PointArg& p : run)
      runs.back().push_back(std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                            std::to_string(p.dimensions));
  }
  return runs;
}

} // namespace

TEST_F(InterpreterTest, QueriesAnswerWhatTheOperationHolds) {
  struct Case {
    const char* setup;
    const char* query;
    Lines answer;
  };
  const Case cases[] = {
      {"", "oscar orient", {"1j0", "0"}},
      {"", "oscar pos", {"0j0"}},
      {"", "oscar scale", {"1"}},
      {"", "oscar vis", {"on"}},
      {"", "oscar colour", {}},
      {"a pos 3j4", "a pos", {"3j4"}},
      {"a orient 3j4 W", "a orient", {"3j4", "W"}},
      {"a vis off, det on", "a det", {"on"}},
      {"t text \"hi there\"", "t text", {"\"hi there\""}},
      {"f figure 0 1j1, +figure 2j2", "f figure", {"0", "1j1", "/", "2j2"}},
      {"r link a b, +link c a", "r link", {"a", "b", "c"}},
      {"k key \"oO\"", "k key", {"\"oO\""}},
      {"p poster any 12 \"thing\"", "p poster", {"any", "12", "\"thing\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setup) + " / " + c.query);
    picture.clear();
    ASSERT_EQ(run(c.setup), Lines{});
    EXPECT_EQ(run(c.query), c.answer);
  }
  // A text longer than a short argument's length byte holds, beside a short one, comes back
  // whole: the two lengths are kept apart.
  const std::string longText(300, 'w');
  picture.clear();
  ASSERT_EQ(run("l poster \"" + longText + "\" x"), Lines{});
  EXPECT_EQ(run("l poster"), (Lines{"\"" + longText + "\"", "x"}));
}

TEST_F(InterpreterTest, AQueryMakesNoSubPicture) {
  run("ghost orient;");
  EXPECT_EQ(picture.find("ghost"), nullptr);
  EXPECT_TRUE(picture.record.empty());
}

TEST_F(InterpreterTest, MalformedStatementsGiveOneErrorLineAndChangeNothing) {
  struct Case {
    const char* request;
    const char* error;
  };
  // A statement counts as a whole: in "a pos 1j1, vis maybe" the position is valid, yet the bad
  // vis keeps even the sub-picture a from being made. Limits depend on the operation too: pos
  // refuses the third coordinate of 1j2k3, which a figure would accept.
  const Case cases[] = {
      {"a foo 1", "Error: unknown operation 'foo' in 'a foo 1'"},
      {"a vis maybe", "Error: expects on or off ('vis') in 'a vis maybe'"},
      {"a pos 1j2k3", "Error: '1j2k3' has too many coordinates ('pos') in 'a pos 1j2k3'"},
      {"a pos 1e400", "Error: '1e400' is not a point ('pos') in 'a pos 1e400'"},
      {"a pos 99999999999", "Error: '99999999999' is not a point ('pos') in 'a pos 99999999999'"},
      {"a orient 0j0", "Error: a direction cannot be zero ('orient') in 'a orient 0j0'"},
      {"a scale 0", "Error: a scale factor cannot be zero ('scale') in 'a scale 0'"},
      {"a colour mauve", "Error: unknown name 'mauve' ('colour') in 'a colour mauve'"},
      {"a figure 0 1j1 x", "Error: 'x' is not a point ('figure') in 'a figure 0 1j1 x'"},
      {"a spline 20 1j1k1", "Error: expects a half-width and two tangents ('spline') in 'a spline "
                            "20 1j1k1'"},
      {"a pos 1j1, vis maybe", "Error: expects on or off ('vis') in 'a pos 1j1, vis maybe'"},
      {"a text \"open", "Error: unbalanced quote in 'a text \"open'"},
      {"root erase", "Error: root cannot be erased in 'root erase'"},
      {"ghost erase", "Error: no sub-picture 'ghost' in 'ghost erase'"},
      {"a copy ghost", "Error: no sub-picture 'ghost' in 'a copy ghost'"},
      {"ghost print", "Error: no sub-picture 'ghost' in 'ghost print'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    picture.clear();
    EXPECT_EQ(run(c.request), Lines{c.error});
    EXPECT_EQ(picture.names(), Lines{"root"});
    EXPECT_TRUE(picture.record.empty());
  }
}

TEST_F(InterpreterTest, ErrorsSayWhereTheOffendingTokenStandsInTheRequest) {
  struct Case {
    const char* request;
    size_t at;         // where the spot begins in the request
    const char* token; // what stands there
  };
  // Offsets count from the start of the whole request, not of the statement, and a line end counts
  // with both its characters. For the maybe after "\r\n": 10 characters up to the first semicolon,
  // 2 for the line end, 11 for "c pos 1j1, " and 4 for "vis " give 27.
  const Case cases[] = {
      {"a foo 1", 2, "foo"},
      {"a vis maybe", 6, "maybe"},
      {"a pos 1j2k3", 6, "1j2k3"},
      {"  a colour mauve;", 11, "mauve"},
      {"b pos 2j2;\r\nc pos 1j1, vis maybe", 27, "maybe"},
      // A run of a figure: the piece that is not a point, inside its word.
      {"a figure 0/1j1 x/2", 15, "x"},
      {"a \"vis\" on", 2, "\"vis\""},
      {"a text \"open", 7, "\"open"},
      {"a vis on,", 8, ","},
      {"a", 0, "a"},
      {"root erase", 0, "root"},
      {"a copy ghost", 7, "ghost"},
      {"a +", 2, "+"},
      // No one argument is to blame: the operation's word.
      {"a spline 20 1j1k1", 2, "spline"},
      {"a orient 0j0", 2, "orient"},
      {"a query;b vis", 2, "query"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    picture.clear();
    std::vector<std::string> results;
    std::vector<Failure::Place> places;
    interpreter.run(c.request, results, true, &places);
    // Has to hold before places[0] is read. It also shows that "b vis" in the last row is a valid
    // query, which adds no place of its own.
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].at, c.at);
    EXPECT_EQ(std::string(c.request).substr(places[0].at, places[0].length), c.token);
  }
}

TEST_F(InterpreterTest, EveryErrorLineHasItsPlace) {
  std::vector<std::string> results;
  std::vector<Failure::Place> places;
  interpreter.run("a foo; b pos 2j2; c vis maybe;", results, true, &places);
  // Each place is an offset and a length. The first two statements take 18 characters with their
  // blanks and "c vis " takes 6, so maybe begins at 24 and is 5 long.
  EXPECT_EQ(places, (std::vector<Failure::Place>{{2, 3}, {24, 5}}));
  // Adding to what an operation held: the held part stands where the word does.
  places.clear();
  interpreter.run("d orient 1j0 x; d +orient y", results, true, &places);
  // The first statement is accepted, so only the second has a place. The blame falls on "+orient",
  // 7 characters from offset 18, and not on the y at 26.
  EXPECT_EQ(places, (std::vector<Failure::Place>{{18, 7}}));
}

TEST_F(InterpreterTest, TheRestOfARequestRunsAfterAnError) {
  const Lines results = run("a foo; b pos 2j2; c vis maybe;");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], "Error: unknown operation 'foo' in 'a foo'");
  EXPECT_EQ(results[1], "Error: expects on or off ('vis') in 'c vis maybe'");
  // Shows that the statement between the two refused ones took effect.
  EXPECT_EQ(run("b pos"), Lines{"2j2"});
}

TEST_F(InterpreterTest, LongOrMultiLineStatementsAreShownOnOneShortLine) {
  const Lines results = run("a\r\nfoo " + std::string(200, 'x'));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].find_first_of("\r\n"), std::string::npos);
  EXPECT_LT(results[0].size(), 140u);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
  // two blanks after a stand for the carriage return and the line feed, each replaced by one
  // blank.
  EXPECT_EQ(results[0].rfind("Error: unknown operation 'foo' in 'a  foo xxx", 0), 0u);
}

// The quoted token of an error line is cut like the statement: a token of any length gives a
// line of a few hundred characters at most.
TEST_F(InterpreterTest, ErrorLinesCutLongTokensLikeLongStatements) {
  // Far longer than the limits checked below, so a message that left its token uncut would fail on
  // its size as well as on the run of x.
  const std::string huge(100000, 'x');
  struct Case {
    const char* name;
    std::string request;
    const char* begins; ///< what the line starts with
  };
  const Case cases[] = {
      {"an operation", "a " + huge + " 1", "Error: unknown operation 'xxx"},
      {"a point", "a pos 1j" + huge, "Error: '1jxxx"},
      {"a number", "a skew " + huge, "Error: 'xxx"},
      {"a name of a colour", "a colour " + huge, "Error: unknown name 'xxx"},
      {"a run of a figure", "a figure 0 1j1/" + huge, "Error: 'xxx"},
      {"a quoted point", "a figure \"" + huge + "\"", "Error: 'xxx"},
      {"a sub-picture to copy", "a copy " + huge, "Error: no sub-picture 'xxx"},
      {"a sub-picture to print", huge + " print", "Error: no sub-picture 'xxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picture.clear();
    const Lines results = run(c.request);
    ASSERT_EQ(results.size(), 1u);
    const std::string& line = results[0];
    EXPECT_EQ(line.rfind(c.begins, 0), 0u) << line.substr(0, 100);
    EXPECT_LT(line.size(), 300u);
    // At most 80 x may stand in a row, in the quoted token and in the quoted statement alike.
    EXPECT_EQ(line.find(std::string(81, 'x')), std::string::npos);
    // Both the token and the statement are cut, each marked.
    const size_t token = line.find("...'");
    ASSERT_NE(token, std::string::npos);
    EXPECT_NE(line.find("...'", token + 1), std::string::npos);
  }
}

TEST_F(InterpreterTest, FigureRunsBreakAtSlashes) {
  // A slash breaks a run before a point, inside a word or after the last point. The first figure
  // gives two runs of two points. The added one starts a new run of one point, then one of two,
  // and its closing slash leaves no empty run behind, which makes four.
  run("f figure -2j-2k-1 0j-2k-1 /0j-2k1 2j-2k1, +figure 0j-2k1/0j-2k-1 1/");
  const SubPicture& f = *picture.find("f");
  ASSERT_EQ(f.figure.size(), 4u);
  EXPECT_EQ(f.figure[0].size(), 2u);
  EXPECT_EQ(f.figure[1].size(), 2u);
  EXPECT_EQ(f.figure[2].size(), 1u);
  EXPECT_EQ(f.figure[3].size(), 2u);
  EXPECT_DOUBLE_EQ(f.figure[3][1].x, 1);
  EXPECT_EQ(f.figure[0][0].dimensions, 3);
}

TEST_F(InterpreterTest, StatementWordsChangeLinksAndVisibility) {
  run("root link a; a link b c; d pos 1j1, vis off");
  // d was hidden and hung nowhere: print makes it visible and links it at the end of root.
  run("d print");
  EXPECT_TRUE(picture.find("d")->visible);
  EXPECT_EQ(picture.find("root")->links.names(), (Lines{"a", "d"}));
  // b already hangs below a, so print moves it to the end of that list, turning b, c into c, b,
  // and does not link it into root.
  run("b print");
  EXPECT_EQ(picture.find("a")->links.names(), (Lines{"c", "b"}));
  // erase also removes the name from the links of a, so no link to a missing sub-picture remains.
  run("c erase");
  EXPECT_EQ(picture.find("c"), nullptr);
  EXPECT_EQ(picture.find("a")->links.names(), Lines{"b"});
  EXPECT_EQ(run("a link"), Lines{"b"});
  run("e copy d");
  EXPECT_EQ(run("e pos"), Lines{"1j1"});
  run("root unlink a");
  EXPECT_EQ(picture.find("root")->links.names(), Lines{"d"});
  // clear drops the circle and the links but keeps the position, still the 1j1 from the first
  // request.
  run("d circle 5, link a; d clear");
  EXPECT_FALSE(picture.find("d")->circle.has_value());
  EXPECT_TRUE(picture.find("d")->links.empty());
  EXPECT_EQ(run("d pos"), Lines{"1j1"});
}

// Scripts with very many links: each name is added once, in the order given, however many the
// sub-picture already holds. Checking every name against the whole list made such a script
// take minutes; this test then runs into its time limit.
TEST_F(InterpreterTest, ManyLinksKeepTheirOrderAndEachNameOnce) {
  constexpr int count = 20000;
  Lines expected;
  std::string script;
  for (int i = 0; i < count; ++i) {
    const std::string name = "a" + std::to_string(i);
    expected.push_back(name);
    script += "root +link " + name + ";";
    // Names already held are not linked again, and a failing statement adds nothing.
    if (i % 10 == 9) script += "root +link a" + std::to_string(i / 2) + " " + name + ";";
    // Stands in the middle of the script, so the linking must go on correctly after a statement
    // whose link part was valid but whose vis part failed.
    if (i == count / 2) script += "root +link late, vis maybe;";
  }
  ASSERT_EQ(run(script), Lines{"Error: expects on or off ('vis') in 'root +link late, vis maybe'"});
  EXPECT_EQ(picture.find("root")->links.names(), expected);
  EXPECT_EQ(run("root link"), expected);
  EXPECT_EQ(picture.find("late"), nullptr);
  // Linking a name makes its sub-picture, so there is one for each of the 20000 names, plus root.
  EXPECT_EQ(picture.names().size(), static_cast<size_t>(count) + 1);

  // One statement with a hundred thousand names, each given twice.
  constexpr int many = 100000;
  std::string statement = "root link";
  Lines once;
  for (int i = 0; i < many; ++i) {
    once.push_back("b" + std::to_string(i));
    statement += " " + once.back();
  }
  for (int i = 0; i < many; ++i) statement += " b" + std::to_string(i);
  ASSERT_EQ(run(statement), Lines{});
  // link without a plus sign replaces the list: none of the names linked above may remain, and the
  // second round of names must not change the order of the first.
  EXPECT_EQ(picture.find("root")->links.names(), once);
  // The parts apply from left to right. The plain link throws away all that was held, including
  // the zz just added, and leaves b1, b0; the next part adds only b2, since b0 is there already,
  // and the last adds b3.
  ASSERT_EQ(run("root +link b5 zz, link b1 b0, +link b0 b2, +link b3"), Lines{});
  EXPECT_EQ(run("root link"), (Lines{"b1", "b0", "b2", "b3"}));
  // Unlinking b0 leaves b1, b2, b3; print then moves b1 to the end.
  run("root unlink b0; b1 print");
  EXPECT_EQ(run("root link"), (Lines{"b2", "b3", "b1"}));
  EXPECT_EQ(picture.find("zz"), nullptr); // replaced within its statement, never linked
}

TEST_F(InterpreterTest, TheRecordHoldsTheStatementsThatChangedThePicture) {
  // The empty statement, the refused foo and the query "a pos" leave no entry. The semicolon
  // inside the quotes does not end its statement, so b has one entry with both its parts. The
  // first entry for a stays even after a is erased.
  run("a pos 1j1;; a foo; a pos; b text \"x; y\", vis off; a erase");
  EXPECT_EQ(picture.record, (Lines{"a pos 1j1", "b text \"x; y\", vis off", "a erase"}));
  picture.clear();
  EXPECT_TRUE(picture.record.empty());
  EXPECT_EQ(picture.names(), Lines{"root"});
}

TEST_F(InterpreterTest, GarbageNeverGetsPastTheChecks) {
  // Every statement holds a control character, so every statement must be refused.
  std::mt19937 random(7);
  // The fixed seed makes a failing round repeat with the same bytes. The rounds hold one to four
  // statements in turn.
  for (int round = 0; round < 300; ++round) {
    std::string request;
    int statements = 0;
    for (int s = 0; s < 1 + round % 4; ++s, ++statements) {
      std::string statement;
      // The limit is drawn anew before each pass, which favours short statements. It is at least
      // 1, so the first pass always runs.
      for (int i = 0; i < 1 + static_cast<int>(random() % 30); ++i) {
        char c = static_cast<char>(random() % 256);
        // A semicolon would split the statement and a quote could hide the one that ends it;
        // either would upset the count of one error line per statement.
        if (c == ';' || c == '"') c = 'q';
        statement += c;
      }
      // The "+ 1" lets the control character land after the last byte too, not just before or
      // between the others.
      statement.insert(random() % (statement.size() + 1), 1, '\x02');
      request += "x" + statement + ";";
    }
    const Lines results = run(request);
    ASSERT_EQ(results.size(), static_cast<size_t>(statements)) << request;
    for (const std::string& line : results) EXPECT_EQ(line.rfind("Error: ", 0), 0u);
  }
  EXPECT_EQ(picture.names(), Lines{"root"});
}

// An error line quotes the word as it was typed: bytes of a word in UTF-8 or Latin-1 stay the
// bytes they were, only control characters become blanks.
TEST_F(InterpreterTest, ErrorLinesKeepTheBytesOfTheWordsTheyQuote) {
  // Each hex escape is followed by a character that is no hex digit, such as u or t, so it ends
  // after two digits. In the last row the tab ends the operation's word and appears as a blank in
  // the quoted statement.
  const struct {
    const char* name;
    std::string request;
    std::string line;
  } rows[] = {
      {"an operation in Latin-1", "a b\xe4ume",
       "Error: unknown operation 'b\xe4ume' in 'a b\xe4ume'"},
      {"an operation in UTF-8", "a b\xc3\xa4ume",
       "Error: unknown operation 'b\xc3\xa4ume' in 'a b\xc3\xa4ume'"},
      {"a sub-picture to copy", "a copy \xc3\xa9t\xc3\xa9",
       "Error: no sub-picture '\xc3\xa9t\xc3\xa9' in 'a copy \xc3\xa9t\xc3\xa9'"},
      {"a tab beside a high byte", "a b\xe4\tx", "Error: unknown operation 'b\xe4' in 'a b\xe4 x'"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    picture.clear();
    EXPECT_EQ(run(row.request), Lines{row.line});
  }
}

// "+figure" alone in its statement adds the new points' runs in place; it leaves the figure and
// what a query answers exactly as the same addition among other operations does, and a point
// that does not read leaves both as they were, with the same error.
TEST_F(InterpreterTest, AFigureGrownOneStatementAtATimeIsTheFigureGrownAtOnce) {
  const struct {
    const char* name;
    const char* start;
    std::vector<const char*> additions;
  } rows[] = {
      {.name = "points and runs",
       .start = "f figure 0j0 1j1",
       .additions = {"2j2 3j3/4j4", "5j5", "/6j6 7j7/"}},
      {.name = "an empty addition", .start = "f figure 0j0", .additions = {"", "1j1", ""}},
      {.name = "a point that does not read",
       .start = "f figure 0j0 1j1",
       .additions = {"2j2", "3j3 nowhere 4j4", "5j5"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Picture alone;
    Interpreter inPlace(alone);
    Picture among;
    Interpreter copied(among);
    std::vector<std::string> results;
    inPlace.run(row.start, results);
    copied.run(row.start, results);
    for (const char* points : row.additions) {
      std::vector<std::string> fast;
      std::vector<std::string> slow;
      inPlace.run(std::string("f +figure ") + points, fast);
      copied.run(std::string("f +figure ") + points + ", colour red", slow);
      ASSERT_EQ(fast.size(), slow.size()) << points;
      if (!fast.empty()) {
        EXPECT_EQ(fast[0].substr(0, 40), slow[0].substr(0, 40));
      }
      std::vector<std::string> askedAlone;
      std::vector<std::string> askedAmong;
      inPlace.run("f figure", askedAlone);
      copied.run("f figure", askedAmong);
      EXPECT_EQ(askedAlone, askedAmong) << points;
      EXPECT_EQ(runsOf(*alone.find("f")), runsOf(*among.find("f"))) << points;
    }
  }
}
