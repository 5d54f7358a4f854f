#pragma once

#include "client/KVIfc.h"

#include <functional>
#include <string>
#include <vector>

namespace kanvo {

// Recorder is the test side of the recording engine: the KVIfc of this library records every
// call the client makes (in order, with its argument text) and answers from lines a test chose.
// Its state belongs to the recorder, not to one engine object, so a test may prepare answers
// before the program makes its engine; reset() forgets everything. It runs no requests, keeps
// no picture and never calls a hook on its own: tests call engine->responseHook() and
// engine->managerHook(open) themselves, as the engine's canvas loop would.
//
// A recorded call is one text: the operation's name, and for an operation with an argument a
// blank and the argument: "Clear", "SetTitle myApp", "RequestQ a;", "Query oscar orient;",
// "Post 3j-4 0.5" (the point in its text form, the float as "%g"), "Save", "DoCanvas".
// ResponseQ and ResultQ hand out lines and are not recorded.
class Recorder {
public:
  /// The engine object made last and not yet deleted, or null.
  [[nodiscard]] static KVIfc* engine();

  /// Every recorded call since the last reset() or clearCalls(), in order.
  [[nodiscard]] static const std::vector<std::string>& calls();
  /// The arguments of the recorded calls of operation \p op, in order ("RequestQ": requests);
  /// an operation without argument gives one "" per call, so its size counts the calls.
  [[nodiscard]] static std::vector<std::string> argsOf(const std::string& op);
  /// Forgets the recorded calls, keeps the queued lines and answers.
  static void clearCalls();

  /// Appends lines to the response queue that ResponseQ hands out.
  static void queueResponses(const std::vector<std::string>& lines);
  /// Appends lines to the result queue that ResultQ hands out.
  static void queueResults(const std::vector<std::string>& lines);
  /// The lines still in the response queue.
  [[nodiscard]] static std::vector<std::string> pendingResponses();
  /// The lines still in the result queue.
  [[nodiscard]] static std::vector<std::string> pendingResults();

  /// Query(\p query) appends \p lines to the result queue. Several answers for one text are
  /// used in the order given; the last one then answers every later query of that text.
  static void answerQuery(const std::string& query, const std::vector<std::string>& lines);
  /// ListSubpix appends these names to the result queue.
  static void setSubpictures(const std::vector<std::string>& names);
  /// ListImages appends these names to the result queue.
  static void setImages(const std::vector<std::string>& names);
  /// Save writes \p text to its stream; with \p fail it then sets the stream bad.
  static void setSaveText(const std::string& text, bool fail = false);

  /// DoCanvas runs \p canvas with the engine object (the test's canvas loop); none: returns.
  static void onDoCanvas(std::function<void(KVIfc& engine)> canvas);
  /// Called after every recorded call with the operation and its argument, so a test can
  /// play the engine's reaction (queue lines, call a hook).
  static void onCall(std::function<void(const std::string& op, const std::string& arg)> react);

  /// Switches the record of calls (and the observer) off or on; reset() switches it on. A
  /// benchmark of bulk traffic turns it off so that the record does not weigh in.
  static void setRecording(bool on);

  /// Forgets calls, queues, answers, the save text and the callbacks (not the live engine).
  static void reset();
};

} // namespace kanvo
