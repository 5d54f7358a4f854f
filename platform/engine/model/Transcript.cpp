#include "platform/engine/model/Transcript.h"

#include <algorithm>

namespace kanvo {

namespace {

constexpr std::string_view errorWord = "Error: ";

// The columns \p text takes on a row: one a character.
size_t columns(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string_view trimmedRight(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The program words what it could not do in one of three ways: "Error: ..." (a method that
// failed, a refused reload), "cannot ..." (an export, a recording that cannot start) or "... could
// not be ..." (a file that could not be written).
bool reportsFailure(std::string_view text) {
  return text.substr(0, errorWord.size()) == errorWord || text.substr(0, 7) == "cannot " ||
         text.find(" could not be ") != std::string_view::npos;
}

} // namespace

Transcript::Transcript(size_t lineCap, size_t byteCap) : lineCap(lineCap), byteCap(byteCap) {}

std::vector<std::pair<size_t, std::string>> Transcript::caretsByLine(std::string_view typed,
                                                                     std::string_view caret) {
  // On the session log's one row a line break shows as " ⏎ ": three columns between lines.
  constexpr size_t lineBreakColumns = 3;
  std::vector<std::pair<size_t, std::string>> carets;
  const std::vector<std::string_view> lines = linesOf(typed);
  size_t start = 0;
  for (size_t line = 0; line < lines.size(); ++line) {
    const size_t width = columns(lines[line]);
    const bool last = line + 1 == lines.size();
    // The column just past a line's end belongs to it, so that a mark after its last word (a
    // missing argument) shows; the last line also owns everything the caret row has beyond.
    const std::string_view part =
        start >= caret.size() ? std::string_view()
                              : caret.substr(start, last ? std::string_view::npos : width + 1);
    if (const std::string_view marks = trimmedRight(part); marks.find('^') != std::string::npos)
      carets.emplace_back(line, std::string(marks));
    start += width + lineBreakColumns;
  }
  return carets;
}

void Transcript::sent(const std::vector<std::string>& typed) {
  // Requests whose pass never came show before the new ones.
  flushPending();
  pending = typed;
  pendingShown = 0;
  awaiting = !pending.empty();
  inOwnPass = false;
  firstError.reset();
}

void Transcript::sessionLine(SessionLine::Kind kind, std::string_view text) {
  const bool ownRequestBefore = afterOwnRequest;
  afterOwnRequest = false;
  switch (kind) {
  case SessionLine::Kind::Pass:
    inOwnPass = awaiting;
    awaiting = false;
    return;
  case SessionLine::Kind::Log:
    // A message said while this console's pass is under way follows what the pass gave.
    if (awaiting || inOwnPass)
      heldMessages.emplace_back(text);
    else
      append(TranscriptRow::Kind::Message, text);
    return;
  case SessionLine::Kind::Request:
    // The requests sent here were queued first: the pass's first requests are they.
    if (!inOwnPass || pendingShown >= pending.size()) return;
    showRequest(pendingShown++);
    afterOwnRequest = true;
    return;
  case SessionLine::Kind::Caret:
    if (inOwnPass && ownRequestBefore) caretFor(text);
    return;
  case SessionLine::Kind::Result:
    if (!inOwnPass) return;
    append(text.substr(0, errorWord.size()) == errorWord ? TranscriptRow::Kind::Error
                                                         : TranscriptRow::Kind::Result,
           text);
    return;
  case SessionLine::Kind::Response: return;
  }
}

void Transcript::linesEnd() {
  if (!inOwnPass) return;
  inOwnPass = false;
  flushPending();
}

void Transcript::sendingEnd() {
  if (!awaiting) return;
  awaiting = false;
  flushPending();
}

void Transcript::flushPending() {
  while (pendingShown < pending.size()) showRequest(pendingShown++);
  pending.clear();
  pendingShown = 0;
  for (const std::string& message : heldMessages) append(TranscriptRow::Kind::Message, message);
  heldMessages.clear();
}

void Transcript::showRequest(size_t index) {
  ++requests;
  const std::vector<std::string_view> lines = linesOf(pending[index]);
  for (size_t line = 0; line < lines.size(); ++line)
    append(line == 0 ? TranscriptRow::Kind::Request : TranscriptRow::Kind::Continued, lines[line],
           requests);
}

void Transcript::caretFor(std::string_view caret) {
  const size_t index = pendingShown - 1;
  const std::string& typed = pending[index];
  const auto carets = caretsByLine(typed, caret);
  if (carets.empty()) return;
  // The request's rows were appended last: its line k is that many rows from its end.
  const size_t lineCount = linesOf(typed).size();
  std::vector<TranscriptRow> tail(rows.end() - static_cast<std::ptrdiff_t>(lineCount), rows.end());
  rows.erase(rows.end() - static_cast<std::ptrdiff_t>(lineCount), rows.end());
  size_t next = 0;
  for (size_t line = 0; line < tail.size(); ++line) {
    rows.push_back(std::move(tail[line]));
    for (; next < carets.size() && carets[next].first == line; ++next) {
      bytes += carets[next].second.size();
      rows.push_back({TranscriptRow::Kind::Caret, carets[next].second, 0});
    }
  }
  if (!firstError) {
    const std::string& marks = carets.front().second;
    const size_t from = marks.find('^');
    const size_t to = marks.find_first_not_of('^', from);
    firstError = ErrorSpot{.request = index,
                           .line = carets.front().first,
                           .column = from,
                           .width = (to == std::string::npos ? marks.size() : to) - from};
  }
  dropOldest();
}

void Transcript::append(TranscriptRow::Kind kind, std::string_view text, uint64_t request) {
  rows.push_back({kind, std::string(text), request});
  bytes += text.size();
  dropOldest();
}

void Transcript::dropOldest() {
  while (!rows.empty() && (rows.size() > lineCap || bytes > byteCap)) {
    bytes -= rows.front().text.size();
    rows.pop_front();
    ++dropped;
  }
}

void Transcript::clearView() { viewStart = dropped + rows.size(); }

size_t Transcript::shownCount() const {
  const uint64_t first = std::max(viewStart, dropped);
  return static_cast<size_t>(dropped + rows.size() - first);
}

const TranscriptRow& Transcript::shownRow(size_t index) const {
  const uint64_t first = std::max(viewStart, dropped);
  return rows[static_cast<size_t>(first - dropped) + index];
}

std::string Transcript::shownText(const TranscriptRow& row) {
  switch (row.kind) {
  case TranscriptRow::Kind::Request: return "> " + row.text;
  case TranscriptRow::Kind::Continued: return "\u2026 " + row.text;
  case TranscriptRow::Kind::Caret: return "  " + row.text;
  case TranscriptRow::Kind::Result: return "  " + row.text;
  case TranscriptRow::Kind::Error: return "  " + row.text;
  case TranscriptRow::Kind::Message: return "\u00b7 " + row.text;
  }
  return row.text;
}

bool Transcript::isError(const TranscriptRow& row) {
  switch (row.kind) {
  case TranscriptRow::Kind::Error:
  case TranscriptRow::Kind::Caret: return true;
  case TranscriptRow::Kind::Message: return reportsFailure(row.text);
  default: return false;
  }
}

std::string Transcript::requestAt(size_t index) const {
  const TranscriptRow& row = shownRow(index);
  if (row.request == 0) return "";
  std::string request;
  for (const TranscriptRow& other : rows) {
    if (other.request != row.request) continue;
    if (other.kind == TranscriptRow::Kind::Continued) request += '\n';
    request += other.text;
  }
  return request;
}

std::string Transcript::text() const {
  std::string out;
  if (dropped > 0)
    out += "(" + std::to_string(dropped) + " older lines dropped: the transcript keeps at most " +
           std::to_string(lineCap) + " lines)\n";
  for (const TranscriptRow& row : rows) out += shownText(row) + "\n";
  return out;
}

} // namespace kanvo
